/*
 * Turns a byte stream into the flat tables of NrbfObjectTable in one forward pass. Parse creates
 * the table and runs a Parser, which reads the header and then one record after another. Class
 * records fill the member, meta and value tables, while strings and primitive arrays leave their
 * contents in the stream as views or offsets. References are kept as ids, since the target may
 * come later, and are looked up through Find once parsing is done. Finish must run before Find,
 * because it sorts the id index and refuses duplicate ids.
 */
#include "engine/serialization/NrbfObjectTable.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/serialization/NrbfByteReader.h"

namespace qr {

// Writes straight into the table's private vectors. Entries refer to each other by index rather
// than by pointer, so the vectors may grow while records are still being read.
class NrbfObjectTable::Parser {
 public:
  Parser(std::span<const uint8_t> bytes, NrbfObjectTable& table, std::pmr::memory_resource* memory)
      : _in(bytes), _t(table), _metaById(memory) {}

  // Returns only at MessageEnd; running out of bytes or meeting an unlisted record type is an
  // error.
  void Run() {
    ReadHeader();
    for (;;) {
      // Taken before the type byte, so an object's offset is that of its whole record.
      const std::size_t at = _in.Offset();
      if (_in.Remaining() == 0) {
        _in.BeginRecord(at, static_cast<uint8_t>(nrbf::RecordType::MessageEnd));
        _in.Fail("the stream ends before its MessageEnd record (truncated stream)");
      }
      const uint8_t type = _in.U8("record type");
      _in.BeginRecord(at, type);
      switch (static_cast<nrbf::RecordType>(type)) {
        case nrbf::RecordType::MessageEnd:
          return Finish();
        case nrbf::RecordType::BinaryLibrary:
          ReadLibrary();
          break;
        case nrbf::RecordType::ClassWithMembersAndTypes:
          ReadClassWithTypes(at, type, false);
          break;
        case nrbf::RecordType::SystemClassWithMembersAndTypes:
          ReadClassWithTypes(at, type, true);
          break;
        case nrbf::RecordType::ClassWithId:
          ReadClassWithId(at, type);
          break;
        case nrbf::RecordType::BinaryObjectString:
          ReadString(at, type);
          break;
        case nrbf::RecordType::ArraySinglePrimitive:
          ReadPrimitiveArray(at, type);
          break;
        // Records that are valid only as a member's value, such as ObjectNull or MemberReference,
        // also end here, as does a second header.
        default:
          _in.FailAt(at, fmt::format("record type {} ({}) is not one a save record holds", type,
                                     nrbf::RecordTypeName(type)));
      }
    }
  }

 private:
  void ReadHeader() {
    _in.BeginRecord(0, static_cast<uint8_t>(nrbf::RecordType::SerializedStreamHeader));
    const uint8_t type = _in.U8("record type");
    if (type != static_cast<uint8_t>(nrbf::RecordType::SerializedStreamHeader)) {
      // Begins the record again under the type actually found, so the error is not reported
      // against a header that isn't there.
      _in.BeginRecord(0, type);
      _in.FailAt(0, fmt::format("the stream starts with record type {} ({}), not a "
                                "SerializedStreamHeader",
                                type, nrbf::RecordTypeName(type)));
    }
    // Only stored: the root object comes later in the stream, so whether the id names a class is
    // checked by the reader after parsing.
    _t._rootId = _in.I32("root id");
    (void)_in.I32("header id");
    const std::size_t versionAt = _in.Offset();
    const int32_t major = _in.I32("major version");
    const int32_t minor = _in.I32("minor version");
    if (major != nrbf::kMajorVersion || minor != nrbf::kMinorVersion) {
      _in.FailAt(versionAt, fmt::format("format version {}.{} is not 1.0", major, minor));
    }
  }

  void ReadLibrary() {
    const std::size_t at = _in.Offset();
    const int32_t id = _in.I32("library id");
    const std::string_view name = _in.String("library name");
    // Unlike object ids, which wait for Finish, a repeated library id is refused at once.
    if (!_t._libraries.Insert(id, name)) {
      _in.FailAt(at, fmt::format("library id {} is defined twice", id));
    }
  }

  // The record holds all member names, then all type bytes, then all additional type infos, which
  // is why there are three loops over the members. Values follow the library id, or the infos
  // directly for a system class.
  void ReadClassWithTypes(std::size_t at, uint8_t type, bool system) {
    const int32_t id = _in.I32("object id");
    ClassMeta meta;
    meta.name = _in.String("class name");
    // Each member takes at least a 1-byte name length and a 1-byte type.
    const std::size_t countAt = _in.Offset();
    meta.memberCount = static_cast<std::size_t>(_in.Count("member count", 2));
    // Checked before the resize below, so the declared count cannot make the member table grow
    // past the limit.
    if (meta.memberCount > nrbf::kMaxMembersPerClass) {
      _in.FailAt(countAt, fmt::format("class '{}' declares {} members, more than the {} a record "
                                      "may have",
                                      meta.name, meta.memberCount, nrbf::kMaxMembersPerClass));
    }
    meta.firstMember = _t._members.size();
    _t._members.resize(meta.firstMember + meta.memberCount);
    // Taken after the resize, which may move the storage. The new members are the last ones, so
    // the span to the end is this class alone: with 20 members present and 3 added, it covers 20
    // to 22.
    auto members = std::span(_t._members).subspan(meta.firstMember);
    for (Member& m : members)
      m.name = _in.String("member name");
    for (Member& m : members) {
      const std::size_t typeAt = _in.Offset();
      const uint8_t binaryType = _in.U8("member type");
      if (binaryType > static_cast<uint8_t>(nrbf::BinaryType::PrimitiveArray)) {
        _in.FailAt(typeAt,
                   fmt::format("member '{}' has unknown BinaryType {}", m.name, binaryType));
      }
      m.type = static_cast<nrbf::BinaryType>(binaryType);
    }
    for (Member& m : members)
      ReadAdditionalInfo(m);
    if (!system) {
      // NrbfReader dereferences Library(libraryId) without a null check for any nonzero id, and
      // relies on this lookup having succeeded.
      const std::size_t libraryAt = _in.Offset();
      meta.libraryId = _in.I32("library id");
      if (!_t._libraries.Find(meta.libraryId)) {
        _in.FailAt(libraryAt, fmt::format("class '{}' names library id {}, which no earlier "
                                          "BinaryLibrary record defines",
                                          meta.name, meta.libraryId));
      }
    }
    const std::size_t metaIndex = _t._metas.size();
    _t._metas.push_back(meta);
    (void)_metaById.Insert(id, metaIndex);  // a duplicate id fails once parsing ends
    ReadClassValues(at, type, id, metaIndex);
  }

  void ReadAdditionalInfo(Member& m) {
    switch (m.type) {
      case nrbf::BinaryType::Primitive:
      case nrbf::BinaryType::PrimitiveArray: {
        const std::size_t at = _in.Offset();
        m.primitive = _in.U8("primitive type");
        // PrimitiveSize gives 0 for Char and Decimal as well as for codes that are no type. The
        // two must be told apart here, because SkipPrimitive takes whatever is neither sized nor
        // Decimal for a Char.
        const bool variableSize = m.primitive == static_cast<uint8_t>(nrbf::PrimitiveType::Char) ||
                                  m.primitive == static_cast<uint8_t>(nrbf::PrimitiveType::Decimal);
        if (nrbf::PrimitiveSize(m.primitive) == 0 && !variableSize) {
          _in.FailAt(at, fmt::format("member '{}' has primitive type {}, which no value has",
                                     m.name, m.primitive));
        }
        break;
      }
      case nrbf::BinaryType::SystemClass:
        m.typeName = _in.String("member class name");
        break;
      case nrbf::BinaryType::Class:
        m.typeName = _in.String("member class name");
        (void)_in.I32("member library id");
        break;
      default:
        break;
    }
  }

  // A further instance of a class already described: the record carries no names or types, only
  // the object id of the class record that had them. Both objects then share one ClassMeta.
  void ReadClassWithId(std::size_t at, uint8_t type) {
    const int32_t id = _in.I32("object id");
    const std::size_t metaAt = _in.Offset();
    const int32_t metadataId = _in.I32("metadata id");
    const std::size_t* meta = _metaById.Find(metadataId);
    if (!meta) {
      _in.FailAt(metaAt, fmt::format("metadata id {} names no earlier class record", metadataId));
    }
    ReadClassValues(at, type, id, *meta);
  }

  // Member i's value lands at firstValue + i. This holds because ReadValue never appends to the
  // value table itself and refuses nested class records, so one object's values stay contiguous.
  void ReadClassValues(std::size_t at, uint8_t type, int32_t id, std::size_t metaIndex) {
    const ClassMeta& meta = _t._metas[metaIndex];
    Object object;
    object.kind = Object::Kind::Class;
    object.id = id;
    object.offset = at;
    object.recordType = type;
    object.meta = metaIndex;
    object.firstValue = _t._values.size();
    AddObject(object);
    // Reading values adds objects and values, never members or metas: the references hold.
    for (std::size_t i = 0; i < meta.memberCount; ++i) {
      const Member& m = _t._members[meta.firstMember + i];
      _in.SetMember(m.name);
      _t._values.push_back(ReadValue(m));
    }
    _in.SetMember({});
  }

  // For a Primitive member the offset is that of the value itself, which has no record type byte;
  // for the others it is that of the type byte.
  Value ReadValue(const Member& m) {
    Value v;
    v.offset = _in.Offset();
    if (m.type == nrbf::BinaryType::Primitive) {
      v.kind = Value::Kind::Primitive;
      // NrbfReader later loads the bytes at v.offset without a bounds check of its own, so the
      // skip has to cover the whole value.
      SkipPrimitive(m.primitive, "member value");
      return v;
    }
    const uint8_t type = _in.U8("member value record type");
    switch (static_cast<nrbf::RecordType>(type)) {
      case nrbf::RecordType::ObjectNull:
        v.kind = Value::Kind::Null;
        return v;
      case nrbf::RecordType::MemberReference:
        v.kind = Value::Kind::Reference;
        v.id = _in.I32("referenced object id");
        return v;
      // A string defined in place becomes an object plus a Reference to it, the same form as a
      // string met elsewhere, and other members can refer to its id.
      case nrbf::RecordType::BinaryObjectString: {
        Object s;
        s.kind = Object::Kind::String;
        s.offset = v.offset;
        s.recordType = type;
        s.id = _in.I32("string object id");
        s.text = _in.String("string value");
        AddObject(s);
        v.kind = Value::Kind::Reference;
        v.id = s.id;
        return v;
      }
      case nrbf::RecordType::MemberPrimitiveTyped: {
        // A boxed primitive in an Object member: kept as a primitive nobody reads.
        v.kind = Value::Kind::Primitive;
        const std::size_t typeAt = _in.Offset();
        const uint8_t primitive = _in.U8("boxed primitive type");
        if (nrbf::PrimitiveSize(primitive) == 0 &&
            primitive != static_cast<uint8_t>(nrbf::PrimitiveType::Char) &&
            primitive != static_cast<uint8_t>(nrbf::PrimitiveType::Decimal)) {
          _in.FailAt(typeAt, fmt::format("boxes primitive type {}, which no value has", primitive));
        }
        SkipPrimitive(primitive, "boxed value");
        return v;
      }
      default:
        _in.FailAt(v.offset, fmt::format("holds a record of type {} ({}); a member value is a "
                                         "reference, a null or a string",
                                         type, nrbf::RecordTypeName(type)));
    }
  }

  // `what` names the value in the error message of a truncated stream.
  void SkipPrimitive(uint8_t primitive, std::string_view what) {
    const std::size_t size = nrbf::PrimitiveSize(primitive);
    if (size != 0) return _in.Skip(size, what);
    if (primitive == static_cast<uint8_t>(nrbf::PrimitiveType::Decimal)) {
      (void)_in.String(what);
      return;
    }
    // Char: one UTF-8 encoded character, 1 to 4 bytes by its lead byte.
    const uint8_t lead = _in.U8(what);
    // For example, lead byte 0x41 gives 0 more bytes, 0xc3 gives 1, 0xe2 gives 2 and 0xf0 gives 3.
    const std::size_t more = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
    _in.Skip(more, what);
  }

  void ReadString(std::size_t at, uint8_t type) {
    Object s;
    s.kind = Object::Kind::String;
    s.offset = at;
    s.recordType = type;
    s.id = _in.I32("object id");
    s.text = _in.String("string value");
    AddObject(s);
  }

  void ReadPrimitiveArray(std::size_t at, uint8_t type) {
    Object a;
    a.kind = Object::Kind::PrimitiveArray;
    a.offset = at;
    a.recordType = type;
    a.id = _in.I32("object id");
    const std::size_t lengthAt = _in.Offset();
    a.length = _in.I32("array length");
    // Must precede the casts to size_t below, which would turn a negative length into a huge one.
    if (a.length < 0) _in.FailAt(lengthAt, fmt::format("array length {} is negative", a.length));
    const std::size_t typeAt = _in.Offset();
    a.elementType = _in.U8("element type");
    const std::size_t size = nrbf::PrimitiveSize(a.elementType);
    const bool variableSize = a.elementType == static_cast<uint8_t>(nrbf::PrimitiveType::Char) ||
                              a.elementType == static_cast<uint8_t>(nrbf::PrimitiveType::Decimal);
    if (size == 0 && !variableSize) {
      _in.FailAt(typeAt, fmt::format("element type {} is no primitive type", a.elementType));
    }
    // Variable-size elements take at least one byte each.
    const std::size_t minBytes = std::max<std::size_t>(size, 1);
    // Divides instead of multiplying, so a large length cannot overflow. With 36 bytes left, 10
    // Int32 elements fail because 36 / 4 is 9.
    if (static_cast<std::size_t>(a.length) > _in.Remaining() / minBytes) {
      _in.FailAt(lengthAt,
                 fmt::format("array length {} of {} needs {} bytes, only {} left", a.length,
                             nrbf::PrimitiveTypeName(a.elementType),
                             static_cast<std::size_t>(a.length) * minBytes, _in.Remaining()));
    }
    if (a.length > nrbf::kMaxArrayElements) {
      _in.FailAt(lengthAt, fmt::format("array length {} is more than the {} elements an array may "
                                       "have",
                                       a.length, nrbf::kMaxArrayElements));
    }
    a.dataOffset = _in.Offset();
    if (size != 0) {
      _in.Skip(static_cast<std::size_t>(a.length) * size, "array values");
    } else {
      for (int32_t i = 0; i < a.length; ++i)
        SkipPrimitive(a.elementType, "array element");
    }
    AddObject(a);
  }

  // Both vectors grow together, so the size before the push is the new object's index. Duplicate
  // ids are let in until Finish.
  void AddObject(const Object& object) {
    _t._byId.emplace_back(object.id, _t._objects.size());
    _t._objects.push_back(object);
  }

  void Finish() {
    // Pairs sort by id, then by index, which puts equal ids side by side in stream order.
    std::sort(_t._byId.begin(), _t._byId.end());
    auto dup = std::adjacent_find(_t._byId.begin(), _t._byId.end(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; });
    if (dup != _t._byId.end()) {
      // The larger index is the later definition. Ids 5, 3, 5 sort to (3,1), (5,0), (5,2), so the
      // error points at object 2.
      const Object& second = _t._objects[std::max(dup->second, std::next(dup)->second)];
      _in.BeginRecord(second.offset, second.recordType);
      _in.FailAt(second.offset, fmt::format("object id {} is defined twice", dup->first));
    }
  }

  NrbfByteReader _in;
  NrbfObjectTable& _t;
  // Object id of a class record to its index in _metas; needed only while parsing, hence not part
  // of the table.
  NrbfIdIndex<std::size_t> _metaById;
};

NrbfObjectTable NrbfObjectTable::Parse(std::span<const uint8_t> bytes,
                                       std::pmr::memory_resource* memory) {
  NrbfObjectTable table(memory);
  // Room for a save record's 2 classes, 23 members and 8 objects without growing.
  table._members.reserve(32);
  // The sizes are no limits. In a monotonic arena, though, a vector that outgrows its block leaves
  // the old one unused until the arena is released.
  table._metas.reserve(4);
  table._values.reserve(32);
  table._objects.reserve(16);
  table._byId.reserve(16);
  Parser(bytes, table, memory).Run();
  return table;
}

// Index 0 is the lowest possible, so the search lands on the id's entry if there is one, otherwise
// on the next higher id or the end. The result points into _objects, as IndexOf requires.
const NrbfObjectTable::Object* NrbfObjectTable::Find(int32_t id) const {
  auto it = std::lower_bound(_byId.begin(), _byId.end(), std::pair<int32_t, std::size_t>(id, 0));
  return it != _byId.end() && it->first == id ? &_objects[it->second] : nullptr;
}

const std::string_view* NrbfObjectTable::Library(int32_t id) const {
  return _libraries.Find(id);
}

}  // namespace qr
