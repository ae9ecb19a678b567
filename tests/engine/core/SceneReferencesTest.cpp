/*
 * Checks that a scene can report which required references of its components are still unset, one
 * text per gap made of scene label, object path, class and field. The test component declares its
 * needs in a list, and a derived class adds a condition it judges itself. The test starts with
 * everything unset, fills the gaps in steps, then destroys the referenced object to see them
 * return.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneReferences.h"

namespace qr {
namespace {

class Target : public Component {};

// A component with one reference, one list and one judged value its scene must supply.
class Wired : public Component {
 public:
  Ref<Target> target;
  std::vector<Ref<Target>> targets;
  std::shared_ptr<int> library;
  int pictureCount = 0;
  Ref<Target> optional;  // not declared: the component copes without it

  QR_SCENE_REFERENCES(target, targets, library)
  // Judged by the component itself, beside the macro's list.
  void DeclareMore(SceneReferences& references) const {
    references.Require("pictureCount", pictureCount > 0);
  }
};

class WiredWithPictures : public Wired {
 public:
  void DeclareSceneReferences(SceneReferences& references) const override {
    // The base list goes first because the expected texts are compared in order, with pictureCount
    // last.
    Wired::DeclareSceneReferences(references);
    DeclareMore(references);
  }
};

TEST(SceneReferencesTest, TheCheckNamesEveryUnsetReferenceWithItsSceneObjectPathAndClass) {
  Engine engine(EngineSettings{.headless = true});
  engine.Scenes().Register("Fixture", [](Scene&) {});
  // The registered builder adds nothing, so the check sees only the objects made below.
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Fixture"));
  Scene& scene = engine.Scenes().ActiveScene();
  GameObject& canvas = scene.CreateGameObject("Canvas");
  GameObject& panel = scene.CreateGameObject("Panel", &canvas.transform());
  auto& wired = panel.AddComponent<WiredWithPictures>();
  GameObject& other = scene.CreateGameObject("Other");
  auto& target = other.AddComponent<Target>();
  panel.SetActive(false);  // panels hidden at start are checked all the same

  EXPECT_EQ(
      FindUnsetSceneReferences(scene, "Fixture"),
      (std::vector<std::string>{"Fixture: Canvas/Panel/WiredWithPictures: target is unset",
                                "Fixture: Canvas/Panel/WiredWithPictures: targets is unset",
                                "Fixture: Canvas/Panel/WiredWithPictures: library is unset",
                                "Fixture: Canvas/Panel/WiredWithPictures: pictureCount is unset"}));

  wired.target = Ref<Target>(target);
  // One set entry and one empty: a filled list is judged entry by entry and the text carries the
  // index, while the empty list above was reported as a whole.
  wired.targets = {Ref<Target>(target), Ref<Target>()};
  wired.pictureCount = 3;
  wired.library = std::make_shared<int>(1);
  EXPECT_EQ(
      FindUnsetSceneReferences(scene, "Fixture"),
      (std::vector<std::string>{"Fixture: Canvas/Panel/WiredWithPictures: targets[1] is unset"}));

  wired.targets.pop_back();
  EXPECT_TRUE(FindUnsetSceneReferences(scene, "Fixture").empty());
  // A reference to an object destroyed since reads unset again.
  engine.Destroy(other);
  // Both wired references point at the component on the destroyed object, so both gaps return;
  // library and pictureCount stay satisfied.
  engine.RunFrame(1.0 / 60.0);
  EXPECT_EQ(
      FindUnsetSceneReferences(scene, "Fixture"),
      (std::vector<std::string>{"Fixture: Canvas/Panel/WiredWithPictures: target is unset",
                                "Fixture: Canvas/Panel/WiredWithPictures: targets[0] is unset"}));
}

}  // namespace
}  // namespace qr
