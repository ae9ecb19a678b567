/*
 * Creates a canvas with a child image panel, over which the input tests release a tap.
 */
#include "InterfacePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qr::test {

void AddLowerHalfPanel(Scene& scene) {
  GameObject& root = scene.CreateGameObject("Canvas");
  root.AddComponent<Canvas>();
  GameObject& panel = scene.CreateGameObject("Panel", &root.transform());
  // Anchored at the bottom centre: a box 640 high centred 320 up spans 0 to 640 from the bottom
  // edge.
  panel.AddComponent<RectTransform>().Place({0.5f, 0.0f}, {0, 320}, {720, 640});
  panel.AddComponent<Image>();
}

}  // namespace qr::test
