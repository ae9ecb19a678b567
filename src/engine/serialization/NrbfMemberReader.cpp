/*
 * Binds the members of a read record to typed getters by name; each getter only supplies its type
 * and passes through Get, which keeps one error for the whole reader.
 */
#include "engine/serialization/NrbfMemberReader.h"

#include <fmt/format.h>

namespace qr {

// Looks first among the record's typed members, then among the skipped ones; a name found in
// neither is no error and gives T{}.
template <class T>
T NrbfMemberReader::Get(std::string_view name, std::string_view expected) {
  std::string_view actual;
  if (const NrbfMember* m = _record.Find(name)) {
    // The type must match exactly; no conversion is tried.
    if (const T* v = std::get_if<T>(&m->value)) return *v;
    actual = NrbfValueTypeName(m->value);
  } else if (const NrbfSkippedMember* s = _record.FindSkipped(name)) {
    actual = s->type;
  } else {
    return T{};
  }
  // Later mismatches return T{} too but leave the first message in place.
  if (!_error) {
    _error = NrbfError{fmt::format("member '{}' of class '{}' is {}, expected {}", name,
                                   _record.ClassName(), actual, expected),
                       0};
  }
  return T{};
}

int32_t NrbfMemberReader::Int32(std::string_view name) {
  return Get<int32_t>(name, "Int32");
}
bool NrbfMemberReader::Boolean(std::string_view name) {
  return Get<bool>(name, "Boolean");
}
float NrbfMemberReader::Single(std::string_view name) {
  return Get<float>(name, "Single");
}
NrbfString NrbfMemberReader::String(std::string_view name) {
  return Get<NrbfString>(name, "String");
}
NrbfBooleanArray NrbfMemberReader::BooleanArray(std::string_view name) {
  return Get<NrbfBooleanArray>(name, "Boolean[]");
}
NrbfInt32Array NrbfMemberReader::Int32Array(std::string_view name) {
  return Get<NrbfInt32Array>(name, "Int32[]");
}
NrbfSingleArray NrbfMemberReader::SingleArray(std::string_view name) {
  return Get<NrbfSingleArray>(name, "Single[]");
}
NrbfList NrbfMemberReader::Int32List(std::string_view name) {
  return Get<NrbfList>(name, "List<Int32>");
}

}  // namespace qr
