#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/platform/window/Window.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace qr {
namespace {

constexpr int kSize = 128;

// The renderer draws untextured materials and interface commands with programs of their own
// that skip the texture read, and magnified interface textures without the level of detail.
// Each shortcut must give the pixels of the full path with a white texture.
class RendererShortcuts : public ::testing::Test {
 protected:
  void SetUp() override {
    auto created = Window::Create(WindowSettings{.hidden = true, .vsync = false});
    ASSERT_TRUE(created) << created.GetError().message;
    _window = std::move(created).Value();
    _renderer = std::make_unique<Renderer>();
    const Status ready = _renderer->Initialize();
    ASSERT_TRUE(ready) << ready.GetError().message;
    _target = std::make_unique<RenderTarget>(kSize, kSize);
    ASSERT_TRUE(_target->Complete());
  }
  std::vector<uint8_t> Draw(const RenderFrame& frame, const DrawList2D* overlay) {
    _renderer->Draw(frame, overlay, _target->Framebuffer());
    return ReadFramebufferPixels(_target->Framebuffer(), kSize, kSize);
  }

  // Destroyed in reverse: the GL objects go while the window's context is still there.
  std::unique_ptr<Window> _window;
  std::unique_ptr<Renderer> _renderer;
  std::unique_ptr<RenderTarget> _target;
};

RenderFrame OneBoxFrame(const Mesh& mesh, const Material& material) {
  RenderFrame frame;
  frame.width = kSize;
  frame.height = kSize;
  frame.hasCamera = true;
  frame.cameraPosition = {0.0f, 1.0f, -3.0f};
  frame.cameraForward = glm::normalize(-frame.cameraPosition);
  frame.view = glm::lookAt(frame.cameraPosition, glm::vec3{0.0f}, glm::vec3{0.0f, 1.0f, 0.0f});
  frame.projection = glm::perspective(glm::radians(50.0f), 1.0f, 0.1f, 50.0f);
  frame.viewProjection = frame.projection * frame.view;
  frame.lightDirection = {0.3f, -1.0f, 0.4f};
  frame.fogMode = 3;
  frame.fogDensity = 0.1f;
  frame.opaque.push_back(DrawItem{&mesh, &material, 0, glm::mat4{1.0f}, 3.0f, false, true});
  return frame;
}

TEST_F(RendererShortcuts, UntexturedMaterialsLookAsWithAWhiteTexture) {
  const auto box = MeshFactory::Box();
  for (const char* shader : {"Standard", "Unlit"}) {
    Material plain(shader);
    plain.SetColor(Material::kColor, {0.8f, 0.4f, 0.2f, 1.0f});
    Material textured = plain;
    textured.SetTexture(Material::kMainTexture, Texture::Solid("white", 4, 4, 255, 255, 255));
    const std::vector<uint8_t> a = Draw(OneBoxFrame(*box, plain), nullptr);
    const std::vector<uint8_t> b = Draw(OneBoxFrame(*box, textured), nullptr);
    EXPECT_EQ(a, b) << shader;
    EXPECT_NE(a, Draw(RenderFrame{.width = kSize, .height = kSize}, nullptr)) << "nothing drawn";
  }
}

TEST_F(RendererShortcuts, InterfaceShortcutsDrawTheFullPathsPixels) {
  const auto white = Texture::Solid("white", 8, 8, 255, 255, 255);
  const glm::vec2 corners[4] = {{10, 10}, {110, 10}, {110, 110}, {10, 110}};
  const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const glm::vec4 colour{0.2f, 0.6f, 0.9f, 0.7f};
  RenderFrame empty{.width = kSize, .height = kSize};
  DrawList2D plain;
  plain.AddQuad(nullptr, corners, uvs, colour);
  DrawList2D magnified;
  magnified.AddQuad(white.get(), corners, uvs, colour);
  // The same white texel shown smaller than a texel a pixel: the mipmapped path.
  const glm::vec2 tiled[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  DrawList2D minified;
  minified.AddQuad(white.get(), corners, tiled, colour);
  const std::vector<uint8_t> a = Draw(empty, &plain);
  EXPECT_EQ(a, Draw(empty, &magnified));
  EXPECT_EQ(a, Draw(empty, &minified));
  EXPECT_NE(a, Draw(empty, nullptr)) << "nothing drawn";
}

// A crowd's shadows: one part mesh at several poses, drawn into the shadow map as one
// instanced draw, must shade the ground as drawing each caster on its own does.
TEST_F(RendererShortcuts, InstancedShadowCastersCastEachTheirOwnShadow) {
  const auto part = MeshFactory::Capsule(0.2f, 0.9f);
  const auto ground = MeshFactory::Box({6.0f, 0.1f, 6.0f});
  const Material body("Standard");
  RenderFrame frame = OneBoxFrame(*ground, body);
  frame.opaque[0].model = glm::translate(glm::mat4{1.0f}, {0.0f, -0.6f, 0.0f});
  frame.opaque[0].castShadows = true;
  frame.shadows = true;
  frame.fogMode = 0;
  // Mirrored, so the ground's top faces are clockwise on screen (front faces, as the engine's
  // left-handed camera sees them) and lit.
  frame.view = glm::scale(glm::mat4{1.0f}, glm::vec3{-1.0f, 1.0f, 1.0f}) * frame.view;
  frame.viewProjection = frame.projection * frame.view;
  frame.lightDirection = glm::normalize(glm::vec3{0.25f, -1.0f, 0.375f});
  frame.lightViewProjection =
      glm::ortho(-4.0f, 4.0f, -4.0f, 4.0f, 0.1f, 20.0f) *
      glm::lookAt(-8.0f * frame.lightDirection, glm::vec3{0.0f}, glm::vec3{0.0f, 0.0f, 1.0f});
  const RenderFrame unshadowed = frame;
  for (int i = 0; i < 6; ++i) {
    const float f = static_cast<float>(i);
    glm::mat4 pose = glm::translate(glm::mat4{1.0f}, {-1.25f + 0.5f * f, 0.0f, 0.3f * f - 0.5f});
    pose = glm::rotate(pose, 0.4f * f, glm::vec3{0.3f, 0.2f, 1.0f});
    pose = glm::scale(pose, glm::vec3{1.0f, 0.8f + 0.1f * f, 1.0f});
    // Outside the view: what they leave on the ground is their shadow alone.
    frame.opaque.push_back(DrawItem{part.get(), &body, 0, pose, 3.0f, true, false});
  }

  _renderer->SetInstancing(false);
  const std::vector<uint8_t> separate = Draw(frame, nullptr);
  const int separateDraws = _renderer->LastStatistics().drawCalls;
  _renderer->SetInstancing(true);
  const std::vector<uint8_t> instanced = Draw(frame, nullptr);
  EXPECT_LT(_renderer->LastStatistics().drawCalls, separateDraws) << "nothing was instanced";
  EXPECT_EQ(separate, instanced);
  EXPECT_NE(instanced, Draw(unshadowed, nullptr)) << "no shadow cast";
}

// A texture first shown as a small icon is uploaded from a coarser level on; shown so, and
// shown large later, it must give the pixels of a texture uploaded whole.
TEST_F(RendererShortcuts, AnIconUploadedFromACoarserLevelDrawsTheWholeChainsPixels) {
  std::vector<uint8_t> noise(256 * 256 * 4);
  uint32_t state = 12345;
  for (uint8_t& value : noise) {
    state = state * 1664525u + 1013904223u;
    value = static_cast<uint8_t>(state >> 24);
  }
  const auto picture = std::make_shared<Texture>("noise", 256, 256, noise);
  const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const glm::vec2 icon[4] = {{20, 20}, {37, 20}, {37, 36}, {20, 36}};
  const glm::vec2 large[4] = {{0, 0}, {128, 0}, {128, 128}, {0, 128}};
  DrawList2D small;
  small.AddQuad(picture.get(), icon, uvs, glm::vec4{1.0f});
  DrawList2D big;
  big.AddQuad(picture.get(), large, uvs, glm::vec4{1.0f});
  RenderFrame empty{.width = kSize, .height = kSize};

  const std::vector<uint8_t> iconFromPart = Draw(empty, &small);
  const std::vector<uint8_t> largeAfterIcon = Draw(empty, &big);

  // A second renderer meets the picture large first, so it holds the whole chain throughout.
  _renderer = std::make_unique<Renderer>();
  ASSERT_TRUE(_renderer->Initialize());
  EXPECT_EQ(Draw(empty, &big), largeAfterIcon);
  EXPECT_EQ(Draw(empty, &small), iconFromPart);
  EXPECT_NE(iconFromPart, Draw(empty, nullptr)) << "nothing drawn";
}

}  // namespace
}  // namespace qr
