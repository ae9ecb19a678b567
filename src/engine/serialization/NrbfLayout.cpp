/*
 * Learns the fixed bytes of a class's streams from one example, then reads and writes further
 * streams of that class around them. The constructor parses the example with the general reader
 * and the object table, and keeps the leading bytes, the member types and the List metadata. Read
 * compares those bytes, walks the members and the records behind them with a bounds-checked
 * cursor, and pairs references with objects before the visitor hears anything. Write copies the
 * same bytes and fills in the values, handing out ids in a fixed order. Both depend on _usable,
 * which the constructor sets last.
 */
#include "engine/serialization/NrbfLayout.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory_resource>

#include "engine/core/Assert.h"
#include "engine/serialization/NrbfFormat.h"
#include "engine/serialization/NrbfInt32List.h"
#include "engine/serialization/NrbfObjectTable.h"
#include "engine/serialization/NrbfUtf8.h"

namespace qr {
namespace {

constexpr std::size_t kLayoutMaxMembers = 32;  // a layout covers classes up to this many members
constexpr std::size_t kLayoutMaxObjects =
    16;  // and streams up to this many objects besides the root

constexpr uint8_t RecordByte(nrbf::RecordType type) {
  return static_cast<uint8_t>(type);
}

// A string, array or list a stream defines after (or, for strings, inside) the root.
struct StreamObject {
  enum class Kind : uint8_t { String, Array, List };
  Kind kind = Kind::String;
  int32_t id = 0;
  uint8_t element = 0;         // Array
  int32_t length = 0;          // Array
  std::size_t dataOffset = 0;  // Array
  bool itemsNull = true;       // List
  int32_t itemsId = 0;         // List
  int32_t size = 0;            // List
  // Set when a member or a List claims the object, which lets Read refuse a second claim as well
  // as an object left unclaimed.
  bool used = false;
};

// Bounds-checked reads that give up (false) instead of failing with a message.
class LayoutCursor {
 public:
  // `at` must not exceed the size, since Has subtracts it without a check; each read tests Has
  // before it moves, so the rule holds from then on.
  explicit LayoutCursor(std::span<const uint8_t> bytes, std::size_t at) : _bytes(bytes), _at(at) {}
  [[nodiscard]] std::size_t At() const { return _at; }
  [[nodiscard]] bool Has(std::size_t n) const { return n <= _bytes.size() - _at; }
  bool U8(uint8_t& v) {
    if (!Has(1)) return false;
    v = _bytes[_at++];
    return true;
  }
  bool I32(int32_t& v) {
    if (!Has(4)) return false;
    const uint8_t* p = _bytes.data() + _at;
    v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                             (static_cast<uint32_t>(p[2]) << 16) |
                             (static_cast<uint32_t>(p[3]) << 24));
    _at += 4;
    return true;
  }
  bool Skip(std::size_t n) {
    if (!Has(n)) return false;
    _at += n;
    return true;
  }
  bool Same(std::span<const uint8_t> expected) {
    if (!Has(expected.size()) ||
        std::memcmp(_bytes.data() + _at, expected.data(), expected.size()) != 0) {
      return false;
    }
    _at += expected.size();
    return true;
  }
  // LengthPrefixedString, as the general reader takes it.
  bool String(std::string_view& s) {
    // Seven bits per byte, lowest group first, the high bit meaning that another byte follows:
    // 0x96 0x01 gives 0x16 + (1 << 7) = 150. Shifts run 0, 7, 14, 21, 28, so a sixth byte is
    // refused.
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t b = 0;
      if (shift > 28 || !U8(b)) return false;
      length |= static_cast<uint32_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) break;
    }
    if (!Has(length)) return false;
    s = std::string_view(reinterpret_cast<const char*>(_bytes.data() + _at), length);
    _at += length;
    return true;
  }

 private:
  std::span<const uint8_t> _bytes;
  std::size_t _at = 0;
};

}  // namespace

// Each early return leaves _usable false, so Read gives false at once, CanWrite is false too, and
// a half-filled layout is not used.
NrbfLayout::NrbfLayout(std::vector<uint8_t> example) : _example(std::move(example)) {
  if (!ReadNrbf(_example)) return;
  std::array<std::byte, 8192> buffer;
  std::pmr::monotonic_buffer_resource arena(buffer.data(), buffer.size());
  try {
    const NrbfObjectTable table = NrbfObjectTable::Parse(_example, &arena);
    const NrbfObjectTable::Object* root = table.Find(table.RootId());
    if (!root || root->kind != NrbfObjectTable::Object::Kind::Class) return;
    const auto& meta = table.Metas()[root->meta];
    // The prefix ends at the first value, so there must be one; more than 32 members would not fit
    // the fixed arrays of Read and Write; the library id is looked up below.
    if (meta.memberCount == 0 || meta.memberCount > kLayoutMaxMembers || meta.libraryId == 0)
      return;
    _rootId = table.RootId();
    _className = meta.name;
    _libraryName = *table.Library(meta.libraryId);
    // Read hands these names to the visitor as stored, without repair, so an example with invalid
    // UTF-8 in either gives no layout.
    if (!nrbf::IsValidUtf8(_className) || !nrbf::IsValidUtf8(_libraryName)) return;
    bool hasList = false;
    for (std::size_t i = 0; i < meta.memberCount; ++i) {
      const NrbfObjectTable::Member& m = table.Members()[meta.firstMember + i];
      MemberType t;
      t.name = m.name;
      const auto primitive = static_cast<nrbf::PrimitiveType>(m.primitive);
      switch (m.type) {
        case nrbf::BinaryType::Primitive:
          if (primitive == nrbf::PrimitiveType::Int32) {
            t.type = kNrbfValueIndex<int32_t>;
          } else if (primitive == nrbf::PrimitiveType::Boolean) {
            t.type = kNrbfValueIndex<bool>;
          } else if (primitive == nrbf::PrimitiveType::Single) {
            t.type = kNrbfValueIndex<float>;
          } else {
            return;
          }
          // A nonzero valueBytes is what marks a member as primitive for Read, which skips that
          // many bytes; reference types leave it 0.
          t.valueBytes = nrbf::PrimitiveSize(m.primitive);
          break;
        case nrbf::BinaryType::String:
          t.type = kNrbfValueIndex<NrbfString>;
          break;
        case nrbf::BinaryType::PrimitiveArray:
          if (primitive == nrbf::PrimitiveType::Boolean) {
            t.type = kNrbfValueIndex<NrbfBooleanArray>;
          } else if (primitive == nrbf::PrimitiveType::Int32) {
            t.type = kNrbfValueIndex<NrbfInt32Array>;
          } else if (primitive == nrbf::PrimitiveType::Single) {
            t.type = kNrbfValueIndex<NrbfSingleArray>;
          } else {
            return;
          }
          t.element = m.primitive;
          break;
        case nrbf::BinaryType::SystemClass:
          if (!m.typeName.starts_with(nrbf::kInt32ListTypePrefix)) return;
          t.type = kNrbfValueIndex<NrbfList>;
          hasList = true;
          ++_lists;
          break;
        default:
          return;
      }
      _members.push_back(t);
    }
    // Everything before the first value, the root's id included, has to be identical in a stream
    // Read accepts, so one comparison replaces parsing the metadata.
    _prefix = std::span(_example).first(table.Values()[root->firstValue].offset);
    if (hasList) {
      // The first List's own record (the later ones point back to it): the class's metadata
      // between its id and its values.
      for (std::size_t i = 0; i < meta.memberCount; ++i) {
        const NrbfObjectTable::Value& v = table.Values()[root->firstValue + i];
        if (_members[i].type != kNrbfValueIndex<NrbfList>) continue;
        const NrbfObjectTable::Object* list = table.Find(v.id);
        if (!list ||
            list->recordType != RecordByte(nrbf::RecordType::SystemClassWithMembersAndTypes)) {
          return;
        }
        const std::size_t from = list->offset + 5;  // record type and id
        _listClass =
            std::span(_example).subspan(from, table.Values()[list->firstValue].offset - from);
        break;
      }
      if (_listClass.empty()) return;
    }
    _usable = true;
  } catch (const NrbfError&) {
    _members.clear();
  }
}

// Compares the prefix, takes each member's value or reference in order, collects the records up to
// MessageEnd, then matches references to the collected objects. Nothing is reported until the last
// check has passed, so after a false return the caller can start over with the general reader.
bool NrbfLayout::Read(std::span<const uint8_t> bytes, NrbfMemberVisitor& visitor) const {
  if (!_usable || bytes.size() > nrbf::kMaxStreamBytes) return false;
  LayoutCursor in(bytes, 0);
  if (!in.Same(_prefix)) return false;

  std::array<NrbfMemberView::Parts, kLayoutMaxMembers> parts;
  std::array<int32_t, kLayoutMaxMembers> refs{};  // the object each array or list member refers to
  std::array<StreamObject, kLayoutMaxObjects> objects;
  std::size_t objectCount = 0;
  auto add = [&](const StreamObject& o) {
    if (objectCount == kLayoutMaxObjects) return false;
    objects[objectCount++] = o;
    return true;
  };

  for (std::size_t i = 0; i < _members.size(); ++i) {
    const MemberType& t = _members[i];
    NrbfMemberView::Parts& p = parts[i];
    p.name = t.name;
    p.type = t.type;
    p.bytes = bytes;
    // Final for a primitive, whose bytes start here; for a non-null array or list it is replaced
    // once the referenced object is known.
    p.offset = in.At();
    if (t.valueBytes != 0) {
      if (!in.Skip(t.valueBytes)) return false;
      continue;
    }
    uint8_t record = 0;
    if (!in.U8(record)) return false;
    if (record == RecordByte(nrbf::RecordType::ObjectNull)) {
      p.null = true;
      continue;
    }
    if (t.type == kNrbfValueIndex<NrbfString>) {
      // Recorded for its id, so that the uniqueness check covers strings too; without the used
      // mark it would fail the last check.
      StreamObject s;
      s.used = true;  // inline in its member
      if (record != RecordByte(nrbf::RecordType::BinaryObjectString) || !in.I32(s.id) ||
          !in.String(p.text) || !add(s)) {
        return false;
      }
      continue;
    }
    if (record != RecordByte(nrbf::RecordType::MemberReference) || !in.I32(refs[i])) return false;
  }

  for (;;) {
    uint8_t record = 0;
    if (!in.U8(record)) return false;
    if (record == RecordByte(nrbf::RecordType::MessageEnd)) break;
    StreamObject o;
    if (!in.I32(o.id)) return false;
    if (record == RecordByte(nrbf::RecordType::ArraySinglePrimitive)) {
      o.kind = StreamObject::Kind::Array;
      if (!in.I32(o.length) || !in.U8(o.element)) return false;
      const std::size_t size =
          o.element == static_cast<uint8_t>(nrbf::PrimitiveType::Boolean) ? 1
          : o.element == static_cast<uint8_t>(nrbf::PrimitiveType::Int32) ||
                  o.element == static_cast<uint8_t>(nrbf::PrimitiveType::Single)
              ? 4
              : 0;
      // The length is bounded before it is multiplied; three Int32 or Single elements skip 12
      // bytes, three Booleans skip 3.
      if (size == 0 || o.length < 0 || o.length > nrbf::kMaxArrayElements) return false;
      o.dataOffset = in.At();
      if (!in.Skip(size * static_cast<std::size_t>(o.length))) return false;
    } else if (record == RecordByte(nrbf::RecordType::SystemClassWithMembersAndTypes)) {
      o.kind = StreamObject::Kind::List;
      uint8_t items = 0;
      int32_t version = 0;
      if (!in.Same(_listClass) || !in.U8(items)) return false;
      if (items == RecordByte(nrbf::RecordType::MemberReference)) {
        o.itemsNull = false;
        if (!in.I32(o.itemsId)) return false;
      } else if (items != RecordByte(nrbf::RecordType::ObjectNull)) {
        return false;
      }
      if (!in.I32(o.size) || !in.I32(version)) return false;
    } else {
      return false;
    }
    if (!add(o)) return false;
  }

  // Ids are unique, the root's included; every array and list is referred to exactly once, by a
  // member or by a List's items, and is of the kind its reference expects.
  for (std::size_t i = 0; i < objectCount; ++i) {
    if (objects[i].id == _rootId) return false;
    for (std::size_t j = i + 1; j < objectCount; ++j) {
      if (objects[i].id == objects[j].id) return false;
    }
  }
  // Claims the object with this id for one reference. Ids are unique by now, so the first match
  // decides: a wrong kind, a wrong element type or an earlier claim gives null, and Read then
  // refuses the stream.
  auto take = [&](int32_t id, StreamObject::Kind kind, uint8_t element) -> const StreamObject* {
    for (std::size_t i = 0; i < objectCount; ++i) {
      StreamObject& o = objects[i];
      if (o.id != id) continue;
      if (o.used || o.kind != kind || (kind == StreamObject::Kind::Array && o.element != element)) {
        return nullptr;
      }
      o.used = true;
      return &o;
    }
    return nullptr;
  };
  for (std::size_t i = 0; i < _members.size(); ++i) {
    const MemberType& t = _members[i];
    NrbfMemberView::Parts& p = parts[i];
    if (t.valueBytes != 0 || t.type == kNrbfValueIndex<NrbfString> || p.null) continue;
    if (t.type == kNrbfValueIndex<NrbfList>) {
      const StreamObject* list = take(refs[i], StreamObject::Kind::List, 0);
      if (!list) return false;
      int32_t capacity = 0;
      // Stays 0 for a List whose items are null; capacity is then 0 as well, so only a size of 0
      // passes and no element is read from this offset.
      p.offset = 0;
      if (!list->itemsNull) {
        const StreamObject* items = take(list->itemsId, StreamObject::Kind::Array,
                                         static_cast<uint8_t>(nrbf::PrimitiveType::Int32));
        if (!items) return false;
        capacity = items->length;
        p.offset = items->dataOffset;
      }
      // A List of 3 entries over a backing array of 4 passes and reports 3 elements; the spare one
      // stays hidden.
      if (list->size < 0 || list->size > capacity) return false;
      p.count = static_cast<std::size_t>(list->size);
    } else {
      const StreamObject* array = take(refs[i], StreamObject::Kind::Array, t.element);
      if (!array) return false;
      p.offset = array->dataOffset;
      p.count = static_cast<std::size_t>(array->length);
    }
  }
  // For a class without List members _listClass is empty and matches at any position, so a stray
  // List record is caught here as unused.
  for (std::size_t i = 0; i < objectCount; ++i) {
    if (!objects[i].used) return false;
  }

  // All checks are behind us. Each view refers to its entry in parts, so a visitor must copy what
  // it wants to keep before Read returns.
  visitor.Class(_className, _libraryName);
  for (std::size_t i = 0; i < _members.size(); ++i)
    visitor.Member(NrbfMemberView(parts[i]));
  return true;
}

// Writes the members first, with strings inline and arrays and lists as references, then the
// referenced objects in the same order, and the list's backing array last. This order fixes both
// the ids and the bytes, so moving a step changes the output.
std::vector<uint8_t> NrbfLayout::Write(std::span<const NrbfLayoutValue> values) const {
  QR_ASSERT(CanWrite() && values.size() == _members.size(), "one value per member of the class");
  std::vector<uint8_t> out(_prefix.size() + 64 * _members.size() + 64);
  std::size_t size = 0;
  // Claims n bytes and returns where they start. Growing may move the buffer, so the pointer is
  // good only until the next call. With 990 of 1000 bytes used, asking for 20 grows the buffer to
  // max(2000, 1010) = 2000.
  auto room = [&](std::size_t n) {
    if (out.size() - size < n) out.resize(std::max(2 * out.size(), size + n));
    uint8_t* p = out.data() + size;
    size += n;
    return p;
  };
  auto u8 = [&](uint8_t v) { *room(1) = v; };
  auto i32 = [&](int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    uint8_t* p = room(4);
    p[0] = static_cast<uint8_t>(u);
    p[1] = static_cast<uint8_t>(u >> 8);
    p[2] = static_cast<uint8_t>(u >> 16);
    p[3] = static_cast<uint8_t>(u >> 24);
  };
  auto bytes = [&](const void* data, std::size_t n) {
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n != 0) std::memcpy(room(n), data, n);
  };
  auto arrayHeader = [&](int32_t id, std::size_t length, nrbf::PrimitiveType type) {
    u8(RecordByte(nrbf::RecordType::ArraySinglePrimitive));
    i32(id);
    i32(static_cast<int32_t>(length));
    u8(static_cast<uint8_t>(type));
  };

  bytes(_prefix.data(), _prefix.size());
  // The writer's ids: 3, 4, ... to each string as it is written and to each array and list as
  // its reference is, then to a list's backing array when the list is written (see WriteNrbf).
  int32_t nextId = nrbf::kLibraryId + 1;
  std::array<std::pair<std::size_t, int32_t>, kLayoutMaxMembers> deferred;  // member, id
  std::size_t deferredCount = 0;
  for (std::size_t i = 0; i < _members.size(); ++i) {
    const MemberType& t = _members[i];
    const NrbfLayoutValue& v = values[i];
    // Cases that write their whole value here continue with the next member; arrays and lists
    // break out to the reference code below the switch.
    switch (t.type) {
      case kNrbfValueIndex<int32_t>:
        i32(v.int32);
        continue;
      case kNrbfValueIndex<bool>:
        u8(v.boolean ? 1 : 0);
        continue;
      case kNrbfValueIndex<float>:
        i32(static_cast<int32_t>(std::bit_cast<uint32_t>(v.single)));
        continue;
      case kNrbfValueIndex<NrbfString>: {
        if (!v.text || !*v.text) {
          u8(RecordByte(nrbf::RecordType::ObjectNull));
          continue;
        }
        u8(RecordByte(nrbf::RecordType::BinaryObjectString));
        i32(nextId++);
        const std::string& text = **v.text;
        auto n = static_cast<uint32_t>(text.size());
        // Low seven bits first, with the high bit set while more follow: a length of 300 is
        // written as 0xAC 0x02.
        while (n >= 0x80) {
          u8(static_cast<uint8_t>(n | 0x80));
          n >>= 7;
        }
        u8(static_cast<uint8_t>(n));
        bytes(text.data(), text.size());
        continue;
      }
      default:
        break;
    }
    const bool null = t.type == kNrbfValueIndex<NrbfBooleanArray>  ? !v.flags || !*v.flags
                      : t.type == kNrbfValueIndex<NrbfSingleArray> ? !v.singles || !*v.singles
                                                                   : !v.int32s || !*v.int32s;
    if (null) {
      u8(RecordByte(nrbf::RecordType::ObjectNull));
      continue;
    }
    u8(RecordByte(nrbf::RecordType::MemberReference));
    i32(nextId);
    // For a string, an Int32[] and a List in that order the ids are 3, 4 and 5, and the List's
    // backing array gets 6 when its record is written.
    deferred[deferredCount++] = {i, nextId++};
  }

  const std::vector<int32_t>* listItems = nullptr;  // written last, after everything queued
  int32_t listItemsId = 0;
  for (std::size_t d = 0; d < deferredCount; ++d) {
    const auto [i, id] = deferred[d];
    const NrbfLayoutValue& v = values[i];
    switch (_members[i].type) {
      case kNrbfValueIndex<NrbfBooleanArray>: {
        const std::vector<bool>& flags = **v.flags;
        arrayHeader(id, flags.size(), nrbf::PrimitiveType::Boolean);
        // vector<bool> packs its flags, so they are spread out to one byte each; p stays valid
        // because nothing in the loop calls room.
        uint8_t* p = room(flags.size());
        for (bool b : flags)
          *p++ = b ? 1 : 0;
        break;
      }
      case kNrbfValueIndex<NrbfInt32Array>:
        arrayHeader(id, (*v.int32s)->size(), nrbf::PrimitiveType::Int32);
        for (int32_t x : **v.int32s)
          i32(x);
        break;
      case kNrbfValueIndex<NrbfSingleArray>:
        arrayHeader(id, (*v.singles)->size(), nrbf::PrimitiveType::Single);
        for (float x : **v.singles)
          i32(static_cast<int32_t>(std::bit_cast<uint32_t>(x)));
        break;
      case kNrbfValueIndex<NrbfList>: {
        // Only remembered here, because array members queued behind this List get their records
        // before its backing array. One pointer is enough, as CanWrite allows a single List.
        listItems = &**v.int32s;
        listItemsId = nextId++;
        u8(RecordByte(nrbf::RecordType::SystemClassWithMembersAndTypes));
        i32(id);
        bytes(_listClass.data(), _listClass.size());
        u8(RecordByte(nrbf::RecordType::MemberReference));
        i32(listItemsId);
        i32(static_cast<int32_t>(listItems->size()));
        i32(static_cast<int32_t>(listItems->size()));  // _version: one Add per value
        break;
      }
      default:
        break;
    }
  }
  if (listItems) {
    // Five entries give a capacity of 8 (0, 4, 8), so the header says 8 and three zeros, 12 bytes,
    // follow the values. An empty list still gets an array, of length 0.
    const auto capacity =
        static_cast<std::size_t>(NrbfInt32List::CapacityAfterAdds(listItems->size()));
    arrayHeader(listItemsId, capacity, nrbf::PrimitiveType::Int32);
    for (int32_t x : *listItems)
      i32(x);
    std::memset(room(4 * (capacity - listItems->size())), 0, 4 * (capacity - listItems->size()));
  }
  u8(RecordByte(nrbf::RecordType::MessageEnd));
  out.resize(size);
  return out;
}

}  // namespace qr
