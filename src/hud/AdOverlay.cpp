#include "hud/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSkin.h"
#include "hud/HudPalette.h"
#include "services/LocalPublisherServices.h"

namespace qr {

namespace {

using P = HudPalette;

// Above every canvas of the game (the match display sits at 10).
constexpr int kOverlaySortOrder = 1000;
// Between the match display at 10 and the overlay at 1000, so a full advertisement also covers the
// strip.
constexpr int kBannerSortOrder = 900;

}  // namespace

void AdOverlay::Install(Engine& engine, LocalPublisherServices& services) {
  LocalPublisherServices* publisher = &services;
  // The presenter holds the engine by reference and the services by address, so both have to
  // outlive it. The reference Show returns is dropped because the overlay removes itself in Close.
  services.SetPresenter([&engine, publisher](std::string_view kind, std::string_view placement,
                                             std::function<void(bool)> done) {
    (void)Show(engine, kind, placement, std::move(done),
               [publisher](bool paused) { publisher->SetGameMusicPaused(paused); });
  });
  // Shared by the copies std::function makes of the presenter: one strip per run.
  auto banner = std::make_shared<Ref<GameObject>>();
  services.SetBannerPresenter([&engine, banner] { return ShowBanner(engine, *banner); });
}

AdOverlay& AdOverlay::Show(Engine& engine, std::string_view kind, std::string_view placement,
                           Done done, std::function<void(bool)> musicPaused) {
  GameObject& root = UiBuild::KeptCanvas(engine, "AdOverlay", kOverlaySortOrder);
  Scene& scene = root.GetScene();
  const UiSkin& skin = UiSkin::Of(engine);
  // The same test as IsRewarded, made here because the component does not exist yet. A kind other
  // than "rewarded" gets the plain advertisement's wording.
  const bool rewarded = kind == "rewarded";

  // The dim takes every pointer, so nothing under the advertisement reacts.
  RectTransform& dim =
      UiBuild::Place(scene, "Dim", &root.transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  dim.Stretch();
  UiBuild::Shape(dim, Sprite{}, {0.02f, 0.02f, 0.06f, 0.92f}, true);
  UiBuild::Shape(UiBuild::Place(scene, "CardShadow", &dim.transform(), {0.5f, 0.5f}, {0, -10},
                                {636.0f, 796.0f}),
                 skin.Shadow(), P::kShadow);
  RectTransform& card =
      UiBuild::Place(scene, "Card", &dim.transform(), {0.5f, 0.5f}, {0, 0}, {600.0f, 760.0f});
  UiBuild::Shape(card, skin.Panel(), P::kNavy);
  Transform& at = card.transform();
  // The "AD" tag in the card's corner, as a real provider marks its advertisements.
  RectTransform& tag = UiBuild::Place(scene, "Tag", &at, {0.0f, 1.0f}, {24, -24}, {76.0f, 40.0f});
  UiBuild::Shape(tag, skin.Pill(), P::kGold);
  UiBuild::Label(UiBuild::Place(scene, "Text", &tag.transform(), {0.5f, 0.5f}, {0, 0}, {76, 40}),
                 "AD", 26.0f, P::kNavy);
  UiBuild::Label(UiBuild::Place(scene, "Kind", &at, {0.5f, 1.0f}, {0, -80}, {520, 60}),
                 rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT", 44.0f, P::kGold, P::kShadow);
  UiBuild::Label(UiBuild::Place(scene, "Placement", &at, {0.5f, 1.0f}, {0, -145}, {540, 46}),
                 std::string(placement), 30.0f, {1.0f, 1.0f, 1.0f, 0.75f});
  RectTransform& screen = UiBuild::Place(scene, "Screen", &at, {0.5f, 0.5f}, {0, 30}, {500, 300});
  UiBuild::Shape(screen, skin.Panel(), {0.18f, 0.20f, 0.38f, 1.0f});
  RectTransform& play =
      UiBuild::Place(scene, "Play", &screen.transform(), {0.5f, 0.5f}, {0, 30}, {110, 110});
  UiBuild::Shape(play, skin.Disc(), {1.0f, 1.0f, 1.0f, 0.18f});
  UiBuild::Shape(UiBuild::Place(scene, "Ring", &play.transform(), {0.5f, 0.5f}, {0, 0}, {110, 110}),
                 skin.RingShape(), {1.0f, 1.0f, 1.0f, 0.5f});
  UiBuild::Label(
      UiBuild::Place(scene, "Sample", &screen.transform(), {0.5f, 0.0f}, {0, 24}, {460, 60}),
      "YOUR AD HERE", 40.0f, {1.0f, 1.0f, 1.0f, 0.45f});
  // Left empty here; WriteCountdown fills it before Show returns.
  Text& countdown =
      UiBuild::Label(UiBuild::Place(scene, "Countdown", &at, {0.5f, 0.0f}, {0, 190}, {560, 60}), "",
                     38.0f, P::kWhite, P::kShadow);

  RectTransform& closeRect =
      UiBuild::Place(scene, "Close", &at, {0.5f, 0.0f}, {0, 50}, {360.0f, 100.0f});
  Image& face = UiBuild::Shape(closeRect, skin.ButtonShape(), P::kRed, true);
  auto& close = closeRect.gameObject().AddComponent<Button>();
  close.SetTargetGraphic(face);
  close.SetTransition(Selectable::Transition::Scale);
  UiBuild::Label(
      UiBuild::Place(scene, "Label", &closeRect.transform(), {0.5f, 0.5f}, {0, 0}, {340, 90}),
      "CLOSE", 40.0f, P::kWhite, P::kShadow);

  auto& overlay = root.AddComponent<AdOverlay>();
  // The views may point at text that ends with the caller's expression, so the component keeps its
  // own strings.
  overlay.kind = std::string(kind);
  overlay.placement = std::string(placement);
  overlay.countdownText = Ref<Text>(countdown);
  overlay.closeButton = Ref<Button>(close);
  overlay._done = std::move(done);
  overlay._musicPaused = std::move(musicPaused);
  // The listener holds a Ref and not a plain reference, so a click that arrives after the overlay
  // has gone finds nothing and does nothing.
  const Ref<AdOverlay> self(overlay);
  (void)close.AddClickListener([self] {
    if (AdOverlay* shown = self.Get()) shown->Close();
  });
  // Needs `kind` and `countdownText` set above, since the wording depends on both. It makes the
  // first text "Reward in 5" or "Ad ends in 5".
  overlay.WriteCountdown();
  if (overlay._musicPaused) overlay._musicPaused(true);
  return overlay;
}

int AdOverlay::ShowBanner(Engine& engine, Ref<GameObject>& banner) {
  // Empty on the first call and again once the scene that owned the strip has gone; a new strip is
  // then built in the scene active now. Otherwise the existing strip stays and just its height is
  // worked out.
  if (!banner) {
    // The strip belongs to the scene that asked for it (the menu): the game scenes keep the
    // bottom of the screen for the answers.
    Scene& scene = engine.Scenes().ActiveScene();
    const UiSkin& skin = UiSkin::Of(engine);
    GameObject& root = scene.CreateGameObject("AdBanner");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({720.0f, 1280.0f});
    canvas.SetSortOrder(kBannerSortOrder);
    RectTransform& strip = UiBuild::Place(scene, "Strip", &root.transform(), {0.5f, 0.0f}, {0, 0},
                                          {720.0f, kBannerHeight});
    // Anchor and pivot both lie at the bottom centre, so the strip rises from the lower edge of
    // the screen.
    strip.SetPivot({0.5f, 0.0f});
    UiBuild::Shape(strip, Sprite{}, {0.96f, 0.96f, 0.98f, 1.0f});
    UiBuild::Shape(
        UiBuild::Place(scene, "Edge", &strip.transform(), {0.5f, 1.0f}, {0, 0}, {720.0f, 3.0f}),
        Sprite{}, {0.75f, 0.76f, 0.82f, 1.0f});
    RectTransform& tag =
        UiBuild::Place(scene, "Tag", &strip.transform(), {0.0f, 0.5f}, {12, 0}, {52, 30});
    UiBuild::Shape(tag, skin.Pill(), P::kGold);
    UiBuild::Label(UiBuild::Place(scene, "Text", &tag.transform(), {0.5f, 0.5f}, {0, 0}, {52, 30}),
                   "AD", 20.0f, P::kNavy);
    UiBuild::Label(
        UiBuild::Place(scene, "Text", &strip.transform(), {0.5f, 0.5f}, {0, 0}, {560, 46}),
        "BANNER ADVERTISEMENT", 24.0f, {0.35f, 0.35f, 0.45f, 1.0f});
    banner = Ref<GameObject>(root);
  }
  // Looked up on each call, because the strip may come from an earlier one and the scale may have
  // changed since. A factor of 1.25 turns the 50 units into 62.5, which rounds to 63 pixels.
  const auto* canvas = banner->GetComponent<Canvas>();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  return static_cast<int>(std::lround(kBannerHeight * scale));
}

void AdOverlay::Update() {
  if (_closed || _secondsLeft <= 0.0f) return;
  // Clamped to exactly 0, so the final text is written once and the next Update returns early.
  _secondsLeft = std::max(0.0f, _secondsLeft - GetTime().DeltaTime());
  WriteCountdown();
}

void AdOverlay::WriteCountdown() {
  if (!countdownText) return;
  // Rounded up, so 4.2 seconds left reads 5 and 0.1 reads 1. The finished text appears just when
  // the time is 0, the same moment from which Close counts a rewarded video as watched.
  const int seconds = static_cast<int>(std::ceil(_secondsLeft));
  if (seconds > 0) {
    countdownText->SetText((IsRewarded() ? "Reward in " : "Ad ends in ") + std::to_string(seconds));
  } else {
    countdownText->SetText(IsRewarded() ? "Reward earned!" : "Ad over");
  }
}

void AdOverlay::Close() {
  // A second click before the object is gone must not report a second outcome.
  if (_closed) return;
  _closed = true;
  const bool watched = IsRewarded() && _secondsLeft <= 0.0f;
  if (_musicPaused) _musicPaused(false);
  // Emptied so that OnDestroy, which follows from the Destroy below, does not resume the music
  // again.
  _musicPaused = nullptr;
  Destroy(gameObject());
  // Moved into a local first, so the callback stays alive while it runs even if it tears down
  // scenes or asks for another advertisement. An empty callback is skipped.
  if (Done done = std::move(_done)) done(watched);
}

void AdOverlay::OnDestroy() {
  // Torn down without a close (the run ends): the music is not left paused.
  if (_musicPaused) _musicPaused(false);
}

}  // namespace qr
