#include "engine/serialization/NrbfRecord.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assert.h"

namespace qr {

NrbfRecord::NrbfRecord(std::string className, std::string libraryName)
    : _className(std::move(className)), _libraryName(std::move(libraryName)) {}

NrbfRecord::NrbfRecord(std::string className, std::string libraryName,
                       std::vector<NrbfMember> members, std::vector<NrbfSkippedMember> skipped)
    : _className(std::move(className)),
      _libraryName(std::move(libraryName)),
      _members(std::move(members)),
      _skipped(std::move(skipped)) {}

NrbfRecord& NrbfRecord::Add(NrbfName name, NrbfValue value) {
  QR_ASSERT(Find(name.View()) == nullptr && FindSkipped(name.View()) == nullptr,
            "a record's member names are unique");
  _members.push_back(NrbfMember{std::move(name), std::move(value)});
  return *this;
}

const NrbfMember* NrbfRecord::Find(std::string_view name) const {
  auto it = std::find_if(_members.begin(), _members.end(),
                         [name](const NrbfMember& m) { return m.name == name; });
  return it == _members.end() ? nullptr : &*it;
}

const NrbfSkippedMember* NrbfRecord::FindSkipped(std::string_view name) const {
  auto it = std::find_if(_skipped.begin(), _skipped.end(),
                         [name](const NrbfSkippedMember& m) { return m.name == name; });
  return it == _skipped.end() ? nullptr : &*it;
}

void NrbfRecord::AddSkipped(NrbfName name, std::string type) {
  QR_ASSERT(Find(name.View()) == nullptr && FindSkipped(name.View()) == nullptr,
            "a record's member names are unique");
  _skipped.push_back(NrbfSkippedMember{std::move(name), std::move(type)});
}

bool operator==(const NrbfRecord& a, const NrbfRecord& b) {
  auto sameMember = [](const NrbfMember& x, const NrbfMember& y) {
    return x.name == y.name && x.value == y.value;
  };
  auto sameSkipped = [](const NrbfSkippedMember& x, const NrbfSkippedMember& y) {
    return x.name == y.name && x.type == y.type;
  };
  return a._className == b._className && a._libraryName == b._libraryName &&
         std::equal(a._members.begin(), a._members.end(), b._members.begin(), b._members.end(),
                    sameMember) &&
         std::equal(a._skipped.begin(), a._skipped.end(), b._skipped.begin(), b._skipped.end(),
                    sameSkipped);
}

}  // namespace qr
