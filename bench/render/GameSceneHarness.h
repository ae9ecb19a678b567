#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace qr::bench {

// One of the game's scenes as `quizrace --screenshot --scene NAME` shows it: the game's
// services, overlays and scenes installed as in a window, drawn by the game's renderer into a
// 720x1280 offscreen target in the shared GL context, read back each frame (as the reference
// scene is). The profile lives in a fresh temporary data folder, so every run starts alike.
class GameSceneHarness {
 public:
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 1280;

  explicit GameSceneHarness(std::string scene);
  GameSceneHarness(const GameSceneHarness&) = delete;
  GameSceneHarness& operator=(const GameSceneHarness&) = delete;
  ~GameSceneHarness();

  // Empty when the scene is loaded and ready to draw; else what failed.
  [[nodiscard]] std::string Open();

  // One frame: the engine frame (1/60 s), then the drawing, finished and read back.
  void Frame();
  // The engine frame alone, and the drawing alone (finished and read back).
  void EngineFrame();
  void DrawFrame();

  [[nodiscard]] Renderer& GetRenderer() { return *_renderer; }
  [[nodiscard]] Engine& GetEngine() { return *_engine; }

 private:
  std::string _scene;
  std::filesystem::path _dataDir;
  std::unique_ptr<Engine> _engine;
  std::unique_ptr<Renderer> _renderer;
  std::unique_ptr<RenderTarget> _target;
};

}  // namespace qr::bench
