#include "engine/serialization/NrbfReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory_resource>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/serialization/NrbfFormat.h"
#include "engine/serialization/NrbfObjectTable.h"

namespace qr {
namespace {

using Object = NrbfObjectTable::Object;
using Value = NrbfObjectTable::Value;
using Member = NrbfObjectTable::Member;

[[noreturn]] void Fail(std::size_t offset, std::string message) {
  throw NrbfError{fmt::format("offset {:#x}: {}", offset, message), offset};
}

std::size_t Utf8SequenceLength(const unsigned char* p, std::size_t left) {
  const unsigned char c = p[0];
  auto cont = [&](std::size_t i) { return i < left && (p[i] & 0xc0) == 0x80; };
  if (c < 0x80) return 1;
  if (c >= 0xc2 && c <= 0xdf) return cont(1) ? 2 : 0;
  if (c >= 0xe0 && c <= 0xef) {
    if (!cont(1) || !cont(2)) return 0;
    if (c == 0xe0 && p[1] < 0xa0) return 0;   // overlong
    if (c == 0xed && p[1] >= 0xa0) return 0;  // UTF-16 surrogate
    return 3;
  }
  if (c >= 0xf0 && c <= 0xf4) {
    if (!cont(1) || !cont(2) || !cont(3)) return 0;
    if (c == 0xf0 && p[1] < 0x90) return 0;   // overlong
    if (c == 0xf4 && p[1] >= 0x90) return 0;  // above U+10FFFF
    return 4;
  }
  return 0;
}

// The length of the longest valid UTF-8 prefix of `raw`.
std::size_t ValidUtf8Prefix(std::string_view raw) {
  const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
  std::size_t i = 0;
  // Names and most texts are ASCII or valid UTF-8: copy them whole. Eight bytes at a time
  // while they are ASCII.
  for (; i + 8 <= raw.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080ull) break;
  }
  while (i < raw.size()) {
    const std::size_t n = p[i] < 0x80 ? 1 : Utf8SequenceLength(p + i, raw.size() - i);
    if (n == 0) break;
    i += n;
  }
  return i;
}

// The text as UTF-8, each invalid byte replaced with U+FFFD.
std::string ToUtf8(std::string_view raw) {
  const auto* p = reinterpret_cast<const unsigned char*>(raw.data());
  std::size_t i = ValidUtf8Prefix(raw);
  if (i == raw.size()) return std::string(raw);
  std::string out(raw.substr(0, i));
  while (i < raw.size()) {
    const std::size_t n = Utf8SequenceLength(p + i, raw.size() - i);
    if (n == 0) {
      out += "\xef\xbf\xbd";
      ++i;
    } else {
      out.append(raw.data() + i, n);
      i += n;
    }
  }
  return out;
}

NrbfName NameFrom(std::string_view raw) {
  return ValidUtf8Prefix(raw) == raw.size() ? NrbfName(raw) : NrbfName(ToUtf8(raw));
}

// Little-endian element `index` of a primitive array or the primitive at `offset`.
uint32_t LoadU32(std::span<const uint8_t> bytes, std::size_t offset) {
  const uint8_t* p = bytes.data() + offset;
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::string DescribeType(const Member& m) {
  switch (m.type) {
    case nrbf::BinaryType::Primitive:
      return std::string(nrbf::PrimitiveTypeName(m.primitive));
    case nrbf::BinaryType::String:
      return "String";
    case nrbf::BinaryType::Object:
      return "Object";
    case nrbf::BinaryType::SystemClass:
      return fmt::format("SystemClass {}", m.typeName);
    case nrbf::BinaryType::Class:
      return fmt::format("Class {}", m.typeName);
    case nrbf::BinaryType::ObjectArray:
      return "Object[]";
    case nrbf::BinaryType::StringArray:
      return "String[]";
    case nrbf::BinaryType::PrimitiveArray:
      return fmt::format("{}[]", nrbf::PrimitiveTypeName(m.primitive));
  }
  return "unknown";
}

std::string DescribeObject(const Object& o) {
  return fmt::format("{} ({}) record at {:#x}", nrbf::RecordTypeName(o.recordType), o.recordType,
                     o.offset);
}

class Materializer {
 public:
  Materializer(std::span<const uint8_t> bytes, const NrbfObjectTable& table)
      : _bytes(bytes),
        _t(table),
        _budget(std::max(nrbf::kMinDecodedBytes, bytes.size() * nrbf::kDecodedBytesPerStreamByte)) {
  }

  NrbfRecord Run() {
    const Object* root = _t.Find(_t.RootId());
    if (!root) {
      Fail(_bytes.size(), fmt::format("the root object id {} names no record", _t.RootId()));
    }
    if (root->kind != Object::Kind::Class) {
      Fail(root->offset,
           fmt::format("the root object is a {}, not a class", DescribeObject(*root)));
    }
    const auto& meta = _t.Metas()[root->meta];
    _className = meta.name;
    std::string library;
    if (meta.libraryId != 0) library = ToUtf8(*_t.Library(meta.libraryId));
    CheckUniqueNames(*root);

    std::vector<NrbfMember> members;
    std::vector<NrbfSkippedMember> skipped;
    members.reserve(meta.memberCount);
    for (std::size_t i = 0; i < meta.memberCount; ++i) {
      const Member& m = _t.Members()[meta.firstMember + i];
      const Value& v = _t.Values()[root->firstValue + i];
      // A valid name goes straight from the stream into the member.
      NrbfName name =
          ValidUtf8Prefix(m.name) == m.name.size() ? NrbfName(m.name) : NrbfName(ToUtf8(m.name));
      NrbfMember& member = members.emplace_back(NrbfMember{std::move(name), NrbfValue()});
      if (!ReadMember(m, v, member.value)) {
        members.pop_back();
        skipped.push_back(NrbfSkippedMember{NameFrom(m.name), DescribeType(m)});
      }
    }
    return NrbfRecord(ToUtf8(meta.name), std::move(library), std::move(members),
                      std::move(skipped));
  }

 private:
  void CheckUniqueNames(const Object& root) const {
    const auto& meta = _t.Metas()[root.meta];
    const auto members = std::span(_t.Members()).subspan(meta.firstMember, meta.memberCount);
    const std::string_view* dup = nullptr;
    if (members.size() <= 32) {
      // The usual record: an open-addressing set on the stack, hashed on the length and the
      // first and last bytes; names are compared only within a probe chain.
      std::array<uint8_t, 64> slots{};  // member index + 1, 0 for empty
      for (std::size_t i = 0; i < members.size() && !dup; ++i) {
        const std::string_view n = members[i].name;
        std::size_t h = n.empty() ? 0
                                  : n.size() * 31 + static_cast<uint8_t>(n.front()) * 7 +
                                        static_cast<uint8_t>(n.back()) +
                                        static_cast<uint8_t>(n[n.size() / 2]);
        for (;; ++h) {
          uint8_t& slot = slots[h & 63];
          if (slot == 0) {
            slot = static_cast<uint8_t>(i + 1);
            break;
          }
          if (members[slot - 1].name == n) {
            dup = &members[slot - 1].name;
            break;
          }
        }
      }
    } else {
      std::vector<std::string_view> names;
      names.reserve(members.size());
      for (const Member& m : members)
        names.push_back(m.name);
      std::sort(names.begin(), names.end());
      auto it = std::adjacent_find(names.begin(), names.end());
      if (it != names.end()) dup = &*it;
    }
    if (dup) {
      Fail(root.offset, fmt::format("class '{}' declares member '{}' twice", meta.name, *dup));
    }
  }

  // Sets `out` to the value of a member of a supported type; false for a type NrbfValue
  // cannot hold.
  bool ReadMember(const Member& m, const Value& v, NrbfValue& out) {
    switch (m.type) {
      case nrbf::BinaryType::Primitive:
        switch (static_cast<nrbf::PrimitiveType>(m.primitive)) {
          case nrbf::PrimitiveType::Int32:
            out.emplace<int32_t>(static_cast<int32_t>(LoadU32(_bytes, v.offset)));
            return true;
          case nrbf::PrimitiveType::Boolean:
            out.emplace<bool>(_bytes[v.offset] != 0);
            return true;
          case nrbf::PrimitiveType::Single:
            out.emplace<float>(std::bit_cast<float>(LoadU32(_bytes, v.offset)));
            return true;
          default:
            return false;
        }
      case nrbf::BinaryType::String: {
        const Object* s = Resolve(m, v, Object::Kind::String, "a string");
        auto& text = out.emplace<NrbfString>();
        if (s) {
          Charge(s->text.size(), *s);
          text = ToUtf8(s->text);
        }
        return true;
      }
      case nrbf::BinaryType::PrimitiveArray:
        switch (static_cast<nrbf::PrimitiveType>(m.primitive)) {
          case nrbf::PrimitiveType::Boolean:
            out.emplace<NrbfBooleanArray>(BooleanArray(m, v));
            return true;
          case nrbf::PrimitiveType::Int32:
            out.emplace<NrbfInt32Array>(Int32Array(m, v));
            return true;
          case nrbf::PrimitiveType::Single:
            out.emplace<NrbfSingleArray>(SingleArray(m, v));
            return true;
          default:
            return false;
        }
      case nrbf::BinaryType::SystemClass:
        if (!m.typeName.starts_with(nrbf::kInt32ListTypePrefix)) return false;
        out.emplace<NrbfList>(List(m, v));
        return true;
      default:
        return false;
    }
  }

  // The object a reference-typed member points to, null for a null member; fails when the
  // value is a primitive or the object is missing or of another kind.
  const Object* Resolve(const Member& m, const Value& v, Object::Kind kind,
                        std::string_view expected) const {
    if (v.kind == Value::Kind::Null) return nullptr;
    if (v.kind != Value::Kind::Reference) {
      Fail(v.offset, fmt::format("{}member '{}' ({}) holds a boxed primitive, expected {}", Owner(),
                                 m.name, DescribeType(m), expected));
    }
    const Object* o = _t.Find(v.id);
    if (!o) {
      Fail(v.offset, fmt::format("{}member '{}' refers to object {}, which the stream never "
                                 "defines",
                                 Owner(), m.name, v.id));
    }
    if (o->kind != kind) {
      Fail(v.offset,
           fmt::format("{}member '{}' ({}) refers to object {}, a {}, expected {}", Owner(), m.name,
                       DescribeType(m), v.id, DescribeObject(*o), expected));
    }
    return o;
  }

  const Object* ResolveArray(const Member& m, const Value& v) const {
    const Object* a = Resolve(m, v, Object::Kind::PrimitiveArray, "a primitive array");
    if (a && a->elementType != m.primitive) {
      Fail(v.offset,
           fmt::format("{}member '{}' ({}) refers to object {}, an array of {}", Owner(), m.name,
                       DescribeType(m), v.id, nrbf::PrimitiveTypeName(a->elementType)));
    }
    return a;
  }

  // The value an object already decoded to for an earlier member, or null. An object has one
  // kind, and the resolve functions check the kind a member asks for, so a hit is of type V.
  template <class V>
  const V* Decoded(const Object* o) const {
    const auto it = _decodedObjects.find(o);
    return it == _decodedObjects.end() ? nullptr : std::get_if<V>(&it->second);
  }
  template <class V>
  V Keep(const Object* o, V value) {
    _decodedObjects.emplace(o, value);
    return value;
  }

  NrbfBooleanArray BooleanArray(const Member& m, const Value& v) {
    const Object* a = ResolveArray(m, v);
    if (!a) return std::nullopt;
    if (const auto* shared = Decoded<NrbfBooleanArray>(a)) return *shared;
    Charge(static_cast<std::size_t>(a->length), *a);
    std::vector<bool> out(static_cast<std::size_t>(a->length));
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = _bytes[a->dataOffset + i] != 0;
    return Keep<NrbfBooleanArray>(a, std::move(out));
  }

  std::vector<int32_t> Int32s(const Object& a) {
    Charge(4 * static_cast<std::size_t>(a.length), a);
    std::vector<int32_t> out(static_cast<std::size_t>(a.length));
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] = static_cast<int32_t>(LoadU32(_bytes, a.dataOffset + 4 * i));
    }
    return out;
  }

  NrbfInt32Array Int32Array(const Member& m, const Value& v) {
    const Object* a = ResolveArray(m, v);
    if (!a) return std::nullopt;
    if (const auto* shared = Decoded<NrbfInt32Array>(a)) return *shared;
    return Keep<NrbfInt32Array>(a, Int32s(*a));
  }

  NrbfSingleArray SingleArray(const Member& m, const Value& v) {
    const Object* a = ResolveArray(m, v);
    if (!a) return std::nullopt;
    if (const auto* shared = Decoded<NrbfSingleArray>(a)) return *shared;
    Charge(4 * static_cast<std::size_t>(a->length), *a);
    std::vector<float> out(static_cast<std::size_t>(a->length));
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] = std::bit_cast<float>(LoadU32(_bytes, a->dataOffset + 4 * i));
    }
    return Keep<NrbfSingleArray>(a, std::move(out));
  }

  // A List<int>: its _items, _size and _version members by name, others ignored. The deepest
  // the reader goes: it never follows a reference out of a List's _items, nor out of any object
  // other than the root, so nesting cannot grow what is decoded.
  NrbfList List(const Member& m, const Value& v) {
    static_assert(nrbf::kMaxDepth == 2, "root -> List -> _items is the whole depth read");
    const Object* o = Resolve(m, v, Object::Kind::Class, "a List<Int32> class record");
    if (!o) return std::nullopt;
    if (const auto* shared = Decoded<NrbfList>(o)) return *shared;
    const auto& meta = _t.Metas()[o->meta];
    if (!meta.name.starts_with(nrbf::kInt32ListTypePrefix)) {
      Fail(v.offset, fmt::format("{}member '{}' (List<Int32>) refers to object {}, a class '{}'",
                                 Owner(), m.name, v.id, meta.name));
    }
    const Object* items = nullptr;
    int32_t size = 0;
    int32_t version = 0;
    for (std::size_t i = 0; i < meta.memberCount; ++i) {
      const Member& lm = _t.Members()[meta.firstMember + i];
      const Value& lv = _t.Values()[o->firstValue + i];
      const bool isItems = lm.name == "_items";
      if (!isItems && lm.name != "_size" && lm.name != "_version") continue;
      const bool ok = isItems
                          ? lm.type == nrbf::BinaryType::PrimitiveArray &&
                                lm.primitive == static_cast<uint8_t>(nrbf::PrimitiveType::Int32)
                          : lm.type == nrbf::BinaryType::Primitive &&
                                lm.primitive == static_cast<uint8_t>(nrbf::PrimitiveType::Int32);
      if (!ok) {
        Fail(o->offset, fmt::format("member '{}' of List object {} is {}, expected {}", lm.name,
                                    o->id, DescribeType(lm), isItems ? "Int32[]" : "Int32"));
      }
      if (isItems) {
        items = ResolveArray(lm, lv);
      } else {
        (lm.name == "_size" ? size : version) = static_cast<int32_t>(LoadU32(_bytes, lv.offset));
      }
    }
    const int32_t capacity = items ? items->length : 0;
    if (size < 0 || size > capacity) {
      Fail(o->offset,
           fmt::format("List object {} has _size {} but its _items {}", o->id, size,
                       items ? fmt::format("hold {}", capacity) : std::string("are null")));
    }
    NrbfInt32List list;
    if (items) {
      list.items = Int32s(*items);
      list.items.resize(static_cast<std::size_t>(size));
    }
    list.capacity = capacity;
    list.version = version;
    return Keep<NrbfList>(o, std::move(list));
  }

  std::string Owner() const { return fmt::format("class '{}': ", _className); }

  // Counts `bytes` of decoded values against the budget; fails once they pass it. Called before
  // the value is built, so the refusal comes before the memory is taken.
  void Charge(std::size_t bytes, const Object& from) {
    if (bytes <= _budget - _decoded) {
      _decoded += bytes;
      return;
    }
    Fail(from.offset,
         fmt::format("{}decoding {} would take the values past {} bytes, {} times "
                     "the stream's size (many members referring to one large "
                     "object?)",
                     Owner(), DescribeObject(from), _budget, nrbf::kDecodedBytesPerStreamByte));
  }

  std::span<const uint8_t> _bytes;
  const NrbfObjectTable& _t;
  std::string_view _className;  // of the root, for messages
  std::size_t _budget = 0;      // bytes of decoded values allowed
  std::size_t _decoded = 0;     // bytes of decoded values so far
  // Arrays and lists already decoded, by their object: later members share them.
  std::unordered_map<const Object*, NrbfValue> _decodedObjects;
};

}  // namespace

NrbfResult<NrbfRecord> ReadNrbf(std::span<const uint8_t> bytes) {
  if (bytes.size() > nrbf::kMaxStreamBytes) {
    return NrbfError{fmt::format("offset 0x0: the stream is {} bytes, more than the {} a save "
                                 "record may have",
                                 bytes.size(), nrbf::kMaxStreamBytes),
                     0};
  }
  // A save record's table fits in this; bigger streams spill to the heap.
  std::array<std::byte, 8192> buffer;
  std::pmr::monotonic_buffer_resource arena(buffer.data(), buffer.size());
  try {
    const NrbfObjectTable table = NrbfObjectTable::Parse(bytes, &arena);
    return Materializer(bytes, table).Run();
  } catch (NrbfError& error) {
    return std::move(error);
  } catch (const std::bad_alloc&) {
    // The limits keep a stream well inside memory; this is the last guard, so that a start never
    // ends in an abort whatever a file holds.
    return NrbfError{"the stream needs more memory than there is to decode", 0};
  } catch (const std::length_error&) {
    return NrbfError{"the stream declares a size no container can hold", 0};
  }
}

}  // namespace qr
