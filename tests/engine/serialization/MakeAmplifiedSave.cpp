// Writes the amplified save stream of the reliability report to a file, for measuring what the
// game does with it at start: `nrbf_amplified_save FILE [MEMBERS LENGTH]`.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "NrbfAmplifiedStream.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: nrbf_amplified_save FILE [MEMBERS LENGTH]\n");
    return 2;
  }
  const int32_t members = argc == 4 ? std::atoi(argv[2]) : 40000;
  const int32_t length = argc == 4 ? std::atoi(argv[3]) : 120000;
  const auto bytes = qr::testing_streams::AmplifiedStreamBuilder::Build(
      members, length, qr::testing_streams::AmplifiedShared::Int32Array);
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return out ? 0 : 1;
}
