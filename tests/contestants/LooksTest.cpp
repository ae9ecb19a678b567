/*
 * Checks the visible side of the contestants: body colour, face texture, animator parameters, the
 * dummy shown on panels, and the character templates themselves. The fixture registers the
 * templates and loads an empty scene, into which tests either instantiate a template or build a
 * bare renderer with chosen material names. The names matter because the colour and face
 * components pick the material to change by its name. Most checks read the state straight after a
 * call; the dummy test also runs frames, since its animator has to move between states.
 */
#include <set>

#include <gtest/gtest.h>

#include "contestants/CharacterAnimations.h"
#include "contestants/CharacterAnimatorParameters.h"
#include "contestants/CharacterColorChange.h"
#include "contestants/CharacterFaceChange.h"
#include "contestants/CharacterModels.h"
#include "contestants/DummyCharacter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/CharacterMotion.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace qr {
namespace {

class LooksTest : public ::testing::Test {
 protected:
  LooksTest() {
    // Templates are registered before any test instantiates one, and the empty scene gives
    // Active() something to return.
    CharacterModels::Register(engine.Templates());
    engine.Scenes().Register("Menu", [](Scene&) {});
    (void)engine.Scenes().LoadSceneNow("Menu");
  }
  Scene& Active() { return engine.Scenes().ActiveScene(); }
  // Builds a renderer with one "Standard" material per name, in the given order, so a test can
  // address a material by its index. The scene owns the object; the returned reference is good
  // while that scene is loaded.
  MeshRenderer& RendererWith(std::vector<std::string> names) {
    GameObject& object = Active().CreateGameObject("Renderer");
    auto& renderer = object.AddComponent<MeshRenderer>();
    std::vector<Material> materials;
    for (std::string& name : names)
      materials.emplace_back("Standard", std::move(name));
    renderer.SetMaterials(std::move(materials));
    return renderer;
  }
  Engine engine;
};

TEST_F(LooksTest, TheColourGoesToTheFirstBodyMaterialOfEachRendererThroughTheEmission) {
  MeshRenderer& twoBodies = RendererWith({"M_Player", "M_Player_Body_A", "M_Player_Body_B"});
  MeshRenderer& noBody = RendererWith({"M_Other", "M_Player_Face"});
  auto& colors = Active().CreateGameObject("Model").AddComponent<CharacterColorChange>();
  // Both renderers go to one component, which shows that the search for a body material starts
  // afresh for each renderer and that a renderer without one is left alone.
  colors.rends = {twoBodies, noBody};
  const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
  colors.SetNewColor(red);
  // "M_Player" is only the beginning of the "M_Player_Body" prefix, so a comparison that assumed a
  // long enough name would go wrong here.
  EXPECT_FALSE(twoBodies.Materials()[0].HasProperty("_EmissionColor")) << "shorter than the prefix";
  EXPECT_EQ(twoBodies.Materials()[1].GetColor("_EmissionColor"), red * 0.7f);
  // The base colour stays white because the tint travels through the emission alone, scaled by
  // 0.7: red 1.0 becomes 0.7.
  EXPECT_EQ(twoBodies.Materials()[1].GetColor("_Color"), glm::vec4(1.0f));
  EXPECT_FALSE(twoBodies.Materials()[2].HasProperty("_EmissionColor")) << "only the first";
  EXPECT_FALSE(noBody.Materials()[0].HasProperty("_EmissionColor"));
  EXPECT_FALSE(noBody.Materials()[1].HasProperty("_EmissionColor"));
}

TEST_F(LooksTest, TheSadFaceReplacesTheFaceMaterialWithAFreshCopyEachTime) {
  MeshRenderer& faceRenderer = RendererWith({"M_Eyes", "M_Player_Face_X"});
  auto& face = Active().CreateGameObject("Model").AddComponent<CharacterFaceChange>();
  face.faceRend = faceRenderer;
  face.baseFaceMaterial = Material("Unlit", "M_Player_Face_X");
  face.happyTexture = Texture::Solid("happy", 1, 1, 255, 255, 0);
  face.sadTexture = Texture::Solid("sad", 1, 1, 0, 0, 255);
  face.SetNewFace(Enums::CharacterFaceTypes::Sad);
  // The second call checks that the face slot can still be found once its material has been
  // replaced by a copy.
  face.SetNewFace(Enums::CharacterFaceTypes::Sad);
  EXPECT_EQ(faceRenderer.Materials()[1].GetTexture(Material::kMainTexture), face.sadTexture);
  EXPECT_FALSE(faceRenderer.Materials()[0].GetTexture(Material::kMainTexture));
  // Writing the texture into the base itself would carry one expression over into later copies.
  EXPECT_FALSE(face.baseFaceMaterial.GetTexture(Material::kMainTexture)) << "the base is copied";
  face.SetNewFace(Enums::CharacterFaceTypes::Happy);
  EXPECT_EQ(faceRenderer.Materials()[1].GetTexture(Material::kMainTexture), face.happyTexture);
}

TEST_F(LooksTest, AnimationCommandsWriteTheirParametersAndNothingOutsideTheirRange) {
  GameObject* model = engine.Templates().Instantiate(CharacterModels::TemplateNames()[3], Active());
  auto& animations = Active().CreateGameObject("Pawn").AddComponent<CharacterAnimations>();
  // Without an animator the command must return quietly; a pawn can receive commands before its
  // model is attached.
  animations.CallWalkAnimationCommend(Enums::CharacterWalkAnimationTypes::Fly);  // no animator
  animations.anim = model->GetComponent<Animator>();
  const Animator& animator = *animations.anim;
  namespace P = CharacterAnimatorParameters;
  animations.CallWalkAnimationCommend(Enums::CharacterWalkAnimationTypes::HurricaneKick);
  // HurricaneKick is 3, the last walk type, so 4 is out of range and must leave the 3 in place.
  animations.CallWalkAnimationCommend(static_cast<Enums::CharacterWalkAnimationTypes>(4));
  EXPECT_EQ(animator.GetInteger(P::kWalkingState), 3);
  animations.CallEndWalkAnimationCommend(Enums::CharacterEndWalkAnimationTypes::StartToRoll);
  // The same rule for the end of the walk: StartToRoll is 9 and the value 10 is dropped.
  animations.CallEndWalkAnimationCommend(static_cast<Enums::CharacterEndWalkAnimationTypes>(10));
  EXPECT_EQ(animator.GetInteger(P::kEndWalkingState), 9);
  animations.CallMainAnimationCommend(Enums::CharacterMainAnimationTypes::Cheer, true);
  // SadKick is a trigger, not a bool, so it fires even though the flag passed is false. Cheer is a
  // bool and takes the flag.
  animations.CallMainAnimationCommend(Enums::CharacterMainAnimationTypes::SadKick, false);
  animations.CallMainAnimationCommend(Enums::CharacterMainAnimationTypes::Run, true);
  EXPECT_TRUE(animator.GetBool(P::kCheering));
  EXPECT_TRUE(animator.GetTrigger(P::kSadKick));
  animations.CallSceneThemeTypeAnimationCommand(Enums::SceneThemeTypes::Desert);
  EXPECT_EQ(animator.GetInteger(P::kSceneThemeType), 6);
}

TEST_F(LooksTest, ADummyShowsItsModelHiddenUntilShownAndKeepsItsTypeWhenNegative) {
  GameObject& holder = Active().CreateGameObject("LoseDummy");
  holder.AddComponent<CharacterAnimations>();
  auto& dummy = holder.AddComponent<DummyCharacter>();
  // The type -1 means that no character type is written to the animator; the last part of the test
  // relies on it.
  dummy.OnInitializeDummy(CharacterModels::TemplateNames()[5], -1);
  EXPECT_FALSE(holder.ActiveSelf());
  ASSERT_TRUE(dummy.model);
  ASSERT_TRUE(dummy.characterFaceChange);
  holder.SetActive(true);
  Animator& animator = *dummy.animations->anim;
  // The lose panel: sad idle, then the kick fired from it.
  dummy.ActivateSadIdleAnimation();
  dummy.ActivateSadKickAnimation();
  // The kick is reached through animator transitions, so the loop gives it up to 120 frames, two
  // seconds, and stops as soon as the state is entered.
  for (int frame = 0; frame < 120 && !animator.IsInState("SadKick"); ++frame) {
    engine.RunFrame(1.0 / 60.0);
  }
  EXPECT_EQ(animator.CurrentStateName(), "SadKick");

  // With the negative type still in force, the 4 set by hand has to survive the rewarded
  // animation. Once charID is 7, the same call overwrites it with 7.
  animator.SetInteger(CharacterAnimatorParameters::kCharacterTypeId, 4);
  dummy.ActivateSpecialRewardedAnimation();
  EXPECT_EQ(animator.GetInteger(CharacterAnimatorParameters::kCharacterTypeId), 4);
  EXPECT_TRUE(animator.GetBool(CharacterAnimatorParameters::kSpecialRewarded));
  dummy.charID = 7;
  dummy.ActivateSpecialRewardedAnimation();
  EXPECT_EQ(animator.GetInteger(CharacterAnimatorParameters::kCharacterTypeId), 7);
}

TEST_F(LooksTest, FourteenDistinctModelsEachWithBodyAndFaceMaterialsAndMovingParts) {
  const auto& names = CharacterModels::TemplateNames();
  ASSERT_EQ(names.size(), 14u);
  // Holds one number per model, made from the vertex counts of headwear and body, so that equal
  // silhouettes collapse into one entry.
  std::set<size_t> headwearShapes;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    GameObject* model = engine.Templates().Instantiate(name, Active());
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->GetComponent<Animator>(), nullptr);
    EXPECT_NE(model->GetComponent<CharacterMotion>(), nullptr);
    const auto* colors = model->GetComponent<CharacterColorChange>();
    ASSERT_NE(colors, nullptr);
    ASSERT_EQ(colors->rends.size(), 6u);
    for (const Ref<MeshRenderer>& part : colors->rends) {
      EXPECT_TRUE(part->Materials().front().Name().starts_with("M_Player_Body"));
    }
    const auto* face = model->GetComponent<CharacterFaceChange>();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->faceRend->Materials().front().Name().starts_with("M_Player_Face"));
    EXPECT_NE(face->happyTexture->Pixels(), face->sadTexture->Pixels());
    for (const std::string_view part : CharacterMotion::kPartNames) {
      // Body hangs directly under the model root, while the other moving parts are children of
      // Body.
      if (part == "Body") {
        EXPECT_NE(model->transform().Find("Body"), nullptr);
      } else {
        EXPECT_NE(model->transform().Find("Body")->Find(part), nullptr) << part;
      }
    }
    const auto* headwear = model->transform().Find("Body/Head/Headwear");
    ASSERT_NE(headwear, nullptr);
    // The remainder binds before the sum, so the key is headwear * 1000 + (body % 1000): 120 and
    // 350 vertices give 120350. Models may share a headwear count if their bodies differ.
    headwearShapes.insert(
        headwear->gameObject().GetComponent<MeshRenderer>()->GetMesh()->Vertices().size() * 1000 +
        model->transform()
                .Find("Body")
                ->gameObject()
                .GetComponent<MeshRenderer>()
                ->GetMesh()
                ->Vertices()
                .size() %
            1000);
  }
  EXPECT_EQ(headwearShapes.size(), 14u) << "every model has its own silhouette";
}

TEST_F(LooksTest, InstancesShareTheirMeshesButEachWearsItsOwnColour) {
  const auto& names = CharacterModels::TemplateNames();
  GameObject* first = engine.Templates().Instantiate(names[2], Active());
  GameObject* second = engine.Templates().Instantiate(names[2], Active());
  GameObject* other = engine.Templates().Instantiate(names[9], Active());
  ASSERT_TRUE(first && second && other);
  // Looks up a part by its path from the model root and returns its renderer. The path must exist,
  // as nothing is checked for null.
  const auto part = [](GameObject* model, const char* path) -> MeshRenderer& {
    return *model->transform().Find(path)->gameObject().GetComponent<MeshRenderer>();
  };
  for (const char* path :
       {"Body", "Body/Head", "Body/Head/Face", "Body/Head/Headwear", "Body/ArmL", "Body/LegR"}) {
    // Comparing the mesh handles, not their contents, proves that a second instance builds no
    // geometry of its own.
    EXPECT_EQ(part(first, path).GetMesh(), part(second, path).GetMesh()) << path;
  }
  // One arm mesh serves both sides and different models too, whereas the headwear is particular to
  // the model.
  EXPECT_EQ(part(first, "Body/ArmL").GetMesh(), part(first, "Body/ArmR").GetMesh());
  EXPECT_EQ(part(first, "Body/ArmL").GetMesh(), part(other, "Body/ArmL").GetMesh());
  EXPECT_NE(part(first, "Body/Head/Headwear").GetMesh(),
            part(other, "Body/Head/Headwear").GetMesh());

  const glm::vec4 red{0.95f, 0.35f, 0.4f, 1.0f};
  const glm::vec4 blue{0.35f, 0.65f, 0.98f, 1.0f};
  // Both colours are set before either is read; if the instances shared a material, the second
  // call would overwrite the first colour.
  first->GetComponent<CharacterColorChange>()->SetNewColor(red);
  second->GetComponent<CharacterColorChange>()->SetNewColor(blue);
  EXPECT_EQ(part(first, "Body/Head").GetMaterial().GetColor("_EmissionColor"), red * 0.7f);
  EXPECT_EQ(part(second, "Body/Head").GetMaterial().GetColor("_EmissionColor"), blue * 0.7f);
}

TEST_F(LooksTest, EveryBodyIsDarkUnderItsEmissionSoSunlightCannotWashTheColourOut) {
  // The lit body (albedo times ambient plus sun, up to about 1 in a game scene) plus the colour's
  // emission: a white albedo would clip every colour to white.
  for (const std::string& name : CharacterModels::TemplateNames()) {
    SCOPED_TRACE(name);
    GameObject* model = engine.Templates().Instantiate(name, Active());
    ASSERT_NE(model, nullptr);
    const Material& body =
        model->transform().Find("Body")->gameObject().GetComponent<MeshRenderer>()->GetMaterial();
    const auto shade = body.GetTexture(Material::kMainTexture);
    ASSERT_TRUE(shade);
    ASSERT_FALSE(shade->Pixels().empty());
    // The first byte of the shade texture stands for the whole body, scaled from 0..255 to 0..1.
    const float albedo = static_cast<float>(shade->Pixels()[0]) / 255.0f;
    EXPECT_GT(albedo, 0.15f) << "the light still shades the body";
    // A colour channel of 0.95 emits 0.665, which leaves less than 0.385 for the albedo. Together
    // with the lower bound, the byte must lie between 39 and 98.
    EXPECT_LT(albedo + 0.7f * 0.95f, 1.05f) << "a bright channel stays below white in full sun";
  }
}

}  // namespace
}  // namespace qr
