#include "engine/render/Texture.h"

#include <atomic>

#include <stb/stb_image.h>

#include "engine/platform/Log.h"

namespace qr {

namespace {

uint64_t NextTextureId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : _name(std::move(name)),
      _width(width),
      _height(height),
      _rgba(std::move(rgba)),
      _id(NextTextureId()) {}

Result<std::shared_ptr<Texture>> Texture::Load(const std::filesystem::path& file) {
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
  if (!pixels) {
    return Error{file.string() + ": cannot read picture (" + stbi_failure_reason() + ")"};
  }
  std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  auto texture = std::make_shared<Texture>(file.stem().string(), width, height, std::move(rgba));
  texture->_sourceFile = file;
  return texture;
}

std::shared_ptr<Texture> Texture::Solid(std::string name, int width, int height, uint8_t r,
                                        uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = r;
    rgba[i + 1] = g;
    rgba[i + 2] = b;
    rgba[i + 3] = a;
  }
  return std::make_shared<Texture>(std::move(name), width, height, std::move(rgba));
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
  _width = width;
  _height = height;
  _rgba = std::move(rgba);
  ++_revision;
  _pixelsPending = false;
}

void Texture::WarnIfShownUnloaded(std::string_view shownBy) const {
  if (!_pixelsPending || _unloadedWarned) return;
  _unloadedWarned = true;
  LogWarn("render: picture \"{}\" shown by {} never loaded (a grey stand-in shows instead)", _name,
          shownBy);
}

}  // namespace qr
