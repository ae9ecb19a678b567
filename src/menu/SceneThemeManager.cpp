/*
 * Dresses the scene in a theme and keeps its sky matched to the calm-motion setting. CreateTheme
 * places the scenery, records the theme in _theme, then sets sky and fog. Update compares the live
 * setting with _calmSky and runs ApplySky again only when they differ.
 */
#include "menu/SceneThemeManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/render/RenderSettings.h"
#include "match/PlayerAccess.h"

namespace qr {

void SceneThemeManager::Awake() {
  if (Animator* found = gameObject().GetComponent<Animator>()) anim = Ref<Animator>(*found);
}

void SceneThemeManager::CreateTheme(Enums::SceneThemeTypes theme) {
  const auto index = static_cast<size_t>(theme);
  if (static_cast<int>(theme) < 0) return;
  if (index < GameStagesByThemeEnum.size()) {
    GameObject* stage = GetEngine().Templates().Instantiate(GameStagesByThemeEnum[index],
                                                            gameObject().GetScene(), &transform());
    if (stage != nullptr) {
      stage->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
      stage->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      _stage = Ref<GameObject>(*stage);
    }
  }
  // Must be set before ApplySky, which reads it. Each list is checked for length on its own, so a
  // theme without scenery can still get its sky and fog.
  _theme = static_cast<int>(theme);
  ApplySky();
  RenderSettings* settings = RenderSettings::Find(GetEngine());
  if (settings == nullptr) return;
  if (index < SkyColorsByThemeEnum.size()) settings->fogColor = SkyColorsByThemeEnum[index];
}

void SceneThemeManager::Update() {
  if (_theme >= 0 && IsCalmMotion(GetEngine()) != _calmSky) ApplySky();
}

void SceneThemeManager::ApplySky() {
  // Stored ahead of the early return, so that Update does not retry every frame when there is no
  // sky to set.
  _calmSky = IsCalmMotion(GetEngine());
  const auto index = static_cast<size_t>(_theme);
  RenderSettings* settings = RenderSettings::Find(GetEngine());
  if (settings == nullptr || _theme < 0 || index >= SkyMaterialsByThemeEnum.size()) return;
  // A copy is changed, so the listed material keeps its own cloud amount for when calm motion is
  // turned off.
  Material sky = SkyMaterialsByThemeEnum[index];
  if (_calmSky) sky.SetFloat("_CloudAmount", kCalmCloudAmount);
  settings->SetSkybox(std::move(sky));
}

void SceneThemeManager::SetIsRaiseAnimation(bool isRaise) {
  if (anim) anim->SetBool(kRaise, isRaise);
}

}  // namespace qr
