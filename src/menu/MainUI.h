#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Sprite.h"

namespace qr {

class CanvasGroup;
class CollectionItemSlot;
class Image;
class InputField;
class LockedButton;
class UIModeArrow;
class UnlockedSlot;
class MainMenuCameraManager;
class MainUIAnimations;
class MainUIProgressBar;
class SceneThemeManager;
class Slider;
class StoreManager;
class Text;
class UnlocksManager;

// The main menu: the player's league (ribbon, trophy and fill, name, percent), the stage
// progress row, coins and stars, the "new" markers and the name entry; it starts the modes
// and opens the store, the collection and the survival panel. Scene references are set by
// the scene builder (the editor's role).
class MainUI : public Component {
 public:
  // The character row's models stand this far apart along x, in scene units.
  static constexpr float kCharacterSpacing = 10.0f;
  static constexpr float kCharacterSlideSeconds = 0.5f;
  static constexpr float kStoreCloseSeconds = 0.4f;
  static constexpr size_t kMaxNameUnits = 9;

  Ref<StoreManager> storeManager;
  Ref<UnlocksManager> unlocksManager;
  Ref<MainMenuCameraManager> cameraManager;
  Ref<SceneThemeManager> themeManager;
  Ref<CanvasGroup> leaguePanel, storePanel, collectionPanel, survivalPanel, playerNamePanel,
      modelProgressPanel, starsPanel;
  Ref<GameObject> backgroundPanel;
  Ref<GameObject> charactersHolder;
  Ref<GameObject> unlockedSlotsPanel;
  Ref<Image> emptyLeagueImage, fullLeagueImage, replacedEmptyLeagueImage, replacedFullLeagueImage;
  Ref<Image> leagueRibbonImage, leagueRibbonCircleImage;
  std::vector<Sprite> leaguesRibbonSprites;        // index = league number - 1
  std::vector<Sprite> leaguesRibbonCircleSprites;  // index = league number - 1
  std::vector<float> leaguesRibbonYPosition;       // index = league number - 1
  // The trophies of each league, empty outline and filled; index = LeagueTypes value.
  std::vector<Sprite> leagueEmptyTrophySprites;
  std::vector<Sprite> leagueFullTrophySprites;
  Ref<Text> leaguePercentText, leagueNameText, coinsText, starsText, modelPercentText;
  Ref<Slider> modelProgressSlider;
  Ref<InputField> nameInputField;
  Ref<GameObject> storeNotificationButton, collectionNotificationButton, survivalNotificationButton;
  std::vector<Ref<CanvasGroup>> storePanels;  // StorePanelTypes order: Models, Colors, Animations
  std::vector<Ref<Image>> storeTabsImages;    // same order
  glm::vec4 unclickedStoreColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 clickedStoreColor{1.0f, 0.8f, 0.2f, 1.0f};
  Ref<GameObject> collectionShowoffPanel;
  Ref<Image> collectionShowoffImage;
  Ref<Text> collectionShowoffText;
  std::vector<Ref<CollectionItemSlot>> collectionItemSlots;
  std::vector<Ref<LockedButton>> lockedButtons;
  // Pops in the trophy of the league just finished, once the league change has played.
  Ref<UnlockedSlot> unlockedSlot;
  // Found on the same object at creation.
  Ref<MainUIAnimations> animations;
  Ref<MainUIProgressBar> mainUIProgressBar;
  // Arrows that point to the modes a league opens (UIModeArrow).
  std::vector<Ref<UIModeArrow>> modeArrows;

  QR_SCENE_REFERENCES(storeManager, unlocksManager, cameraManager, themeManager, leaguePanel,
                      storePanel, collectionPanel, survivalPanel, playerNamePanel, starsPanel,
                      charactersHolder, emptyLeagueImage, fullLeagueImage, leagueNameText,
                      coinsText, starsText, nameInputField, storePanels, storeTabsImages,
                      collectionShowoffPanel, collectionShowoffImage, collectionItemSlots,
                      unlockedSlot, animations, mainUIProgressBar)
  bool isJustFinishedLeague = false;

  void Awake() override;
  // Opening of the menu, once, when the scene begins.
  void Start() override;

  // ---- Button handlers.
  void OnPreLeaguePlayButton();
  void OnLeaguePlayButton(bool isFirstLoad);
  void OnSurvivalPanelButton();
  void OnSurvivalPlayButton(int categoryIndex);
  void OnBonusPlayButton();
  void OnResetSaveButton();
  void OnNameChanged(const std::string& name);
  void OnNewStoreButton();
  void OnModelsStoreButton();
  void OnColorsStoreButton();
  void OnAnimationsStoreButton();
  void OnReturnFromStoreButton();
  void OnCollectionButton();
  void OnReturnFromCollectionButton();
  void OnReturnFromSurvivalButton();
  void OnChangePanelButton(int side);
  void OnChangePanelButtonWithPanelType(int panelIndex);

  // ---- Other operations.
  void UpdateCoinsText();
  void UpdateStarsText();
  // Button sound, then opacity 1 (0), interactive and hit-testable (or not).
  void ShowCanvasGroup(CanvasGroup* group);
  void HideCanvasGroup(CanvasGroup* group);
  void SetAndActivateCollectionShowOffPanel(const Sprite& sprite, const std::string& text);
  void OnCloseCollectionShowOffPanel();
  void TryToSwipePanelsWithDirection(Enums::SwipeTypes direction);
  void RequestCharacterHolderLerp(int itemID);
  void CharactersHolderStoreAnimationItemLerp(int itemID);
  void ActivateChangeLeagueSequence();

  [[nodiscard]] Enums::StorePanelTypes CurrentStorePanelType() const {
    return _currentStorePanelType;
  }
  // Also recolours the tabs and turns the walk preview on for Animations, off otherwise.
  void SetCurrentStorePanelType(Enums::StorePanelTypes value);
  [[nodiscard]] int CurrentStoreModelSlotHovered() const { return _currentStoreModelSlotHovered; }
  void SetCurrentStoreModelSlotHovered(int value) { _currentStoreModelSlotHovered = value; }
  [[nodiscard]] int CurrentStorePanel() const { return _currentStorePanelIndex; }
  void SetCurrentStorePanel(int value) { _currentStorePanelIndex = value; }

 private:
  void OpenStoreTab(Enums::StoreItemTypes itemType, const char* placement,
                    Enums::StorePanelTypes panel, const char* shopType);
  void ShowOnlyStorePanel(Enums::StorePanelTypes panel);
  void PlayButtonSound();
  void StopMusic();
  void ToGameScene(Enums::ModesTypes mode);
  void ShowInterstitial(const char* placement, std::function<void(MainUI&)> next);
  void SetLeagueTrophies(Image* empty, Image* full, int league);
  void SetCharactersHolderX(float x);
  void ShowLeague();
  [[nodiscard]] Sequence HideStorePanelLerp();
  [[nodiscard]] Sequence CharactersHolderLerp(float targetX);
  [[nodiscard]] Sequence ChangeLeagueSequence();

  Enums::StorePanelTypes _currentStorePanelType = Enums::StorePanelTypes::None;
  int _currentStoreModelSlotHovered = 0;
  int _currentStorePanelIndex = 0;
  SequenceHandle _holderLerp;
  SequenceHandle _hideStore;
  SequenceHandle _changeLeague;
};

}  // namespace qr
