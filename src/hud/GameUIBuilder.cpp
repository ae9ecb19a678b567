#include "hud/GameUIBuilder.h"

#include <functional>
#include <string>

#include "app/GameCameraAndLightsManager.h"
#include "data/GameDatabase.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "hud/AchievementsUI.h"
#include "hud/AnimatorFlagPanel.h"
#include "hud/BonusModeUI.h"
#include "hud/Currency.h"
#include "hud/GameCues.h"
#include "hud/GameUI.h"
#include "hud/GameUIAnimations.h"
#include "hud/GameUIMatchDisplay.h"
#include "hud/GameUIProgressbar.h"
#include "hud/HudPalette.h"
#include "hud/NewInGameName.h"
#include "hud/RVButton.h"
#include "hud/RouletteManager.h"
#include "hud/ThemePicturesDisplay.h"
#include "hud/WorldToScreenCoinsCreator.h"
#include "match/AchievementManager.h"
#include "match/LogicManager.h"

namespace qr {

namespace {

using P = HudPalette;
using Handler = void (GameUI::*)();

// Canvas units of the layout: the reference screen is 720 x 1280, y up from the centre.
constexpr glm::vec2 kCardSize{620.0f, 640.0f};
constexpr glm::vec2 kBigButton{420.0f, 104.0f};
constexpr glm::vec2 kSmallButton{300.0f, 76.0f};

// The building blocks of the layout: rectangles, rounded shapes, labels with a drop shadow,
// chunky buttons with a darker base for depth, and panels (canvas groups) hidden at start.
class HudKit {
 public:
  HudKit(Scene& scene, Transform& root, GameUI& ui)
      : _scene(scene), _root(root), _skin(UiSkin::Of(scene.GetEngine())), _ui(ui) {}

  const UiSkin& Skin() const { return _skin; }

  RectTransform& Rect(const std::string& name, Transform* parent, glm::vec2 anchor,
                      glm::vec2 position, glm::vec2 size) {
    GameObject& object = _scene.CreateGameObject(name, parent ? parent : &_root);
    auto& rect = object.AddComponent<RectTransform>();
    rect.Place(anchor, position, size);
    return rect;
  }
  RectTransform& Fill(const std::string& name, Transform* parent) {
    RectTransform& rect = Rect(name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect.Stretch();
    return rect;
  }
  Image& Shape(RectTransform& rect, const Sprite& sprite, glm::vec4 color, bool hits = false) {
    auto& image = rect.gameObject().AddComponent<Image>();
    image.SetSprite(sprite);
    image.SetType(sprite.HasBorder() ? Image::Type::Sliced : Image::Type::Simple);
    image.SetColor(color);
    image.SetRaycastTarget(hits);
    return image;
  }
  Text& Label(RectTransform& rect, const std::string& value, float size, glm::vec4 color,
              TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto& text = rect.gameObject().AddComponent<Text>();
    text.SetText(value);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetBold(true);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false);
    text.SetShadow({0.0f, 0.0f, 0.1f, 0.45f}, {0.0f, -3.0f});
    return text;
  }
  Text& TextAt(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
               const std::string& value, float fontSize, glm::vec4 color) {
    return Label(Rect(name, &parent, {0.5f, 0.5f}, position, size), value, fontSize, color);
  }
  // A panel: a canvas group hidden at start (transparent, not pressable, not hit).
  CanvasGroup& Panel(RectTransform& rect, bool visible = false) {
    auto& group = rect.gameObject().AddComponent<CanvasGroup>();
    group.SetVisible(visible);
    return group;
  }
  // A full-screen panel with a card in its middle; returns the card's transform.
  Transform& CardPanel(const std::string& name, Ref<CanvasGroup>& field, glm::vec4 cardColor,
                       glm::vec2 size = kCardSize, float y = 40.0f) {
    RectTransform& screen = Fill(name, nullptr);
    field = Ref<CanvasGroup>(Panel(screen));
    RectTransform& shadow =
        Rect(name + "Shadow", &screen.transform(), {0.5f, 0.5f}, {0, y - 10}, size + glm::vec2(36));
    Shape(shadow, _skin.Shadow(), P::kShadow);
    RectTransform& card = Rect(name + "Card", &screen.transform(), {0.5f, 0.5f}, {0, y}, size);
    Shape(card, _skin.Panel(), cardColor);
    RectTransform& band =
        Rect(name + "Band", &card.transform(), {0.5f, 1.0f}, {0, -20}, {size.x - 40, 100});
    Shape(band, _skin.ButtonShape(), {1.0f, 1.0f, 1.0f, 0.10f});
    return card.transform();
  }
  Text& Title(Transform& card, const std::string& value, glm::vec4 color = P::kGold) {
    return Label(Rect("Title", &card, {0.5f, 1.0f}, {0, -25}, {560, 90}), value, 50.0f, color);
  }
  // The button's object holds its darker base, its face (with a shine and the label) and an
  // invisible hit area, so hiding the object hides the whole button.
  Button& BigButton(Transform& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                    glm::vec4 color, const std::string& label, Handler handler,
                    float fontSize = 40.0f) {
    RectTransform& rect = Rect(name, &parent, {0.5f, 0.5f}, position, size);
    Shape(rect, Sprite{}, {1.0f, 1.0f, 1.0f, 0.0f}, true);
    RectTransform& base = Rect("Base", &rect.transform(), {0.5f, 0.5f}, {0, -7}, size);
    Shape(base, _skin.ButtonShape(), color * glm::vec4(0.6f, 0.6f, 0.68f, 1.0f));
    RectTransform& faceRect = Fill("Face", &rect.transform());
    Image& face = Shape(faceRect, _skin.ButtonShape(), color);
    RectTransform& shine = Rect("Shine", &faceRect.transform(), {0.5f, 1.0f}, {0, -size.y * 0.12f},
                                {size.x - 16, size.y * 0.42f});
    Shape(shine, _skin.ButtonShape(), {1.0f, 1.0f, 1.0f, 0.16f});
    auto& button = rect.gameObject().AddComponent<Button>();
    button.SetTransition(Selectable::Transition::Scale);
    button.SetTargetGraphic(face);
    Label(Fill("Label", &faceRect.transform()), label, fontSize, P::kWhite);
    if (handler) Bind(button, handler);
    return button;
  }
  void Bind(Button& button, Handler handler) {
    const Ref<GameUI> ui(_ui);
    (void)button.AddClickListener([ui, handler] {
      if (ui) ((*ui).*handler)();
    });
  }
  // A rewarded-video button: a big button with a small "AD" badge hidden while unavailable.
  RVButton& VideoButton(Transform& parent, const std::string& name, glm::vec2 position,
                        glm::vec2 size, glm::vec4 color, const std::string& label,
                        Enums::RVButtonsTypes type, Handler handler, float fontSize = 40.0f) {
    Button& button = BigButton(parent, name, position, size, color, label, handler, fontSize);
    RectTransform& badge =
        Rect(name + "Ad", &button.transform(), {0.0f, 1.0f}, {-10, 16}, {62, 36});
    Shape(badge, _skin.Pill(), P::kWhite);
    Text& badgeText = Label(Fill("Text", &badge.transform()), "AD", 22.0f, color);
    badgeText.SetShadow({0, 0, 0, 0});
    auto& rv = button.gameObject().AddComponent<RVButton>();
    rv.rvButtonType = type;
    rv.childElementsToHide.emplace_back(Panel(badge, true));
    if (Text* text = button.gameObject().GetComponentInChildren<Text>())
      rv.childTexts.emplace_back(*text);
    for (Image* part : button.gameObject().GetComponentsInChildren<Image>())
      if (part->gameObject().Name() == "Face" || part->gameObject().Name() == "Base")
        rv.childImages.emplace_back(*part);
    return rv;
  }
  // A coin or star pill: an icon disc and a number.
  Text& Counter(RectTransform& pill, glm::vec4 iconColor, const std::string& iconText,
                glm::vec4 back = P::kNavy) {
    Shape(pill, _skin.Pill(), back);
    RectTransform& icon = Rect("Icon", &pill.transform(), {0.0f, 0.5f}, {5, 0}, {46, 46});
    Shape(icon, _skin.Disc(), iconColor);
    Shape(Rect("Ring", &icon.transform(), {0.5f, 0.5f}, {0, 0}, {46, 46}), _skin.RingShape(),
          {1.0f, 1.0f, 1.0f, 0.7f});
    Label(Fill("IconText", &icon.transform()), iconText, 26.0f, P::kWhite);
    RectTransform& value = Fill("Value", &pill.transform());
    value.SetOffsetMin({60, 0});
    value.SetOffsetMax({-14, 0});
    return Label(value, "0", 32.0f, P::kWhite, TextAnchor::MiddleLeft);
  }
  Slider& Bar(RectTransform& track, glm::vec4 fillColor) {
    Shape(track, _skin.Pill(), {0.02f, 0.04f, 0.15f, 0.6f});
    auto& slider = track.gameObject().AddComponent<Slider>();
    slider.SetInteractable(false);
    RectTransform& area = Fill("FillArea", &track.transform());
    area.SetOffsetMin({4, 4});
    area.SetOffsetMax({-4, -4});
    RectTransform& fill = Fill("Fill", &area.transform());
    Shape(fill, _skin.Pill(), fillColor);
    slider.SetFillRect(fill);
    slider.SetValue(1.0f);
    return slider;
  }
  // Shows `panel` while the interface animator's flag (or from its trigger) is set.
  // A soft golden halo behind a prize, shown by an animator flag or trigger.
  void Halo(Transform& parent, glm::vec2 position, float size, Animator& animator,
            std::string parameter, bool isTrigger) {
    RectTransform& halo = Rect("Halo", &parent, {0.5f, 0.5f}, position, {size, size});
    Shape(halo, _skin.Shadow(), {1.0f, 0.86f, 0.3f, 0.85f});
    halo.transform().SetSiblingIndex(0);
    FollowFlag(Panel(halo), animator, std::move(parameter), isTrigger);
  }
  void FollowFlag(CanvasGroup& panel, Animator& animator, std::string parameter, bool isTrigger,
                  float holdSeconds = 0.0f) {
    auto& flag = panel.gameObject().AddComponent<AnimatorFlagPanel>();
    flag.animator = Ref<Animator>(animator);
    flag.parameter = std::move(parameter);
    flag.isTrigger = isTrigger;
    flag.holdSeconds = holdSeconds;
    flag.panel = Ref<CanvasGroup>(panel);
  }

 private:
  Scene& _scene;
  Transform& _root;
  const UiSkin& _skin;
  GameUI& _ui;
};

void BuildInPlay(HudKit& kit, GameUI& ui, Animator& animator, GameUIProgressbar*& bar) {
  using RV = Enums::RVButtonsTypes;
  // Coins and stars counters in the top corners.
  // Coins and stars counters in the top corners, the stage title between them, all above the
  // scene's question line.
  RectTransform& coins = kit.Rect("CoinsPanel", nullptr, {0.0f, 1.0f}, {14, -8}, {160, 48});
  ui.coinsPanel = Ref<CanvasGroup>(kit.Panel(coins, true));
  ui.coinsText = Ref<Text>(kit.Counter(coins, P::kGold, "$"));
  RectTransform& stars = kit.Rect("StarsPanel", nullptr, {1.0f, 1.0f}, {-14, -8}, {160, 48});
  ui.inGameStarsPanel = Ref<CanvasGroup>(kit.Panel(stars, true));
  ui.inGameStarsText = Ref<Text>(kit.Counter(stars, P::kPurple, "*"));
  RectTransform& postStars =
      kit.Rect("PostGameStars", nullptr, {1.0f, 1.0f}, {-14, -64}, {160, 48});
  ui.postGameStarsPanel = Ref<CanvasGroup>(kit.Panel(postStars, true));
  ui.postGameStarsPanel->SetAlpha(0.0f);
  ui.postGameStarsText = Ref<Text>(kit.Counter(postStars, P::kPurple, "*"));
  ui.stageText =
      Ref<Text>(kit.Label(kit.Rect("StageText", nullptr, {0.5f, 1.0f}, {0, -8}, {360, 36}), "",
                          24.0f, {1.0f, 1.0f, 1.0f, 0.95f}));

  // The progress strip above the answer buttons: round line and slots, competitors bar.
  RectTransform& bottom =
      kit.Rect("LeagueProgressPanel", nullptr, {0.5f, 0.0f}, {0, 154}, {684, 112});
  ui.leagueProgressPanel = Ref<CanvasGroup>(kit.Panel(bottom, true));
  kit.Shape(bottom, kit.Skin().Panel(), P::kNavy);
  Text& round =
      kit.Label(kit.Rect("RoundText", &bottom.transform(), {0.0f, 1.0f}, {22, -6}, {230, 52}),
                "ROUND 1", 36.0f, P::kGold, TextAnchor::MiddleLeft);
  ui.roundText = Ref<Text>(round);
  RectTransform& row =
      kit.Rect("ProgressRow", &bottom.transform(), {1.0f, 1.0f}, {-16, -8}, {420, 48});
  ui.leagueProgressHorizontalPanel = Ref<CanvasGroup>(kit.Panel(row, true));
  RectTransform& competitors =
      kit.Rect("CompetitorsPanel", &bottom.transform(), {0.5f, 0.0f}, {0, 8}, {652, 44});
  ui.inGameCompetitorsCountPanel = Ref<CanvasGroup>(kit.Panel(competitors, true));
  ui.announcementText = Ref<Text>(
      kit.Label(kit.Rect("Announcement", &competitors.transform(), {0.0f, 0.5f}, {8, 0}, {250, 40}),
                "COMPETITORS", 20.0f, {1.0f, 1.0f, 1.0f, 0.9f}, TextAnchor::MiddleLeft));
  ui.inGameCompetitorsSlider = Ref<Slider>(kit.Bar(
      kit.Rect("CompetitorsSlider", &competitors.transform(), {0.0f, 0.5f}, {262, 0}, {290, 24}),
      P::kGreen));
  ui.inGameCompetitorsCountText = Ref<Text>(kit.Label(
      kit.Rect("CompetitorsCount", &competitors.transform(), {1.0f, 0.5f}, {-4, 0}, {90, 44}), "0",
      32.0f, P::kWhite));

  // The progress rows (in play, and the smaller one on the revive panel, placed later).
  bar = &bottom.gameObject().AddComponent<GameUIProgressbar>();
  bar->gameProgressbarParent = Ref<RectTransform>(row);

  // Power-up offers on the right edge, each shown by its animator flag.
  struct Offer {
    const char* name;
    const char* label;
    glm::vec4 color;
    RV type;
    const char* flag;
    Handler handler;
    Ref<RVButton> GameUI::*field;
  };
  const Offer offers[] = {
      {"UseClue", "CLUE", P::kBlue, RV::UseClue, "IsClueRevealed", &GameUI::OnClueButton,
       &GameUI::useClueRVButton},
      {"RemoveAnswer", "-1", P::kRed, RV::RemoveAnswer, "IsRemoveAnswerRevealed",
       &GameUI::OnRemoveAnswerButton, &GameUI::removeAnswerRVButton},
      {"MoreTime", "+TIME", P::kGreen, RV::MoreTime, "IsMoreTimeRevealed",
       &GameUI::OnMoreTimeButton, &GameUI::moreTimeRVButton},
  };
  float y = 60.0f;
  for (const Offer& offer : offers) {
    RectTransform& holder =
        kit.Rect(std::string(offer.name) + "Offer", nullptr, {1.0f, 0.5f}, {-78, y}, {128, 128});
    CanvasGroup& group = kit.Panel(holder);
    RVButton& rv = kit.VideoButton(holder.transform(), offer.name, {0, 0}, {120, 120}, offer.color,
                                   offer.label, offer.type, offer.handler, 28.0f);
    ui.*offer.field = Ref<RVButton>(rv);
    kit.FollowFlag(group, animator, offer.flag, false);
    y -= 140.0f;
  }
}

void BuildWonRound(HudKit& kit, GameUI& ui, Animator& animator) {
  RectTransform& dim = kit.Fill("WinLeaguePanel", nullptr);
  ui.winLeaguePanel = Ref<CanvasGroup>(kit.Panel(dim));
  kit.Shape(dim, Sprite{}, {0.04f, 0.05f, 0.2f, 0.45f});

  Transform& card = kit.CardPanel("WinLeagueRoundPanel", ui.winLeagueRoundPanel, P::kNavy);
  ui.leagueCompetitorsRoundText =
      Ref<Text>(kit.Label(kit.Rect("RoundComplete", &card, {0.5f, 1.0f}, {0, -30}, {560, 150}),
                          "ROUND 1\nCOMPLETE!", 54.0f, P::kGold));
  kit.TextAt(card, "CompetitorsCaption", {0, 96}, {500, 40}, "COMPETITORS LEFT", 26.0f,
             {1, 1, 1, 0.8f});
  ui.leagueCompetitorsCountText =
      Ref<Text>(kit.TextAt(card, "CompetitorsLeft", {0, 30}, {400, 100}, "0", 92.0f, P::kWhite));
  RectTransform& coinsRow = kit.Rect("CoinsRow", &card, {0.5f, 0.5f}, {0, -75}, {220, 64});
  ui.leagueCompetitorsCoinsText = Ref<Text>(kit.Counter(coinsRow, P::kGold, "$", P::kNavyLight));
  RectTransform& multiplier =
      kit.Rect("TimerMultiplier", &card, {0.5f, 0.5f}, {175, -75}, {100, 64});
  ui.leagueCompetitorsTimerMultiplierPanel = Ref<CanvasGroup>(kit.Panel(multiplier, true));
  kit.Shape(multiplier, kit.Skin().Pill(), P::kOrange);
  ui.leagueCompetitorsTimerMultiplierText =
      Ref<Text>(kit.Label(kit.Fill("Text", &multiplier.transform()), "x1", 36.0f, P::kWhite));
  RectTransform& continueGroup =
      kit.Rect("ContinueGroup", &card, {0.5f, 0.0f}, {0, 56}, kBigButton);
  ui.leagueCompetitorsContinueButtonCanvasGroup = Ref<CanvasGroup>(kit.Panel(continueGroup));
  ui.leagueCompetitorsContinueButton = Ref<Button>(kit.BigButton(
      continueGroup.transform(), "Continue", {0, 0}, kBigButton, P::kGreen, "CONTINUE", nullptr));
  (void)animator;
}

// The gift wheel, wired to the display's coins and its continue step.
void BuildGiftWheel(HudKit& kit, GameUI& ui, Animator& animator) {
  RectTransform& panel = kit.Fill("WinLeagueGiftPanel", nullptr);
  ui.winLeagueGiftPanel = Ref<CanvasGroup>(kit.Panel(panel));
  RouletteManager& wheel = RouletteManager::CreateStandardGiftPanel(panel);
  wheel.coinsPanel = ui.coinsPanel;
  wheel.winLeagueGiftPanel = ui.winLeagueGiftPanel;
  wheel.uiAnimator = Ref<Animator>(animator);
  const Ref<GameUI> self(ui);
  wheel.flyingCoins = [self](Enums::CurrencyFlyingAnimationType type,
                             Enums::CurrencyPreAnimationType pre, const glm::vec3& from, int start,
                             int amount, int end) {
    if (self)
      self->FlyingCoinsAnimationCombinedWithCoinsTextUpdate(
          type, pre, GameUI::FlightOrigin::Screen(glm::vec2(from)), start, amount, end);
  };
  if (ui.logicManager) {
    const Ref<LogicManager> logic = ui.logicManager;
    wheel.createGiftReward = [logic](bool withDoubleCoins) {
      if (logic) logic->CreateGiftReward(withDoubleCoins);
    };
  }
  wheel.fromLeagueCompetitorPanelByContinue = [self] {
    if (self) self->FromLeagueCompetitorPanelByContinue();
  };
  ui.rouletteManager = Ref<RouletteManager>(wheel);
  ui.spinAgainGiftRVButton = wheel.spinAgainGiftRVButton;
  ui.giftOpenButton = wheel.giftOpenButton;
}

// The bonus mode's question panels and end stars, in a bonus level only.
void BuildBonusPanels(GameUI& ui, RectTransform& playArea, RectTransform& endArea) {
  const GameDatabase* db = GameDatabase::Instance();
  if (!db || db->CurrentModeType() != Enums::ModesTypes::BonusMode) return;
  BonusModeUI& bonus = BonusModeUI::CreateStandardPanels(
      playArea, endArea, std::max(db->GetCurrentStageRoundsAmount(), 1));
  const Ref<GameUI> self(ui);
  bonus.flyingCoins = [self](Enums::CurrencyFlyingAnimationType type,
                             Enums::CurrencyPreAnimationType pre, const glm::vec3& from, int start,
                             int amount, int end) {
    if (self)
      self->FlyingCoinsAnimationCombinedWithCoinsTextUpdate(
          type, pre, GameUI::FlightOrigin::Screen(glm::vec2(from)), start, amount, end);
  };
  ui.bonusModeUI = Ref<BonusModeUI>(bonus);
}

// The theme-pictures announcement under the card of a win panel, when the game has one to build
// (the menu module registers it).
Ref<Component> ThemeAnnouncement(Transform& card) {
  Transform* screen = card.Parent();
  if (!screen) return {};
  Scene& scene = card.gameObject().GetScene();
  const TemplateLibrary& templates = scene.GetEngine().Templates();
  if (!templates.Has(ThemePicturesDisplay::kTemplate)) return {};
  GameObject* made = templates.Instantiate(ThemePicturesDisplay::kTemplate, scene, screen);
  if (!made) return {};
  if (auto* rect = made->GetComponent<RectTransform>())
    rect->Place({0.5f, 0.5f}, {0.0f, -450.0f}, {700.0f, 240.0f});
  auto* display = made->GetComponent<ThemePicturesDisplay>();
  auto* component = dynamic_cast<Component*>(display);
  return component ? Ref<Component>(*component) : Ref<Component>{};
}

void BuildStageWon(HudKit& kit, GameUI& ui, Animator& animator) {
  using RV = Enums::RVButtonsTypes;
  // League finished: the trophy.
  Transform& trophy = kit.CardPanel("WinLeagueStagePanel", ui.winLeagueStagePanel, P::kNavy);
  kit.Title(trophy, "LEAGUE COMPLETE!");
  kit.Halo(trophy, {0, 60}, 320.0f, animator, "IsEndTrophy", true);
  RectTransform& badge = kit.Rect("Trophy", &trophy, {0.5f, 0.5f}, {0, 60}, {200, 200});
  ui.fullTrophyImage = Ref<Image>(kit.Shape(badge, kit.Skin().Disc(), P::kGold));
  ui.wonTrophyText =
      Ref<Text>(kit.TextAt(trophy, "TrophyName", {0, -80}, {560, 60}, "", 44.0f, P::kWhite));
  ui.winStageStatisticsText =
      Ref<Text>(kit.TextAt(trophy, "Statistics", {0, -140}, {560, 40}, "", 26.0f, {1, 1, 1, 0.8f}));
  kit.BigButton(trophy, "TrophyNext", {0, -240}, kBigButton, P::kGreen, "NEXT",
                &GameUI::OnLeagueTrophyNextButton);
  ui.leagueThemesImages = ThemeAnnouncement(trophy);

  // Stage won: new-skin progress, coins and the coin offers; then the new character.
  Transform& model = kit.CardPanel("WinLeagueModelPanel", ui.winLeagueModelPanel, P::kNavy,
                                   {kCardSize.x, 760.0f}, 20.0f);
  RectTransform& first = kit.Fill("ModelFirstPanel", &model);
  ui.modelFirstPanelCanvasGroup = Ref<CanvasGroup>(kit.Panel(first, true));
  kit.Title(first.transform(), "STAGE COMPLETE!");
  RectTransform& progress =
      kit.Rect("ModelProgress", &first.transform(), {0.5f, 1.0f}, {0, -170}, {540, 110});
  ui.modelProgressPanel = Ref<CanvasGroup>(kit.Panel(progress, true));
  ui.modelProgressText =
      Ref<Text>(kit.Label(kit.Rect("Text", &progress.transform(), {0.5f, 1.0f}, {0, 0}, {540, 44}),
                          "NEW SKIN 0%", 32.0f, P::kWhite));
  ui.modelProgressSlider = Ref<Slider>(kit.Bar(
      kit.Rect("Slider", &progress.transform(), {0.5f, 0.0f}, {0, 8}, {520, 34}), P::kPink));
  kit.TextAt(first.transform(), "EarnedCaption", {0, 60}, {400, 40}, "YOU EARNED", 28.0f,
             {1, 1, 1, 0.8f});
  RectTransform& earned = kit.Rect("Earned", &first.transform(), {0.5f, 0.5f}, {0, 0}, {240, 70});
  ui.earnedCoinsText = Ref<Text>(kit.Counter(earned, P::kGold, "$", P::kNavyLight));
  RVButton& doubleCoins =
      kit.VideoButton(first.transform(), "ModelDoubleCoins", {0, -130}, kBigButton, P::kOrange,
                      "GET x3", RV::LeagueDoubleMoney, &GameUI::OnLeagueDoubleCoinsReward);
  ui.doubleMoneyFinishStageRVButton = Ref<RVButton>(doubleCoins);
  ui.modelDoubleCoinsButton = Ref<Button>(doubleCoins.gameObject().GetComponent<Button>());
  ui.modelDoubleCoinImage =
      Ref<RectTransform>(doubleCoins.gameObject().GetComponent<RectTransform>());
  ui.earnedDoubleCoinsText = Ref<Text>(kit.Label(
      kit.Rect("DoubleAmount", &doubleCoins.transform(), {1.0f, 0.5f}, {-50, 0}, {100, 60}), "0",
      28.0f, P::kWhite));
  Button& skipCoins =
      kit.BigButton(first.transform(), "ModelSkipDoubleCoins", {0, -250}, kSmallButton, P::kGrey,
                    "NO THANKS", &GameUI::OnLeagueDoubleCoinsRewardBySkip, 30.0f);
  ui.modelSkipDoubleCoinsButton = Ref<Button>(skipCoins);
  ui.modelSkipDoubleCoinImage =
      Ref<RectTransform>(skipCoins.gameObject().GetComponent<RectTransform>());

  RectTransform& second = kit.Fill("ModelSecondPanel", &model);
  ui.modelSecondPanelCanvasGroup = Ref<CanvasGroup>(kit.Panel(second, true));
  ui.modelSecondPanelCanvasGroup->SetAlpha(0.0f);
  kit.Title(second.transform(), "NEW CHARACTER!", P::kPink);
  RectTransform& collectGroup =
      kit.Rect("CollectGroup", &second.transform(), {0.5f, 0.0f}, {0, 210}, kBigButton);
  ui.modelCollectButtonCanvasGroup = Ref<CanvasGroup>(kit.Panel(collectGroup));
  ui.unlockNewCharacterRVButton = Ref<RVButton>(
      kit.VideoButton(collectGroup.transform(), "Collect", {0, 0}, kBigButton, P::kGreen, "COLLECT",
                      RV::UnlockNewCharacter, &GameUI::FromModelByCollect));
  RectTransform& buttons =
      kit.Rect("ModelButtons", &second.transform(), {0.5f, 0.0f}, {0, 90}, kSmallButton);
  ui.modelButtonsCanvasGroup = Ref<CanvasGroup>(kit.Panel(buttons, true));
  kit.FollowFlag(*ui.modelButtonsCanvasGroup, animator, "IsModelButtonsPanelWithSkipDelay", false);
  Button& loseIt = kit.BigButton(buttons.transform(), "ModelSkip", {0, 0}, kSmallButton, P::kGrey,
                                 "LOSE IT", nullptr, 30.0f);
  ui.modelSkipButton = Ref<Button>(loseIt);
  ui.modelSkipButtonText = Ref<Text>(loseIt.gameObject().GetComponentInChildren<Text>());
  Button& next = kit.BigButton(model, "ModelNext", {0, -300}, kBigButton, P::kGreen, "NEXT STAGE",
                               &GameUI::OnLeagueModelNextStage);
  ui.modelNextButton = Ref<Button>(next);
  next.gameObject().SetActive(false);

  // The bonus-level offer, plain and animated layouts.
  const auto bonusOffer = [&](const char* name, Ref<CanvasGroup>& panel, Ref<RVButton>& start,
                              Ref<CanvasGroup>& startGroup, Ref<CanvasGroup>& skipGroup) {
    Transform& card = kit.CardPanel(name, panel, P::kPurple);
    kit.Title(card, "BONUS LEVEL!");
    kit.TextAt(card, "Pitch", {0, 100}, {540, 90}, "ANSWER FAST,\nWIN BIG!", 40.0f, P::kWhite);
    RectTransform& startRect = kit.Rect("StartGroup", &card, {0.5f, 0.5f}, {0, -40}, kBigButton);
    startGroup = Ref<CanvasGroup>(kit.Panel(startRect, true));
    start = Ref<RVButton>(kit.VideoButton(startRect.transform(), "BonusStart", {0, 0}, kBigButton,
                                          P::kOrange, "PLAY BONUS", RV::OpenBonusLevel,
                                          &GameUI::OnBonusSceneToSceneManager));
    RectTransform& skipRect = kit.Rect("SkipGroup", &card, {0.5f, 0.0f}, {0, 100}, {560, 90});
    skipGroup = Ref<CanvasGroup>(kit.Panel(skipRect));
    kit.BigButton(skipRect.transform(), "BonusSkip", {-140, 0}, {260, 76}, P::kGrey, "SKIP",
                  &GameUI::OnLeagueBonusSkipButton, 30.0f);
    kit.BigButton(skipRect.transform(), "BonusNext", {140, 0}, {260, 76}, P::kGreen, "NEXT STAGE",
                  &GameUI::OnLeagueBonusNextStage, 30.0f);
    return &card;
  };
  Ref<CanvasGroup> unusedStart;
  bonusOffer("WinLeagueBonusPanel", ui.winLeagueBonusPanel, ui.openBonusLevelRVButton,
             ui.bonusStartButtonRVPanelCanvasGroup, ui.bonusSkipButtonCanvasGroup);
  Transform* animated =
      bonusOffer("WinLeagueBonusAnimatedPanel", ui.winLeagueBonusAnimatedPanel,
                 ui.openBonusAnimatedLevelRVButton, ui.bonusAnimatedStartButtonCanvasGroup,
                 ui.bonusAnimatedSkipButtonCanvasGroup);
  RectTransform& free = kit.Rect("FreeStart", animated, {0.5f, 0.5f}, {0, -40}, kBigButton);
  ui.bonusAnimatedFreeStartButtonCanvasGroup = Ref<CanvasGroup>(kit.Panel(free));
  kit.BigButton(free.transform(), "FreeStart", {0, 0}, kBigButton, P::kGreen, "PLAY FREE",
                &GameUI::OnBonusSceneToSceneManager);

  // Survival stage won.
  Transform& survival = kit.CardPanel("WinSurvivalPanel", ui.winSurvivalPanel, P::kNavy);
  kit.Title(survival, "SURVIVED!");
  kit.Halo(survival, {0, 110}, 260.0f, animator, "IsSurvivalReward", false);
  RectTransform& reward = kit.Rect("SurvivalReward", &survival, {0.5f, 0.5f}, {0, 110}, {150, 150});
  ui.survivalRewardImage = Ref<Image>(kit.Shape(reward, kit.Skin().Disc(), P::kGold));
  RectTransform& survivalEarned =
      kit.Rect("SurvivalEarned", &survival, {0.5f, 0.5f}, {0, 0}, {240, 70});
  ui.survivalEarnedCoinsText = Ref<Text>(kit.Counter(survivalEarned, P::kGold, "$", P::kNavyLight));
  RectTransform& survivalButtons = kit.Fill("SurvivalButtons", &survival);
  ui.survivalButtonsCanvasGroup = Ref<CanvasGroup>(kit.Panel(survivalButtons, true));
  RVButton& survivalDouble = kit.VideoButton(
      survivalButtons.transform(), "SurvivalDoubleCoins", {0, -110}, kBigButton, P::kOrange,
      "GET x3", RV::SurvivalDoubleMoney, &GameUI::OnSurvivalDoubleCoinsReward);
  ui.doubleMoneyFinishSurvivalRVButton = Ref<RVButton>(survivalDouble);
  ui.survivalDoubleCoinsButton = Ref<Button>(survivalDouble.gameObject().GetComponent<Button>());
  ui.survivalDoubleCoinImage =
      Ref<RectTransform>(survivalDouble.gameObject().GetComponent<RectTransform>());
  ui.survivalEarnedDoubleCoinsText = Ref<Text>(kit.Label(
      kit.Rect("DoubleAmount", &survivalDouble.transform(), {1.0f, 0.5f}, {-50, 0}, {100, 60}), "0",
      28.0f, P::kWhite));
  Button& survivalSkip =
      kit.BigButton(survivalButtons.transform(), "SurvivalSkipDoubleCoins", {-150, -230}, {270, 76},
                    P::kGrey, "COLLECT", &GameUI::OnSurvivalDoubleCoinsRewardBySkip, 30.0f);
  ui.survivalSkipDoubleCoinsButton = Ref<Button>(survivalSkip);
  ui.survivalSkipDoubleCoinImage =
      Ref<RectTransform>(survivalSkip.gameObject().GetComponent<RectTransform>());
  kit.BigButton(survivalButtons.transform(), "SurvivalContinue", {150, -230}, {270, 76}, P::kGreen,
                "CONTINUE", &GameUI::OnNextStageButtonToScenesManager, 30.0f);

  // Bonus level won.
  Transform& bonus = kit.CardPanel("WinBonusPanel", ui.winBonusPanel, P::kPurple);
  kit.Title(bonus, "BONUS COMPLETE!");
  RectTransform& bonusButtons =
      kit.Rect("BonusButtons", &bonus, {0.5f, 0.0f}, {0, 110}, kBigButton);
  kit.FollowFlag(kit.Panel(bonusButtons), animator, "IsBonusButtonsPanel", true);
  Button& bonusCollect =
      kit.BigButton(bonusButtons.transform(), "BonusCollect", {0, 0}, kBigButton, P::kGreen,
                    "COLLECT", &GameUI::OnBonusDoubleCoinsRewardBySkip);
  ui.bonusSkipDoubleCoinsButton = Ref<Button>(bonusCollect);
  ui.bonusSkipDoubleCoinImage =
      Ref<RectTransform>(bonusCollect.gameObject().GetComponent<RectTransform>());

  // Tutorial won.
  Transform& tutorial = kit.CardPanel("WinTutorialPanel", ui.winTutorialPanel, P::kNavy);
  kit.Title(tutorial, "WELL DONE!");
  kit.TextAt(tutorial, "Ready", {0, 60}, {540, 120}, "YOU'RE READY\nFOR THE LEAGUE!", 44.0f,
             P::kWhite);
  RectTransform& tutorialButtons =
      kit.Rect("TutorialButtons", &tutorial, {0.5f, 0.0f}, {0, 110}, kBigButton);
  kit.FollowFlag(kit.Panel(tutorialButtons), animator, "IsTutorialPanel", true);
  kit.BigButton(tutorialButtons.transform(), "TutorialPlay", {0, 0}, kBigButton, P::kGreen, "PLAY",
                &GameUI::OnNextStageButtonToScenesManager);
  ui.tutorialThemesImages = ThemeAnnouncement(tutorial);
}

void BuildLose(HudKit& kit, GameUI& ui, Animator& animator, GameUIProgressbar& bar) {
  using RV = Enums::RVButtonsTypes;
  Transform& last = kit.CardPanel("LoseLastRoundPanel", ui.loseLastRoundPanel, P::kNavy,
                                  {kCardSize.x, 760.0f}, 20.0f);
  kit.Title(last, "SO CLOSE!", P::kRed);
  ui.loseLastRoundStatisticsText =
      Ref<Text>(kit.TextAt(last, "Place", {0, 220}, {400, 100}, "2nd", 88.0f, P::kWhite));
  ui.loseLastRoundStageText =
      Ref<Text>(kit.TextAt(last, "Stage", {-130, 140}, {260, 40}, "", 26.0f, {1, 1, 1, 0.8f}));
  ui.loseLastRoundRoundText =
      Ref<Text>(kit.TextAt(last, "Round", {130, 140}, {260, 40}, "", 26.0f, {1, 1, 1, 0.8f}));
  RectTransform& loseRow = kit.Rect("LoseProgressRow", &last, {0.5f, 0.5f}, {0, 95}, {400, 24});
  bar.loseProgressbarParent = Ref<RectTransform>(loseRow);
  RectTransform& atStake = kit.Rect("CoinsAtStake", &last, {0.5f, 0.5f}, {0, 30}, {240, 70});
  ui.loseLastRoundCoinsText = Ref<Text>(kit.Counter(atStake, P::kGold, "$", P::kNavyLight));

  RectTransform& reviveGroup =
      kit.Rect("ReviveButtons", &last, {0.5f, 0.5f}, {0, -110}, {560, 170});
  kit.FollowFlag(kit.Panel(reviveGroup), animator, "IsLostLastRoundButtons", false);
  ui.reviveLevelRVButton =
      Ref<RVButton>(kit.VideoButton(reviveGroup.transform(), "Revive", {0, 30}, kBigButton,
                                    P::kGreen, "REVIVE", RV::Revive, &GameUI::OnReviveButton));
  ui.reviveCountdownSlider = Ref<Slider>(kit.Bar(
      kit.Rect("ReviveCountdown", &reviveGroup.transform(), {0.5f, 0.5f}, {0, -52}, {420, 22}),
      P::kGold));

  RectTransform& skipGroup = kit.Rect("SkipRoundGroup", &last, {0.5f, 0.5f}, {0, -110}, kBigButton);
  ui.loseLastRoundSkipRoundButton = Ref<CanvasGroup>(kit.Panel(skipGroup));
  kit.FollowFlag(*ui.loseLastRoundSkipRoundButton, animator, "IsLoseLastRoundSkipRoundButton",
                 true);
  ui.revivableLoseSkipRoundButton = Ref<RVButton>(kit.VideoButton(
      skipGroup.transform(), "RevivableSkipRound", {0, 0}, kBigButton, P::kOrange, "SKIP ROUND",
      RV::RevivableLoseSkipRound, &GameUI::OnLoseLastRoundSkipRoundButton));
  kit.BigButton(last, "LoseLastRoundNoThanks", {0, -300}, kSmallButton, P::kGrey, "NO THANKS",
                &GameUI::OnLoseLastRoundSkipButton, 30.0f);

  Transform& premature = kit.CardPanel("LosePrematurePanel", ui.losePrematurePanel, P::kNavy);
  kit.Title(premature, "YOU FELL!", P::kRed);
  kit.TextAt(premature, "Oops", {0, 120}, {540, 100}, "BETTER LUCK\nNEXT TIME!", 40.0f, P::kWhite);
  RectTransform& buttons = kit.Fill("LosePrematureButtons", &premature);
  ui.losePrematureButtonsCanvasGroup = Ref<CanvasGroup>(kit.Panel(buttons, true));
  RectTransform& skipRound =
      kit.Rect("SkipRound", &buttons.transform(), {0.5f, 0.5f}, {0, -20}, kBigButton);
  ui.losePrematureSkipRoundButton = Ref<CanvasGroup>(kit.Panel(skipRound));
  kit.FollowFlag(*ui.losePrematureSkipRoundButton, animator, "IsLostPrematureSkipButton", false);
  ui.prematureLoseSkipRoundButton = Ref<RVButton>(kit.VideoButton(
      skipRound.transform(), "PrematureSkipRound", {0, 0}, kBigButton, P::kOrange, "SKIP ROUND",
      RV::PrematureLoseSkipRound, &GameUI::OnLosePrematureSkipRoundButton));
  kit.BigButton(premature, "PrematureMenu", {-150, -220}, {270, 80}, P::kGrey, "MENU",
                &GameUI::OnLosePrematureSkipButton, 32.0f);
  kit.BigButton(premature, "PrematureRetry", {150, -220}, {270, 80}, P::kBlue, "RETRY",
                &GameUI::OnRestartButton, 32.0f);
}

void BuildFlyingIcons(HudKit& kit, GameUI& ui, WorldToScreenCoinsCreator& creator) {
  for (int i = 0; i < GameUIBuilder::kCoinIcons + GameUIBuilder::kStarIcons; ++i) {
    const bool isCoin = i < GameUIBuilder::kCoinIcons;
    RectTransform& icon =
        kit.Rect(isCoin ? "Coin" : "Star", &creator.transform(), {0.5f, 0.5f}, {0, 0}, {20, 20});
    kit.Shape(icon, kit.Skin().Disc(), isCoin ? P::kGold : P::kPurple);
    kit.Shape(kit.Fill("Ring", &icon.transform()), kit.Skin().RingShape(),
              {1.0f, 1.0f, 1.0f, 0.8f});
    auto& currency = icon.gameObject().AddComponent<Currency>();
    (isCoin ? creator.coinsPool : creator.starsPool).emplace_back(currency);
  }
  if (ui.coinsPanel)
    creator.coinSlot =
        Ref<RectTransform>(ui.coinsPanel->gameObject().GetComponent<RectTransform>());
  if (ui.inGameStarsPanel)
    creator.starSlot =
        Ref<RectTransform>(ui.inGameStarsPanel->gameObject().GetComponent<RectTransform>());
}

}  // namespace

GameUI& GameUIBuilder::Build(Scene& scene, const Wiring& wiring) {
  GameObject& root = scene.CreateGameObject("GameUICanvas");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.SetReferenceResolution({720.0f, 1280.0f});
  canvas.SetSortOrder(10);
  auto& animator = root.AddComponent<Animator>();
  GameUIAnimations::DeclareParameters(animator);
  auto& animations = root.AddComponent<GameUIAnimations>();
  GameUI& ui = root.AddComponent<GameUI>();
  ui.logicManager = wiring.logicManager;
  ui.gameCameraAndLightsManager = wiring.cameras;
  ui.gameStageManager = wiring.gameStageManager;
  ui.uiAnimations = Ref<GameUIAnimations>(animations);

  HudKit kit(scene, root.transform(), ui);
  GameUIProgressbar* bar = nullptr;
  BuildInPlay(kit, ui, animator, bar);
  ui.uiProgressbar = Ref<GameUIProgressbar>(bar);
  RectTransform& bonusGame = kit.Fill("BonusGamePanel", nullptr);
  ui.bonusGamePanel = Ref<CanvasGroup>(kit.Panel(bonusGame));
  BuildWonRound(kit, ui, animator);
  BuildGiftWheel(kit, ui, animator);
  BuildStageWon(kit, ui, animator);
  if (ui.winBonusPanel)
    BuildBonusPanels(ui, bonusGame, *ui.winBonusPanel->gameObject().GetComponent<RectTransform>());
  BuildLose(kit, ui, animator, *bar);

  // The counters stay above the end panels: the coins fly to them and count up there.
  for (const Ref<CanvasGroup>& counter :
       {ui.coinsPanel, ui.inGameStarsPanel, ui.postGameStarsPanel})
    if (counter) counter->transform().SetAsLastSibling();
  RectTransform& icons = kit.Fill("FlyingCurrency", nullptr);
  auto& creator = icons.gameObject().AddComponent<WorldToScreenCoinsCreator>();
  ui.coinCreator = Ref<WorldToScreenCoinsCreator>(creator);
  BuildFlyingIcons(kit, ui, creator);

  RectTransform& fade = kit.Fill("FadeOverlay", nullptr);
  kit.Shape(fade, Sprite{}, {0.02f, 0.02f, 0.08f, 1.0f});
  kit.FollowFlag(kit.Panel(fade), animator, "IsFadeInActive", true, 0.2f);

  // The name panel and the badge banner come last so they draw over the fade and the panels.
  ui.newInGameName = Ref<NewInGameName>(NewInGameName::CreateStandard(scene, ui, root.transform()));
  AchievementsUI& banner = AchievementsUI::CreateStandard(scene, root.transform());
  if (LogicManager* logic = wiring.logicManager.Get())
    if (auto* achievements = logic->gameObject().GetComponent<AchievementManager>())
      achievements->achievementsUI = Ref<AchievementsUI>(banner);

  Engine& engine = scene.GetEngine();
  GameUIMatchDisplay::Install(engine, ui);
  (void)GameCues::Install(engine, &ui);
  return ui;
}

GameUI& GameUIBuilder::BuildForGameScene(Scene& scene) {
  GameObject& object = scene.CreateGameObject("GameCameraAndLightsManager");
  auto& cameras = object.AddComponent<GameCameraAndLightsManager>();
  const auto anchor = [&scene](const char* name) { return Ref<GameObject>(scene.Find(name)); };
  cameras.defaultCameraTransform = anchor("DefaultCameraTransform");
  cameras.defaultBonusCameraTransform = anchor("DefaultBonusCameraTransform");
  cameras.loseCameraTransform = anchor("LoseCameraTransform");
  cameras.winCameraTransform = anchor("WinCameraTransform");
  cameras.rouletteCameraTransform = anchor("RouletteCameraTransform");
  cameras.trophyCameraTransform = anchor("TrophyCameraTransform");
  cameras.newModelCameraTransform = anchor("NewModelCameraTransform");
  cameras.playerModelWinTransform = anchor("PlayerModelWinTransform");
  // The scene's sun as laid out is the default view's.
  if (cameras.directionalLight)
    cameras.defaultLightRotation = cameras.directionalLight->transform().EulerAngles();

  Wiring wiring;
  wiring.cameras = Ref<GameCameraAndLightsManager>(cameras);
  if (LogicManager* logic = LogicManager::Instance();
      logic && &logic->gameObject().GetScene() == &scene) {
    wiring.logicManager = Ref<LogicManager>(*logic);
    wiring.gameStageManager = logic->gameStageManager;
  }
  return Build(scene, wiring);
}

}  // namespace qr
