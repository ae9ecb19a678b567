/*
 * Builds textures from files, solid colours or pixels handed in, and makes their RGBA bytes
 * available on demand. A texture's pixels can be rebuilt from kept file bytes or from a callback;
 * Pixels() fills the mutable buffer when it is empty and ReleaseDecodedPixels() empties it again.
 * The calls that replace pixels raise the revision and clear the pending mark, while the id stays
 * fixed for the object's life.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <fstream>
#include <iterator>

#include <stb/stb_image.h>

#include "engine/platform/Log.h"

namespace qr {

namespace {

// The atomic counter gives distinct ids even when textures are built on several threads. Relaxed
// order is enough because no other data is published through it.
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
  // The product is widened to size_t before multiplying, so a large picture does not overflow int.
  // The copy lets stb's buffer be freed at once.
  std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(width) * height * 4);
  stbi_image_free(pixels);
  auto texture = std::make_shared<Texture>(file.stem().string(), width, height, std::move(rgba));
  texture->_sourceFile = file;
  return texture;
}

Result<std::shared_ptr<Texture>> Texture::LoadEncoded(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{file.string() + ": cannot read picture (cannot open file)"};
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  int width = 0;
  int height = 0;
  int channels = 0;
  // Only the header is parsed here, which gives the size without decoding. The empty check comes
  // first so that stb is not called without data and the error below does not quote a stale
  // failure reason.
  if (bytes.empty() || !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                              &height, &channels)) {
    return Error{file.string() + ": cannot read picture (" +
                 (bytes.empty() ? "empty file" : stbi_failure_reason()) + ")"};
  }
  auto texture =
      std::make_shared<Texture>(file.stem().string(), width, height, std::vector<uint8_t>{});
  texture->_encoded = std::move(bytes);
  texture->_sourceFile = file;
  return texture;
}

const std::vector<uint8_t>& Texture::Pixels() const {
  // Kept file bytes take precedence over a source callback. When decoding fails the buffer stays
  // empty, so the next call tries, and logs, again.
  if (_rgba.empty() && !_encoded.empty()) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(_encoded.data(), static_cast<int>(_encoded.size()),
                                            &width, &height, &channels, 4);
    // Width() and Height() have reported the header's size since loading, so a decode of another
    // size is refused rather than leaving them at odds with the buffer.
    if (pixels && width == _width && height == _height) {
      _rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    } else {
      LogError("render: {}: cannot decode picture ({})", _sourceFile.string(),
               pixels ? "its size changed" : stbi_failure_reason());
    }
    stbi_image_free(pixels);
  } else if (_rgba.empty() && _source) {
    _rgba = _source();
  }
  return _rgba;
}

// Pixels with nothing to rebuild them from are kept. After a release, pointers into the earlier
// Pixels() data are invalid.
bool Texture::ReleaseDecodedPixels() const {
  if (_encoded.empty() && !_source) return false;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(_rgba);
  return true;
}

// Name, id and source file stay those of this texture, so GPU copies keyed by id see a new
// revision, not a new texture.
void Texture::TakePixels(Texture&& other) {
  _width = other._width;
  _height = other._height;
  _rgba = std::move(other._rgba);
  _encoded = std::move(other._encoded);
  _source = std::move(other._source);
  ++_revision;
  _pixelsPending = false;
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
  // Old file bytes or an old callback left here would bring back the former picture after the next
  // release.
  _encoded.clear();
  _source = nullptr;
  ++_revision;
  _pixelsPending = false;
}

void Texture::SetPixelSource(int width, int height, std::function<std::vector<uint8_t>()> source) {
  _width = width;
  _height = height;
  // The buffer must be empty, and the file bytes gone, for Pixels() to reach the new callback.
  std::vector<uint8_t>().swap(_rgba);
  _encoded.clear();
  _source = std::move(source);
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
