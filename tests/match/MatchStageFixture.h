/*
 * Gives tests an engine whose one loaded scene is empty and whose sound service only records
 * requests. A test adds its objects through `scene()`, steps them with `RunFrames` and then reads
 * the results, or the recorded sounds through `sounds`.
 */
#pragma once

#include <vector>

#include "data/Enums.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "services/MatchSounds.h"

namespace qr {

// The sounds asked for, in order.
class RecordedSounds : public MatchSounds {
 public:
  void PlaySound(Enums::SoundType sound) override { played.push_back(sound); }
  void CreateSound(Enums::SoundType sound) override { created.push_back(sound); }

  std::vector<Enums::SoundType> played;
  std::vector<Enums::SoundType> created;
};

// An engine with an empty scene loaded and recorded sounds.
struct MatchStageFixture {
  MatchStageFixture() {
    // The service added to the engine is the one recorded from, so the pointer is valid only as
    // long as the engine keeps it.
    sounds = &static_cast<RecordedSounds&>(
        engine.AddService<MatchSounds>(std::make_unique<RecordedSounds>()));
    engine.Scenes().Register("T", [](Scene&) {});
    (void)engine.Scenes().LoadSceneNow("T");
  }
  Scene& scene() { return engine.Scenes().ActiveScene(); }
  // At the default 0.02 s, 50 frames make one second of game time.
  void RunFrames(int frames, float frameTime = 0.02f) {
    for (int i = 0; i < frames; ++i)
      engine.RunFrame(frameTime);
  }

  Engine engine;
  RecordedSounds* sounds = nullptr;
};

}  // namespace qr
