#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string_view>
#include <vector>

#include "engine/serialization/NrbfFormat.h"
#include "engine/serialization/NrbfIdIndex.h"

namespace qr {

// The records of one stream, parsed but not interpreted: classes with their member types and raw
// values, strings and primitive arrays, by object id. Views point into the parsed bytes, which
// must outlive the table. Parse accepts the records Mono writes for a class of primitives,
// strings, primitive arrays and system classes (a List<int>); anything else (other arrays,
// method calls, classes without member types, inline nested objects) throws an NrbfError naming
// the record. No type named by the stream is ever looked up or created. Internal to the module.
class NrbfObjectTable {
 public:
  struct Member {
    std::string_view name;
    nrbf::BinaryType type = nrbf::BinaryType::Primitive;
    uint8_t primitive = 0;      // Primitive and PrimitiveArray: PrimitiveTypeEnum
    std::string_view typeName;  // SystemClass and Class
  };
  struct ClassMeta {
    std::string_view name;
    int32_t libraryId = 0;  // 0 for a system class
    std::size_t firstMember = 0;
    std::size_t memberCount = 0;
  };
  struct Value {
    enum class Kind : uint8_t { Primitive, Null, Reference };
    Kind kind = Kind::Null;
    std::size_t offset = 0;  // of the value's bytes in the stream
    int32_t id = 0;          // Reference: the object referred to
  };
  struct Object {
    enum class Kind : uint8_t { Class, String, PrimitiveArray };
    Kind kind = Kind::Class;
    int32_t id = 0;
    std::size_t offset = 0;  // of the object's record
    uint8_t recordType = 0;
    std::size_t meta = 0;        // Class: index into Metas()
    std::size_t firstValue = 0;  // Class: index into Values(), one per member
    std::string_view text;       // String: UTF-8 as stored
    uint8_t elementType = 0;     // PrimitiveArray
    int32_t length = 0;          // PrimitiveArray
    std::size_t dataOffset = 0;  // PrimitiveArray: first element's offset
  };

  // Parses a whole stream up to MessageEnd; bytes after it are ignored, as Mono's reader does.
  // The table's memory comes from `memory` (an arena on the caller's stack, usually), which
  // must outlive it. Throws NrbfError.
  [[nodiscard]] static NrbfObjectTable Parse(std::span<const uint8_t> bytes,
                                             std::pmr::memory_resource* memory);

  [[nodiscard]] int32_t RootId() const { return _rootId; }
  [[nodiscard]] const std::pmr::vector<Member>& Members() const { return _members; }
  [[nodiscard]] const std::pmr::vector<ClassMeta>& Metas() const { return _metas; }
  [[nodiscard]] const std::pmr::vector<Value>& Values() const { return _values; }
  // The object of that id, or null when the stream defines none.
  [[nodiscard]] const Object* Find(int32_t id) const;
  [[nodiscard]] std::size_t ObjectCount() const { return _objects.size(); }
  // The position of an object Find returned, below ObjectCount().
  [[nodiscard]] std::size_t IndexOf(const Object& o) const {
    return static_cast<std::size_t>(&o - _objects.data());
  }
  // The name of a library, or null when the stream defines none of that id.
  [[nodiscard]] const std::string_view* Library(int32_t id) const;

 private:
  class Parser;

  explicit NrbfObjectTable(std::pmr::memory_resource* memory)
      : _members(memory),
        _metas(memory),
        _values(memory),
        _objects(memory),
        _byId(memory),
        _libraries(memory) {}

  int32_t _rootId = 0;
  std::pmr::vector<Member> _members;
  std::pmr::vector<ClassMeta> _metas;
  std::pmr::vector<Value> _values;
  std::pmr::vector<Object> _objects;
  // (id, index into _objects), sorted by id once parsing is done.
  std::pmr::vector<std::pair<int32_t, std::size_t>> _byId;
  NrbfIdIndex<std::string_view> _libraries;
};

}  // namespace qr
