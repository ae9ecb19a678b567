// Renders a round of a game scene to PNG files without a display (SDL's offscreen driver), for a
// look at the answers: match_screenshots OUT_DIR DATA_DIR [SCENE]. DATA_DIR holds the profile to
// play (its league decides the answer count). Writes choose.png while the choice is open,
// reveal.png once the right answer shows (the player took a wrong one) and doors.png when the
// wrong doors stand open.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLineOptions.h"
#include "app/GameServices.h"
#include "app/OffscreenView.h"
#include "app/scenes/GameScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/window/Screenshot.h"
#include "engine/platform/window/Window.h"
#include "engine/render/InterfaceOverlay.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "hud/BonusModeUI.h"
#include "match/LogicManager.h"
#include "match/Stage.h"

int main(int argc, char** argv) {
  using namespace qr;
  // Exit code 2 means wrong usage; later failures that end the run return 1.
  if (argc < 3) {
    std::cerr << "usage: match_screenshots OUT_DIR DATA_DIR [SCENE]\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  CommandLineOptions options;
  options.dataDir = argv[2];
  const std::string sceneName = argc > 3 ? argv[3] : "GameSceneBeach";
  constexpr int kWidth = 720;
  constexpr int kHeight = 1280;

  // The seed is fixed so that runs on the same profile can be compared picture by picture.
  // Headless stays off because the frames really are drawn, only offscreen.
  Engine engine(EngineSettings{.seed = 1, .dataDir = options.dataDir, .headless = false});
  if (Status installed = InstallGameServices(engine, options); !installed) {
    LogError("{}", installed.GetError().message);
    return 1;
  }
  if (Status registered = RegisterGameScenes(engine); !registered) {
    LogError("{}", registered.GetError().message);
    return 1;
  }
  auto opened = OffscreenView::Open(engine, kWidth, kHeight);
  if (!opened) {
    LogError("{}", opened.GetError().message);
    return 1;
  }
  // Only a reference: the view belongs to opened, which has to stay alive until the last picture
  // is read.
  OffscreenView& view = *opened.Value();
  if (!engine.Scenes().LoadSceneNow(sceneName)) return 1;

  // Steps the game by 1/60 s and draws it, so frame counts below convert directly to time: 60
  // frames are one second.
  const auto frame = [&] {
    engine.RunFrame(1.0 / 60.0);
    view.Render(engine);
  };
  // The condition is tested before each frame and once more at the end, so one that comes true in
  // the last allowed frame still counts. A limit of 1200 is 20 seconds of game time.
  const auto runUntil = [&](auto done, int limit) {
    for (int i = 0; i < limit && !done(); ++i)
      frame();
    return done();
  };
  // Saves the most recently drawn frame. A failed write is logged and the run goes on to the next
  // picture.
  const auto shot = [&](const std::string& name) {
    const Status written = WritePng(out / name, kWidth, kHeight, view.ReadPixels());
    if (!written) LogError("{}", written.GetError().message);
  };
  const auto controller = [] { return LogicManager::Instance(); };
  // The null test matters twice: it covers frames without a LogicManager, and it is why the
  // pointer can be dereferenced once the wait has succeeded.
  const auto canChoose = [&] {
    const LogicManager* logic = controller();
    return logic && logic->isLoadingPlayersFinished && logic->IsPlayerCanChooseState();
  };
  if (!runUntil(canChoose, 1200)) {
    std::cerr << "match_screenshots: the choice never opened\n";
    return 1;
  }
  for (int i = 0; i < 60; ++i)
    frame();
  shot("choose.png");

  LogicManager& logic = *controller();
  const std::vector<int> wrong = logic.GetWrongAnswersByPhaseIndex(logic.CurrentRoundID() - 1);
  // Falls back to index 0 when the round lists no wrong answers, since front() on an empty vector
  // is undefined.
  logic.CheckStartOfPhaseFromPlayerByButton(wrong.empty() ? 0 : wrong.front());
  // The reveal shows in different places by mode. In bonus mode a tick or a cross on the first
  // answer button is enough, as either means the answers are marked; otherwise the correct door's
  // look must carry the Correct verdict.
  const auto revealed = [&] {
    if (logic.currentModeType == Enums::ModesTypes::BonusMode) {
      const BonusModeUI* bonus = engine.FindObjectOfType<BonusModeUI>();
      return bonus && !bonus->answerButtonsTicks.empty() && bonus->answerButtonsTicks[0] &&
             (bonus->answerButtonsTicks[0]->ActiveSelf() ||
              bonus->answerButtonsCrosses[0]->ActiveSelf());
    }
    const Stage* stage = logic.currentStage.Get();
    return stage &&
           stage->GetDoorLook(logic.GetCorrectAnswerByPhaseIndex(logic.CurrentRoundID() - 1))
                   .verdict == Stage::Verdict::Correct;
  };
  if (!runUntil(revealed, 1200)) {
    std::cerr << "match_screenshots: the answer never showed\n";
    return 1;
  }
  // A third of a second after the reveal is detected.
  for (int i = 0; i < 20; ++i)
    frame();
  shot("reveal.png");
  // Together with the 20 frames above, this puts the last picture 90 frames, or 1.5 seconds, after
  // the reveal.
  for (int i = 0; i < 70; ++i)
    frame();
  shot("doors.png");
  return 0;
}
