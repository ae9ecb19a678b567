#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentCatalogue.h"

namespace qr {

class Font;
class Texture;

// A contact sheet of one content table, the page authors review close-ups on: for every round
// its close-up as the game crops it (the round's close-up material: texture scale and offset
// over the picture) beside the full picture, the correct answer in green and the wrong ones
// under it; trivia rounds show their question instead of a close-up note. Pictures are read
// through the catalogue's PictureLibrary, as the game reads them before a round is shown.
class ContentSheet {
 public:
  static constexpr int kTile = 160;     // side of each picture on the sheet, pixels
  static constexpr int kColumns = 4;    // rounds per row
  static constexpr int kTextSize = 13;  // pixel size of the labels
  static constexpr int kGap = 8;        // between the two pictures and around a cell

  // The table a sheet can be drawn of: the table file's name without ".json" ("newbieLeague2",
  // "survivalWorldPlaces", "bonusMode") or the name the check prints ("bonusModeStruct").
  [[nodiscard]] static const LeagueStruct* FindTable(const ContentCatalogue& catalogue,
                                                     std::string_view name);
  [[nodiscard]] static std::vector<std::string> TableNames();

  ContentSheet(const LeagueStruct& table, PictureLibrary& pictures, Font* font);

  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  // RGBA8, rows from the top.
  [[nodiscard]] const std::vector<uint8_t>& Pixels() const { return _rgba; }
  // Rounds whose picture could not be read (drawn as a grey square).
  [[nodiscard]] int MissingPictures() const { return _missing; }

 private:
  struct Rgb {
    uint8_t r, g, b;
  };

  void DrawRound(const LeagueStruct& table, int index, PictureLibrary& pictures, int x, int y);
  // The part of `texture` from (u0, v0) to (u1, v1) in texture coordinates (v up), scaled into
  // the square at (x, y) over white, bilinear.
  void DrawPicture(const Texture& texture, float u0, float v0, float u1, float v1, int x, int y);
  void FillRect(int x, int y, int w, int h, Rgb colour);
  // One line of text with its top at y, cut to `maxWidth` pixels.
  void DrawText(std::string_view text, int x, int y, int maxWidth, Rgb colour);

  int _width = 0;
  int _height = 0;
  std::vector<uint8_t> _rgba;
  Font* _font;
  int _missing = 0;
};

// `quizrace content sheet OUT.png [TABLE] [DIR]`: writes the contact sheet of TABLE (default
// "newbieLeague") of the content folder DIR (default: the shipped one). Returns 0, 1 when the
// sheet cannot be written, 2 for an unknown table.
[[nodiscard]] int RunContentSheet(const std::filesystem::path& file, const std::string& table,
                                  const std::optional<std::filesystem::path>& dir,
                                  std::ostream& out);

}  // namespace qr
