#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudWorld.h"
#include "engine/platform/window/Window.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"

namespace qr::test {
namespace {

using Panels = Enums::PanelTypes;

// The match display as its builder lays it out, drawn by the GL renderer with the interface's
// overdraw left out and in full: every pixel must be the same.
class OverdrawPicturesTest : public HudWorld {
 protected:
  void SetUp() override {
    auto created = Window::Create(WindowSettings{.hidden = true, .vsync = false});
    ASSERT_TRUE(created) << created.GetError().message;
    _window = std::move(created).Value();
    _renderer = std::make_unique<Renderer>();
    const Status ready = _renderer->Initialize();
    ASSERT_TRUE(ready) << ready.GetError().message;
    _target = std::make_unique<RenderTarget>(720, 1280);
    ASSERT_TRUE(_target->Complete());
  }
  std::vector<uint8_t> Draw(bool culled) {
    CanvasSystem& canvases = CanvasSystem::Of(engine);
    canvases.SetCullsOverdraw(culled);
    const DrawList2D list = canvases.BuildDrawList();
    canvases.SetCullsOverdraw(true);
    RenderFrame frame{.width = 720, .height = 1280};
    frame.clearColor = {0.54f, 0.35f, 0.18f, 1.0f};
    _renderer->Draw(frame, &list, _target->Framebuffer());
    _commands = static_cast<int>(list.commands.size());
    return ReadFramebufferPixels(_target->Framebuffer(), 720, 1280);
  }
  void ExpectSamePicture(const std::string& what) {
    const std::vector<uint8_t> full = Draw(false);
    const int fullCommands = _commands;
    EXPECT_TRUE(Draw(true) == full) << what;
    EXPECT_LT(_commands, fullCommands) << what;
  }

  int _commands = 0;
  // Destroyed in reverse: the GL objects go while the window's context is still there.
  std::unique_ptr<Window> _window;
  std::unique_ptr<Renderer> _renderer;
  std::unique_ptr<RenderTarget> _target;
};

TEST_F(OverdrawPicturesTest, TheDisplayLooksTheSameInPlayAndWithTheWonStagesPanelsStacked) {
  StartStage(Enums::ModesTypes::LeaguesMode);
  Run(0.5);
  ExpectSamePicture("in play");
  ui->SetCanvasGroupVisible(Panels::GiftPanel);
  Run(1.0);
  ExpectSamePicture("gift wheel");
  // Every panel of the won stage at once: opaque ones over translucent ones over the backdrop.
  for (const Ref<CanvasGroup>& panel :
       {ui->winLeaguePanel, ui->winLeagueStagePanel, ui->winLeagueGiftPanel,
        ui->winLeagueModelPanel, ui->winLeagueBonusPanel, ui->coinsPanel})
    GameUI::SetCanvasGroupVisibility(panel.Get(), true);
  Run(1.5);
  ExpectSamePicture("won stage's panels");
}

}  // namespace
}  // namespace qr::test
