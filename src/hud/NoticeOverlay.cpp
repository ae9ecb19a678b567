/*
 * Turns a notice name into a modal card and keeps the music pause paired with it. Install
 * registers two presenters, one for the publisher's notices and one for save problems, and both
 * end in Show. Show closes a notice still open, builds the new one on the kept canvas, binds its
 * buttons to Close and pauses the music last. Close and OnDestroy share `_musicPaused`: whichever
 * comes first ends the pause.
 */
#include "hud/NoticeOverlay.h"

#include <memory>
#include <string>
#include <utility>

#include "data/SaveProblemNotice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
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

// Over every canvas of the game, below a simulated advertisement (1000).
constexpr int kNoticeSortOrder = 950;

// Holds bare pointers: `body` may point into the string given to TextOf, so a NoticeText must not
// outlive that string.
struct NoticeText {
  const char* title;
  const char* body;
  // The buttons, the first one the main one; an empty label: no second button.
  const char* primary;
  const char* secondary;
};

// `body`: the words of a notice that brings its own (a save problem).
NoticeText TextOf(std::string_view notice, const std::string& body) {
  if (notice == NoticeOverlay::kSaveProblem) return {"NOT SAVED", body.c_str(), "OK", ""};
  if (notice == NoticeOverlay::kRateUs) {
    return {"ENJOYING QUIZ RACE?",
            "A rating helps other players find the race. Would you rate it now?", "RATE NOW",
            "LATER"};
  }
  // Reached by kPrivacy and by any name not matched above, so a new notice needs its own branch
  // before this line.
  return {"PRIVACY SETTINGS",
          "This build shows no real advertisements and sends nothing away: its analytics stay "
          "on this device, in analytics.jsonl in the game's data folder.",
          "OK", ""};
}

Button& CardButton(Scene& scene, Transform& parent, const std::string& name, glm::vec2 at,
                   glm::vec2 size, const glm::vec4& color, const char* label, const UiSkin& skin) {
  RectTransform& rect = UiBuild::Place(scene, name, &parent, {0.5f, 0.0f}, at, size);
  Image& face = UiBuild::Shape(rect, skin.ButtonShape(), color, true);
  auto& button = rect.gameObject().AddComponent<Button>();
  button.SetTargetGraphic(face);
  button.SetTransition(Selectable::Transition::Scale);
  UiBuild::Label(UiBuild::Place(scene, "Label", &rect.transform(), {0.5f, 0.5f}, {0, 0},
                                size - glm::vec2(20, 10)),
                 label, 38.0f, P::kWhite, P::kShadow);
  return button;
}

}  // namespace

// The presenters keep `engine` by reference and `services` by pointer, so both must outlive the
// last notice they are asked to show.
void NoticeOverlay::Install(Engine& engine, LocalPublisherServices& services) {
  LocalPublisherServices* publisher = &services;
  services.SetNoticePresenter([&engine, publisher](std::string_view notice) {
    (void)Show(engine, notice, [publisher](bool paused) { publisher->SetGameMusicPaused(paused); });
  });
  // Takes the service already registered or adds one, so Install works in either case.
  auto& saveProblems = engine.GetService<SaveProblemNotice>() != nullptr
                           ? *engine.GetService<SaveProblemNotice>()
                           : engine.AddService(std::make_unique<SaveProblemNotice>());
  // The text becomes a temporary string that lives until Show returns, as long as the NoticeText
  // pointing into it is in use.
  saveProblems.SetPresenter([&engine, publisher](std::string_view text) {
    (void)Show(
        engine, kSaveProblem, [publisher](bool paused) { publisher->SetGameMusicPaused(paused); },
        std::string(text));
  });
}

NoticeOverlay& NoticeOverlay::Show(Engine& engine, std::string_view notice,
                                   std::function<void(bool)> musicPaused, const std::string& body) {
  SceneManager& scenes = engine.Scenes();
  // Closing first matters for the music: the old notice reports false, then the new one reports
  // true at the end, so the music stays paused. In the other order it would play under the new
  // card.
  if (auto* open = scenes.KeptScene().FindObjectOfType<NoticeOverlay>()) open->Close();

  GameObject& root = UiBuild::KeptCanvas(engine, "NoticeOverlay", kNoticeSortOrder);
  Scene& scene = root.GetScene();
  const UiSkin& skin = UiSkin::Of(engine);
  const NoticeText text = TextOf(notice, body);

  // The dim takes every pointer, so nothing under the notice reacts.
  RectTransform& dim =
      UiBuild::Place(scene, "Dim", &root.transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  dim.Stretch();
  UiBuild::Shape(dim, Sprite{}, {0.02f, 0.02f, 0.06f, 0.75f}, true);
  UiBuild::Shape(UiBuild::Place(scene, "CardShadow", &dim.transform(), {0.5f, 0.5f}, {0, -10},
                                {636.0f, 676.0f}),
                 skin.Shadow(), P::kShadow);
  RectTransform& card =
      UiBuild::Place(scene, "Card", &dim.transform(), {0.5f, 0.5f}, {0, 0}, {600.0f, 640.0f});
  UiBuild::Shape(card, skin.Panel(), P::kWhite);
  Transform& at = card.transform();
  UiBuild::Label(UiBuild::Place(scene, "Title", &at, {0.5f, 1.0f}, {0, -70}, {540, 64}), text.title,
                 44.0f, P::kNavy);
  // Wraps within its box.
  (void)UiBuild::Label(UiBuild::Place(scene, "Body", &at, {0.5f, 1.0f}, {0, -190}, {520, 150}),
                       text.body, 30.0f, P::kNavyLight);

  auto& overlay = root.AddComponent<NoticeOverlay>();
  overlay._musicPaused = std::move(musicPaused);
  const Ref<NoticeOverlay> self(overlay);
  // Looks the overlay up at click time, so a click that comes after its destruction does nothing.
  const auto close = [self] {
    if (NoticeOverlay* shown = self.Get()) shown->Close();
  };
  // With two buttons the main one moves up from 60 to 150 to leave room for the second at 44. An
  // empty second label, as in the privacy notice, gives one button at 60.
  const bool two = text.secondary[0] != '\0';
  (void)CardButton(scene, at, "Primary", {0, two ? 150.0f : 60.0f}, {360, 96}, P::kGreen,
                   text.primary, skin)
      .AddClickListener(close);
  if (two) {
    (void)CardButton(scene, at, "Secondary", {0, 44}, {260, 76}, P::kGrey, text.secondary, skin)
        .AddClickListener(close);
  }
  if (overlay._musicPaused) overlay._musicPaused(true);
  return overlay;
}

void NoticeOverlay::Close() {
  // A repeated call must not report false again, which could end a pause that a newer notice has
  // begun.
  if (_closed) return;
  _closed = true;
  if (_musicPaused) _musicPaused(false);
  // Emptied so that OnDestroy, which follows from the Destroy below, does not end the pause a
  // second time.
  _musicPaused = nullptr;
  Destroy(gameObject());
}

void NoticeOverlay::OnDestroy() {
  // Torn down without a close (the run ends): the music is not left paused.
  if (_musicPaused) _musicPaused(false);
}

}  // namespace qr
