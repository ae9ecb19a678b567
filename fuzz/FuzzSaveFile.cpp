// The save reader with the profile codec: any bytes decode to a record or to an error, never a
// crash, and what decodes writes back to bytes that decode to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "FuzzTarget.h"
#include "data/SaveDataCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qr::Result<qr::SaveData> decoded = qr::SaveDataCodec::Decode(std::span(data, size));
  if (!decoded) return 0;
  const std::vector<uint8_t> again = qr::SaveDataCodec::Encode(decoded.Value());
  const qr::Result<qr::SaveData> reread = qr::SaveDataCodec::Decode(again);
  if (!reread || !(reread.Value() == decoded.Value())) std::abort();
  return 0;
}
