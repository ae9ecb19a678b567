#pragma once

#include <string>

#include "engine/core/EngineService.h"

namespace qr {

class Engine;
struct Levels;

// Reads the open round aloud: its question (or the picture question), its hint in a trivia
// round, and its answers after their slot letters. The match tells it when a round opens; the
// words are spoken then when the player has read-aloud on, and again whenever the player asks
// (the question card's speaker button), whatever the setting. Speech goes through
// SpeechService, so it never holds up a frame, is silent while the game's sound is off, and a
// headless run makes none.
class RoundReader : public EngineService {
 public:
  explicit RoundReader(Engine& engine) : _engine(engine) {}

  // The engine's reader, made on first use.
  [[nodiscard]] static RoundReader& Of(Engine& engine);

  // A new round is shown: its words replace the last round's (and any speech of them).
  void RoundOpened(const Levels& round);
  // The player asked to hear the open round.
  void ReadAgain();
  // The round's scene is going: its words are dropped and any speech of them cut.
  void Close();
  // The words of the open round; empty before the first.
  [[nodiscard]] const std::string& Words() const { return _words; }

 private:
  void Speak();

  Engine& _engine;
  std::string _words;
};

}  // namespace qr
