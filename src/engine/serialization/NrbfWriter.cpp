#include "engine/serialization/NrbfWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/serialization/NrbfFormat.h"

namespace qr {
namespace {

// An array or list whose member reference has been written and whose own record follows later.
struct Deferred {
  const NrbfValue* value = nullptr;          // an array or list member
  const NrbfInt32List* listItems = nullptr;  // or the backing array of this list
  int32_t id = 0;
};

// The stream being written: bytes stored through a cursor into room made ahead, a check per
// value rather than per byte.
class Output {
 public:
  explicit Output(std::size_t reserve) : _bytes(reserve) {}

  void U8(uint8_t v) { *Room(1) = v; }
  void Record(nrbf::RecordType type) { U8(static_cast<uint8_t>(type)); }
  void I32(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    uint8_t* p = Room(4);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
  }
  void F32(float v) { I32(static_cast<int32_t>(std::bit_cast<uint32_t>(v))); }
  // LengthPrefixedString: UTF-8 byte count as a 7-bit varint, then the bytes.
  void String(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    uint8_t* p = Room(5 + s.size());
    std::size_t used = 0;
    while (n >= 0x80) {
      p[used++] = static_cast<uint8_t>(n | 0x80);
      n >>= 7;
    }
    p[used++] = static_cast<uint8_t>(n);
    if (!s.empty()) std::memcpy(p + used, s.data(), s.size());
    _size -= 5 - used;  // the varint's unused bytes
  }
  void Bools(const std::vector<bool>& values) {
    uint8_t* p = Room(values.size());
    for (bool b : values)
      *p++ = b ? 1 : 0;
  }

  std::vector<uint8_t> Take() {
    _bytes.resize(_size);
    return std::move(_bytes);
  }

 private:
  // `n` bytes at the end of the stream, to be filled.
  uint8_t* Room(std::size_t n) {
    if (_bytes.size() - _size < n) _bytes.resize(std::max(2 * _bytes.size(), _size + n));
    uint8_t* p = _bytes.data() + _size;
    _size += n;
    return p;
  }

  std::vector<uint8_t> _bytes;  // its size is the room made; the stream is the first _size
  std::size_t _size = 0;
};

nrbf::BinaryType BinaryTypeOf(const NrbfValue& value) {
  return std::visit(
      [](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, NrbfString>) {
          return nrbf::BinaryType::String;
        } else if constexpr (std::is_same_v<T, NrbfList>) {
          return nrbf::BinaryType::SystemClass;
        } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, bool> ||
                             std::is_same_v<T, float>) {
          return nrbf::BinaryType::Primitive;
        } else {
          return nrbf::BinaryType::PrimitiveArray;
        }
      },
      value);
}

// The PrimitiveTypeEnum of a primitive or of an array's elements.
nrbf::PrimitiveType ElementTypeOf(const NrbfValue& value) {
  return std::visit(
      [](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, NrbfInt32Array>) {
          return nrbf::PrimitiveType::Int32;
        } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, NrbfBooleanArray>) {
          return nrbf::PrimitiveType::Boolean;
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, NrbfSingleArray>) {
          return nrbf::PrimitiveType::Single;
        } else {
          return nrbf::PrimitiveType::Null;  // strings and lists have no primitive type
        }
      },
      value);
}

class Writer {
 public:
  explicit Writer(const NrbfRecord& record) : _record(record), _out(EstimateSize(record)) {
    _deferred.reserve(8);  // a save record's four arrays, its list and the list's array
  }

  std::vector<uint8_t> Run() {
    _out.Record(nrbf::RecordType::SerializedStreamHeader);
    _out.I32(nrbf::kRootId);
    _out.I32(nrbf::kHeaderId);
    _out.I32(nrbf::kMajorVersion);
    _out.I32(nrbf::kMinorVersion);

    _out.Record(nrbf::RecordType::BinaryLibrary);
    _out.I32(nrbf::kLibraryId);
    _out.String(_record.LibraryName());

    WriteRootClass();
    // The queue grows while it is drained: each list queues its backing array.
    for (std::size_t i = 0; i < _deferred.size(); ++i)
      WriteDeferred(_deferred[i]);
    _out.Record(nrbf::RecordType::MessageEnd);
    return _out.Take();
  }

 private:
  static std::size_t EstimateSize(const NrbfRecord& record) {
    std::size_t n = 64 + record.ClassName().size() + record.LibraryName().size();
    for (const NrbfMember& m : record.Members())
      n += m.name.View().size() + 16;
    return n + 512;
  }

  void WriteRootClass() {
    const auto& members = _record.Members();
    _out.Record(nrbf::RecordType::ClassWithMembersAndTypes);
    _out.I32(nrbf::kRootId);
    _out.String(_record.ClassName());
    _out.I32(static_cast<int32_t>(members.size()));
    for (const NrbfMember& m : members)
      _out.String(m.name);
    for (const NrbfMember& m : members)
      _out.U8(static_cast<uint8_t>(BinaryTypeOf(m.value)));
    for (const NrbfMember& m : members) {
      switch (BinaryTypeOf(m.value)) {
        case nrbf::BinaryType::Primitive:
        case nrbf::BinaryType::PrimitiveArray:
          _out.U8(static_cast<uint8_t>(ElementTypeOf(m.value)));
          break;
        case nrbf::BinaryType::SystemClass:
          _out.String(nrbf::kInt32ListTypeName);
          break;
        default:
          break;
      }
    }
    _out.I32(nrbf::kLibraryId);
    for (const NrbfMember& m : members)
      WriteMemberValue(m.value);
  }

  void WriteMemberValue(const NrbfValue& value) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int32_t>) {
            _out.I32(v);
          } else if constexpr (std::is_same_v<T, bool>) {
            _out.U8(v ? 1 : 0);
          } else if constexpr (std::is_same_v<T, float>) {
            _out.F32(v);
          } else if constexpr (std::is_same_v<T, NrbfString>) {
            if (!v) return _out.Record(nrbf::RecordType::ObjectNull);
            _out.Record(nrbf::RecordType::BinaryObjectString);
            _out.I32(_nextId++);
            _out.String(*v);
          } else {
            if (!v) return _out.Record(nrbf::RecordType::ObjectNull);
            _out.Record(nrbf::RecordType::MemberReference);
            _out.I32(_nextId);
            _deferred.push_back(Deferred{&value, nullptr, _nextId++});
          }
        },
        value);
  }

  void WriteDeferred(Deferred d) {
    if (d.listItems) return WriteListItems(*d.listItems, d.id);
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, NrbfList>) {
            WriteList(*v, d.id);
          } else if constexpr (std::is_same_v<T, NrbfBooleanArray>) {
            WriteArrayHeader(d.id, v->size(), nrbf::PrimitiveType::Boolean);
            _out.Bools(*v);
          } else if constexpr (std::is_same_v<T, NrbfInt32Array>) {
            WriteArrayHeader(d.id, v->size(), nrbf::PrimitiveType::Int32);
            for (int32_t x : *v)
              _out.I32(x);
          } else if constexpr (std::is_same_v<T, NrbfSingleArray>) {
            WriteArrayHeader(d.id, v->size(), nrbf::PrimitiveType::Single);
            for (float x : *v)
              _out.F32(x);
          }
        },
        *d.value);
  }

  void WriteArrayHeader(int32_t id, std::size_t length, nrbf::PrimitiveType type) {
    _out.Record(nrbf::RecordType::ArraySinglePrimitive);
    _out.I32(id);
    _out.I32(static_cast<int32_t>(length));
    _out.U8(static_cast<uint8_t>(type));
  }

  // The first list carries the class's metadata; later ones point back to it (ClassWithId).
  void WriteList(const NrbfInt32List& list, int32_t id) {
    if (_listMetadataId == 0) {
      _listMetadataId = id;
      _out.Record(nrbf::RecordType::SystemClassWithMembersAndTypes);
      _out.I32(id);
      _out.String(nrbf::kInt32ListTypeName);
      _out.I32(3);
      _out.String("_items");
      _out.String("_size");
      _out.String("_version");
      _out.U8(static_cast<uint8_t>(nrbf::BinaryType::PrimitiveArray));
      _out.U8(static_cast<uint8_t>(nrbf::BinaryType::Primitive));
      _out.U8(static_cast<uint8_t>(nrbf::BinaryType::Primitive));
      for (int i = 0; i < 3; ++i)
        _out.U8(static_cast<uint8_t>(nrbf::PrimitiveType::Int32));
    } else {
      _out.Record(nrbf::RecordType::ClassWithId);
      _out.I32(id);
      _out.I32(_listMetadataId);
    }
    _out.Record(nrbf::RecordType::MemberReference);
    if (Capacity(list) == 0) {
      if (_emptyItemsId == 0) {
        _emptyItemsId = _nextId++;
        _deferred.push_back(Deferred{nullptr, &list, _emptyItemsId});
      }
      _out.I32(_emptyItemsId);
    } else {
      _out.I32(_nextId);
      _deferred.push_back(Deferred{nullptr, &list, _nextId++});
    }
    _out.I32(static_cast<int32_t>(list.items.size()));
    _out.I32(list.version);
  }

  void WriteListItems(const NrbfInt32List& list, int32_t id) {
    const std::size_t capacity = Capacity(list);
    WriteArrayHeader(id, capacity, nrbf::PrimitiveType::Int32);
    for (int32_t x : list.items)
      _out.I32(x);
    for (std::size_t i = list.items.size(); i < capacity; ++i)
      _out.I32(0);
  }

  static std::size_t Capacity(const NrbfInt32List& list) {
    return std::max(list.items.size(), static_cast<std::size_t>(std::max(list.capacity, 0)));
  }

  const NrbfRecord& _record;
  Output _out;
  std::vector<Deferred> _deferred;
  int32_t _nextId = nrbf::kLibraryId + 1;
  int32_t _listMetadataId = 0;
  int32_t _emptyItemsId = 0;
};

}  // namespace

std::vector<uint8_t> WriteNrbf(const NrbfRecord& record) {
  return Writer(record).Run();
}

}  // namespace qr
