/*
 * Builds the main menu's store as a tree of UI objects and connects it to the menu and to a
 * StoreManager. Each catalogue item becomes a slot whose component receives references to its
 * picture, border, check mark and three purchase controls; the slots of a tab are collected in
 * catalogue order. Three parallel sequences (tab buttons, grids and slot lists) share the index 0
 * skins, 1 colours, 2 walks, so their order has to change together. Panels and purchase controls
 * start hidden, and clicks are passed on through references that are tested first. The preview
 * characters are added last, and their animators and colour scripts go to the StoreManager.
 */
#include "app/menuscenes/MenuStoreBuilder.h"

#include <string>

#include "app/menuscenes/MenuArt.h"
#include "contestants/CharacterColorChange.h"
#include "contestants/CharacterModels.h"
#include "data/ContentCatalogue.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkin.h"
#include "hud/RVButton.h"
#include "menu/MainUI.h"
#include "menu/MenuIcons.h"
#include "menu/StoreItemSlot.h"
#include "menu/StoreManager.h"

namespace qr {

namespace {

constexpr int kColumns = 5;
constexpr glm::vec2 kCell{124.0f, 150.0f};
constexpr float kGap = 10.0f;
// The purchase control along a slot's bottom edge.
constexpr glm::vec2 kControl{116.0f, 40.0f};

// Asks the picture library to load the texture before it is wrapped in a sprite. An item without a
// picture, or a catalogue without a library, skips that request and the texture is wrapped as it
// is.
Sprite ItemPicture(const ContentCatalogue& content, const PictureSprite& texture) {
  if (texture && content.pictures) content.pictures->EnsureLoaded(*texture);
  return Sprite::FromTexture(texture);
}

// Makes one purchase control: a pill button with a canvas group on the same object, so the whole
// control can be shown or hidden at once. A slot's three controls occupy the same place on its
// bottom edge, which is why each starts hidden. The button comes back through the reference
// parameter, the group as the result.
CanvasGroup& ControlGroup(Scene& scene, Transform& parent, const char* name, const glm::vec4& color,
                          Button*& button) {
  Button& pill = MenuArt::PillButton(scene, name, parent, {0.5f, 0.0f}, {0.0f, 14.0f}, kControl,
                                     color, "", 20.0f);
  button = &pill;
  auto& group = pill.gameObject().AddComponent<CanvasGroup>();
  group.SetVisible(false);
  return group;
}

// Builds one item's slot and places it by its index in the tab. Positions are relative to the top
// centre of the grid: rows hold up to five cells and grow downwards, and the columns are centred
// on the grid's middle. `count` is the tab's item total and must be at least 1; it affects the
// centring alone.
StoreItemSlot& BuildSlot(Scene& scene, Transform& grid, const ContentCatalogue& content,
                         const MenuIcons& icons, const StoreCatalogueItem& item, int index,
                         int count) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  // A tab with fewer than five items is centred on the columns it really has. With 3 items the x
  // values are -134, 0 and 134 (cell 124 plus gap 10). With 7 items the first row runs from -268
  // to 268, and item 5 starts the second row at x -268, y -160.
  const int columns = std::min(kColumns, count);
  const int row = index / kColumns;
  const int column = index % kColumns;
  const float x =
      (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * (kCell.x + kGap);
  const float y = -static_cast<float>(row) * (kCell.y + kGap);

  GameObject& root =
      MenuArt::Element(scene, "Slot_" + item.storeItem.itemName, grid, {0.5f, 1.0f}, {x, y}, kCell);
  // The border is 10 units larger than the cell and the face below is 4 smaller, so 134 against
  // 120 in width leaves a rim of 7 units on each side for the border's colour.
  GameObject& border = MenuArt::Element(scene, "Border", root.transform(), {0.5f, 0.5f},
                                        {0.0f, 0.0f}, kCell + 10.0f);
  Image& borderImage = MenuArt::AddImage(border, skin.Panel(), MenuArt::kWhite);
  GameObject& face =
      MenuArt::Element(scene, "Face", root.transform(), {0.5f, 0.5f}, {0, 0}, kCell - 4.0f);
  MenuArt::AddImage(face, skin.Panel(), {0.93f, 0.94f, 1.0f, 1.0f});
  auto& selectButton = face.AddComponent<Button>();
  selectButton.SetTransition(Selectable::Transition::Scale);

  GameObject& picture = MenuArt::Element(scene, "Picture", root.transform(), {0.5f, 1.0f},
                                         {0.0f, -12.0f}, {84.0f, 84.0f});
  Image& mainImage = MenuArt::AddImage(picture, ItemPicture(content, item.picture), MenuArt::kWhite,
                                       Image::Type::Simple);
  mainImage.SetPreserveAspect(true);
  // The picture lies over the face, which carries the select button; ignoring raycasts lets a
  // press on the picture reach that button. The check mark does the same further down.
  mainImage.SetRaycastTarget(false);

  Button* coinsButton = nullptr;
  Button* rvPill = nullptr;
  Button* lockedButton = nullptr;
  CanvasGroup& coins =
      ControlGroup(scene, root.transform(), "Coins", MenuArt::kYellow, coinsButton);
  (void)icons.Coin(scene, coins.transform(), {0.0f, 0.5f}, {5.0f, 0.0f}, 30.0f);
  GameObject& priceObject = MenuArt::Element(scene, "Price", coins.transform(), {0.5f, 0.5f},
                                             {14.0f, 2.0f}, {80.0f, 34.0f});
  Text& price = MenuArt::AddText(priceObject, "", 25.0f, MenuArt::kWhite);
  price.SetShadow(MenuArt::kShadowInk);

  CanvasGroup& rv = ControlGroup(scene, root.transform(), "Video", MenuArt::kPurple, rvPill);
  MenuArt::Label(scene, rv.transform(), "\u25B6 FREE", 22.0f, MenuArt::kWhite);
  auto& rvButton = rvPill->gameObject().AddComponent<RVButton>();
  rvButton.rvButtonType = Enums::RVButtonsTypes::StoreItem;

  CanvasGroup& locked = ControlGroup(scene, root.transform(), "Lock", MenuArt::kGrey, lockedButton);
  GameObject& lockObject = MenuArt::Element(scene, "Tournament", locked.transform(), {0.5f, 0.5f},
                                            {0, 2}, {112.0f, 34.0f});
  Text& tournament = MenuArt::AddText(lockObject, "", 16.0f, MenuArt::kWhite);
  tournament.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  tournament.SetShadow(MenuArt::kShadowInk);
  // A padlock on the slot's top left corner while it waits for its tournament: the control sits
  // (kCell.x - kControl.x) / 2 in from the slot's sides and 14 up from its bottom.
  const float inset = (kCell.x - kControl.x) * 0.5f;
  (void)icons.Padlock(scene, locked.transform(), {0.0f, 1.0f},
                      {6.0f - inset, kCell.y - 14.0f - kControl.y - 4.0f}, 30.0f);

  GameObject& check = MenuArt::Element(scene, "Check", root.transform(), {1.0f, 1.0f}, {8.0f, 8.0f},
                                       {38.0f, 38.0f});
  Image& checkImage = MenuArt::AddImage(check, skin.Disc(), MenuArt::kGreen);
  checkImage.SetRaycastTarget(false);
  MenuArt::Label(scene, check.transform(), "\u2713", 26.0f, MenuArt::kWhite, false);
  check.SetActive(false);

  // Added after the visible parts because it stores a reference to each of them. The item data is
  // copied from the catalogue entry, so the slot does not depend on that entry staying alive.
  auto& slot = root.AddComponent<StoreItemSlot>();
  slot.storeItem = item.storeItem;
  slot.buttonType = item.buttonType;
  slot.tournamentRequiredNumber = item.tournamentRequiredNumber;
  // Locked pictures are dimmed and faded, so the buyable ones stand out.
  slot.imageLockedColor = {0.42f, 0.40f, 0.55f, 0.70f};
  slot.mainImage = Ref(mainImage);
  slot.coinsButtonCanvasGroup = Ref(coins);
  slot.rvButtonCanvasGroup = Ref(rv);
  slot.lockedButtonCanvasGroup = Ref(locked);
  slot.borderImage = Ref(borderImage);
  slot.checkImage = Ref(checkImage);
  slot.priceText = Ref(price);
  slot.tournamentText = Ref(tournament);
  slot.buyItemRVButton = Ref(rvButton);
  // The click listeners hold this reference and test it, so a click that arrives after the slot is
  // gone does nothing.
  Ref<StoreItemSlot> self(slot);
  (void)selectButton.AddClickListener([self] {
    if (self) self->OnSelectButtonPressed();
  });
  // The coin and video controls share one handler, so the slot itself has to tell the ways of
  // paying apart. The lock control gets no listener here, so pressing it does not start a
  // purchase.
  for (Button* control : {coinsButton, rvPill}) {
    (void)control->AddClickListener([self] {
      if (self) self->OnBuyButtonPressed();
    });
  }
  (void)lockedButton;
  return slot;
}

// Keeps the slots in the order of `items`, which lets a slot's index stand for its catalogue
// entry. An empty list gives an empty result and BuildSlot is not called.
std::vector<Ref<StoreItemSlot>> BuildTab(Scene& scene, Transform& panel,
                                         const ContentCatalogue& content, const MenuIcons& icons,
                                         const std::vector<StoreCatalogueItem>& items) {
  std::vector<Ref<StoreItemSlot>> slots;
  for (size_t i = 0; i < items.size(); ++i) {
    slots.emplace_back(BuildSlot(scene, panel, content, icons, items[i], static_cast<int>(i),
                                 static_cast<int>(items.size())));
  }
  return slots;
}

// Registers the character templates before instantiating them, then gives each template name its
// own spot. A name that yields no model still uses up its spot, so the models after it keep their
// x position. The animator and colour lists grow only when a model has that component, so their
// indices match the template names only while each model has both.
void BuildPreviewCharacters(Scene& scene, GameObject& holder, StoreManager& store) {
  Engine& engine = scene.GetEngine();
  CharacterModels::Register(engine.Templates());
  const auto& names = CharacterModels::TemplateNames();
  for (size_t i = 0; i < names.size(); ++i) {
    GameObject& spot = scene.CreateGameObject("PreviewSpot", &holder.transform());
    spot.transform().SetLocalPosition({MainUI::kCharacterSpacing * static_cast<float>(i), 0, 0});
    // The models face +Z; the menu camera looks along +Z, so they turn round to face it.
    spot.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    GameObject* model = engine.Templates().Instantiate(names[i], scene, &spot.transform());
    if (model == nullptr) continue;
    model->transform().SetLocalScale(glm::vec3(1.1f));
    if (auto* animator = model->GetComponent<Animator>())
      store.charactersAnimators.emplace_back(*animator);
    if (auto* colors = model->GetComponent<CharacterColorChange>()) {
      store.lobbyCharactersColorScripts.emplace_back(*colors);
    }
  }
}

}  // namespace

void BuildMenuStore(Scene& scene, Transform& canvasRoot, GameObject& holder,
                    const ContentCatalogue& content, MainUI& menu) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  const MenuIcons icons(scene.GetEngine());
  GameObject& storeRoot = MenuArt::Stretched(scene, "StorePanel", canvasRoot);
  auto& storeGroup = storeRoot.AddComponent<CanvasGroup>();
  storeGroup.SetVisible(false);
  menu.storePanel = Ref(storeGroup);

  // The sheet runs past the screen's sides and bottom, so no strip of the scene shows round it.
  GameObject& sheet = MenuArt::Card(scene, "StoreSheet", storeRoot.transform(), {0.5f, 0.0f},
                                    {0.0f, -24.0f}, {760.0f, 680.0f}, MenuArt::kCard);
  // Tabs along the sheet's top edge.
  const char* tabNames[] = {"SKINS", "COLORS", "WALKS"};
  // One neutral colour for every tab: the menu recolours only the faces (the open tab's orange),
  // so the lips under them must not carry colours of their own.
  constexpr glm::vec4 kTabColor{0.80f, 0.80f, 0.90f, 1.0f};
  // The offsets are -210, 0 and 210; with tabs 196 wide this leaves 14 units between neighbours.
  for (int i = 0; i < 3; ++i) {
    Button& tab =
        MenuArt::PillButton(scene, std::string("Tab") + tabNames[i], sheet.transform(),
                            {0.5f, 1.0f}, {(static_cast<float>(i) - 1.0f) * 210.0f, -18.0f},
                            {196.0f, 64.0f}, kTabColor, tabNames[i], 28.0f);
    // Pushed in tab order, so image i belongs to the panel pushed as menu.storePanels entry i
    // below.
    menu.storeTabsImages.emplace_back(*dynamic_cast<Image*>(tab.TargetGraphic()));
    MainUI* target = &menu;
    Ref<MainUI> ui(*target);
    (void)tab.AddClickListener([ui, i] {
      if (!ui) return;
      if (i == 0) ui->OnModelsStoreButton();
      if (i == 1) ui->OnColorsStoreButton();
      if (i == 2) ui->OnAnimationsStoreButton();
    });
  }
  menu.unclickedStoreColor = kTabColor;
  menu.clickedStoreColor = MenuArt::kOrange;

  auto& store = storeRoot.AddComponent<StoreManager>();
  store.mainUI = Ref(menu);
  // Read together by index in the loop below: list i fills target i under the heading tabNames[i].
  // A new tab needs an entry in each of these arrays and a larger loop limit.
  const std::vector<StoreCatalogueItem>* lists[] = {&content.store.models, &content.store.colors,
                                                    &content.store.animations};
  std::vector<Ref<StoreItemSlot>>* targets[] = {&store.modelSlots, &store.colorSlots,
                                                &store.animationSlots};
  for (int i = 0; i < 3; ++i) {
    GameObject& panel =
        MenuArt::Element(scene, std::string("Grid") + tabNames[i], sheet.transform(), {0.5f, 1.0f},
                         {0.0f, -110.0f - 250.0f}, {680.0f, 500.0f});
    // With a centred pivot the panel's middle lies 360 below the sheet's top edge: 110 for the
    // space under the tabs plus half of the 500 height. The grid therefore covers 110 to 610 of
    // the sheet's 680 units.
    panel.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    auto& group = panel.AddComponent<CanvasGroup>();
    group.SetVisible(false);
    menu.storePanels.emplace_back(group);
    *targets[i] = BuildTab(scene, panel.transform(), content, icons, *lists[i]);
  }
  // Follows the same catalogue list as the colour slots, so entry i here is the colour of
  // store.colorSlots entry i.
  for (const StoreCatalogueItem& color : content.store.colors) {
    store.colorsToBuy.emplace_back(color.color[0], color.color[1], color.color[2], color.color[3]);
  }

  Ref<MainUI> ui(menu);
  // Top right, under the thumb of a right hand.
  Button& back = MenuArt::RoundButton(scene, "BackFromStore", storeRoot.transform(), {1.0f, 1.0f},
                                      {-24.0f, -116.0f}, 84.0f, MenuArt::kPink, "\u2715", 40.0f);
  (void)back.AddClickListener([ui] {
    if (ui) ui->OnReturnFromStoreButton();
  });
  Button& left = MenuArt::RoundButton(scene, "TabLeft", storeRoot.transform(), {0.0f, 0.0f},
                                      {16.0f, 676.0f}, 70.0f, MenuArt::kSky, "\u25C0", 30.0f);
  (void)left.AddClickListener([ui] {
    // The argument tells the two arrows apart: 0 from the left one, 1 from the right one below.
    if (ui) ui->OnChangePanelButton(0);
  });
  Button& right = MenuArt::RoundButton(scene, "TabRight", storeRoot.transform(), {1.0f, 0.0f},
                                       {-16.0f, 676.0f}, 70.0f, MenuArt::kSky, "\u25B6", 30.0f);
  (void)right.AddClickListener([ui] {
    if (ui) ui->OnChangePanelButton(1);
  });
  (void)skin;

  // Runs before the menu receives its reference to the store, so the preview lists are already
  // filled by then.
  BuildPreviewCharacters(scene, holder, store);
  menu.storeManager = Ref(store);
}

}  // namespace qr
