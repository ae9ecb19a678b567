/*
 * Builds a demonstration stage in code. Register stores a builder under the scene name; when it
 * runs, Build calls one helper per part: light and camera, the stage, the picture screen, the
 * character, the effects and last the interface panel. The helpers share no state beyond the scene
 * itself and make most visible objects through Place. The screen and the character are then driven
 * by components that receive references to the objects just made.
 */
#include "showcase/EngineShowcase.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PropMeshes.h"
#include "engine/render/RenderSettings.h"
#include "showcase/PictureRevealCycler.h"
#include "showcase/ShowcasePanel.h"
#include "showcase/ShowcaseTextures.h"
#include "showcase/ShowcaseWalker.h"
#include "showcase/SurfaceScroll.h"

namespace qr {

namespace {

// Caps the loaded pictures and also sets the stride between picks. With six, each of the cycler's
// six steps gets a picture of its own.
constexpr size_t kMaxPictures = 6;

Material Lit(const glm::vec4& color, const char* name = "M_Lit", float gloss = 0.25f) {
  Material m("Standard", name);
  m.SetColor(Material::kColor, color);
  m.SetFloat("_Glossiness", gloss);
  return m;
}

// Position and angles are local, so they are relative to `parent` when one is given. The mesh is
// shared by pointer and can serve several objects; the returned reference lets callers adjust the
// object afterwards.
GameObject& Place(Scene& scene, const char* name, std::shared_ptr<const Mesh> mesh,
                  Material material, const glm::vec3& position,
                  const glm::vec3& euler = glm::vec3{0.0f}, Transform* parent = nullptr) {
  GameObject& object = scene.CreateGameObject(name, parent);
  object.transform().SetLocalPosition(position);
  object.transform().SetLocalEulerAngles(euler);
  object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

// The result is never empty: an unset folder, a missing one or a folder whose files all fail to
// load ends in the picture drawn in code.
std::vector<std::shared_ptr<Texture>> LoadPictures(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  if (!folder.empty() && std::filesystem::is_directory(folder, error)) {
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (entry.path().extension() == ".png") files.push_back(entry.path());
    }
  }
  // Directory iteration has no specified order; sorting makes the picks repeatable for the same
  // set of files.
  std::sort(files.begin(), files.end());
  std::vector<std::shared_ptr<Texture>> pictures;
  // Spread the picks over the set instead of taking its first (alphabetical) neighbours.
  const size_t stride = std::max<size_t>(1, files.size() / kMaxPictures);
  // With 20 files the stride is 20 / 6 = 3 and the picks are 0, 3, 6, 9, 12 and 15. A file that
  // fails to load does not count towards the limit, so the loop would go on to 18. Below 12 files
  // the stride is 1.
  for (size_t i = 0; i < files.size() && pictures.size() < kMaxPictures; i += stride) {
    auto loaded = Texture::Load(files[i]);
    if (loaded) {
      pictures.push_back(std::move(loaded.Value()));
    } else {
      LogWarn("showcase: {}", loaded.GetError().message);
    }
  }
  if (pictures.empty()) pictures.push_back(ShowcaseTextures::TestPicture());
  return pictures;
}

void BuildLookAndLight(Scene& scene) {
  GameObject& settingsObject = scene.CreateGameObject("RenderSettings");
  auto& settings = settingsObject.AddComponent<RenderSettings>();
  Material sky("Sky", "M_Sky");
  sky.SetColor("_SkyColor", {0.34f, 0.62f, 0.98f, 1.0f});
  sky.SetColor("_HorizonColor", {0.86f, 0.93f, 1.0f, 1.0f});
  sky.SetColor("_GroundColor", {0.62f, 0.80f, 0.92f, 1.0f});
  settings.SetSkybox(std::move(sky));
  settings.ambientSkyColor = {0.46f, 0.50f, 0.64f};
  settings.ambientGroundColor = {0.36f, 0.31f, 0.30f};
  settings.fog = true;
  // Equal to the sky's horizon colour, so distant water fades into the sky without a hard edge;
  // change the two together.
  settings.fogColor = {0.86f, 0.93f, 1.0f, 1.0f};
  settings.fogDensity = 0.012f;

  GameObject& sun = scene.CreateGameObject("Directional Light");
  sun.transform().SetEulerAngles({48.0f, -30.0f, 0.0f});
  auto& light = sun.AddComponent<Light>();
  light.intensity = 0.78f;
  light.shadowStrength = 0.6f;

  GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({0.0f, 7.4f, -10.5f});
  cameraObject.transform().LookAt({0.0f, 2.3f, 5.0f});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 52.0f;
  camera.farClipPlane = 300.0f;
}

void BuildStage(Scene& scene) {
  // Water all around, drifting like the game's ocean.
  Material water("Water", "M_Ocean");
  water.SetTextureScale(Material::kMainTexture, {24.0f, 24.0f});
  GameObject& ocean =
      Place(scene, "Ocean", MeshFactory::Plane({160.0f, 160.0f}, 90), water, {0.0f, -0.35f, 20.0f});
  ocean.GetComponent<MeshRenderer>()->castShadows = false;
  ocean.AddComponent<SurfaceScroll>().speed = {0.0f, 0.1f};

  // Centred at y -0.6 with a height of 1.2, the box has its top at y 0, the level the doors and
  // props stand on, and 0.35 above the water.
  Place(scene, "Island", MeshFactory::RoundedBox({8.4f, 1.2f, 14.0f}, 0.45f, 4),
        Lit({1.0f, 0.87f, 0.64f, 1.0f}, "M_Sand", 0.1f), {0.0f, -0.6f, 4.5f});
  // Three lanes of tiles leading to the doors.
  const glm::vec4 laneColors[3] = {
      {1.0f, 0.62f, 0.70f, 1.0f}, {1.0f, 0.85f, 0.45f, 1.0f}, {0.55f, 0.85f, 0.98f, 1.0f}};
  const auto tile = MeshFactory::RoundedBox({1.5f, 0.12f, 0.9f}, 0.06f, 2);
  for (int lane = 0; lane < 3; ++lane) {
    const float x = -2.4f + 2.4f * static_cast<float>(lane);
    for (int i = 0; i < 7; ++i) {
      // Odd tiles are mixed a tenth towards white: a channel at 0.62 becomes 0.658, while one at
      // 1.0, alpha included, stays at 1.0.
      const glm::vec4 shade = (i % 2 == 0) ? laneColors[lane] : laneColors[lane] * 0.9f + 0.1f;
      Place(scene, "Tile", tile, Lit(shade, "M_Tile", 0.35f),
            {x, 0.03f, 1.4f + 1.05f * static_cast<float>(i)});
    }
  }

  // Doors at the end of the lanes; the middle one stands open.
  const auto frame = PropMeshes::DoorFrame(1.7f, 2.5f, 0.26f);
  const auto panel = MeshFactory::RoundedBox({1.7f, 2.5f, 0.14f}, 0.08f, 2);
  const auto ball = PropMeshes::Ball(0.45f);
  for (int lane = 0; lane < 3; ++lane) {
    const float x = -2.4f + 2.4f * static_cast<float>(lane);
    Place(scene, "DoorFrame", frame, Lit(laneColors[lane], "M_Door", 0.4f), {x, 0.0f, 9.3f});
    GameObject& hinge = scene.CreateGameObject("DoorHinge");
    // The hinge sits half a panel width (1.7 / 2 = 0.85) to the side of the lane's centre, and the
    // panel is moved back by the same amount in hinge space. Turning the hinge therefore swings
    // the door about its edge; a closed door ends up centred in its frame.
    hinge.transform().SetPosition({x - 0.85f, 0.0f, 9.3f});
    hinge.transform().SetEulerAngles({0.0f, lane == 1 ? -100.0f : 0.0f, 0.0f});
    Place(scene, "Door", panel, Lit({0.98f, 0.97f, 1.0f, 1.0f}, "M_DoorPanel", 0.3f),
          {0.85f, 1.25f, 0.0f}, {0.0f, 0.0f, 0.0f}, &hinge.transform());
    Place(scene, "AnswerBall", ball, Lit(laneColors[lane] * 0.85f + 0.05f, "M_Ball", 0.6f),
          {x, 0.09f, 6.9f});
  }

  // The picture screen on two posts behind the doors.
  Place(scene, "ScreenFrame", MeshFactory::RoundedBox({6.0f, 4.1f, 0.3f}, 0.22f, 3),
        Lit({0.30f, 0.27f, 0.52f, 1.0f}, "M_ScreenFrame", 0.5f), {0.0f, 5.7f, 11.6f});
  // The posts reach from y 0 to 3.8 and end slightly inside the frame, whose lower edge is at 5.7
  // - 2.05 = 3.65, so no gap shows.
  const auto post = MeshFactory::Cylinder(0.14f, 0.14f, 3.8f, 10);
  Place(scene, "ScreenPost", post, Lit({0.30f, 0.27f, 0.52f, 1.0f}), {-2.3f, 1.9f, 11.7f});
  Place(scene, "ScreenPost", post, Lit({0.30f, 0.27f, 0.52f, 1.0f}), {2.3f, 1.9f, 11.7f});

  // Dressing: podiums, palms, rocks.
  Place(scene, "Podium", PropMeshes::Podium(0.8f, 0.5f, 10), Lit({0.98f, 0.98f, 1.0f, 1.0f}),
        {-3.0f, 0.0f, 0.2f});
  Place(scene, "Podium", PropMeshes::Podium(0.6f, 0.4f, 8), Lit({1.0f, 0.80f, 0.35f, 1.0f}),
        {3.1f, 0.0f, 0.6f});
  Place(scene, "Palm", PropMeshes::PalmTree(3), Lit(glm::vec4{1.0f}, "M_Palm", 0.1f),
        {-3.5f, 0.0f, 10.5f}, {0.0f, 20.0f, 0.0f});
  Place(scene, "Palm", PropMeshes::PalmTree(7), Lit(glm::vec4{1.0f}, "M_Palm", 0.1f),
        {3.6f, 0.0f, 8.0f}, {0.0f, 200.0f, 0.0f});
  const glm::vec3 rocks[] = {{-4.6f, -0.3f, 6.0f},
                             {4.7f, -0.35f, 3.0f},
                             {-5.5f, -0.4f, 13.0f},
                             {6.0f, -0.4f, 12.0f},
                             {-4.3f, -0.35f, -1.2f}};
  // The seed drives the shape, turn and size of each rock, and its fixed start gives the same
  // rocks on each build. Seed 11 turns by 407 degrees, which equals 47, and scales by 0.9 + 0.15 *
  // 2 = 1.2; seed 12 scales by 0.9.
  uint32_t seed = 11;
  for (const glm::vec3& at : rocks) {
    const float turn = 37.0f * static_cast<float>(seed);
    GameObject& rock = Place(scene, "Rock", PropMeshes::Rock(seed),
                             Lit(glm::vec4{1.0f}, "M_Rock", 0.1f), at, {0.0f, turn, 0.0f});
    rock.transform().SetLocalScale(glm::vec3{0.9f + 0.15f * static_cast<float>(seed % 3)});
    ++seed;
  }
}

void BuildScreenReveal(Scene& scene, const std::filesystem::path& picturesFolder) {
  // The camera looks from negative z, so smaller z is nearer. The frame's front is at 11.6 - 0.15
  // = 11.45, the picture at 11.43 and the mask at 11.42; the small gaps keep the surfaces in that
  // order without flicker.
  GameObject& picture = Place(scene, "PictureScreen", MeshFactory::Quad({5.5f, 3.6f}),
                              Material("Unlit", "M_Picture"), {0.0f, 5.7f, 11.43f});
  picture.GetComponent<MeshRenderer>()->castShadows = false;
  GameObject& maskObject = Place(scene, "PictureMask", MeshFactory::Quad({5.5f, 3.6f}),
                                 Material("PictureMask", "M_Mask"), {0.0f, 5.7f, 11.42f});
  maskObject.GetComponent<MeshRenderer>()->castShadows = false;
  auto& cycler = scene.CreateGameObject("Changer").AddComponent<PictureRevealCycler>();
  // Screen and pictures have to be in place before the cycler starts, because its first step shows
  // nothing without them.
  cycler.screen = Ref<MeshRenderer>(picture.GetComponent<MeshRenderer>());
  cycler.mask = Ref<MeshRenderer>(maskObject.GetComponent<MeshRenderer>());
  cycler.pictures = LoadPictures(picturesFolder);
}

// The face hangs on the body and the body on the root, so moving the root carries them along. The
// blob shadow has no parent and does not inherit that movement, which is why the walker gets its
// own reference to it.
void BuildCharacter(Scene& scene) {
  GameObject& root = scene.CreateGameObject("Character");
  root.transform().SetPosition({0.0f, 0.0f, 3.0f});
  GameObject& body = Place(scene, "Body", MeshFactory::Capsule(0.4f, 1.4f, 20, 8),
                           Lit({1.0f, 0.42f, 0.52f, 1.0f}, "M_Player_Body", 0.5f),
                           {0.0f, 0.7f, 0.0f}, {0.0f, 0.0f, 0.0f}, &root.transform());
  const auto eye = MeshFactory::Sphere(0.11f, 14, 10);
  const auto pupil = MeshFactory::Sphere(0.055f, 10, 8);
  for (float side : {-1.0f, 1.0f}) {
    Place(scene, "Eye", eye, Lit({1.0f, 1.0f, 1.0f, 1.0f}, "M_Player_Face", 0.8f),
          {0.15f * side, 0.3f, 0.33f}, {0.0f, 0.0f, 0.0f}, &body.transform());
    Place(scene, "Pupil", pupil, Lit({0.12f, 0.1f, 0.16f, 1.0f}, "M_Player_Face", 0.9f),
          {0.16f * side, 0.31f, 0.42f}, {0.0f, 0.0f, 0.0f}, &body.transform());
  }
  Material blob("Unlit", "M_BlobShadow");
  blob.SetTexture(Material::kMainTexture, ShowcaseTextures::BlobShadow());
  blob.SetColor(Material::kColor, {0.1f, 0.05f, 0.15f, 0.35f});
  // The blob is only 35 percent opaque, so it has to be drawn after the opaque ground to blend
  // with it.
  blob.SetRenderQueue(Material::kQueueTransparent);
  GameObject& shadow = Place(scene, "BlobShadow", MeshFactory::Quad({1.0f, 1.0f}), std::move(blob),
                             {0.0f, 0.02f, 3.0f}, {90.0f, 0.0f, 0.0f});
  shadow.GetComponent<MeshRenderer>()->castShadows = false;
  auto& walker = root.AddComponent<ShowcaseWalker>();
  walker.body = Ref<GameObject>(body);
  walker.shadow = Ref<GameObject>(shadow);
  // Height of the tile tops: centre at 0.03 plus half the thickness of 0.12.
  walker.floorY = 0.09f;
}

// Each preset is copied and set to loop before it is handed to its particle system. The durations
// differ (3.5, 1.7 and 2.3 seconds), so the three effects do not repeat in step.
void BuildEffects(Scene& scene) {
  ParticleSettings confetti = ParticleSettings::Confetti();
  confetti.looping = true;
  confetti.duration = 3.5f;
  GameObject& party = scene.CreateGameObject("WinningConfetti");
  party.transform().SetPosition({0.0f, 0.3f, 8.4f});
  party.AddComponent<ParticleSystem>(confetti);

  ParticleSettings splash = ParticleSettings::Splash();
  splash.looping = true;
  splash.duration = 1.7f;
  GameObject& splashObject = scene.CreateGameObject("Splash");
  splashObject.transform().SetPosition({-4.6f, -0.3f, 2.0f});
  splashObject.AddComponent<ParticleSystem>(splash);

  ParticleSettings poof = ParticleSettings::Poof();
  poof.looping = true;
  poof.duration = 2.3f;
  GameObject& poofObject = scene.CreateGameObject("Poof");
  poofObject.transform().SetPosition({3.1f, 0.7f, 0.6f});
  poofObject.AddComponent<ParticleSystem>(poof);
}

}  // namespace

void EngineShowcase::Register(SceneManager& scenes, const std::filesystem::path& picturesFolder) {
  // The folder is captured by value because the builder can run after this call has returned, when
  // the caller's path may be gone.
  scenes.Register(kSceneName, [picturesFolder](Scene& scene) { Build(scene, picturesFolder); });
}

void EngineShowcase::Build(Scene& scene, const std::filesystem::path& picturesFolder) {
  BuildLookAndLight(scene);
  BuildStage(scene);
  BuildScreenReveal(scene, picturesFolder);
  BuildCharacter(scene);
  BuildEffects(scene);
  ShowcasePanel::Build(scene);
}

}  // namespace qr
