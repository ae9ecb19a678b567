/*
 * Shows questions through a Changer and reads the outcome from the materials on a picture screen
 * and a mask, from the answer labels and from the GameStageManager. ChangeByLevelStruct() comes
 * first: it chooses between close-up, painted screen and mask, and sets the hidden starting state.
 * OnActivateSpecialReveal() then starts the timed run, which the frames carry on until it ends or
 * is stopped. Progress runs in opposite directions: the painted screen's value rises from -0.2
 * (hidden) to 1 (finished), while the mask's falls from 1 (covering) to -0.2 (gone). Questions
 * without a reveal use the zoom-out, which moves the texture's scale and offset.
 */
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "access/AccessSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "match/Changer.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"
#include "match/Stage.h"

namespace qr {
namespace {

using Reveal = Enums::RevealTypes;
using Mode = Enums::ModesTypes;
// Fifty frames make one second, so the zoom-out of fifty steps takes about a second of frames.
constexpr float kFrame = 0.02f;

class ChangerTest : public ::testing::Test {
 protected:
  // The scene is built in the constructor, where ASSERT_TRUE won't compile because it returns from
  // the function. A failed load is therefore only recorded by EXPECT_TRUE.
  ChangerTest() {
    engine.Scenes().Register("T", [](Scene&) {});
    EXPECT_TRUE(engine.Scenes().LoadSceneNow("T"));
    Scene& scene = engine.Scenes().ActiveScene();
    GameObject& screenObject = scene.CreateGameObject("Screen");
    screen = &screenObject.AddComponent<MeshRenderer>();
    GameObject& maskObject = scene.CreateGameObject("Mask");
    mask = &maskObject.AddComponent<MeshRenderer>();
    GameObject& stageObject = scene.CreateGameObject("Stage");
    stage = &stageObject.AddComponent<Stage>();
    // There is one label more than the three answers in Question(), so a test can see what happens
    // to a label that has no answer.
    for (int i = 0; i < 4; ++i) {
      labels[i] = &scene.CreateGameObject("Label").AddComponent<Text>();
      stage->optionsBalls.emplace_back(*labels[i]);
    }

    GameObject& display = scene.CreateGameObject("GameStageManager");
    // The object stays inactive while its components are added and wired, so they only become
    // active once the renderers, the stage and the materials are in place.
    display.SetActive(false);
    stageManager = &display.AddComponent<GameStageManager>();
    changer = &display.AddComponent<Changer>();
    changer->rend = Ref<MeshRenderer>(*screen);
    changer->maskRend = Ref<MeshRenderer>(*mask);
    changer->currentStage = Ref<Stage>(*stage);
    // The painting reveals come out with the shader of the second entry and the directions with
    // that of the third. The first has a shader the reveals don't use, so picking it by mistake
    // shows up in the shader checks.
    changer->revealMaterialsList = {Material("Unlit", "Unused"),
                                    Material("PictureReveal", "M_PictureReveal"),
                                    Material("PictureMask", "M_PictureMask")};
    display.SetActive(true);

    zoomIn = std::make_shared<Material>("Unlit", "ZoomIn");
    zoomIn->SetTexture(Material::kMainTexture, picture);
    // The close-up shows a fifth of the picture along each axis: 0.5 to 0.7 across and 0.4 to 0.6
    // in the other direction.
    zoomIn->SetTextureScale(Material::kMainTexture, {0.2f, 0.2f});
    zoomIn->SetTextureOffset(Material::kMainTexture, {0.5f, 0.4f});
    zoomOut = std::make_shared<Material>("Unlit", "ZoomOut");
    zoomOut->SetTexture(Material::kMainTexture, picture);
  }

  // Every question shares the fixture's two zoom materials by pointer, so a test can still change
  // zoomOut after the question has been shown and the zoom will see it.
  Levels Question(Reveal reveal, float revealStartTime = 0.0f) const {
    return Levels(Enums::QuestionTypes::ZoomOut, "", "Cat", "", reveal, revealStartTime, zoomIn,
                  zoomOut, SharedList<std::string>{"Dog", "Cat", "Owl"});
  }
  // Rounds to whole frames: 2 s gives 100 and 3.9 s gives 195.
  void RunSeconds(float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i)
      engine.RunFrame(kFrame);
  }
  // The material is fetched from the renderer on each call and not kept, since showing another
  // question can put a different one there.
  float ScreenValue() const { return screen->GetMaterial().GetFloat(Changer::kPositionValue); }
  float MaskValue() const { return mask->GetMaterial().GetFloat(Changer::kPositionValue); }

  Engine engine;
  MeshRenderer* screen = nullptr;
  MeshRenderer* mask = nullptr;
  Stage* stage = nullptr;
  Text* labels[4] = {};
  GameStageManager* stageManager = nullptr;
  Changer* changer = nullptr;
  // Member initialisers run before the constructor's body, so the picture already exists when the
  // zoom materials take it as their texture.
  std::shared_ptr<Texture> picture = Texture::Solid("Cat", 4, 4, 200, 120, 40);
  std::shared_ptr<Material> zoomIn;
  std::shared_ptr<Material> zoomOut;
};

TEST_F(ChangerTest, RevealMaterialsAreCopiesWithTheFlagsOfTheirRevealType) {
  struct Case {
    Reveal reveal;
    const char* shader;
    int paintingStyle;  // -1: not set
    int sideToSide;
    int reversed;
  };
  // For the directions, the side flag picks the axis and the reversed flag the way along it:
  // LeftToRight is 1 and 0, while UpToDown is 0 and 1.
  const Case cases[] = {
      {Reveal::Sketched, "PictureReveal", 0, -1, -1},
      {Reveal::Painted, "PictureReveal", 1, -1, -1},
      {Reveal::LeftToRight, "PictureMask", -1, 1, 0},
      {Reveal::RightToLeft, "PictureMask", -1, 1, 1},
      {Reveal::UpToDown, "PictureMask", -1, 0, 1},
      {Reveal::DownToUp, "PictureMask", -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.reveal)));
    const std::optional<Material> material = changer->GetRevealMaterial(c.reveal);
    ASSERT_TRUE(material.has_value());
    EXPECT_EQ(material->ShaderName(), c.shader);
    const auto check = [&](const char* property, int expected) {
      // A negative expectation demands that the property is absent. A flag that was set to 0 would
      // fail here, so painting materials can't carry mask flags unnoticed, nor the reverse.
      if (expected < 0) {
        EXPECT_FALSE(material->HasProperty(property)) << property;
      } else {
        EXPECT_EQ(material->GetInt(property), expected) << property;
      }
    };
    check(Changer::kIsPaintingStyle, c.paintingStyle);
    check(Changer::kIsSideToSide, c.sideToSide);
    check(Changer::kIsReversed, c.reversed);
  }
  EXPECT_FALSE(changer->GetRevealMaterial(Reveal::None).has_value());
  // Six materials have been handed out by now. Had a flag been written to the list's own entry, it
  // would carry over into later reveals.
  EXPECT_FALSE(changer->revealMaterialsList[2].HasProperty(Changer::kIsSideToSide))
      << "the list's material stays as it was";
}

TEST_F(ChangerTest, TheMaskIsUsedForDirectionsOrForEveryRevealWithSidesRevealOn) {
  const Reveal all[] = {Reveal::None,        Reveal::Sketched, Reveal::Painted, Reveal::LeftToRight,
                        Reveal::RightToLeft, Reveal::UpToDown, Reveal::DownToUp};
  // Both tables are read with the index of the list above, so a new reveal type needs an entry at
  // the same place in all three. They differ only for Sketched and Painted, which are masked only
  // when isSidesReveal is on.
  const bool directionsOnly[] = {false, false, false, true, true, true, true};
  const bool sides[] = {false, true, true, true, true, true, true};
  for (size_t i = 0; i < std::size(all); ++i) {
    changer->isSidesReveal = false;
    EXPECT_EQ(changer->GetIsUsingRevealMask(all[i]), directionsOnly[i]) << i;
    changer->isSidesReveal = true;
    EXPECT_EQ(changer->GetIsUsingRevealMask(all[i]), sides[i]) << i;
  }
}

TEST_F(ChangerTest, AnAnimatedRevealIsPreparedOnlyWithAFlagInLeaguesOrTutorial) {
  struct Case {
    bool special;
    bool sides;
    Mode mode;
    Reveal reveal;
    const char* screenShader;
    bool maskActive;
  };
  const Case cases[] = {
      // Only specialReveal: a painted question paints, a direction masks.
      {true, false, Mode::LeaguesMode, Reveal::Painted, "PictureReveal", false},
      {true, false, Mode::TutorialMode, Reveal::RightToLeft, "Unlit", true},
      // sidesReveal: even a sketched question is masked (with the painting material as mask).
      {false, true, Mode::LeaguesMode, Reveal::Sketched, "Unlit", true},
      // No flag, another mode or no reveal type: the close-up, no mask.
      {false, false, Mode::LeaguesMode, Reveal::Painted, "Unlit", false},
      {true, true, Mode::SurvivalMode, Reveal::Painted, "Unlit", false},
      {true, true, Mode::BonusMode, Reveal::LeftToRight, "Unlit", false},
      {true, true, Mode::LeaguesMode, Reveal::None, "Unlit", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.mode)) + " " + std::string(EnumName(c.reveal)));
    changer->isSpecialReveal = c.special;
    changer->isSidesReveal = c.sides;
    // The mask is first set to the opposite of what the case expects, so a Changer that never
    // touches it fails every case.
    mask->gameObject().SetActive(!c.maskActive);
    changer->ChangeByLevelStruct(Question(c.reveal), c.mode);
    EXPECT_EQ(screen->GetMaterial().ShaderName(), c.screenShader);
    EXPECT_EQ(mask->gameObject().ActiveSelf(), c.maskActive);
  }
}

TEST_F(ChangerTest, ASidesRevealOfASketchedQuestionMasksWithThePaintingMaterial) {
  changer->isSidesReveal = true;
  changer->ChangeByLevelStruct(Question(Reveal::Sketched), Mode::LeaguesMode);
  EXPECT_EQ(mask->GetMaterial().ShaderName(), "PictureReveal");
  // The mask starts at 1, its covering end, even though it wears the painting material. On the
  // screen the same shader starts at -0.2.
  EXPECT_FLOAT_EQ(MaskValue(), 1.0f);
  EXPECT_EQ(screen->GetMaterial().GetTextureScale(Material::kMainTexture), glm::vec2(1.0f))
      << "the whole picture lies under the mask";
  EXPECT_TRUE(stageManager->isSpecialRevealOrSidesReveal);
}

TEST_F(ChangerTest, APaintedRevealPaintsTheWholePictureFromHiddenWithItsTexture) {
  changer->isSpecialReveal = true;
  changer->ChangeByLevelStruct(Question(Reveal::Painted), Mode::LeaguesMode);
  EXPECT_EQ(screen->GetMaterial().GetTexture(Changer::kPaintTexture), picture);
  // The question's start time is 0, yet the prepared value is the hidden end, -0.2. A start value
  // from the question shows only after activation, as the test with 0.4 checks.
  EXPECT_FLOAT_EQ(ScreenValue(), -0.2f);
  EXPECT_FALSE(mask->gameObject().ActiveSelf());
  EXPECT_TRUE(stageManager->isSpecialRevealOrSidesReveal);
}

TEST_F(ChangerTest, AnswerLabelsShowTheAnswersAndExtraLabelsAreEmpty) {
  // Text left over from an earlier question must be cleared, not just skipped, because this
  // question has no fourth answer.
  labels[3]->SetText("old");
  changer->ChangeByLevelStruct(Question(Reveal::None), Mode::LeaguesMode);
  EXPECT_EQ(labels[0]->GetText(), "Dog");
  EXPECT_EQ(labels[1]->GetText(), "Cat");
  EXPECT_EQ(labels[2]->GetText(), "Owl");
  EXPECT_EQ(labels[3]->GetText(), "");
  EXPECT_EQ(stageManager->QuestionLine(), "What is in the picture?");
}

TEST_F(ChangerTest, APaintedRevealRunsFromItsStartValueAndAClueFinishesItSooner) {
  auto& logic =
      engine.Scenes().ActiveScene().CreateGameObject("LogicManager").AddComponent<LogicManager>();
  // The controller has its own isSpecialReveal flag besides the Changer's, and both are set here.
  // The test of the clue in an ordinary round sets neither and has no controller, and there the
  // same call zooms out instead of speeding up a reveal.
  logic.levels = {Question(Reveal::Painted, 0.4f)};
  logic.isSpecialReveal = true;
  changer->logicManager = Ref<LogicManager>(logic);
  changer->isSpecialReveal = true;
  changer->ChangeByLevelStruct(Question(Reveal::Painted, 0.4f), Mode::LeaguesMode);
  changer->OnActivateSpecialReveal();
  EXPECT_FLOAT_EQ(ScreenValue(), 0.4f);
  RunSeconds(2.0f);
  // The way from 0.4 to 1 is spread over the full 8 s, so a later start makes the reveal slower
  // and not shorter. After 2 s a quarter of the remaining 0.6 is done, which gives 0.55.
  EXPECT_NEAR(ScreenValue(), 0.4f + 0.6f * 2.0f / 8.0f, 1e-3f);
  // The clue in a special reveal round speeds up the reveal: 6 s left at 1.5 take 4 s.
  changer->OnClueZoomOut();
  EXPECT_FLOAT_EQ(changer->specialRevealTimerSpeedMultiplier, 1.5f);
  // 3.9 s at 1.5 count as 5.85 of the 6 s left, so the value is still about 0.989. The next 0.2 s
  // pass the end, and the value must stop at exactly 1.
  RunSeconds(3.9f);
  EXPECT_LT(ScreenValue(), 1.0f);
  RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(ScreenValue(), 1.0f);
  // The multiplier drops to 0 once the reveal has finished, so the clue's 1.5 doesn't linger.
  EXPECT_FLOAT_EQ(changer->specialRevealTimerSpeedMultiplier, 0.0f);
}

// Calm motion fades the picture in evenly (the shader's "Boolean_IsFading") with the same
// progress values, and a relaxed race stretches the reveal as its timer; both are read as the
// reveal runs, so switching them shows at once.
TEST_F(ChangerTest, CalmMotionFadesTheRevealAndARelaxedRaceStretchesItAsItRuns) {
  const auto dir = std::filesystem::temp_directory_path() / "qr-calm-reveal";
  std::filesystem::remove_all(dir);
  AccessSettings& access = AccessSettings::Install(engine, dir);
  access.SetCalmMotion(true);
  access.SetRelaxedRace(true);
  changer->isSpecialReveal = true;
  changer->ChangeByLevelStruct(Question(Reveal::Painted, 0.4f), Mode::LeaguesMode);
  // The fading flag is already set when the question is prepared, before the reveal is started.
  EXPECT_EQ(screen->GetMaterial().GetInt(Changer::kIsFading), 1);
  changer->OnActivateSpecialReveal();
  RunSeconds(6.0f);
  // 6 s of a 12 s reveal.
  EXPECT_NEAR(ScreenValue(), 0.4f + 0.6f * 0.5f, 1e-3f);
  // Switching halfway shows that progress is kept as a share of the reveal and not as elapsed
  // seconds. Half of 12 s leaves half of 8 s, which is 4 s; counting 6 elapsed seconds against 8
  // would leave only 2, and the check after 3.9 s would fail.
  access.SetCalmMotion(false);
  access.SetRelaxedRace(false);
  // The 4 s left at the game's own pace.
  RunSeconds(3.9f);
  // No question was shown since the setting changed, so the running reveal itself has to update
  // the flag.
  EXPECT_EQ(screen->GetMaterial().GetInt(Changer::kIsFading), 0);
  EXPECT_LT(ScreenValue(), 1.0f);
  RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(ScreenValue(), 1.0f);

  // A sweeping mask fades instead, too.
  access.SetCalmMotion(true);
  changer->ChangeByLevelStruct(Question(Reveal::LeftToRight), Mode::LeaguesMode);
  EXPECT_EQ(mask->GetMaterial().GetInt(Changer::kIsFading), 1);
  std::filesystem::remove_all(dir);
}

TEST_F(ChangerTest, TheMaskSweepsOffAndStoppingLeavesItWhereItGot) {
  changer->isSpecialReveal = true;
  changer->ChangeByLevelStruct(Question(Reveal::LeftToRight), Mode::LeaguesMode);
  changer->OnActivateSpecialReveal();
  EXPECT_FLOAT_EQ(MaskValue(), 1.0f);
  RunSeconds(4.0f);
  // Half of the 8 s have passed, so the mask has covered half of the 1.2 between its ends and
  // stands at 0.4.
  EXPECT_NEAR(MaskValue(), -0.2f + 1.2f * 0.5f, 1e-3f);
  changer->OnStopSpecialReveal();
  // The value is read after the stop and compared again a second later, so a reveal that keeps
  // running or jumps to its end is caught.
  const float stopped = MaskValue();
  RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(MaskValue(), stopped);
  // The round's reveal step shows the finished picture at once.
  changer->OnUnknownSpecialReveal(false);
  // On the mask -0.2 means that the picture is fully uncovered; on a painted screen the same
  // number means hidden.
  EXPECT_FLOAT_EQ(MaskValue(), -0.2f);
}

TEST_F(ChangerTest, TheZoomOutReachesTheWholePictureAfterFiftySteps) {
  changer->ChangeByLevelStruct(Question(Reveal::None), Mode::LeaguesMode);
  EXPECT_EQ(screen->GetMaterial().GetTextureScale(Material::kMainTexture), glm::vec2(0.2f));
  // The zoomed-out picture carries the crop here, so the lerp has something to undo.
  zoomOut->SetTextureScale(Material::kMainTexture, {0.2f, 0.2f});
  zoomOut->SetTextureOffset(Material::kMainTexture, {0.5f, 0.4f});
  changer->ChangeToZoomOutPicture(true);
  // The first of the fifty steps is made inside the call, before any frame runs: a fiftieth of the
  // 0.8 still missing takes the scale from 0.2 to 0.216.
  const glm::vec2 first = screen->GetMaterial().GetTextureScale(Material::kMainTexture);
  EXPECT_NEAR(first.x, 0.2f + 0.8f * 0.02f, 1e-5f);
  // At one step a frame, these 48 frames bring the zoom to step 49, just short of the whole
  // picture. The two frames that follow cover the fiftieth step.
  for (int i = 0; i < 48; ++i)
    engine.RunFrame(kFrame);
  EXPECT_LT(screen->GetMaterial().GetTextureScale(Material::kMainTexture).x, 1.0f);
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  // The comparison is exact, so the last step has to land on 1 and 0 and not merely come close.
  EXPECT_EQ(screen->GetMaterial().GetTextureScale(Material::kMainTexture), glm::vec2(1.0f));
  EXPECT_EQ(screen->GetMaterial().GetTextureOffset(Material::kMainTexture), glm::vec2(0.0f));
  EXPECT_EQ(zoomOut->GetTextureScale(Material::kMainTexture), glm::vec2(0.2f))
      << "the content's material is left alone";
}

TEST_F(ChangerTest, TheClueZoomsOutATenthOfTheWayInAnOrdinaryRound) {
  changer->ChangeByLevelStruct(Question(Reveal::None), Mode::LeaguesMode);
  changer->OnClueZoomOut();
  // 200 frames are 4 s, four times the length of a full zoom-out, so a clue that didn't stop at
  // its tenth would be seen here.
  for (int i = 0; i < 200; ++i)
    engine.RunFrame(kFrame);
  const glm::vec2 scale = screen->GetMaterial().GetTextureScale(Material::kMainTexture);
  const glm::vec2 offset = screen->GetMaterial().GetTextureOffset(Material::kMainTexture);
  // A tenth of the way to scale 1 and offset 0 gives a scale of 0.28 and offsets of 0.45 and 0.36.
  // Scale and offset must move by the same share for the crop to widen evenly towards the whole
  // picture.
  EXPECT_NEAR(scale.x, 0.2f + 0.1f * 0.8f, 1e-5f);
  EXPECT_NEAR(offset.x, 0.5f - 0.1f * 0.5f, 1e-5f);
  EXPECT_NEAR(offset.y, 0.4f - 0.1f * 0.4f, 1e-5f);
}

TEST_F(ChangerTest, OutsideASpecialRevealRoundTheChoiceHidesTheTimer) {
  // The timer is made visible first, so the alpha of 0 below can only come from the calls under
  // test.
  stageManager->SetTimerVisibility(true);
  changer->ChangeByLevelStruct(Question(Reveal::Painted), Mode::LeaguesMode);
  changer->OnActivateSpecialReveal();
  EXPECT_FLOAT_EQ(stageManager->TimerAlpha(), 0.0f);
  // The question asks for painting, but neither reveal flag is set, so activation must not start a
  // run.
  EXPECT_FALSE(changer->paintRevealHandle.IsRunning());
}

}  // namespace
}  // namespace qr
