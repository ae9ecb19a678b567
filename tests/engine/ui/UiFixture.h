#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qr {

// An engine with a portrait screen, a loaded scene and one canvas at the reference resolution.
class UiFixture : public ::testing::Test {
 protected:
  explicit UiFixture(int width = 720, int height = 1280) {
    engine.AddService(std::make_unique<Screen>(width, height));
    engine.Scenes().Register("Ui", [](Scene&) {});
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("Ui"));
    GameObject& root = Active().CreateGameObject("Canvas");
    canvas = &root.AddComponent<Canvas>();
  }

  Scene& Active() { return engine.Scenes().ActiveScene(); }
  Transform& CanvasTransform() { return canvas->transform(); }

  // A child rectangle placed at an anchor point with a fixed size.
  RectTransform& Element(const std::string& name, Transform* parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size) {
    GameObject& object = Active().CreateGameObject(name, parent ? parent : &CanvasTransform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.Place(anchor, position, size);
    return rect;
  }

  // A button with an image at the canvas centre offset by `position`.
  Button& MakeButton(const std::string& name, Transform* parent, glm::vec2 position,
                     glm::vec2 size = {200.0f, 100.0f}) {
    RectTransform& rect = Element(name, parent, {0.5f, 0.5f}, position, size);
    rect.gameObject().AddComponent<Image>();
    return rect.gameObject().AddComponent<Button>();
  }

  EventSystem& Events() { return EventSystem::Of(engine); }
  void Tap(glm::vec2 at) {
    Events().HandlePointer(at, PointerPhase::Began);
    Events().HandlePointer(at, PointerPhase::Ended);
  }
  static glm::vec2 CenterOf(const RectTransform& rect) { return rect.ScreenRect().Center(); }

  Engine engine;
  Canvas* canvas = nullptr;
};

}  // namespace qr
