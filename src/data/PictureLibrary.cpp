/*
 * Keeps one shared texture per picture name and fills in its pixels at once or on demand. Get
 * records a new texture both by name and by address; EnsureLoaded goes from the address back to
 * the name, and so to the entry and its file. The two maps must therefore change together.
 */
#include "data/PictureLibrary.h"

#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace qr {

PictureLibrary::PictureLibrary(std::filesystem::path root, bool loadPixels)
    : _root(std::move(root)), _loadPixels(loadPixels) {}

bool PictureLibrary::IsSafeName(std::string_view name) {
  if (name.empty() || name.find('\\') != std::string_view::npos) return false;
  const std::filesystem::path path{std::string(name)};
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  // Compared part by part: "a/../b.png" is refused, while "a..b.png" passes.
  for (const auto& part : path) {
    if (part == "..") return false;
  }
  return true;
}

Result<PictureSprite> PictureLibrary::Get(const std::string& name) {
  if (!IsSafeName(name)) {
    return Error{"\"" + name + "\" is not a picture name inside the picture folder"};
  }
  if (auto found = _byName.find(name); found != _byName.end()) return found->second.texture;
  Entry entry;
  if (_loadPixels) {
    Result<std::shared_ptr<Texture>> texture = Texture::LoadEncoded(_root / name);
    // Returns before anything is recorded, so a later Get reads the file again.
    if (!texture) return texture.GetError();
    entry.texture = texture.Value();
    entry.loaded = true;
  } else {
    // Mid grey until the pixels are read.
    entry.texture = Texture::Solid(name, 1, 1, 128, 128, 128);
    entry.texture->MarkPixelsPending();
  }
  // Must come before the next line, which moves the entry away. The address stays valid as a key
  // because the entry in _byName holds the texture.
  _nameOf[entry.texture.get()] = name;
  return _byName.emplace(name, std::move(entry)).first->second.texture;
}

bool PictureLibrary::EnsureLoaded(Texture& texture) {
  const auto named = _nameOf.find(&texture);
  if (named == _nameOf.end()) return true;
  Entry& entry = _byName.find(named->second)->second;
  if (entry.loaded) return true;
  if (entry.failed) return false;
  // Decoded when first drawn (never in a headless run).
  Result<std::shared_ptr<Texture>> read = Texture::LoadEncoded(_root / named->second);
  if (!read) {
    // Remembered so that later calls return false without reading or logging again.
    entry.failed = true;
    LogError("data: {}", read.GetError().message);
    return false;
  }
  // The pixels move into the existing texture object, so everyone already holding it sees them.
  texture.TakePixels(std::move(*read.Value()));
  entry.loaded = true;
  return true;
}

bool PictureLibrary::EnsureLoaded(const Material& material) {
  const std::shared_ptr<Texture> texture = material.GetTexture(Material::kMainTexture);
  return texture == nullptr || EnsureLoaded(*texture);
}

Status PictureLibrary::Verify(const std::string& name) const {
  if (!IsSafeName(name)) {
    return Error{"\"" + name + "\" is not a picture name inside the picture folder"};
  }
  const std::filesystem::path file = _root / name;
  // With an error code, a file system error counts as a missing picture instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    return Error{file.string() + ": missing picture"};
  Result<std::shared_ptr<Texture>> read = Texture::Load(file);
  if (!read) return read.GetError();
  return Done{};
}

}  // namespace qr
