#include "StageWonChainScene.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "data/ContentLocation.h"
#include "data/GameDatabase.h"
#include "data/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/InterfaceOverlay.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "hud/GameUI.h"
#include "hud/GameUIBuilder.h"
#include "hud/RouletteManager.h"
#include "hud/WorldToScreenCoinsCreator.h"
#include "match/LogicManager.h"
#include "services/LocalPublisherServices.h"

namespace qr {

namespace {

using Panels = Enums::PanelTypes;
using Coins = Enums::CurrencyTypes;

// The coins the stage paid: the counter counts the last of them again and again. 200 coins fly
// as the full ten icons and count in 50 visible steps of 4.
constexpr int kStagePool = 200;
// A spin lasts at least 3.75 s (225 frames); it is restarted before it can stop and pay a gift,
// which would change the picture.
constexpr int kSpinRestartFrames = 200;
// Long enough for every reveal (0.5 s), pop (0.35 s) and fade (1 s) of the chain to finish, and
// short enough that the spin begun in the chain has not stopped.
constexpr double kSettleSeconds = 3.0;
// The counter waits 0.6 s, then writes one step a frame for 50 frames; the new-skin fill waits
// 0.5 s, then fills for 1 s. Each runs twice, half a cycle apart and restarted every cycle, so
// that one of the two writes in every frame.
constexpr int kCounterCycle = 88;
constexpr int kFillCycle = 92;
// Frames between two coin take-offs: ten icons spread over a 0.7 s (42-frame) flight.
constexpr int kLaunchSpacing = 4;
// Frames of the steady scene before measuring: two cycles of each.
constexpr int kSteadyFrames = 2 * kFillCycle;
// The last of them handed to the caller's drawing (enough to upload every texture and glyph).
constexpr int kDrawnSteadyFrames = 10;

}  // namespace

StageWonChainScene::StageWonChainScene(bool withOverlay)
    : _dataDir(std::filesystem::path(QR_BINARY_DIR) / "bench" /
               ("hud-stage-won-" + std::to_string(::getpid()))),
      _engine(EngineSettings{.seed = 3, .dataDir = _dataDir, .headless = !withOverlay}) {
  std::filesystem::remove_all(_dataDir);
  std::filesystem::create_directories(_dataDir);
  _engine.AddService(std::make_unique<Screen>(kWidth, kHeight));
  if (auto publisher = LocalPublisherServices::Create(
          _engine, LocalPublisherSettings{.ads = AdOutcome::Watch, .seed = 3, .dataDir = _dataDir});
      publisher) {
    _engine.AddService<PublisherServices>(std::move(publisher.Value()));
  }
  if (withOverlay) _engine.AddService(std::make_unique<InterfaceOverlay>());
  _content = ContentLoader::Load(ContentLocation::Default());
  _engine.Scenes().Register("Boot", [](Scene&) {});
  _engine.Scenes().Register("Game", [this](Scene& scene) {
    GameObject& match = scene.CreateGameObject("LogicManager");
    _logic = &match.AddComponent<LogicManager>();
    _logic->roundsAmount = 4;
    _ui = &GameUIBuilder::Build(scene, {.logicManager = Ref<LogicManager>(*_logic)});
  });
}

StageWonChainScene::~StageWonChainScene() {
  std::error_code ignored;
  std::filesystem::remove_all(_dataDir, ignored);
}

std::string StageWonChainScene::Open(const std::function<void(Engine&)>& render) {
  if (HasErrors(_content.findings)) {
    for (const ContentFinding& finding : _content.findings)
      if (finding.severity == ContentFinding::Severity::Error) return finding.Format();
  }
  if (!_engine.Scenes().LoadSceneNow("Boot")) return "the boot scene does not load";
  GameObject& kept = _engine.Scenes().ActiveScene().CreateGameObject("Kept");
  _engine.Scenes().DontDestroyOnLoad(kept);
  _database = &kept.AddComponent<GameDatabase>(_content.catalogue);
  _profile = &kept.AddComponent<GameManager>(
      GameManager::Setup{.store = _content.catalogue.store, .dataDir = _dataDir});
  _database->SetCurrentModeType(Enums::ModesTypes::LeaguesMode);
  if (!_engine.Scenes().LoadSceneNow("Game") || !_ui) return "the game scene does not load";
  Frame();
  if (!_ui->rouletteManager || !_ui->coinCreator) return "the display has no gift wheel or coins";
  RunChain();
  Run(kSettleSeconds);
  ShowEveryPanel();
  RestartSpin();
  for (int i = 0; i < kSteadyFrames; ++i) {
    Rearm();
    Frame();
    if (render && i >= kSteadyFrames - kDrawnSteadyFrames) render(_engine);
    EndFrame();
  }
  return {};
}

// The chain as the controller and the player's presses drive it, from the last round won to the
// bonus-level offer, on the last stage of the league (so the trophy panel is part of it).
void StageWonChainScene::RunChain() {
  GameUI& ui = *_ui;
  _logic->SetCurrentCoinsPool(kStagePool);
  _profile->AddPlayerCoins(kStagePool);  // the controller credits the pool on the win
  ui.currentStartedMaxStage = std::max(_database->GetCurrentLeagueMaxStagesCount(), 1);
  ui.currentStartedStage = ui.currentStartedMaxStage;
  _logic->CreateGiftReward(false);
  ui.UpdateUpperPanelCoinsText(kStagePool);
  ui.SetCanvasGroupVisible(Panels::GiftPanel);
  Run(0.6);
  ui.SetCanvasGroupVisible(Panels::WinStagePanel);
  Run(1.2);
  ui.OnLeagueTrophyNextButton();
  Run(0.6);
  ui.SetCanvasGroupVisible(Panels::BonusPanel);
  // The player spins the wheel (the spin has not stopped by the end of the settling).
  ui.rouletteManager->FromGiftByOpen();
}

void StageWonChainScene::ShowEveryPanel() {
  GameUI& ui = *_ui;
  for (const Ref<CanvasGroup>& panel :
       {ui.winLeaguePanel, ui.winLeagueStagePanel, ui.winLeagueGiftPanel, ui.winLeagueModelPanel,
        ui.isBonusAnimatedScreen ? ui.winLeagueBonusAnimatedPanel : ui.winLeagueBonusPanel,
        ui.coinsPanel})
    GameUI::SetCanvasGroupVisibility(panel.Get(), true);
}

void StageWonChainScene::Rearm() {
  GameUI& ui = *_ui;
  const int coins = _profile->GetCoins();
  for (int i = 0; i < 2; ++i) {
    if (_frame % kCounterCycle == i * kCounterCycle / 2) {
      ui.StopSequence(_counters[i]);
      _counters[i] = ui.StartSequence(
          ui.UpdateUpperCurrencyTextWithLerp(Coins::Coins, coins - kStagePool, coins));
    }
    if (_frame % kFillCycle == i * kFillCycle / 2) {
      ui.StopSequence(_modelFills[i]);
      _modelFills[i] = ui.StartSequence(ui.WinLeagueModelPanelSequence());
    }
  }
  ++_frame;
  if (++_spinFrames >= kSpinRestartFrames || !ui.rouletteManager->IsSpinning()) RestartSpin();
  // One icon takes off from the coin button every few frames while fewer than ten are in the
  // air; a landed one is replaced at once, so the ten stay spread along the way.
  ++_sinceLaunch;
  if (CoinsInFlight() < kCoinsInFlight && _sinceLaunch >= kLaunchSpacing) {
    const glm::vec2 from = ui.modelSkipDoubleCoinImage
                               ? ui.modelSkipDoubleCoinImage->ScreenPosition()
                               : glm::vec2(360.0f, 900.0f);
    ui.coinCreator->CreateUICurrencyFromScreenPoint(
        Coins::Coins, Enums::CurrencyPreAnimationType::None, from, false);
    _sinceLaunch = 0;
  }
}

void StageWonChainScene::RestartSpin() {
  RouletteManager& wheel = *_ui->rouletteManager;
  wheel.StopSequence(wheel.spinningHandle);
  wheel.OnStartRoulette();
  _spinFrames = 0;
}

void StageWonChainScene::Run(double seconds) {
  const int frames = static_cast<int>(seconds / kFrame + 0.5);
  for (int i = 0; i < frames; ++i) {
    Frame();
    EndFrame();
  }
}

void StageWonChainScene::EndFrame() {
  if (auto* overlay = _engine.GetService<InterfaceOverlay>()) overlay->Clear();
}

int StageWonChainScene::CoinsInFlight() const {
  return _ui->coinCreator->CurrenciesShown(Coins::Coins);
}

int StageWonChainScene::OverlayCommands() const {
  const auto* overlay = _engine.GetService<InterfaceOverlay>();
  return overlay ? static_cast<int>(overlay->Frame().commands.size()) : 0;
}

int StageWonChainScene::OverlayVertices() const {
  const auto* overlay = _engine.GetService<InterfaceOverlay>();
  return overlay ? static_cast<int>(overlay->Frame().vertices.size()) : 0;
}

double StageWonChainScene::OverlayCoverage() const {
  const auto* overlay = _engine.GetService<InterfaceOverlay>();
  if (!overlay) return 0.0;
  double area = 0.0;
  const std::vector<Vertex2D>& v = overlay->Frame().vertices;
  for (const DrawCommand2D& command : overlay->Frame().commands) {
    for (uint32_t i = command.firstVertex;
         i + 2 < command.firstVertex + command.vertexCount && i + 2 < v.size(); i += 3) {
      const glm::vec2 a = v[i + 1].position - v[i].position;
      const glm::vec2 b = v[i + 2].position - v[i].position;
      area += std::abs(static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x) * 0.5;
    }
  }
  return area / (static_cast<double>(kWidth) * kHeight);
}

}  // namespace qr
