#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/window/Screenshot.h"
#include "engine/platform/window/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/InterfaceOverlay.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "showcase/EngineShowcase.h"

namespace qr {
namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

struct Stats {
  double mean = 0.0;
  double variance = 0.0;
};

// Mean and variance of the pixels' brightness (0..255) inside a rectangle.
Stats Brightness(const Texture& picture, int x0, int y0, int x1, int y1) {
  x0 = std::clamp(x0, 0, picture.Width());
  x1 = std::clamp(x1, 0, picture.Width());
  y0 = std::clamp(y0, 0, picture.Height());
  y1 = std::clamp(y1, 0, picture.Height());
  double sum = 0.0;
  double squares = 0.0;
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &picture.Pixels()[static_cast<size_t>(y * picture.Width() + x) * 4];
      const double luma = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      sum += luma;
      squares += luma * luma;
      ++count;
    }
  }
  Stats stats;
  if (count == 0) return stats;
  stats.mean = sum / count;
  stats.variance = squares / count - stats.mean * stats.mean;
  return stats;
}

// Renders the showcase offscreen the way `quizrace --screenshot` does, writes the PNG, reads it
// back and checks that it shows a scene: not one flat colour, and the picture screen showing a
// picture. No golden image: the look may change, a blank or broken frame may not.
TEST(ShowcaseSmoke, TheShowcaseRendersOffscreenToAPngThatShowsTheScene) {
  auto window = Window::Create(WindowSettings{.hidden = true, .vsync = false});
  ASSERT_TRUE(window) << window.GetError().message;
  Renderer renderer;
  const Status ready = renderer.Initialize();
  ASSERT_TRUE(ready) << ready.GetError().message;
  RenderTarget target(kWidth, kHeight);
  ASSERT_TRUE(target.Complete());

  Engine engine(EngineSettings{.headless = false});
  engine.AddService(std::make_unique<Screen>(kWidth, kHeight));
  engine.AddService(std::make_unique<InterfaceOverlay>());
  EngineShowcase::Register(engine.Scenes(), {});
  ASSERT_TRUE(engine.Scenes().LoadSceneNow(EngineShowcase::kSceneName));
  for (int i = 0; i < 120; ++i) {
    engine.RunFrame(1.0 / 60.0);
    renderer.RenderEngineFrame(engine, kWidth, kHeight, target.Framebuffer());
  }
  EXPECT_GT(renderer.LastStatistics().drawCalls, 30);
  EXPECT_GT(renderer.LastStatistics().overlayCommands, 0);

  const auto file = std::filesystem::path(QR_BINARY_DIR) / "tests" / "showcase-smoke.png";
  const Status written =
      WritePng(file, kWidth, kHeight, ReadFramebufferPixels(target.Framebuffer(), kWidth, kHeight));
  ASSERT_TRUE(written) << written.GetError().message;
  auto png = Texture::Load(file);
  ASSERT_TRUE(png) << png.GetError().message;
  ASSERT_EQ(png.Value()->Width(), kWidth);
  ASSERT_EQ(png.Value()->Height(), kHeight);

  const Stats whole = Brightness(*png.Value(), 0, 0, kWidth, kHeight);
  EXPECT_GT(whole.mean, 60.0);
  EXPECT_LT(whole.mean, 240.0);
  EXPECT_GT(whole.variance, 200.0);

  // The picture screen's rectangle, from where the camera sees its corners.
  Scene& scene = engine.Scenes().ActiveScene();
  GameObject* screen = scene.Find("PictureScreen");
  ASSERT_NE(screen, nullptr);
  Camera* camera = Camera::Main(engine);
  ASSERT_NE(camera, nullptr);
  const glm::vec3 c = screen->transform().Position();
  const glm::vec3 a = camera->WorldToScreenPoint(c + glm::vec3{-2.4f, 1.5f, 0.0f});
  const glm::vec3 b = camera->WorldToScreenPoint(c + glm::vec3{2.4f, -1.5f, 0.0f});
  ASSERT_LT(a.x, b.x);
  ASSERT_LT(a.y, b.y);
  const Stats picture = Brightness(*png.Value(), static_cast<int>(a.x), static_cast<int>(a.y),
                                   static_cast<int>(b.x), static_cast<int>(b.y));
  EXPECT_GT(picture.variance, 100.0) << "the picture screen looks blank";
}

TEST(ShowcaseSmoke, AScreenshotReadsBackPixelForPixel) {
  // An odd width, every channel and alpha varying, and a flat run: the row filter and the
  // deflate must both give back exactly what was written.
  constexpr int kW = 37;
  constexpr int kH = 9;
  std::vector<uint8_t> rgba(static_cast<size_t>(kW * kH * 4));
  for (size_t i = 0; i < rgba.size(); ++i)
    rgba[i] = i < rgba.size() / 2 ? static_cast<uint8_t>(i * 37 + i / 7) : 200;
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) /
                                     ("roundtrip-" + std::to_string(::getpid()) + ".png");
  const Status written = WritePng(file, kW, kH, rgba);
  ASSERT_TRUE(written) << written.GetError().message;
  auto png = Texture::Load(file);
  std::filesystem::remove(file);
  ASSERT_TRUE(png) << png.GetError().message;
  ASSERT_EQ(png.Value()->Width(), kW);
  ASSERT_EQ(png.Value()->Height(), kH);
  EXPECT_EQ(png.Value()->Pixels(), rgba);
}

}  // namespace
}  // namespace qr
