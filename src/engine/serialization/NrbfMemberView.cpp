/*
 * Decodes one member straight from the stream's bytes when a visitor asks for it. The getters and
 * CopyTo overloads check only that the member has the right type; offsets and counts are taken as
 * the reader filled them in, so Parts must describe bytes inside the stream. CopyTo goes through
 * Engage, which handles null and keeps storage for reuse.
 */
#include "engine/serialization/NrbfMemberView.h"

#include <bit>

#include "engine/core/Assert.h"
#include "engine/serialization/NrbfUtf8.h"

namespace qr {
namespace {

// Assembled byte by byte, so the address needs no alignment and the host's byte order does not
// matter.
uint32_t LoadLittleEndianU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// `out` engaged, its old contents kept for their storage; or disengaged for a null member.
template <class T>
T* Engage(std::optional<T>& out, bool null) {
  if (null) {
    out.reset();
    return nullptr;
  }
  // Emplacing over an engaged optional would destroy the old value and its storage with it.
  if (!out) out.emplace();
  return &*out;
}

}  // namespace

std::string_view NrbfMemberView::TypeName() const {
  if (Skipped()) return _p.skippedType;
  static constexpr std::string_view kNames[] = {
      "Int32", "Boolean", "Single", "String", "Boolean[]", "Int32[]", "Single[]", "List<Int32>",
  };
  // This checks only the number of names; their order must follow NrbfValue's alternatives too, as
  // the type is the index.
  static_assert(std::size(kNames) == kSkipped);
  return kNames[_p.type];
}

int32_t NrbfMemberView::Int32() const {
  QR_ASSERT(Holds<int32_t>(), "the member is an Int32");
  return static_cast<int32_t>(LoadLittleEndianU32(_p.bytes.data() + _p.offset));
}

bool NrbfMemberView::Boolean() const {
  QR_ASSERT(Holds<bool>(), "the member is a Boolean");
  return _p.bytes[_p.offset] != 0;
}

float NrbfMemberView::Single() const {
  QR_ASSERT(Holds<float>(), "the member is a Single");
  return std::bit_cast<float>(LoadLittleEndianU32(_p.bytes.data() + _p.offset));
}

void NrbfMemberView::CopyTo(std::optional<std::string>& out) const {
  QR_ASSERT(Holds<NrbfString>(), "the member is a String");
  if (std::string* text = Engage(out, _p.null)) nrbf::AssignUtf8(_p.text, *text);
}

void NrbfMemberView::CopyTo(std::optional<std::vector<bool>>& out) const {
  QR_ASSERT(Holds<NrbfBooleanArray>(), "the member is a Boolean[]");
  std::vector<bool>* flags = Engage(out, _p.null);
  if (!flags) return;
  // All false, then the set ones: most flags of a save are false.
  flags->assign(_p.count, false);
  const uint8_t* p = _p.bytes.data() + _p.offset;
  // One stream byte per flag, with any nonzero value counting as true.
  for (std::size_t i = 0; i < _p.count; ++i) {
    if (p[i] != 0) (*flags)[i] = true;
  }
}

void NrbfMemberView::CopyTo(std::optional<std::vector<int32_t>>& out) const {
  QR_ASSERT(Holds<NrbfInt32Array>() || Holds<NrbfList>(), "the member is an Int32[] or a List");
  std::vector<int32_t>* values = Engage(out, _p.null);
  if (!values) return;
  // For a List the count leaves out the spare entries of the backing array, so they are not
  // copied.
  values->resize(_p.count);
  const uint8_t* p = _p.bytes.data() + _p.offset;
  for (std::size_t i = 0; i < _p.count; ++i)
    (*values)[i] = static_cast<int32_t>(LoadLittleEndianU32(p + 4 * i));
}

void NrbfMemberView::CopyTo(std::optional<std::vector<float>>& out) const {
  QR_ASSERT(Holds<NrbfSingleArray>(), "the member is a Single[]");
  std::vector<float>* values = Engage(out, _p.null);
  if (!values) return;
  values->resize(_p.count);
  const uint8_t* p = _p.bytes.data() + _p.offset;
  for (std::size_t i = 0; i < _p.count; ++i)
    (*values)[i] = std::bit_cast<float>(LoadLittleEndianU32(p + 4 * i));
}

}  // namespace qr
