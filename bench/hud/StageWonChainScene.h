#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "data/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class GameDatabase;
class GameManager;
class GameUI;
class LogicManager;

// The heaviest frame of the match display: a won league stage with every panel of its chain on
// screen at once (the dimmed backdrop, the league-finished trophy, the gift wheel spinning, the
// model panel filling its new-skin progress, the bonus-level offer with its buttons), the upper
// coins counter counting and ten coin icons in flight. The game's own chain opens the panels
// (each switch fades out the one before); the scene then shows them all again.
//
// Frames are 1/60 s. Between frames, Rearm() brings back what ran out (landed coins, a finished
// counter or progress fill, a wheel about to stop), so that every frame draws the same kind of
// picture; call it outside the timed part of a benchmark.
class StageWonChainScene {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kCoinsInFlight = 10;
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 1280;

  // `withOverlay`: the interface submits its drawing every frame, as in a window (the renderer's
  // InterfaceOverlay service), and EndFrame() empties it as the renderer would.
  explicit StageWonChainScene(bool withOverlay);
  StageWonChainScene(const StageWonChainScene&) = delete;
  StageWonChainScene& operator=(const StageWonChainScene&) = delete;
  ~StageWonChainScene();

  // Runs the chain and settles the scene; empty on success, else what went wrong. `render`, when
  // given, is called after the last settling frames (a benchmark draws them to warm its caches).
  [[nodiscard]] std::string Open(const std::function<void(Engine&)>& render = {});

  void Rearm();
  void Frame() { _engine.RunFrame(kFrame); }
  // Empties the interface overlay (what the renderer does after drawing it).
  void EndFrame();

  [[nodiscard]] Engine& GetEngine() { return _engine; }
  [[nodiscard]] GameUI& Display() const { return *_ui; }
  [[nodiscard]] int CoinsInFlight() const;
  // Draw commands and vertices the interface submitted this frame (0 without the overlay).
  [[nodiscard]] int OverlayCommands() const;
  [[nodiscard]] int OverlayVertices() const;
  // The area of every triangle submitted this frame, in screens (unclipped): how many times the
  // renderer fills each pixel on average.
  [[nodiscard]] double OverlayCoverage() const;

 private:
  void RunChain();
  void ShowEveryPanel();
  void RestartSpin();
  void Run(double seconds);

  std::filesystem::path _dataDir;
  Engine _engine;
  ContentLoader::Loaded _content;
  GameDatabase* _database = nullptr;
  GameManager* _profile = nullptr;
  LogicManager* _logic = nullptr;
  GameUI* _ui = nullptr;
  // The counter's and the progress fill's sequences (two of each, started here, on the display).
  SequenceHandle _counters[2];
  SequenceHandle _modelFills[2];
  // Rearm() calls so far, and since the last coin took off.
  int _frame = 0;
  int _sinceLaunch = 0;
  // Rearm() calls since the wheel's current spin began.
  int _spinFrames = 0;
};

}  // namespace qr
