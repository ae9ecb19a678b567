#pragma once

#include <filesystem>

namespace qr {

class Scene;
class SceneManager;

// "EngineShowcase": a small stage that exercises the runtime's rendering: a lit island floor
// with soft shadows, a capsule character walking back and forth, cartoon water, doors and
// props, a picture screen cycling through the reveal effects, confetti, splashes and puffs
// under a gradient sky with fog, and an interface panel with a text, a slider and a button that
// fades a canvas group.
class EngineShowcase {
 public:
  static constexpr const char* kSceneName = "EngineShowcase";

  // Registers the scene. Pictures for the screen come from `picturesFolder` (PNG files, the
  // first few by name) when it holds any, else from a picture drawn in code.
  static void Register(SceneManager& scenes, const std::filesystem::path& picturesFolder);

  static void Build(Scene& scene, const std::filesystem::path& picturesFolder);
};

}  // namespace qr
