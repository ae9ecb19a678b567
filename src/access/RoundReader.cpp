/*
 * Builds the spoken words once when a round opens and keeps them until the next round or Close, so
 * a repeat needs no round data.
 */
#include "access/RoundReader.h"

#include <memory>

#include "access/AccessSettings.h"
#include "access/SpeechService.h"
#include "access/SpokenText.h"
#include "engine/core/Engine.h"

namespace qr {

RoundReader& RoundReader::Of(Engine& engine) {
  if (auto* reader = engine.GetService<RoundReader>()) return *reader;
  return engine.AddService(std::make_unique<RoundReader>(engine));
}

void RoundReader::RoundOpened(const Levels& round) {
  // Stored even when read-aloud is off, because ReadAgain speaks them regardless.
  _words = SpokenText::ForRound(round);
  const AccessSettings* access = _engine.GetService<AccessSettings>();
  if (access != nullptr && access->Current().readAloud) {
    Speak();
  } else if (auto* speech = _engine.GetService<SpeechService>()) {
    // The last round's words are no longer on screen.
    speech->Stop();
  }
}

void RoundReader::Close() {
  _words.clear();
  if (auto* speech = _engine.GetService<SpeechService>()) speech->Stop();
}

void RoundReader::ReadAgain() {
  Speak();
}

void RoundReader::Speak() {
  if (_words.empty()) return;
  // The speech service is created by the first real speech; stopping only looks it up.
  SpeechService::Install(_engine).Speak(_words);
}

}  // namespace qr
