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
#include "engine/serialization/NrbfUtf8.h"

namespace qr {
namespace {

using Object = NrbfObjectTable::Object;
using Value = NrbfObjectTable::Value;
using Member = NrbfObjectTable::Member;

[[noreturn]] void Fail(std::size_t offset, std::string message) {
  throw NrbfError{fmt::format("offset {:#x}: {}", offset, message), offset};
}

NrbfName NameFrom(std::string_view raw) {
  return nrbf::IsValidUtf8(raw) ? NrbfName(raw) : NrbfName(nrbf::ToUtf8(raw));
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

// A root member checked as the reader checks it, before anything is built from it.
struct CheckedMember {
  std::size_t type = NrbfMemberView::kSkipped;  // NrbfValue alternative
  std::size_t valueOffset = 0;                  // primitives
  const Object* object = nullptr;  // the string, array or List record; null for a null member
  const Object* items = nullptr;   // List: its _items array, null when null
  int32_t size = 0;                // List: _size
  int32_t version = 0;             // List: _version
};

// Checks the root object and each of its members in the stream's order: the types the stream
// declares against the records it holds, and what decoding them would take against the budget.
// Arrays and lists are charged once per object (they are shared), strings once per member (they
// are copied).
class Materializer {
 public:
  Materializer(std::span<const uint8_t> bytes, const NrbfObjectTable& table,
               std::pmr::memory_resource* memory)
      : _bytes(bytes),
        _t(table),
        _budget(std::max(nrbf::kMinDecodedBytes, bytes.size() * nrbf::kDecodedBytesPerStreamByte)),
        _decodedBy(table.ObjectCount(), 0, memory) {}

  // The whole record: every member as its NrbfValue, arrays and lists shared between the
  // members that refer to one object.
  NrbfRecord Record() {
    const auto& meta = Root();
    std::string library;
    if (meta.libraryId != 0) library = nrbf::ToUtf8(*_t.Library(meta.libraryId));
    std::vector<NrbfMember> members;
    std::vector<NrbfSkippedMember> skipped;
    members.reserve(meta.memberCount);
    ForEachMember([&](const Member& m, const CheckedMember& c) {
      if (c.type == NrbfMemberView::kSkipped) {
        skipped.push_back(NrbfSkippedMember{NameFrom(m.name), DescribeType(m)});
        return;
      }
      // Shared contents are found by the member that decoded them first.
      std::size_t& by = c.object ? _decodedBy[_t.IndexOf(*c.object)] : _unshared;
      if (c.object && by != 0 && c.type != kNrbfValueIndex<NrbfString>) {
        members.push_back(NrbfMember{NameFrom(m.name), members[by - 1].value});
        return;
      }
      by = members.size() + 1;
      NrbfMember& member = members.emplace_back();
      member.name = NameFrom(m.name);
      Build(c, member.value);
    });
    return NrbfRecord(nrbf::ToUtf8(meta.name), std::move(library), std::move(members),
                      std::move(skipped));
  }

  // Each member handed to `visitor` as it is checked, nothing built.
  void Visit(NrbfMemberVisitor& visitor) {
    const auto& meta = Root();
    const std::string_view* library = meta.libraryId != 0 ? _t.Library(meta.libraryId) : nullptr;
    const std::string_view libraryName = library ? *library : std::string_view();
    if (nrbf::IsValidUtf8(meta.name) && nrbf::IsValidUtf8(libraryName)) {
      visitor.Class(meta.name, libraryName);
    } else {
      visitor.Class(nrbf::ToUtf8(meta.name), nrbf::ToUtf8(libraryName));
    }
    std::string skippedType;
    // One for all members, each field set for each (value-initialising one per member showed).
    NrbfMemberView::Parts parts;
    parts.bytes = _bytes;
    ForEachMember([&](const Member& m, const CheckedMember& c) {
      if (c.object) _decodedBy[_t.IndexOf(*c.object)] = 1;
      parts.name = m.name;
      parts.type = c.type;
      parts.offset = c.valueOffset;
      parts.count = 0;
      parts.null = false;
      parts.text = {};
      parts.skippedType = {};
      if (c.type == NrbfMemberView::kSkipped) {
        skippedType = DescribeType(m);
        parts.skippedType = skippedType;
      } else if (c.type >= kNrbfValueIndex<NrbfString>) {
        parts.null = c.object == nullptr;
        if (c.type == kNrbfValueIndex<NrbfString>) {
          if (c.object) parts.text = c.object->text;
        } else if (c.type == kNrbfValueIndex<NrbfList>) {
          parts.offset = c.items ? c.items->dataOffset : 0;
          parts.count = static_cast<std::size_t>(c.size);
        } else if (c.object) {
          parts.offset = c.object->dataOffset;
          parts.count = static_cast<std::size_t>(c.object->length);
        }
      }
      visitor.Member(NrbfMemberView(parts));
    });
  }

 private:
  const NrbfObjectTable::ClassMeta& Root() {
    const Object* root = _t.Find(_t.RootId());
    if (!root) {
      Fail(_bytes.size(), fmt::format("the root object id {} names no record", _t.RootId()));
    }
    if (root->kind != Object::Kind::Class) {
      Fail(root->offset,
           fmt::format("the root object is a {}, not a class", DescribeObject(*root)));
    }
    _root = root;
    const auto& meta = _t.Metas()[root->meta];
    _className = meta.name;
    CheckUniqueNames(*root);
    return meta;
  }

  template <class F>
  void ForEachMember(F&& each) {
    const auto& meta = _t.Metas()[_root->meta];
    for (std::size_t i = 0; i < meta.memberCount; ++i) {
      const Member& m = _t.Members()[meta.firstMember + i];
      each(m, Check(m, _t.Values()[_root->firstValue + i]));
    }
  }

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

  // A member of a type NrbfValue holds, checked and charged; or kSkipped for another type.
  CheckedMember Check(const Member& m, const Value& v) {
    CheckedMember c;
    c.valueOffset = v.offset;
    switch (m.type) {
      case nrbf::BinaryType::Primitive:
        switch (static_cast<nrbf::PrimitiveType>(m.primitive)) {
          case nrbf::PrimitiveType::Int32:
            c.type = kNrbfValueIndex<int32_t>;
            break;
          case nrbf::PrimitiveType::Boolean:
            c.type = kNrbfValueIndex<bool>;
            break;
          case nrbf::PrimitiveType::Single:
            c.type = kNrbfValueIndex<float>;
            break;
          default:
            break;
        }
        return c;
      case nrbf::BinaryType::String:
        c.type = kNrbfValueIndex<NrbfString>;
        c.object = Resolve(m, v, Object::Kind::String, "a string");
        if (c.object) Charge(c.object->text.size(), *c.object);
        return c;
      case nrbf::BinaryType::PrimitiveArray: {
        std::size_t elementBytes = 4;
        switch (static_cast<nrbf::PrimitiveType>(m.primitive)) {
          case nrbf::PrimitiveType::Boolean:
            c.type = kNrbfValueIndex<NrbfBooleanArray>;
            elementBytes = 1;
            break;
          case nrbf::PrimitiveType::Int32:
            c.type = kNrbfValueIndex<NrbfInt32Array>;
            break;
          case nrbf::PrimitiveType::Single:
            c.type = kNrbfValueIndex<NrbfSingleArray>;
            break;
          default:
            return c;
        }
        c.object = ResolveArray(m, v);
        if (c.object && !Decoded(*c.object)) {
          Charge(elementBytes * static_cast<std::size_t>(c.object->length), *c.object);
        }
        return c;
      }
      case nrbf::BinaryType::SystemClass:
        if (!m.typeName.starts_with(nrbf::kInt32ListTypePrefix)) return c;
        c.type = kNrbfValueIndex<NrbfList>;
        CheckList(m, v, c);
        return c;
      default:
        return c;
    }
  }

  // Whether a member before this one already decoded (and was charged for) the object.
  bool Decoded(const Object& o) const { return _decodedBy[_t.IndexOf(o)] != 0; }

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

  // A List<int>: its _items, _size and _version members by name, others ignored. The deepest
  // the reader goes: it never follows a reference out of a List's _items, nor out of any object
  // other than the root, so nesting cannot grow what is decoded.
  void CheckList(const Member& m, const Value& v, CheckedMember& c) {
    static_assert(nrbf::kMaxDepth == 2, "root -> List -> _items is the whole depth read");
    const Object* o = Resolve(m, v, Object::Kind::Class, "a List<Int32> class record");
    c.object = o;
    if (!o) return;
    const auto& meta = _t.Metas()[o->meta];
    if (!meta.name.starts_with(nrbf::kInt32ListTypePrefix)) {
      Fail(v.offset, fmt::format("{}member '{}' (List<Int32>) refers to object {}, a class '{}'",
                                 Owner(), m.name, v.id, meta.name));
    }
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
        c.items = ResolveArray(lm, lv);
      } else {
        (lm.name == "_size" ? c.size : c.version) =
            static_cast<int32_t>(LoadU32(_bytes, lv.offset));
      }
    }
    const int32_t capacity = c.items ? c.items->length : 0;
    if (c.size < 0 || c.size > capacity) {
      Fail(o->offset,
           fmt::format("List object {} has _size {} but its _items {}", o->id, c.size,
                       c.items ? fmt::format("hold {}", capacity) : std::string("are null")));
    }
    // The whole backing array is decoded, then cut to _size.
    if (c.items && !Decoded(*o)) Charge(4 * static_cast<std::size_t>(capacity), *c.items);
  }

  // The value of a checked member (not skipped, not shared with an earlier one).
  void Build(const CheckedMember& c, NrbfValue& out) const {
    const Object* o = c.object;
    switch (c.type) {
      case kNrbfValueIndex<int32_t>:
        out.emplace<int32_t>(static_cast<int32_t>(LoadU32(_bytes, c.valueOffset)));
        return;
      case kNrbfValueIndex<bool>:
        out.emplace<bool>(_bytes[c.valueOffset] != 0);
        return;
      case kNrbfValueIndex<float>:
        out.emplace<float>(std::bit_cast<float>(LoadU32(_bytes, c.valueOffset)));
        return;
      case kNrbfValueIndex<NrbfString>: {
        auto& text = out.emplace<NrbfString>();
        if (o) text = nrbf::ToUtf8(o->text);
        return;
      }
      case kNrbfValueIndex<NrbfBooleanArray>: {
        auto& array = out.emplace<NrbfBooleanArray>();
        if (!o) return;
        std::vector<bool> flags(static_cast<std::size_t>(o->length));
        for (std::size_t i = 0; i < flags.size(); ++i)
          flags[i] = _bytes[o->dataOffset + i] != 0;
        array = std::move(flags);
        return;
      }
      case kNrbfValueIndex<NrbfInt32Array>:
        if (o) {
          out.emplace<NrbfInt32Array>(Int32s(*o, static_cast<std::size_t>(o->length)));
        } else {
          out.emplace<NrbfInt32Array>();
        }
        return;
      case kNrbfValueIndex<NrbfSingleArray>: {
        auto& array = out.emplace<NrbfSingleArray>();
        if (!o) return;
        std::vector<float> values(static_cast<std::size_t>(o->length));
        for (std::size_t i = 0; i < values.size(); ++i)
          values[i] = std::bit_cast<float>(LoadU32(_bytes, o->dataOffset + 4 * i));
        array = std::move(values);
        return;
      }
      case kNrbfValueIndex<NrbfList>: {
        auto& list = out.emplace<NrbfList>();
        if (!o) return;
        NrbfInt32List items;
        if (c.items) items.items = Int32s(*c.items, static_cast<std::size_t>(c.size));
        items.capacity = c.items ? c.items->length : 0;
        items.version = c.version;
        list = std::move(items);
        return;
      }
      default:
        return;
    }
  }

  // The first `count` elements of an Int32 array.
  std::vector<int32_t> Int32s(const Object& a, std::size_t count) const {
    std::vector<int32_t> out(count);
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] = static_cast<int32_t>(LoadU32(_bytes, a.dataOffset + 4 * i));
    }
    return out;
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
  const Object* _root = nullptr;
  std::string_view _className;  // of the root, for messages
  std::size_t _budget = 0;      // bytes of decoded values allowed
  std::size_t _decoded = 0;     // bytes of decoded values so far
  // By object: 1 + the index of the member that decoded it first, 0 while none has.
  std::pmr::vector<std::size_t> _decodedBy;
  std::size_t _unshared = 0;  // where primitives' "first member" goes
};

// Runs `read` on the stream's table; the errors it may end in as an NrbfError.
template <class F>
std::optional<NrbfError> WithTable(std::span<const uint8_t> bytes, F&& read) {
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
    Materializer m(bytes, table, &arena);
    read(m);
    return std::nullopt;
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

}  // namespace

NrbfResult<NrbfRecord> ReadNrbf(std::span<const uint8_t> bytes) {
  NrbfRecord record;
  std::optional<NrbfError> error = WithTable(bytes, [&](Materializer& m) { record = m.Record(); });
  if (error) return std::move(*error);
  return record;
}

std::optional<NrbfError> ReadNrbfMembers(std::span<const uint8_t> bytes,
                                         NrbfMemberVisitor& visitor) {
  return WithTable(bytes, [&](Materializer& m) { m.Visit(visitor); });
}

}  // namespace qr
