/*
 * Gives interface tests an engine with a 720 x 1280 screen, a fake publisher and an empty scene
 * holding one canvas. Element adds rectangles to it, and Frame or Run then advances the engine in
 * steps of 1/60 s.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FakePublisher.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace qr::test {

// A portrait screen, a loaded scene with one interface canvas, and recording publisher services.
class HudFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  HudFixture() {
    engine.AddService(std::make_unique<Screen>(720, 1280));
    // The engine owns the publisher; the raw pointer kept here lets tests read what was recorded.
    publisher = static_cast<FakePublisher*>(
        &engine.AddService<PublisherServices>(std::make_unique<FakePublisher>()));
    engine.Scenes().Register("Hud", [](Scene&) {});
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("Hud"));
    GameObject& root = Active().CreateGameObject("Canvas");
    canvas = &root.AddComponent<Canvas>();
  }

  Scene& Active() { return engine.Scenes().ActiveScene(); }
  Transform& CanvasTransform() { return canvas->transform(); }
  RectTransform& Element(const std::string& name, Transform* parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size) {
    // A null parent puts the element directly under the canvas.
    GameObject& object = Active().CreateGameObject(name, parent ? parent : &CanvasTransform());
    auto& rect = object.AddComponent<RectTransform>();
    rect.Place(anchor, position, size);
    return rect;
  }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i)
      engine.RunFrame(kFrame);
  }
  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under 30 still
    // gives 30 frames.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    Frame(frames);
  }

  Engine engine;
  FakePublisher* publisher = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace qr::test
