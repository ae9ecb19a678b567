#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace qr {

class Animator;
class GameObject;

// Dresses the main menu in the theme of the player's current stage: a copy of that theme's
// stage scenery under this object, its sky and its fog colour. Raised while the store is open.
// With calm motion the sky is drawn without its clouds, which drift with time: a clear sky
// stands still. The sky follows the setting at once when it changes in the open menu.
class SceneThemeManager : public Component {
 public:
  static constexpr std::string_view kRaise = "IsRaise";

  // Indexed by SceneThemeTypes value: scenery templates (TemplateLibrary names), sky
  // materials and fog colours.
  std::vector<std::string> GameStagesByThemeEnum;
  std::vector<Material> SkyMaterialsByThemeEnum;
  std::vector<glm::vec4> SkyColorsByThemeEnum;
  // Its animator, taken at creation.
  Ref<Animator> anim;

  // The sky's cloud cover ("_CloudAmount", 0 .. 1) with calm motion.
  static constexpr float kCalmCloudAmount = 0.0f;

  void Awake() override;
  void Update() override;

  void CreateTheme(Enums::SceneThemeTypes theme);
  void SetIsRaiseAnimation(bool isRaise);

  // The scenery made by the last CreateTheme, or empty.
  [[nodiscard]] const Ref<GameObject>& CurrentStage() const { return _stage; }

 private:
  // Puts the sky of the last theme in place, as calm motion wants it.
  void ApplySky();

  Ref<GameObject> _stage;
  // The theme last dressed (index into the lists), or -1.
  int _theme = -1;
  // Calm motion as the sky was last put in place.
  bool _calmSky = false;
};

}  // namespace qr
