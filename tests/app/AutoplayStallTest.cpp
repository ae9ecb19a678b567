// The autoplay's stall guard: a run that stops moving ends with exit 1 and a line naming what it
// waited on.
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AutoplayDisplay.h"
#include "app/AutoplayFlow.h"
#include "app/menuscenes/MenuScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"

namespace qr {
namespace {

TEST(AutoplayStallTest, ALoadingSceneThatNeverOpensTheMenuIsNamed) {
  Engine engine(EngineSettings{.seed = 1, .headless = true});
  // A loading scene that goes nowhere.
  engine.Scenes().Register(std::string(MenuScenes::kLoadingScene), [](Scene&) {});
  std::ostringstream out;
  AutoplayDisplay display(out);
  std::vector<std::string> errors;
  SetLogSink([&errors](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  // Whole-second frames: the hour of game time the guard allows passes in 3600 frames.
  const int status = AutoplayFlow::Run(engine, display, {.frameTime = 1.0});
  SetLogSink({});
  EXPECT_EQ(status, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0],
            "autoplay: nothing moved on for 3600 s of game time on scene \"LoadingScene\": waited "
            "for the loading scene to open the main menu");
}

}  // namespace
}  // namespace qr
