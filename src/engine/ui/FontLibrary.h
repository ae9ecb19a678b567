#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Result.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"

struct FT_LibraryRec_;

namespace qr {

class Engine;

// The fonts of the interface, opened with FreeType from the system's font packages. The default
// font is a chain: the title and button face (Dosis ExtraBold, else M+ 1 Black), then the faces
// that cover more scripts (M+ 1 Black for Japanese, Noto Sans Bold, DejaVu Sans Bold). Fonts are
// found by path once, at start; layout works headless (measuring needs the font), drawing only
// adds atlas textures.
class FontLibrary : public EngineService {
 public:
  FontLibrary();
  ~FontLibrary() override;

  // The engine's font library, created on first use with the default font loaded; a missing
  // font is logged once as an error and texts then lay out empty.
  [[nodiscard]] static FontLibrary& Of(Engine& engine);

  // Where the default chain is looked for, in order.
  [[nodiscard]] static std::vector<std::filesystem::path> DefaultFontFiles();

  // Opens every file of DefaultFontFiles that exists as the font "default". The error names
  // every path tried and the packages that provide them.
  Status LoadDefaultFont();
  // A font from the given files, in chain order; files that do not exist are skipped, and the
  // error names them when none could be opened.
  Result<Font*> AddFont(const std::string& name, const std::vector<std::filesystem::path>& files);

  // Null until a default font was loaded.
  [[nodiscard]] Font* DefaultFont() const { return _default; }
  [[nodiscard]] Font* FindFont(const std::string& name) const;

  // Hands new glyphs to the atlas textures; the canvas calls it after the layout pass.
  void FlushAtlases();

  // The player's text size: a factor on every text's designed size, 1 as designed (the canvas
  // scale stays the screen's). A text grows by it only as far as its box allows, so a larger
  // size never pushes a text out of the panel it was laid out for. Texts re-lay themselves on
  // their next layout after a change.
  [[nodiscard]] float TextScale() const { return _textScale; }
  // Clamped to 1 .. 2: smaller than designed is not a reading aid, and larger breaks layouts.
  void SetTextScale(float scale);

 private:
  FT_LibraryRec_* _library = nullptr;
  std::vector<std::unique_ptr<FontFace>> _faces;
  std::vector<std::unique_ptr<Font>> _fonts;
  Font* _default = nullptr;
  float _textScale = 1.0f;
};

}  // namespace qr
