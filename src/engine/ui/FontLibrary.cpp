/*
 * Owns the FreeType library, the faces opened from it and the fonts that chain those faces. Of
 * creates the service on first use and loads the default chain through AddFont, which keeps each
 * opened face here and gives the font plain pointers. Faces must therefore outlive the fonts, and
 * the library must outlive the faces; the destructor follows that order.
 */
#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <system_error>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace qr {

FontLibrary::FontLibrary() {
  const FT_Error error = FT_Init_FreeType(&_library);
  QR_ASSERT(error == 0, "FreeType initialises (it only fails when out of memory)");
}

FontLibrary::~FontLibrary() {
  // Faces first: they belong to the library.
  _fonts.clear();
  _faces.clear();
  FT_Done_FreeType(_library);
}

void FontLibrary::SetTextScale(float scale) {
  // A request for 0.5 gives 1, and one for 3 gives 2.
  _textScale = std::clamp(scale, 1.0f, 2.0f);
}

FontLibrary& FontLibrary::Of(Engine& engine) {
  if (auto* fonts = engine.GetService<FontLibrary>()) return *fonts;
  auto& fonts = engine.AddService(std::make_unique<FontLibrary>());
  // A failed load is not fatal: the service stays registered with a null default font.
  if (const Status status = fonts.LoadDefaultFont(); !status) {
    LogError("{}", status.GetError().message);
  }
  return fonts;
}

std::vector<std::filesystem::path> FontLibrary::DefaultFontFiles() {
  return {"/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf",
          "/usr/share/fonts/opentype/mplus/Mplus1-Black.otf",
          "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

Status FontLibrary::LoadDefaultFont() {
  const auto files = DefaultFontFiles();
  Result<Font*> font = AddFont("default", files);
  if (!font) {
    std::string tried;
    for (const auto& file : files)
      tried += (tried.empty() ? "" : ", ") + file.string();
    return Error{"ui: no interface font found (tried " + tried +
                 "); install fonts-dosis, fonts-mplus, fonts-noto-core or fonts-dejavu-core"};
  }
  _default = font.Value();
  return Done{};
}

Result<Font*> FontLibrary::AddFont(const std::string& name,
                                   const std::vector<std::filesystem::path>& files) {
  std::vector<FontFace*> chain;
  std::string problems;
  for (const auto& file : files) {
    // With an error code the check returns false instead of throwing, so a path that cannot be
    // queried counts as not found.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      problems += "; " + file.string() + ": not found";
      continue;
    }
    Result<std::unique_ptr<FontFace>> face = FontFace::Load(_library, file);
    if (!face) {
      LogWarn("{}", face.GetError().message);
      problems += "; " + face.GetError().message;
      continue;
    }
    // The pointer is taken before ownership moves. It stays valid as _faces grows, because only
    // the unique_ptr moves, not the face.
    chain.push_back(face.Value().get());
    _faces.push_back(std::move(face.Value()));
  }
  if (chain.empty()) return Error{"ui: font " + name + ": no file could be opened" + problems};
  _fonts.push_back(std::make_unique<Font>(name, std::move(chain)));
  return _fonts.back().get();
}

// Names are not required to be unique; the font added first wins.
Font* FontLibrary::FindFont(const std::string& name) const {
  for (const auto& font : _fonts) {
    if (font->Name() == name) return font.get();
  }
  return nullptr;
}

void FontLibrary::FlushAtlases() {
  for (const auto& font : _fonts)
    font->FlushAtlases();
}

}  // namespace qr
