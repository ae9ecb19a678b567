// colour_views PICTURE.png [OUT_DIR]: writes PICTURE-grey.png and PICTURE-deuteranopia.png (into
// OUT_DIR, else beside the picture): the picture without colour, and as a player with
// deuteranopia sees it. For looking at screenshots: whatever tells two things apart must still
// do so in both.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "ColourViews.h"

namespace {

using qr::access::Rgb;

// Success puts the path on stdout and failure a message on stderr, so stdout lists just the files
// written. The caller must pass width * height * 4 bytes, since the size of rgba is not checked
// here.
bool Write(const std::filesystem::path& file, int width, int height,
           const std::vector<unsigned char>& rgba) {
  // The last argument is the row stride in bytes: rows are packed without padding, so a 100-pixel
  // row takes 400.
  if (stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    std::cerr << "colour_views: cannot write " << file.string() << "\n";
    return false;
  }
  std::cout << file.string() << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: colour_views PICTURE.png [OUT_DIR]\n";
    return 2;
  }
  const std::filesystem::path in = argv[1];
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 makes stb return RGBA whatever the file holds, which the i * 4 steps below rely
  // on.
  unsigned char* pixels = stbi_load(in.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    std::cerr << "colour_views: " << in.string() << ": " << stbi_failure_reason() << "\n";
    return 1;
  }
  // Widening before the multiplication keeps the product out of int range limits.
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<unsigned char> grey(count * 4);
  std::vector<unsigned char> deuteranopia(count * 4);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* p = pixels + i * 4;
    const Rgb rgb = {p[0], p[1], p[2]};
    const Rgb g = qr::access::Greyscale(rgb);
    const Rgb d = qr::access::Deuteranopia(rgb);
    for (size_t c = 0; c < 3; ++c) {
      grey[i * 4 + c] = g[c];
      deuteranopia[i * 4 + c] = d[c];
    }
    // Alpha bypasses both conversions, so transparency stays as in the picture.
    grey[i * 4 + 3] = p[3];
    deuteranopia[i * 4 + 3] = p[3];
  }
  stbi_image_free(pixels);

  const std::filesystem::path dir = argc > 2 ? std::filesystem::path(argv[2]) : in.parent_path();
  // A bare file name has an empty parent path; the outputs then land in the current directory.
  if (!dir.empty()) std::filesystem::create_directories(dir);
  const std::string stem = in.stem().string();
  // If the grey picture fails, && skips the second one.
  const bool ok = Write(dir / (stem + "-grey.png"), width, height, grey) &&
                  Write(dir / (stem + "-deuteranopia.png"), width, height, deuteranopia);
  return ok ? 0 : 1;
}
