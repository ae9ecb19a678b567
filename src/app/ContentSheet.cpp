/*
 * Draws a content table as one picture, a grid with one cell per round, and writes it as a PNG.
 * RunContentSheet loads the content, finds the table by name and builds a ContentSheet, whose
 * constructor sizes the pixel buffer and draws the rounds in turn. A cell shows the close-up and
 * the whole picture side by side, with lines of text below. The drawing methods write straight
 * into one shared RGBA buffer with row 0 at the top. Pictures that cannot be drawn are counted,
 * and a count above zero makes the exit code 1.
 */
#include "app/ContentSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "data/ContentLoader.h"
#include "data/PictureLibrary.h"
#include "engine/platform/window/Screenshot.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Utf8.h"

namespace qr {

namespace {

constexpr int kGap = ContentSheet::kGap;
constexpr int kLines = 5;        // label lines under a cell
constexpr int kLineHeight = 16;  // pixels per label line
constexpr int kCellWidth = 2 * ContentSheet::kTile + 3 * kGap;
constexpr int kCellHeight = ContentSheet::kTile + kLines * kLineHeight + 2 * kGap;

// Order matters: a stem's place here, plus one, is its league's index in the catalogue arrays. The
// spelling is what FindTable compares names with.
constexpr std::array<std::string_view, 6> kLeagueStems = {"newbieLeague",  "compotentLeague",
                                                          "skilledLeague", "expertLeague",
                                                          "masterLeague",  "grandMasterLeague"};

}  // namespace

// Gives 6 stems times 3 variants plus 4 others, 22 names. FindTable accepts each of them, so a
// table added to one needs adding to the other.
std::vector<std::string> ContentSheet::TableNames() {
  std::vector<std::string> names;
  for (const char* variant : {"", "2", "3"}) {
    for (std::string_view stem : kLeagueStems)
      names.push_back(std::string(stem) + variant);
  }
  for (const char* other :
       {"tutorialMode", "tutorialModeWithTrivia", "survivalWorldPlaces", "bonusMode"}) {
    names.emplace_back(other);
  }
  return names;
}

// Returns a pointer into the catalogue, which must outlive its use, or null for an unknown name.
const LeagueStruct* ContentSheet::FindTable(const ContentCatalogue& catalogue,
                                            std::string_view name) {
  if (name.ends_with("Struct")) name.remove_suffix(6);
  if (name == "tutorialMode") return &catalogue.tutorialModeStruct;
  if (name == "tutorialModeWithTrivia") return &catalogue.tutorialModeWithTriviaStruct;
  if (name == "survivalWorldPlaces") return &catalogue.survivalWorldPlacesStruct;
  if (name == "bonusMode") return &catalogue.bonusModeStruct;
  const std::array<const std::array<LeagueStruct, ContentCatalogue::kLeagueCount>*, 3> variants = {
      &catalogue.leagues1, &catalogue.leagues2, &catalogue.leagues3};
  for (size_t l = 0; l < kLeagueStems.size(); ++l) {
    const std::string_view stem = kLeagueStems[l];
    if (!name.starts_with(stem)) continue;
    const std::string_view rest = name.substr(stem.size());
    // `skilledLeague3` has stem 2 and variant 3, so it gives leagues3[3]. Any other ending, such
    // as `1`, gives variant 0 and the search ends in null.
    const size_t variant = rest.empty() ? 1 : rest == "2" ? 2 : rest == "3" ? 3 : 0;
    if (variant != 0) return &(*variants[variant - 1])[l + 1];
  }
  return nullptr;
}

ContentSheet::ContentSheet(const LeagueStruct& table, PictureLibrary& pictures, Font* font)
    : _font(font) {
  const int rounds = table.PictureCount();
  // Rounds up to whole rows and keeps at least one, so a table without rounds still gives a sheet
  // of some height. With 4 columns, 9 rounds would need (9 + 3) / 4 = 3 rows.
  const int rows = std::max(1, (rounds + kColumns - 1) / kColumns);
  _width = kColumns * kCellWidth;
  _height = rows * kCellHeight;
  _rgba.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 255);
  FillRect(0, 0, _width, _height, {188, 198, 208});
  for (int i = 0; i < rounds; ++i) {
    DrawRound(table, i, pictures, (i % kColumns) * kCellWidth, (i / kColumns) * kCellHeight);
  }
}

void ContentSheet::DrawRound(const LeagueStruct& table, int index, PictureLibrary& pictures, int x,
                             int y) {
  const auto i = static_cast<size_t>(index);
  FillRect(x + kGap / 2, y + kGap / 2, kCellWidth - kGap, kCellHeight - kGap, {236, 240, 244});
  const PictureMaterial& closeUp = table.zoomInMaterials[i];
  // The lists beside the materials may be shorter than the number of rounds, so their length is
  // checked before use.
  const bool trivia =
      i < table.questionsTypes.size() && table.questionsTypes[i] == Enums::QuestionTypes::Trivia;
  const std::shared_ptr<Texture> texture =
      closeUp ? closeUp->GetTexture(Material::kMainTexture) : nullptr;
  const int top = y + kGap;
  // The tests run left to right, so the width is read only once EnsureLoaded has succeeded. A
  // texture one pixel wide counts as missing.
  if (texture && closeUp && pictures.EnsureLoaded(*closeUp) && texture->Width() > 1) {
    const glm::vec2 scale = closeUp->GetTextureScale(Material::kMainTexture);
    const glm::vec2 offset = closeUp->GetTextureOffset(Material::kMainTexture);
    // The material's offset and scale give the close-up's corner and size in texture coordinates:
    // offset 0.25 and scale 0.5 show 0.25 to 0.75. The second call draws the whole picture, 0 to
    // 1.
    DrawPicture(*texture, offset.x, offset.y, offset.x + scale.x, offset.y + scale.y, x + kGap,
                top);
    DrawPicture(*texture, 0, 0, 1, 1, x + 2 * kGap + kTile, top);
  } else {
    ++_missing;
    FillRect(x + kGap, top, 2 * kTile + kGap, kTile, {150, 150, 150});
  }

  const std::array<const SharedList<std::string>*, 4> answers = {&table.answer1, &table.answer2,
                                                                 &table.answer3, &table.answer4};
  const int textWidth = kCellWidth - 2 * kGap;
  int line = top + kTile + 4;
  const std::string name = texture ? texture->Name() : std::string("?");
  std::string head = fmt::format("{}  {}", index, name);
  const Enums::RevealTypes reveal =
      i < table.revealTypes.size() ? table.revealTypes[i] : Enums::RevealTypes::None;
  if (reveal != Enums::RevealTypes::None) head += "  reveal " + std::to_string(ToInt(reveal));
  DrawText(head, x + kGap, line, textWidth, {90, 96, 104});
  line += kLineHeight;
  const std::string& question = i < table.roundsQuestions.size() ? table.roundsQuestions[i] : "";
  // A trivia round keeps this line even when its question is empty; other rounds give the space to
  // the lines below.
  if (trivia || !question.empty()) {
    DrawText(question, x + kGap, line, textWidth, {30, 60, 140});
    line += kLineHeight;
  }
  std::string wrong;
  // Capped at 4, the number of answer lists above. The first list's answer gets its own green
  // line, and the others share one.
  for (int a = 0; a < std::min(table.answersAmount, 4); ++a) {
    const SharedList<std::string>& list = *answers[static_cast<size_t>(a)];
    const std::string text = i < list.size() ? list[i] : std::string();
    if (a == 0) {
      DrawText(text, x + kGap, line, textWidth, {20, 130, 70});
      line += kLineHeight;
    } else {
      wrong += (wrong.empty() ? "" : " / ") + text;
    }
  }
  DrawText(wrong, x + kGap, line, textWidth, {150, 40, 50});
  line += kLineHeight;
  const std::string& result = i < table.roundsResults.size() ? table.roundsResults[i] : "";
  // Drawn only where it fits. After a question and an answer the result starts 68 pixels below the
  // tile (4 + 4 * 16) against a limit of 64 + kGap, so kGap must be over 4. Without the question
  // it starts at 52 and fits.
  if (!result.empty() && line < y + kCellHeight - kLineHeight) {
    DrawText(result, x + kGap, line, textWidth, {90, 96, 104});
  }
}

void ContentSheet::DrawPicture(const Texture& texture, float u0, float v0, float u1, float v1,
                               int x, int y) {
  const int w = texture.Width();
  const int h = texture.Height();
  const std::vector<uint8_t>& src = texture.Pixels();
  auto at = [&](int px, int py, int c) {
    // Clamping repeats the edge pixels, as filtering also asks for neighbours one step outside the
    // picture.
    px = std::clamp(px, 0, w - 1);
    py = std::clamp(py, 0, h - 1);
    return static_cast<float>(
        src[(static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4 +
            static_cast<size_t>(c)]);
  };
  // Keep the window's shape: a wide picture (a find-the-difference pair) is letterboxed.
  const float regionW = (u1 - u0) * static_cast<float>(w);
  const float regionH = (v1 - v0) * static_cast<float>(h);
  // The longer side fills the tile: a 200 by 100 pixel window is drawn at full tile width and half
  // the tile's height. At least one pixel is kept in each direction.
  const float fit = kTile / std::max(regionW, regionH);
  const int drawW = std::max(1, static_cast<int>(std::lround(regionW * fit)));
  const int drawH = std::max(1, static_cast<int>(std::lround(regionH * fit)));
  FillRect(x, y, kTile, kTile, {255, 255, 255});
  x += (kTile - drawW) / 2;
  y += (kTile - drawH) / 2;
  for (int ty = 0; ty < drawH; ++ty) {
    // Texture v grows upwards; the sheet's rows run downwards from the window's top edge.
    const float v = v1 - (static_cast<float>(ty) + 0.5f) / static_cast<float>(drawH) * (v1 - v0);
    // The 0.5 terms align pixel centres. With the full height of a 100-pixel picture drawn in 50
    // rows, row 0 has v = 0.99 and fy = 0.5, an even mix of picture rows 0 and 1.
    const float fy = (1.0f - v) * static_cast<float>(h) - 0.5f;
    // A plain cast would round towards zero: fy = -0.25 must give row -1 with weight 0.75, not row
    // 0 with a negative weight.
    const int y0 = static_cast<int>(std::floor(fy));
    const float wy = fy - static_cast<float>(y0);
    for (int tx = 0; tx < drawW; ++tx) {
      const float u = u0 + (static_cast<float>(tx) + 0.5f) / static_cast<float>(drawW) * (u1 - u0);
      const float fx = u * static_cast<float>(w) - 0.5f;
      const int x0 = static_cast<int>(std::floor(fx));
      const float wx = fx - static_cast<float>(x0);
      std::array<float, 4> c{};
      for (int k = 0; k < 4; ++k) {
        const float top = at(x0, y0, k) * (1 - wx) + at(x0 + 1, y0, k) * wx;
        const float bottom = at(x0, y0 + 1, k) * (1 - wx) + at(x0 + 1, y0 + 1, k) * wx;
        c[static_cast<size_t>(k)] = top * (1 - wy) + bottom * wy;
      }
      const float alpha = c[3] / 255.0f;
      // No clipping here, unlike FillRect: the tile must lie inside the sheet, as DrawRound's
      // cells do.
      const size_t o = (static_cast<size_t>(y + ty) * static_cast<size_t>(_width) +
                        static_cast<size_t>(x + tx)) *
                       4;
      for (int k = 0; k < 3; ++k) {
        // Blends over the white tile, so transparent parts come out white. A value of 100 at alpha
        // 0.5 gives 50 + 127.5, rounded to 178.
        _rgba[o + static_cast<size_t>(k)] = static_cast<uint8_t>(
            std::lround(c[static_cast<size_t>(k)] * alpha + 255.0f * (1.0f - alpha)));
      }
      _rgba[o + 3] = 255;
    }
  }
}

void ContentSheet::FillRect(int x, int y, int w, int h, Rgb colour) {
  for (int py = std::max(0, y); py < std::min(_height, y + h); ++py) {
    for (int px = std::max(0, x); px < std::min(_width, x + w); ++px) {
      const size_t o =
          (static_cast<size_t>(py) * static_cast<size_t>(_width) + static_cast<size_t>(px)) * 4;
      _rgba[o] = colour.r;
      _rgba[o + 1] = colour.g;
      _rgba[o + 2] = colour.b;
      _rgba[o + 3] = 255;
    }
  }
}

void ContentSheet::DrawText(std::string_view text, int x, int y, int maxWidth, Rgb colour) {
  if (_font == nullptr || text.empty()) return;
  const LineMetrics metrics = _font->Line(kTextSize);
  const int baseline = y + static_cast<int>(std::lround(metrics.ascender));
  float pen = static_cast<float>(x);
  GlyphBitmap bitmap;
  size_t index = 0;
  while (index < text.size()) {
    const char32_t codePoint = Utf8::Decode(text, index);
    const FontGlyph glyph = _font->Resolve(codePoint);
    const float advance = _font->Advance(glyph, kTextSize, false);
    // Text that is too long is cut before the first glyph that would pass the limit; it does not
    // wrap.
    if (pen + advance > static_cast<float>(x + maxWidth)) break;
    FontFace* face = _font->Faces()[glyph.face];
    if (face->Rasterize(glyph.index, kTextSize, false, bitmap)) {
      const int left = static_cast<int>(std::lround(pen)) + bitmap.left;
      const int top = baseline - bitmap.top;
      for (int gy = 0; gy < bitmap.height; ++gy) {
        for (int gx = 0; gx < bitmap.width; ++gx) {
          const int px = left + gx;
          const int py = top + gy;
          if (px < 0 || py < 0 || px >= _width || py >= _height) continue;
          const float a = bitmap.coverage[static_cast<size_t>(gy * bitmap.width + gx)] / 255.0f;
          const size_t o =
              (static_cast<size_t>(py) * static_cast<size_t>(_width) + static_cast<size_t>(px)) * 4;
          const std::array<uint8_t, 3> c = {colour.r, colour.g, colour.b};
          for (size_t k = 0; k < 3; ++k) {
            _rgba[o + k] = static_cast<uint8_t>(
                std::lround(c[k] * a + static_cast<float>(_rgba[o + k]) * (1 - a)));
          }
        }
      }
    }
    // Moves on even when nothing was rasterized. The pen stays a float so that rounding does not
    // add up along the line.
    pen += advance;
  }
}

int RunContentSheet(const std::filesystem::path& file, const std::string& table,
                    const std::optional<std::filesystem::path>& dir, std::ostream& out) {
  const ContentLocation location = ContentLocation::Resolve(dir);
  const ContentLoader::Loaded loaded = ContentLoader::Load(location);
  const LeagueStruct* found = ContentSheet::FindTable(loaded.catalogue, table);
  if (found == nullptr) {
    std::string names;
    for (const std::string& name : ContentSheet::TableNames())
      names += " " + name;
    out << fmt::format("quizrace: no content table \"{}\"; the tables are:{}\n", table, names);
    return 2;
  }
  // Must come before the sheet is built, which dereferences the pointer.
  if (!loaded.catalogue.pictures) {
    out << fmt::format("{}: no pictures could be read\n", location.picturesDir.string());
    return 1;
  }
  FontLibrary fonts;
  const Status fontStatus = fonts.LoadDefaultFont();
  if (!fontStatus) out << "quizrace: " << fontStatus.GetError().message << " (labels left out)\n";
  const ContentSheet sheet(*found, *loaded.catalogue.pictures, fonts.DefaultFont());
  const Status written = WritePng(file, sheet.Width(), sheet.Height(), sheet.Pixels());
  if (!written) {
    out << "quizrace: " << written.GetError().message << "\n";
    return 1;
  }
  out << fmt::format("{}: {} rounds of {}", file.string(), found->PictureCount(), table);
  if (sheet.MissingPictures() > 0) {
    out << fmt::format(", {} pictures missing from {}", sheet.MissingPictures(),
                       location.picturesDir.string());
  }
  out << "\n";
  // The PNG is already written by now; missing pictures still make the code 1.
  return sheet.MissingPictures() > 0 ? 1 : 0;
}

}  // namespace qr
