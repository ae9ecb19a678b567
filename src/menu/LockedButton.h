#pragma once

#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace qr {

class Button;
class Image;
class Scene;

// A menu button that stays locked until the player has reached a league; shows that league's
// trophy while locked.
class LockedButton : public Component {
 public:
  Enums::LeagueTypes onLeagueTypeReq = Enums::LeagueTypes::None;  // None: never locked
  std::vector<Ref<Image>> buttonImages;
  Ref<Image> lockTrophyImage;
  // Carries the canvas group that hides the lock.
  Ref<GameObject> lockTrophyBackgroundImage;
  std::vector<Sprite> trophySpritesByOrder;  // index = league value - 1
  // The button on the same object, taken at creation.
  Ref<Button> button;

  void Awake() override;
  void Start() override;
  void Unlock();
  [[nodiscard]] bool IsUnlocked() const { return _unlocked; }

  // Gates an existing menu button: adds the LockedButton to its object and lays a lock over it
  // (a dim veil with the required league's trophy and a padlock, the canvas group that Unlock
  // fades out). `whiteImages` are images of the button drawn greyed while locked and white once
  // unlocked (icons; leave out images whose colour is the button's own).
  static LockedButton& CreateStandard(Scene& scene, Button& button,
                                      Enums::LeagueTypes onLeagueTypeReq,
                                      std::vector<Sprite> trophySpritesByOrder,
                                      std::vector<Ref<Image>> whiteImages = {});

 private:
  bool _unlocked = false;
};

}  // namespace qr
