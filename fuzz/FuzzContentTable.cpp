// The content table readers: any text gives a record and findings, never a crash. The same
// input is read as a league table, a mode table, the store and the name lists.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzTarget.h"
#include "data/ContentJsonReader.h"
#include "data/ContentTableReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const nlohmann::json json =
      nlohmann::json::parse(data, data + size, /*cb=*/nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return 0;
  std::vector<qr::ContentFinding> findings;
  qr::PictureLibrary pictures(std::filesystem::temp_directory_path(), /*loadPixels=*/false);
  std::map<std::string, qr::Status, std::less<>> verified;
  for (bool isLeague : {true, false}) {
    qr::ContentJsonReader in("fuzz.json", "fuzz", findings, pictures, /*verifyPictures=*/false,
                             verified);
    const qr::LeagueStruct table =
        qr::ContentTableReader::ReadTable(json, in, {.isLeague = isLeague, .playable = true});
    (void)table.PictureCount();
  }
  qr::ContentJsonReader store("store.json", "store", findings, pictures, false, verified);
  (void)qr::ContentTableReader::ReadStore(json, store);
  qr::ContentJsonReader names("names.json", "names", findings, pictures, false, verified);
  (void)qr::ContentTableReader::ReadNames(json, names);
  return 0;
}
