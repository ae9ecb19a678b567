// qr_panel_gallery OUT_DIR [NAME...]: renders every panel of the match display over its real game
// scene through the GL renderer (offscreen, 720 x 1280) and writes one PNG per panel into
// OUT_DIR, so a person can look at the interface as a player would see it. Each picture starts
// from a freshly loaded scene; the panel is opened through the display's own entry points and
// left to animate for a moment. With NAMEs, only those pictures are made. With --text-size=PERCENT
// (100, 125 or 150) every text is drawn at that text size, as the player's setting does.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLineOptions.h"
#include "app/GameServices.h"
#include "app/OffscreenView.h"
#include "app/menuscenes/MenuSceneSettings.h"
#include "app/menuscenes/MenuScenes.h"
#include "app/scenes/GameScenes.h"
#include "contestants/DummyCharacter.h"
#include "data/GameDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/window/Screenshot.h"
#include "engine/platform/window/Window.h"
#include "engine/render/InterfaceOverlay.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "hud/AdOverlay.h"
#include "hud/BonusModeUI.h"
#include "hud/GameUI.h"
#include "hud/GameUIAnimations.h"
#include "hud/LearnCard.h"
#include "hud/NoticeOverlay.h"
#include "hud/RouletteManager.h"
#include "match/LogicManager.h"
#include "services/FirebaseEventsManager.h"
#include "services/GameCameraAndLightsManager.h"
#include "services/LocalPublisherServices.h"

namespace qr {
namespace {

// The scenes are rendered, read back and written at this one size. Main opens the offscreen view
// with it and Shot hands it to the PNG writer, so both must go on using the same pair.
constexpr int kWidth = 720;
constexpr int kHeight = 1280;
// Simulated seconds per engine step, not real time. Run turns every duration into a number of
// these steps, so 1.0 is 30 frames however long they take to draw.
constexpr double kFrame = 1.0 / 30.0;

using Panels = Enums::PanelTypes;
using Modes = Enums::ModesTypes;

// Drives one engine and one view that all the pictures share. It holds plain references to both,
// so they must outlive it. A picture calls Start first, then mixes calls on the display with Run,
// and calls Shot for each file it wants.
class Gallery {
 public:
  Gallery(Engine& engine, OffscreenView& view, std::filesystem::path out)
      : _engine(engine), _view(view), _out(std::move(out)) {}

  // Loads `scene` in `mode` and lets the match start (players join, round 1 opens).
  GameUI* Start(const std::string& scene, Modes mode, double seconds = 4.0) {
    // The database is looked up afresh on each side of the load, so the mode reaches whichever
    // instance exists while the scene loads and whichever exists once it has loaded.
    if (GameDatabase* db = GameDatabase::Instance()) db->SetCurrentModeType(mode);
    // A scene that does not load gives null, as does one without the display's canvas. The
    // pictures test for null and return without writing a file.
    if (!_engine.Scenes().LoadSceneNow(scene)) return nullptr;
    if (GameDatabase* db = GameDatabase::Instance()) db->SetCurrentModeType(mode);
    Run(seconds);
    GameObject* canvas = _engine.Scenes().ActiveScene().Find("GameUICanvas");
    return canvas ? canvas->GetComponent<GameUI>() : nullptr;
  }
  void Run(double seconds) {
    // The added half rounds to the nearest frame, so a quotient that lands just under a whole
    // number does not lose a step: 0.2 s is 6 frames, 0.5 s is 15, and kFrame itself is 1.5 cut
    // down to 1.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
      _engine.RunFrame(kFrame);
      // Drawing follows each step, so the pixels that Shot reads belong to the latest frame.
      _view.Render(_engine);
    }
  }
  void Shot(const std::string& name) {
    // One more frame is stepped and drawn before the read, so that changes made since the last Run
    // are in the picture too. Time in a sequence therefore also moves on by one frame per shot.
    Run(kFrame);
    const std::filesystem::path file = _out / (name + ".png");
    // A failed write is told on the console, and the remaining shots are still made.
    const Status written = WritePng(file, kWidth, kHeight, _view.ReadPixels());
    std::cout << (written ? "wrote " : "failed ") << file.string() << "\n";
  }
  Engine& GetEngine() { return _engine; }

 private:
  Engine& _engine;
  OffscreenView& _view;
  std::filesystem::path _out;
};

// Sits through a simulated rewarded video and closes it once its countdown is over (watched).
void WatchAd(Gallery& g) {
  // The 0.3 s beyond the countdown is about nine frames, which puts the close after its end rather
  // than on its last step.
  g.Run(AdOverlay::kCountdownSeconds + 0.3);
  if (AdOverlay* ad = g.GetEngine().FindObjectOfType<AdOverlay>()) ad->Close();
  g.Run(0.2);
}

// One entry may write several files, since `make` names each shot itself: the entry "gift" writes
// gift, gift-spinning and gift-won.
struct Picture {
  const char* name;
  std::function<void(Gallery&)> make;
};

// Opens a group at once at a given opacity. The alpha is set after the visibility call, so the
// requested value is the one set last. An empty reference is ignored, which lets the pictures pass
// the display's fields without testing them.
void Show(const Ref<CanvasGroup>& group, float alpha = 1.0f) {
  if (!group) return;
  GameUI::SetCanvasGroupVisibility(group.Get(), true);
  group->SetAlpha(alpha);
}

// Each entry begins with Start, which loads its scene again, so an entry can run alone or after
// others. An entry that lacks something it needs returns early, and the next one still runs.
std::vector<Picture> Pictures() {
  // The lambdas copy this pointer. It points to a string literal, so it is still good when they
  // run after this function has returned.
  const char* beach = "GameSceneBeach";
  return {
      {"in-play",
       [beach](Gallery& g) {
         GameUI* ui = g.Start(beach, Modes::LeaguesMode, 6.0);
         if (!ui) return;
         ui->ShowPowerUpOffers(true, true, true);
         g.Run(0.6);
         g.Shot("in-play");
       }},
      {"round-won",
       [beach](Gallery& g) {
         GameUI* ui = g.Start(beach, Modes::LeaguesMode);
         if (!ui) return;
         // The groups below are opened one by one instead of through SetCanvasGroupVisible, so the
         // competitors' data for round 1 is put in first.
         ui->UpdateCompetitorsPanelInformation(1);
         Show(ui->winLeaguePanel);
         Show(ui->winLeagueRoundPanel);
         g.Run(1.0);
         Show(ui->leagueCompetitorsContinueButtonCanvasGroup);
         g.Run(0.5);
         g.Shot("round-won");
       }},
      {"gift",
       [beach](Gallery& g) {
         GameUI* ui = g.Start(beach, Modes::LeaguesMode);
         if (!ui) return;
         // The gift reward is created before the panel that presents it is opened; the paid-spin
         // picture keeps the same order.
         if (LogicManager* logic = LogicManager::Instance()) logic->CreateGiftReward(false);
         ui->SetCanvasGroupVisible(Panels::GiftPanel);
         g.Run(1.5);
         g.Shot("gift");
         // The wheel is caught twice after this call: 1.0 s in, while it turns, and a further 5.0
         // s later, when it has stopped on the gift.
         if (ui->rouletteManager) ui->rouletteManager->FromGiftByOpen();
         g.Run(1.0);
         g.Shot("gift-spinning");
         g.Run(5.0);
         g.Shot("gift-won");
       }},
      {"model",
       [beach](Gallery& g) {
         GameUI* ui = g.Start(beach, Modes::LeaguesMode);
         if (!ui) return;
         ui->SetCanvasGroupVisible(Panels::WinStagePanel);
         g.Run(3.0);
         g.Shot("model-first");
         // The first step is made transparent so that it does not show together with the second
         // one, which is opened below.
         if (ui->modelFirstPanelCanvasGroup) ui->modelFirstPanelCanvasGroup->SetAlpha(0.0f);
         // The new character as the reward step shows it: its camera and the league's dummy.
         if (ui->gameCameraAndLightsManager)
           ui->gameCameraAndLightsManager->ToNewCameraTransform(
               Enums::GameCameraPositionTypes::NewModel, false);
         // The status of the reward call is not looked at. The dummy is tested instead, so without
         // one the panels are still opened and drawn.
         if (LogicManager* logic = LogicManager::Instance()) {
           (void)logic->SetModelRewardAtEndOfLeague();
           if (logic->leagueModelDummy) logic->leagueModelDummy->gameObject().SetActive(true);
         }
         Show(ui->modelSecondPanelCanvasGroup);
         Show(ui->modelCollectButtonCanvasGroup);
         Show(ui->modelButtonsCanvasGroup);
         g.Run(1.0);
         g.Shot("model-second");
       }},
      {"trophy",
       [beach](Gallery& g) {
         GameUI* ui = g.Start(beach, Modes::LeaguesMode);
         if (!ui) return;
         // The statistics and the panel sequence are set up before the groups that show them are
         // opened.
         ui->UpdateWinGameStatistics();
         ui->SetWinPanelSequenceByCurrentStageCompleted();
         Show(ui->winLeaguePanel);
         Show(ui->winLeagueStagePanel);
         if (ui->uiAnimations) ui->uiAnimations->SetProgressTrophyVisibility();
         g.Run(2.0);
         g.Shot("trophy");
       }},
      {"bonus-offer",
       [beach](Gallery& g) {
         GameUI* ui = g.Start(beach, Modes::LeaguesMode);
         if (!ui) return;
         ui->SetCanvasGroupVisible(Panels::BonusPanel);
         g.Run(3.0);
         g.Shot("bonus-offer");
         // The second shot opens the same panel in the same scene with this flag set. The bonus
         // group is hidden in between, so that the panel opens again from a hidden state.
         ui->isBonusAnimatedScreen = true;
         if (ui->winLeagueBonusPanel)
           GameUI::SetCanvasGroupVisibility(ui->winLeagueBonusPanel.Get(), false);
         ui->SetCanvasGroupVisible(Panels::BonusPanel);
         g.Run(3.0);
         g.Shot("bonus-offer-animated");
       }},
      {"survival-won",
       [beach](Gallery& g) {
         GameUI* ui = g.Start(beach, Modes::SurvivalMode);
         if (!ui) return;
         ui->SetCanvasGroupVisible(Panels::WinStagePanel);
         // The animation is started by hand just after the panel opens, and the shot comes 2.0 s
         // later, after 60 frames.
         if (ui->uiAnimations) ui->uiAnimations->ActivateSurvivalRewardAnimation();
         g.Run(2.0);
         g.Shot("survival-won");
       }},
      {"lose-last-round",
       [beach](Gallery& g) {
         GameUI* ui = g.Start(beach, Modes::LeaguesMode);
         if (!ui) return;
         ui->SetCanvasGroupVisible(Panels::LoseLastRoundPanel);
         g.Run(1.5);
         g.Shot("lose-last-round");
         // The countdown's end: the revive goes and the skip-round offer comes.
         if (ui->uiAnimations) {
           // Both steps are called directly, so this picture does not have to sit through the
           // countdown; "second-chances" lets it run out by itself.
           ui->uiAnimations->ActivateLoseLastRoundButtonsVisibility(false);
           ui->uiAnimations->ActivateLoseLastRoundSkipRoundButtonTrigger();
         }
         g.Run(1.5);
         g.Shot("lose-last-round-skip");
       }},
      {"learn-card",
       [beach](Gallery& g) {
         GameUI* ui = g.Start(beach, Modes::LeaguesMode);
         LogicManager* logic = LogicManager::Instance();
         // The test for an empty list must come before front() below, which has no defined result
         // on an empty vector.
         if (!ui || !ui->learnCard || !logic || logic->levels.empty()) return;
         // After a miss: over the doors, then below each lose panel.
         const Levels& level = logic->levels.front();
         const int right = logic->GetCorrectAnswerByPhaseIndex(0);
         // An index outside the answers ends the picture here, so the cast to size_t below does
         // not turn a negative number into a huge one. With four answers, 0 to 3 pass.
         if (right < 0 || right >= level.answers.Count()) return;
         ui->learnCard->ShowRound(level.answers[static_cast<size_t>(right)], level.fact, false);
         g.Run(0.6);
         g.Shot("learn-card");
         // The card is moved once, before the first lose panel opens, and both panel shots below
         // use it in that place.
         ui->learnCard->MoveBelowPanels();
         ui->SetCanvasGroupVisible(Panels::LoseLastRoundPanel);
         g.Run(1.5);
         g.Shot("learn-card-revive-panel");
         ui->SetCanvasGroupVisible(Panels::LosePrematurePanel);
         g.Run(2.0);
         g.Shot("learn-card-premature-panel");
       }},
      {"second-chances",
       [beach](Gallery& g) {
         GameUI* ui = g.Start(beach, Modes::LeaguesMode);
         LogicManager* logic = LogicManager::Instance();
         if (!ui || !logic) return;
         // A revivable loss before the last round, left until its countdown runs out.
         logic->SetCurrentRoundID(std::max(logic->roundsAmount - 1, 1));
         ui->SetCanvasGroupVisible(Panels::LoseLastRoundPanel);
         // 9.0 s is 270 frames, which leaves 19 to spare over the 251 steps. A shorter wait would
         // take the picture with the countdown still running.
         g.Run(9.0);  // 251 steps of the countdown, one frame each at least
         g.Shot("lose-after-countdown");
         // The skip-round offer paid for, then a second revivable loss on the last round.
         ui->OnLoseLastRoundSkipRoundButton();
         WatchAd(g);
         g.Run(2.0);
         // The scene is not loaded again here, so the display still carries what the first loss
         // left in it. That is what makes the next loss the second one.
         logic->SetCurrentRoundID(logic->roundsAmount);
         ui->SetCanvasGroupVisible(Panels::LoseLastRoundPanel);
         g.Run(1.0);
         g.Shot("lose-second-revivable");
       }},
      {"wheel-paid-spin",
       [beach](Gallery& g) {
         GameUI* ui = g.Start(beach, Modes::LeaguesMode);
         if (!ui || !ui->rouletteManager) return;
         RouletteManager& wheel = *ui->rouletteManager;
         if (LogicManager* logic = LogicManager::Instance()) logic->CreateGiftReward(false);
         ui->SetCanvasGroupVisible(Panels::GiftPanel);
         g.Run(1.0);
         wheel.FromGiftByOpen();
         // The same 6.0 s that the "gift" picture gives the wheel in two parts, so the first gift
         // is settled before it is collected.
         g.Run(6.0);
         wheel.FromGiftByCollect();
         g.Run(1.5);
         g.Shot("wheel-spin-again-offered");
         // The paid spin is asked for only after the first gift has been collected and the offer
         // has had 1.5 s to appear. The wheel then turns once the video has been watched.
         wheel.FromGiftBySpinAgain();
         WatchAd(g);
         g.Run(1.5);
         g.Shot("wheel-paid-spin-turning");
         g.Run(5.0);
         g.Shot("wheel-after-paid-spin");
         wheel.FromGiftByCollect();  // the second gift's card closes the panel
         g.Run(0.2);
       }},
      {"rate-us",
       [beach](Gallery& g) {
         GameUI* ui = g.Start(beach, Modes::LeaguesMode);
         LogicManager* logic = LogicManager::Instance();
         FirebaseEventsManager* events = FirebaseEventsManager::Instance();
         if (!ui || !logic || !events) return;
         // The menu settings' rate-us levels, as the loading scene hands them over; the round
         // won is the one whose level is listed first.
         Result<MenuSceneSettings> settings =
             MenuSceneSettings::Load(MenuSceneSettings::DefaultFile());
         // Leaves when the settings cannot be read or list no level, since Value() and front() are
         // both used below.
         if (!settings || settings.Value().rateUsLevels.empty()) return;
         events->rateUsLevelConditions = settings.Value().rateUsLevels;
         const int level = settings.Value().rateUsLevels.front();
         for (int round = 1; round <= logic->roundsAmount; ++round) {
           // A round's level is its mission ID less 2, so a listed level of 5 is matched by the
           // round whose mission ID is 7.
           if (GameDatabase::Instance()->GetMissionID(round) - 2 != level) continue;
           logic->SetCurrentRoundID(round);
           ui->UpdateCompetitorsPanelInformation(round);
           ui->SetCanvasGroupVisible(Panels::WinRoundPanel);
           g.Run(2.5);
           // The interstitial after the round panel is not what this picture is about.
           if (AdOverlay* ad = g.GetEngine().FindObjectOfType<AdOverlay>()) ad->Close();
           g.Run(0.3);
           g.Shot("rate-us");
           // The first matching round ends the picture, so the message after the loop is printed
           // only when no round matched.
           return;
         }
         std::cout << "rate-us: no round of this stage is at level " << level << "\n";
       }},
      {"lose-premature",
       [beach](Gallery& g) {
         GameUI* ui = g.Start(beach, Modes::LeaguesMode);
         if (!ui) return;
         ui->SetCanvasGroupVisible(Panels::LosePrematurePanel);
         g.Run(4.0);
         g.Shot("lose-premature");
       }},
      {"tutorial",
       [](Gallery& g) {
         GameUI* ui = g.Start("GameSceneTutorial", Modes::TutorialMode, 6.0);
         if (!ui) return;
         g.Shot("tutorial-play");
         ui->SetCanvasGroupVisible(Panels::WinStagePanel);
         g.Run(3.0);
         g.Shot("tutorial-won");
       }},
      {"bonus",
       [](Gallery& g) {
         GameUI* ui = g.Start("GameSceneBonus", Modes::BonusMode, 3.0);
         if (!ui) return;
         g.Shot("bonus-play");
         // The one-picture layout is swapped for the two-picture one by opacity alone, and the
         // texts are set by hand, so the shot does not depend on which question the match has
         // chosen.
         if (BonusModeUI* bonus = ui->bonusModeUI.Get()) {
           if (bonus->onePicturePanel) bonus->onePicturePanel->SetAlpha(0.0f);
           if (bonus->twoPicturesPanel) bonus->twoPicturesPanel->SetAlpha(1.0f);
           if (bonus->twoPicturesQuestionText)
             bonus->twoPicturesQuestionText->SetText("Which is heavier?");
           if (bonus->twoPicturesQuestionOptionsText)
             bonus->twoPicturesQuestionOptionsText->SetText("An elephant or a whale");
         }
         g.Run(0.5);
         g.Shot("bonus-two-pictures");
         // The star count is set before the end panel opens.
         ui->SetBonusModeEndPanelByStarsAmount(3);
         ui->SetCanvasGroupVisible(Panels::WinStagePanel);
         g.Run(4.0);
         g.Shot("bonus-end");
       }},
      {"ads",
       [beach](Gallery& g) {
         GameUI* ui = g.Start(beach, Modes::LeaguesMode);
         if (!ui) return;
         // The callback is empty, so closing this video pays out nothing in the match. The
         // returned overlay is kept in order to close it before the banner is shown; otherwise it
         // would lie over the second shot.
         AdOverlay& overlay =
             AdOverlay::Show(g.GetEngine(), "rewarded", "reviveLevel", [](bool) {}, {});
         g.Run(1.0);
         g.Shot("ad-rewarded");
         overlay.Close();
         Ref<GameObject> banner;
         (void)AdOverlay::ShowBanner(g.GetEngine(), banner);
         g.Run(0.2);
         g.Shot("ad-banner");
       }},
  };
}

// Exits with 2 when OUT_DIR is missing, 1 when a step of the set-up fails, and 0 once the chosen
// pictures have been gone through. The steps build on each other: services, then scenes, then the
// view, then the gallery.
int Main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: qr_panel_gallery OUT_DIR [--text-size=PERCENT] [NAME...]\n";
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  // With OUT_DIR alone this range is empty, which is later read as a request for every picture.
  std::vector<std::string> wanted(argv + 2, argv + argc);

  CommandLineOptions options;
  constexpr std::string_view kTextSize = "--text-size=";
  // Options are taken out so that only names are left. One left in would make the list non-empty
  // and match no picture, so nothing would be drawn. The loop header has no step because erase
  // already returns the next element. If the option is repeated, the last one counts.
  for (auto it = wanted.begin(); it != wanted.end();) {
    if (!it->starts_with(kTextSize)) {
      ++it;
      continue;
    }
    // The pointer is moved past the 12 characters of the prefix, so "--text-size=125" is read as
    // 125.
    options.textSize = std::atoi(it->c_str() + kTextSize.size());
    it = wanted.erase(it);
  }
  options.dataDir = out / "data";
  // Each run starts with no saved data from an earlier one, so old progress cannot change the
  // pictures. This deletes OUT_DIR/data with everything in it, and comes before the engine is
  // built on that directory. PNGs beside it stay until they are overwritten.
  std::filesystem::remove_all(options.dataDir);
  options.remote = {};
  // The fixed seed starts the engine's random numbers from the same point in every run.
  Engine engine(EngineSettings{.seed = 1, .dataDir = options.dataDir, .headless = false});
  if (Status installed = InstallGameServices(engine, options); !installed) {
    std::cerr << installed.GetError().message << "\n";
    return 1;
  }
  // The cast gives null for any other publisher service, and then neither overlay is installed. It
  // has to follow InstallGameServices, because the service is looked up in the engine.
  if (auto* local = dynamic_cast<LocalPublisherServices*>(engine.GetService<PublisherServices>())) {
    AdOverlay::Install(engine, *local);
    NoticeOverlay::Install(engine, *local);
  }
  if (Status registered = RegisterGameScenes(engine); !registered) {
    std::cerr << registered.GetError().message << "\n";
    return 1;
  }
  if (Status registered = MenuScenes::Register(engine, {}); !registered) {
    std::cerr << registered.GetError().message << "\n";
    return 1;
  }
  auto opened = OffscreenView::Open(engine, kWidth, kHeight);
  if (!opened) {
    std::cerr << opened.GetError().message << "\n";
    return 1;
  }
  // This refers to the object that `opened` points to, so `opened` must stay in scope until the
  // last picture is done.
  OffscreenView& view = *opened.Value();
  Gallery gallery(engine, view, out);
  for (const Picture& picture : Pictures()) {
    // Names are compared whole and against the entry, not its files: "gift" is found, while
    // "gift-won" is only a file of that entry and selects nothing.
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), picture.name) == wanted.end())
      continue;
    picture.make(gallery);
  }
  return 0;
}

}  // namespace
}  // namespace qr

int main(int argc, char** argv) {
  return qr::Main(argc, argv);
}
