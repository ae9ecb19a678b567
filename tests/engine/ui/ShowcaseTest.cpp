#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "SoftwareRaster.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiShowcase.h"

namespace qr {
namespace {

// Builds the sample screen on a phone-sized screen larger than the reference, draws it on the
// CPU and writes it next to the build ("ui-showcase.png") for a person to look at.
TEST(ShowcaseTest, TheSampleScreenDrawsItsElementsAtTheRealPixelSize) {
  Engine engine;
  engine.AddService(std::make_unique<Screen>(1080, 1920));
  engine.Scenes().Register("Ui", [](Scene& scene) { (void)UiShowcase::Build(scene); });
  ASSERT_TRUE(engine.Scenes().LoadSceneNow("Ui"));
  engine.RunFrame(1.0 / 60.0);

  const DrawList2D& list = CanvasSystem::Of(engine).BuildDrawList();
  SoftwareRaster raster(1080, 1920);
  raster.Draw(list);
  const std::filesystem::path out = std::filesystem::path(QR_BINARY_DIR) / "ui-showcase.png";
  EXPECT_NE(stbi_write_png(out.c_str(), raster.Width(), raster.Height(), 4, raster.Pixels().data(),
                           raster.Width() * 4),
            0);

  // The question card is white inside its left margin, scaled 1.5x from the reference layout.
  const glm::vec4 card = raster.At(static_cast<int>(60 * 1.5f), static_cast<int>(300 * 1.5f));
  EXPECT_GT(card.r, 0.85f);
  // Tapping an answer button lands on a button; the backdrop is no control.
  EXPECT_TRUE(EventSystem::Of(engine).IsPointerOverInterface({540.0f - 240.0f, 960.0f + 420.0f}));
}

}  // namespace
}  // namespace qr
