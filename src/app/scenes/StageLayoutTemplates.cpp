/*
 * Builds the stage layouts and the door hazards as templates that are instantiated by name.
 * Register stores a factory for each, and a layout factory runs BuildLayout, which creates the
 * Stage, draws the answer marks once, builds the doors and then adds the on-screen buttons. The
 * builders fill the lists of Stage and RoundWinningManager in door order, so one index refers to
 * the same answer in all the per-door lists. BuildHazard assembles a creature under one "Body"
 * object that the animator states move. Object names, state names and parameter names tie these
 * parts together, so a rename has to be made on both sides.
 */
#include "app/scenes/StageLayoutTemplates.h"

#include <string>
#include <vector>

#include "app/scenes/ParameterMotion.h"
#include "app/scenes/SceneAnimators.h"
#include "app/scenes/SceneParts.h"
#include "contestants/AISpot.h"
#include "contestants/Ball.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateTweenController.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PropMeshes.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/AnswerDoorAnimations.h"
#include "match/RoundWinningManager.h"
#include "match/Stage.h"
#include "match/StageAnswerMarks.h"
#include "match/SurpriseDoorObject.h"

namespace qr {

namespace {

using Hazard = Enums::SurpriseDoorObjectType;

// Sets the podium, its tap collider and, with 0.12 added, the outline ring, so the three stay in
// step.
constexpr float kPlatformRadius = 1.1f;
// Also places the collider's centre, the particles and the ball badge at the platform's top.
constexpr float kPlatformHeight = 0.3f;
// How high the winner's platform rises, in scene units.
constexpr float kLiftHeight = 3.5f;
// Growth of a tapped platform at the height of its pulse, and of the chosen door's frame.
constexpr float kSelectedPulseGrowth = 0.18f;
// At full share the frame is scaled to 1.08.
constexpr float kChosenDoorGrowth = 0.08f;

// `apply` for a motion that grows `object` uniformly by `growth` at full share.
std::function<void(float)> Grow(GameObject& object, float growth) {
  // Held as a Ref and tested on each call, so the motion does nothing once the object is gone.
  const Ref<GameObject> target(object);
  return [target, growth](float share) {
    // The scale is absolute: share 0 sets exactly 1, so an object given to Grow must have a
    // resting scale of 1. With a growth of 0.18, a share of 0.5 gives 1.09.
    if (target) target->transform().SetLocalScale(glm::vec3{1.0f + growth * share});
  };
}

std::shared_ptr<Texture> Solid(const char* name, uint8_t r, uint8_t g, uint8_t b) {
  return Texture::Solid(name, 4, 4, r, g, b);
}

// The pictures of the answer marks, drawn once per stage: a badge per slot, the tick, the cross.
struct MarkArt {
  // Indexed by answer slot; it holds as many badges as the constructor was asked for.
  std::vector<std::shared_ptr<Texture>> badges;
  std::shared_ptr<Texture> tick = StageAnswerMarks::Tick();
  std::shared_ptr<Texture> cross = StageAnswerMarks::Cross();

  MarkArt(Engine& engine, int answers) {
    Font* font = FontLibrary::Of(engine).DefaultFont();
    for (int i = 0; i < answers; ++i)
      badges.push_back(StageAnswerMarks::Badge(i, font));
  }
};

// Button marks: the badge in the top left corner, the tick or cross in the top right, above the
// answer text, in canvas units.
constexpr float kButtonMarkSize = 44.0f;
// Gap between a mark and the button's edges; the label's top offset uses it too, so the text moves
// along with the marks.
constexpr float kButtonMarkInset = 5.0f;
// Door marks, scene units: side by side along the top of the door panel, the badge at the left
// and the tick or cross at the right as on the buttons (lower down, the crowd's name tags cover
// them), a hair in front of the panel's face (the panel is 0.14 deep); the ball's badge lies on
// the platform's top.
constexpr float kDoorMarkSize = 1.0f;
// Gap between the top edge of the panel and the top edge of a mark.
constexpr float kDoorMarkTop = 0.12f;
constexpr float kMarkLift = 0.075f;
// Half the diagonal is about 0.95, within the platform radius of 1.1, so the corners do not stick
// out over the edge.
constexpr float kBallBadgeSize = 1.35f;

GameObject& ButtonMark(Scene& scene, Transform& button, const char* name,
                       const std::shared_ptr<Texture>& picture, float anchorX) {
  GameObject& mark = scene.CreateGameObject(name, &button);
  auto& image = mark.AddComponent<Image>();
  image.SetSprite(Sprite::FromTexture(picture));
  // The mark lies over the button, so it must not take the taps meant for it.
  image.SetRaycastTarget(false);
  RectTransform& rect = image.rectTransform();
  rect.SetAnchors({anchorX, 1.0f}, {anchorX, 1.0f});
  rect.SetSizeDelta({kButtonMarkSize, kButtonMarkSize});
  // Distance from the corner to the mark's centre: 5 + 22 = 27. An anchorX of 0 puts the centre at
  // (27, -27) from the top left, and 1 puts it at (-27, -27) from the top right.
  const float inset = kButtonMarkInset + kButtonMarkSize * 0.5f;
  rect.SetAnchoredPosition({anchorX < 0.5f ? inset : -inset, -inset});
  return mark;
}

// A flat picture with a transparent surround, facing -Z (the camera's side of a door).
GameObject& PictureQuad(Scene& scene, const char* name, Transform& parent,
                        const std::shared_ptr<Texture>& picture, float size,
                        const glm::vec3& position, const glm::vec3& euler) {
  // White, so the material's colour adds no tint to the picture.
  Material material = SceneParts::Unlit({1.0f, 1.0f, 1.0f}, "M_AnswerMark");
  material.SetTexture(Material::kMainTexture, picture);
  // Drawn in the transparent queue, so that the surround blends with the door or platform behind
  // it.
  material.SetRenderQueue(Material::kQueueTransparent);
  GameObject& quad = SceneParts::Place(scene, name, MeshFactory::Quad({size, size}),
                                       std::move(material), position, euler, &parent);
  quad.GetComponent<MeshRenderer>()->castShadows = false;
  return quad;
}

// The on-screen answer buttons along the bottom of the screen; their labels are the answer
// texts of the stage.
void BuildAnswerButtons(Scene& scene, Transform& root, Stage& stage, int answers,
                        const MarkArt& art) {
  GameObject& canvasObject = scene.CreateGameObject("AnswerButtonsCanvas", &root);
  auto& canvas = canvasObject.AddComponent<Canvas>();
  canvas.SetReferenceResolution({720.0f, 1280.0f});
  canvas.SetSortOrder(5);
  // One group covers the whole canvas, so the stage can treat the buttons as a unit.
  stage.answerButtonsGroup = canvasObject.AddComponent<CanvasGroup>();
  // The row is 680 of the 720 reference units wide, which leaves 20 on each side. The answer count
  // must be above zero.
  const float width = 680.0f / static_cast<float>(answers);
  // One look for every button; the stage keeps it as the default look to return to.
  const Sprite look{Solid("S_AnswerButton", 255, 255, 255)};
  for (int i = 0; i < answers; ++i) {
    GameObject& buttonObject = scene.CreateGameObject("AnswerButton", &canvasObject.transform());
    auto& image = buttonObject.AddComponent<Image>();
    image.SetColor({1.0f, 1.0f, 1.0f, 0.92f});
    image.SetSprite(look);
    RectTransform& rect = image.rectTransform();
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // The 16 units taken off the width form the gap between neighbouring buttons.
    rect.SetSizeDelta({width - 16.0f, 112.0f});
    // Centres the row on the screen: two answers give a width of 340 and centres at -170 and 170,
    // and four give 170 and centres at -255, -85, 85 and 255.
    rect.SetAnchoredPosition({-340.0f + width * (static_cast<float>(i) + 0.5f), 84.0f});
    auto& button = buttonObject.AddComponent<Button>();
    // Added in slot order, as are the labels below, so index i means the same answer in both
    // lists.
    stage.answerButtons.emplace_back(button);

    GameObject& labelObject = scene.CreateGameObject("AnswerText", &buttonObject.transform());
    auto& label = labelObject.AddComponent<Text>();
    label.SetColor({0.16f, 0.18f, 0.36f, 1.0f});
    label.SetFontSize(34.0f);
    label.SetBold(true);
    label.SetBestFit(true, 16.0f, 34.0f);
    label.SetAlignment(TextAnchor::MiddleCenter);
    // The text keeps below the row of marks, so no mark ever covers it.
    label.rectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    label.rectTransform().SetOffsetMin({6.0f, 6.0f});
    // The top offset is 5 + 44 = 49, so of the button's height of 112 the text keeps 112 - 49 - 6
    // = 57.
    label.rectTransform().SetOffsetMax({-6.0f, -(kButtonMarkInset + kButtonMarkSize)});
    label.SetRaycastTarget(false);
    stage.optionsBalls.emplace_back(label);

    Transform& face = buttonObject.transform();
    // BuildLayout sizes answerMarks and the badges by the number of doors, so the number of
    // answers must not be larger than that.
    Stage::AnswerMarks& marks = stage.answerMarks[static_cast<size_t>(i)];
    marks.buttonBadge =
        ButtonMark(scene, face, "AnswerBadge", art.badges[static_cast<size_t>(i)], 0.0f);
    marks.buttonTick = ButtonMark(scene, face, "AnswerTick", art.tick, 1.0f);
    marks.buttonCross = ButtonMark(scene, face, "AnswerCross", art.cross, 1.0f);
    // The tick and the cross share one corner, so both start hidden and at most one should be
    // shown at a time.
    marks.buttonTick->SetActive(false);
    marks.buttonCross->SetActive(false);
  }
}

// Builds one answer: the door with its marks, the platform in front of it, and the anchors that
// belong to it. The Stage and RoundWinningManager lists are appended to, so the doors must be
// built in index order, and answerMarks must already have an entry for `index`.
void BuildDoor(Scene& scene, Transform& root, Stage& stage, RoundWinningManager& winning,
               const StageSettings& settings, const DoorAnchors& anchors, int index,
               const MarkArt& art) {
  const float w = settings.doorSize.x;
  const float h = settings.doorSize.y;
  GameObject& door = scene.CreateGameObject("AnswerDoor", &root);
  door.transform().SetLocalPosition(anchors.door);
  auto& animator = door.AddComponent<Animator>();
  animator.SetController(SceneAnimators::Door());
  auto& tweens = door.AddComponent<StateTweenController>();
  // The platform is a child of the door, but the settings give both in layout space. A door at z 5
  // and a ball at z 3 give a local z of -2.
  const glm::vec3 platformLocal = anchors.ball - anchors.door;
  // Closed resets both moving parts, so it undoes Open as well as Lifted. The tweens find "Hinge"
  // and "Platform" by the names given to those objects further down.
  tweens.OnState("Closed", {{"Hinge", TweenProperty::LocalEulerAngles, "", {0, 0, 0, 0}, 0.45f},
                            {"Platform", TweenProperty::LocalPosition, "",
                             glm::vec4(platformLocal, 0), 0.6f}});
  // Only the hinge turns here; the platform stays where it is.
  tweens.OnState("Open", {{"Hinge", TweenProperty::LocalEulerAngles, "", {0, -105, 0, 0}, 0.5f}});
  // Starts from the same local position as Closed and adds 3.5 to y, over 2 seconds. The hinge is
  // left as it was, so an open door stays open during the lift.
  tweens.OnState("Lifted", {{"Platform", TweenProperty::LocalPosition, "",
                             glm::vec4(platformLocal + glm::vec3{0, kLiftHeight, 0}, 0), 2.0f,
                             Ease::InOutQuad}});
  stage.answerDoors.emplace_back(door.AddComponent<AnswerDoorAnimations>());

  GameObject& frame = SceneParts::Place(scene, "Frame", PropMeshes::DoorFrame(w, h, 0.3f),
                                        SceneParts::Lit({1.0f, 1.0f, 1.0f}, "M_DoorFrame", 0.4f),
                                        {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, &door.transform());
  // The player's door stands out while its answer is the chosen one.
  door.AddComponent<ParameterMotion>().Add(
      {AnswerDoorAnimations::kIsAnswerChosen, false, 0.25f, Grow(frame, kChosenDoorGrowth)});
  // Stands 0.25 behind the door's plane, away from the camera, and is as large as the panel, so it
  // fills the opening when the door swings away.
  GameObject& inside =
      SceneParts::Place(scene, "Inside", MeshFactory::Quad({w, h}),
                        SceneParts::Unlit({0.1f, 0.3f, 0.5f}, "M_InsideDoor"),
                        {0.0f, h * 0.5f, 0.25f}, {0.0f, 0.0f, 0.0f}, &door.transform());
  inside.GetComponent<MeshRenderer>()->castShadows = false;
  // The stage is given the renderer while the object is inactive; the object has to be activated
  // before the colour can be seen.
  inside.SetActive(false);
  stage.insideDoorsRenderers.emplace_back(*inside.GetComponent<MeshRenderer>());
  GameObject& hinge = scene.CreateGameObject("Hinge", &door.transform());
  // The pivot sits on the door's left edge and the panel is shifted back by half the width. For a
  // width of 2 the hinge is at -1 and the panel's centre at +1 from it, so a closed panel is
  // centred on the door.
  hinge.transform().SetLocalPosition({-w * 0.5f, 0.0f, 0.0f});
  GameObject& panel =
      SceneParts::Place(scene, "Panel", MeshFactory::RoundedBox({w, h, 0.14f}, 0.08f, 2),
                        SceneParts::Lit({1.0f, 1.0f, 1.0f}, "M_DoorPanel", 0.3f),
                        {w * 0.5f, h * 0.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, &hinge.transform());
  // The marks swing open with the panel.
  Stage::AnswerMarks& marks = stage.answerMarks[static_cast<size_t>(index)];
  const std::shared_ptr<Texture>& badge = art.badges[static_cast<size_t>(index)];
  // Relative to the panel's centre. A door 3 high gives 1.5 - 0.12 - 0.5 = 0.88.
  const float markY = h * 0.5f - kDoorMarkTop - kDoorMarkSize * 0.5f;
  // A quarter of the width from the centre: on a door 2 wide the badge covers -1 to 0 and the
  // verdict mark 0 to 1, so they meet without overlapping. A narrower door would make them
  // overlap.
  marks.doorBadge = PictureQuad(scene, "DoorBadge", panel.transform(), badge, kDoorMarkSize,
                                {-w * 0.25f, markY, -kMarkLift}, {0.0f, 0.0f, 0.0f});
  const glm::vec3 verdictAt{w * 0.25f, markY, -kMarkLift};
  marks.doorTick = PictureQuad(scene, "DoorTick", panel.transform(), art.tick, kDoorMarkSize,
                               verdictAt, {0.0f, 0.0f, 0.0f});
  marks.doorCross = PictureQuad(scene, "DoorCross", panel.transform(), art.cross, kDoorMarkSize,
                                verdictAt, {0.0f, 0.0f, 0.0f});
  // Both verdict marks occupy the same spot, so they start hidden.
  marks.doorTick->SetActive(false);
  marks.doorCross->SetActive(false);

  // The answer platform in front of the door: tapped by the player, lifted for the winner.
  GameObject& platform =
      SceneParts::Place(scene, "Platform", PropMeshes::Podium(kPlatformRadius, kPlatformHeight, 12),
                        SceneParts::Lit({1.0f, 1.0f, 1.0f}, "M_AnswerPlatform", 0.5f),
                        platformLocal, {0.0f, 0.0f, 0.0f}, &door.transform());
  platform.SetLayer(Ball::kLayer);
  auto& collider = platform.AddComponent<SphereCollider>();
  collider.SetRadius(kPlatformRadius);
  // The sphere is centred at the platform's top and reaches from 0.8 below its base to 1.4 above
  // it, so the tap area is much taller than the visible podium.
  collider.SetCenter({0.0f, kPlatformHeight, 0.0f});
  auto& ball = platform.AddComponent<Ball>();
  // The same index as in the stage's lists, so a tapped ball can be matched to its answer.
  ball.ballIndex = index;
  // The panel goes in first and the platform second; code that picks a renderer by position
  // depends on this order.
  ball.doorsRenderers.emplace_back(*panel.GetComponent<MeshRenderer>());
  ball.doorsRenderers.emplace_back(*platform.GetComponent<MeshRenderer>());
  stage.ballsAnswers.emplace_back(ball);
  // This animator has no controller and only carries the trigger. It is added before the
  // ParameterMotion, whose Awake looks for an Animator on the same object.
  auto& selected = platform.AddComponent<Animator>();
  selected.AddTrigger(Ball::kIsSelected);
  stage.ballButtonsAnimatorsByIndex.emplace_back(selected);
  // A tapped platform (and the right one at the reveal) bounces.
  platform.AddComponent<ParameterMotion>().Add(
      {Ball::kIsSelected, true, 0.35f, Grow(platform, kSelectedPulseGrowth)});
  // The ring extends 0.12 beyond the platform, which leaves a rim visible around it. The default
  // colour is in 0 to 255, hence the division.
  GameObject& outline = SceneParts::Place(
      scene, "Outline",
      MeshFactory::Cylinder(kPlatformRadius + 0.12f, kPlatformRadius + 0.12f, 0.06f, 24),
      SceneParts::Unlit(glm::vec3(Stage::kDefaultOutlineColor) / 255.0f, "M_Outline"),
      {0.0f, 0.02f, 0.0f}, {0.0f, 0.0f, 0.0f}, &platform.transform());
  stage.ballsOutlineRenderers.emplace_back(*outline.GetComponent<MeshRenderer>());
  // Lying on the platform's top, its letter upright as the camera looks down the stage.
  marks.ballBadge = PictureQuad(scene, "BallBadge", platform.transform(), badge, kBallBadgeSize,
                                {0.0f, kPlatformHeight + 0.03f, 0.0f}, {90.0f, 0.0f, 0.0f});
  GameObject& effect = scene.CreateGameObject("AnswerParticles", &platform.transform());
  effect.transform().SetLocalPosition({0.0f, kPlatformHeight, 0.0f});
  // Starts from the one-off poof preset and turns it into a steady sparkle that waits until it is
  // told to play.
  ParticleSettings sparkle = ParticleSettings::Poof();
  sparkle.playOnAwake = false;
  sparkle.looping = true;
  sparkle.rateOverTime = 12.0f;
  auto& particles = effect.AddComponent<ParticleSystem>(sparkle);
  stage.answersParticlesByIndex.emplace_back(particles);

  GameObject& confetti = scene.CreateGameObject("WinningConfetti", &root);
  // Made inactive before the particle system is added, so the confetti does not start with the
  // stage.
  confetti.SetActive(false);
  confetti.transform().SetLocalPosition(anchors.confetti);
  confetti.AddComponent<ParticleSystem>(ParticleSettings::Confetti());
  winning.winningConfetties.emplace_back(confetti);

  // This anchor and the ones below hang from the root, not the door, so their values are in layout
  // space and need no offset like platformLocal.
  GameObject& hazardAnchor = scene.CreateGameObject("SurpriseDoorObjectAnchor", &root);
  hazardAnchor.transform().SetLocalPosition(anchors.hazardAnchor);
  stage.surpriseDoorObjectsTransforms.push_back(SceneParts::AnchorRef<GameObject>(hazardAnchor));
  GameObject& screenAnchor = scene.CreateGameObject("ScreenTransform", &root);
  // Only the rotation of this anchor is set; its position plays no part in the settings.
  screenAnchor.transform().SetLocalEulerAngles(anchors.screenRotation);
  stage.screenTransforms.push_back(SceneParts::AnchorRef<GameObject>(screenAnchor));
  GameObject& follower = scene.CreateGameObject("CameraPlatformFollower", &root);
  follower.transform().SetLocalPosition(anchors.cameraFollower);
  stage.cameraPlatformFollowers.emplace_back(follower);
}

GameObject& BuildLayout(Scene& scene, Transform* parent, const StageSettings& settings,
                        const StageLayoutSettings& layout) {
  GameObject& root = scene.CreateGameObject(layout.templateName, parent);
  auto& winning = root.AddComponent<RoundWinningManager>();
  auto& stage = root.AddComponent<Stage>();
  // The verdict colours of the doors are the same RGB values as those of the buttons below, so
  // change them in pairs.
  stage.correctAnswerTexture = Solid("T_CorrectDoor", 79, 189, 134);
  stage.wrongAnswerTexture = Solid("T_WrongDoor", 236, 90, 81);
  stage.pressedAnswerButtonSprite = Solid("S_PressedAnswer", 255, 175, 90);
  stage.correctAnswerButtonSprite = Solid("S_CorrectAnswer", 79, 189, 134);
  stage.wrongAnswerButtonSprite = Solid("S_WrongAnswer", 236, 90, 81);
  // Kept in kHazardTemplates order, so a hazard type's value minus one is its index in this list.
  for (std::string_view name : StageLayoutTemplates::kHazardTemplates) {
    stage.surpriseDoorObjectsTemplates.emplace_back(name);
  }
  // Needed only while building: the badges, tick and cross are shared pointers, so the materials
  // and sprites can keep them after `art` is gone.
  const MarkArt art(scene.GetEngine(), static_cast<int>(layout.doors.size()));
  // Must come before BuildDoor and BuildAnswerButtons, which index into the list and hold
  // references to its entries.
  stage.answerMarks.resize(layout.doors.size());
  for (size_t d = 0; d < layout.doors.size(); ++d) {
    BuildDoor(scene, root.transform(), stage, winning, settings, layout.doors[d],
              static_cast<int>(d), art);
  }
  for (const glm::vec3& at : layout.aiSpots) {
    GameObject& spot = scene.CreateGameObject("AISpot", &root.transform());
    spot.transform().SetLocalPosition(at);
    stage.aiSpots.emplace_back(spot.AddComponent<AISpot>());
  }
  GameObject& playerSpot = scene.CreateGameObject("PlayerSpot", &root.transform());
  playerSpot.transform().SetLocalPosition(layout.playerSpot);
  stage.playerSpot = SceneParts::AnchorRef<GameObject>(playerSpot);
  BuildAnswerButtons(scene, root.transform(), stage, layout.answers, art);
  return root;
}

// A hazard: the creature's "Body" waits under the surface and the animator's states move it.
GameObject& BuildHazard(Scene& scene, Transform* parent, Hazard type) {
  // The type's value minus one selects the name, so the value must be at least 1; zero would wrap
  // to a huge index. Register passes only values from 1 up.
  GameObject& root = scene.CreateGameObject(
      std::string(StageLayoutTemplates::kHazardTemplates[static_cast<size_t>(type) - 1]), parent);
  // Stays inactive until the end, so the body, the tweens and the SurpriseDoorObject are all in
  // place when the hazard becomes active.
  root.SetActive(false);
  auto& animator = root.AddComponent<Animator>();
  animator.SetController(SceneAnimators::Hazard());
  auto& tweens = root.AddComponent<StateTweenController>();
  GameObject& body = scene.CreateGameObject("Body", &root.transform());
  // The resting place, 2.2 below the anchor; it is both the starting position and the target of
  // the Hidden state, so the two must agree.
  const glm::vec3 hidden{0.0f, -2.2f, 0.0f};
  body.transform().SetLocalPosition(hidden);
  // OutBack overshoots the target a little and then settles, which gives the creatures their
  // lunge. Targets are local positions, not offsets from the previous state.
  const auto move = [](glm::vec3 to, float seconds, Ease ease = Ease::OutBack) {
    return StateTween{"Body", TweenProperty::LocalPosition, "", glm::vec4(to, 0.0f), seconds, ease};
  };
  const auto turn = [](glm::vec3 to, float seconds) {
    return StateTween{
        "Body", TweenProperty::LocalEulerAngles, "", glm::vec4(to, 0.0f), seconds, Ease::OutQuad};
  };
  tweens.OnState("Hidden", {move(hidden, 0.6f, Ease::InQuad), turn({0, 0, 0}, 0.3f)});
  // The parts are children of the body, so one pair of tweens moves the whole creature.
  Transform* b = &body.transform();
  switch (type) {
    case Hazard::Shark: {
      SceneParts::Place(scene, "SharkBody", MeshFactory::Capsule(0.55f, 2.6f, 16, 6),
                        SceneParts::Lit({0.48f, 0.56f, 0.66f}, "M_Shark", 0.5f), {0, 0, 0},
                        {90, 0, 0}, b);
      SceneParts::Place(scene, "SharkBelly", MeshFactory::Capsule(0.45f, 2.0f, 16, 6),
                        SceneParts::Lit({0.92f, 0.94f, 0.96f}, "M_SharkBelly"), {0, -0.18f, -0.1f},
                        {90, 0, 0}, b);
      // A cylinder with four sides that narrows from 0.35 to 0.02 makes a pointed fin.
      SceneParts::Place(scene, "Fin", MeshFactory::Cylinder(0.35f, 0.02f, 0.9f, 4),
                        SceneParts::Lit({0.40f, 0.48f, 0.58f}, "M_Shark"), {0, 0.75f, 0.1f},
                        {0, 45, 0}, b);
      SceneParts::Place(scene, "Jaw", MeshFactory::Box({0.7f, 0.12f, 0.5f}),
                        SceneParts::Lit({0.85f, 0.2f, 0.25f}, "M_Mouth"), {0, -0.1f, -1.2f},
                        {0, 0, 0}, b);
      // From y -2.2 to 3.6 is a climb of 5.8 in 0.35 seconds, with the front tipped by 35 degrees.
      tweens.OnState("SharkRise", {move({0.0f, 3.6f, -1.2f}, 0.35f), turn({-35, 0, 0}, 0.35f)});
      // The bite continues from the raised pose: down by 0.8, a further 1.0 towards the camera,
      // and tipped the other way.
      tweens.OnState("SharkBite", {turn({25, 0, 0}, 0.2f), move({0.0f, 2.8f, -2.2f}, 0.3f)});
      break;
    }
    case Hazard::Crocodile: {
      SceneParts::Place(scene, "CrocBody", MeshFactory::RoundedBox({1.0f, 0.55f, 2.8f}, 0.2f, 2),
                        SceneParts::Lit({0.28f, 0.55f, 0.22f}, "M_Crocodile", 0.3f), {0, 0, 0},
                        {0, 0, 0}, b);
      SceneParts::Place(scene, "Snout", MeshFactory::RoundedBox({0.7f, 0.3f, 1.3f}, 0.1f, 2),
                        SceneParts::Lit({0.32f, 0.62f, 0.26f}, "M_Crocodile"), {0, 0.0f, -1.9f},
                        {-15, 0, 0}, b);
      // One eye on each side of the centre line.
      for (float side : {-0.3f, 0.3f}) {
        SceneParts::Place(scene, "Eye", MeshFactory::Sphere(0.14f, 10, 8),
                          SceneParts::Lit({1.0f, 0.95f, 0.4f}, "M_Eye"), {side, 0.35f, -1.1f},
                          {0, 0, 0}, b);
      }
      tweens.OnState("CrocodileSnap", {move({0.0f, 3.0f, -1.4f}, 0.4f), turn({-30, 0, 0}, 0.4f)});
      break;
    }
    case Hazard::Hippopotamus: {
      SceneParts::Place(scene, "HippoBody", MeshFactory::IcoSphere(1.1f, 2),
                        SceneParts::Lit({0.62f, 0.50f, 0.74f}, "M_Hippopotamus", 0.3f), {0, 0, 0},
                        {0, 0, 0}, b);
      SceneParts::Place(scene, "HippoHead", MeshFactory::RoundedBox({1.3f, 0.9f, 1.0f}, 0.3f, 3),
                        SceneParts::Lit({0.70f, 0.56f, 0.80f}, "M_Hippopotamus"), {0, 0.5f, -1.1f},
                        {0, 0, 0}, b);
      SceneParts::Place(scene, "HippoMouth", MeshFactory::Box({1.0f, 0.12f, 0.6f}),
                        SceneParts::Lit({0.95f, 0.45f, 0.55f}, "M_Mouth"), {0, 0.2f, -1.5f},
                        {0, 0, 0}, b);
      // There is no turn here, so the body stays level as it comes up.
      tweens.OnState("HippopotamusRise", {move({0.0f, 3.2f, -1.0f}, 0.5f)});
      break;
    }
    case Hazard::Asteroid: {
      // Replaces the sunken start set above: this body is in view from the beginning.
      body.transform().SetLocalPosition({0.0f, 3.5f, 0.5f});
      SceneParts::Place(scene, "Asteroid", PropMeshes::Rock(9, {0.42f, 0.36f, 0.40f, 1.0f}),
                        SceneParts::Lit({1.0f, 0.9f, 0.85f}, "M_Asteroid", 0.1f), {0, 0, 0},
                        {0, 0, 0}, b)
          .transform()
          .SetLocalScale(glm::vec3{1.6f});
      // Hidden gets an empty tween list, since sinking to -2.2 makes no sense for a body that
      // floats.
      tweens.OnState("Hidden", {});
      // Sinks gently from y 3.5 to 2.8 while it tumbles, both over the same 4 seconds.
      tweens.OnState("AsteroidDrift",
                     {turn({25, 300, 40}, 4.0f), move({0.0f, 2.8f, 0.5f}, 4.0f, Ease::InOutQuad)});
      break;
    }
    case Hazard::Tumbleweed: {
      // The centre is at 1.6 and the radius is 0.8, so the lower edge hangs 0.8 above the anchor.
      body.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
      SceneParts::Place(scene, "Tumbleweed", MeshFactory::Faceted(*MeshFactory::IcoSphere(0.8f, 1)),
                        SceneParts::Lit({0.62f, 0.46f, 0.26f}, "M_Tumbleweed", 0.05f), {0, 0, 0},
                        {0, 0, 0}, b);
      tweens.OnState("Hidden", {});
      // One full turn about x while it shifts 0.8 sideways, with both tweens lasting 2 seconds.
      tweens.OnState("TumbleweedRoll",
                     {turn({360, 0, 0}, 2.0f), move({0.8f, 1.6f, 0.0f}, 2.0f, Ease::InOutQuad)});
      break;
    }
    // A type with no case still gets its root, animator and an empty body, so nothing is drawn for
    // it.
    default:
      break;
  }
  // Added last, when the animator and the tweens it shares the object with are already set up.
  root.AddComponent<SurpriseDoorObject>(type);
  root.SetActive(true);
  return root;
}

}  // namespace

// The layouts come from the settings, while the hazards are a fixed set that does not depend on
// them.
void StageLayoutTemplates::Register(TemplateLibrary& templates, const StageSettings& settings) {
  for (const StageLayoutSettings& layout : settings.layouts) {
    // The factory keeps its own copies of the settings and the layout, because it runs after this
    // call has returned.
    templates.Register(layout.templateName,
                       [settings, layout](Scene& scene, Transform* parent) -> GameObject& {
                         return BuildLayout(scene, parent, settings, layout);
                       });
  }
  for (size_t i = 0; i < kHazardTemplates.size(); ++i) {
    // Entry 0 becomes the type of value 1, the reverse of the index taken in BuildHazard. The
    // names must therefore stay in enum order, or a template would build a different creature from
    // the one it names.
    const auto type = static_cast<Hazard>(i + 1);
    templates.Register(std::string(kHazardTemplates[i]),
                       [type](Scene& scene, Transform* parent) -> GameObject& {
                         return BuildHazard(scene, parent, type);
                       });
  }
}

}  // namespace qr
