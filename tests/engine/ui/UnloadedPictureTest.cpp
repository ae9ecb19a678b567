/*
 * Checks that showing a picture whose pixels never arrived logs one warning naming the picture and
 * what shows it. The fixture sends warnings into a list through the log sink, and the test shows
 * textures on an image and a mesh renderer, then reads that list. No frame is run, so a warning
 * has to be logged by the time the setter returns. The list is never cleared, so the expected
 * counts add up through the test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace qr {
namespace {

class UnloadedPictureTest : public UiFixture {
 protected:
  UnloadedPictureTest() {
    SetLogSink([this](LogLevel level, std::string_view message) {
      if (level == LogLevel::Warn) warnings.emplace_back(message);
    });
  }
  // The sink captures this, so it is removed before the warnings list is destroyed.
  ~UnloadedPictureTest() override { SetLogSink({}); }

  // A one-pixel grey texture marked as still waiting for its real pixels.
  static std::shared_ptr<Texture> StandIn(const std::string& name) {
    auto texture = Texture::Solid(name, 1, 1, 128, 128, 128);
    texture->MarkPixelsPending();
    return texture;
  }

  std::vector<std::string> warnings;
};

TEST_F(UnloadedPictureTest, AnImageOrMaterialShowingAPictureThatNeverLoadedWarnsOnceNamingIt) {
  Image& image = Element("QuestionImage", nullptr, {0.5f, 0.5f}, {0, 0}, {100, 100})
                     .gameObject()
                     .AddComponent<Image>();
  const auto never = StandIn("pictures/never.png");
  image.SetSprite(Sprite::FromTexture(never));
  image.SetSprite(Sprite::FromTexture(never));  // the same picture again: no second line
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"pictures/never.png\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("\"QuestionImage\""), std::string::npos) << warnings[0];

  auto& screen = Active().CreateGameObject("Screen").AddComponent<MeshRenderer>(MeshFactory::Box(),
                                                                                Material("Unlit"));
  Material picture("Unlit", "round-3");
  picture.SetTexture(Material::kMainTexture, StandIn("pictures/later.png"));
  screen.SetMaterial(picture);
  ASSERT_EQ(warnings.size(), 2u);
  // For a material the warning names the material, "round-3", not the "Screen" object.
  EXPECT_NE(warnings[1].find("\"pictures/later.png\""), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[1].find("\"round-3\""), std::string::npos) << warnings[1];

  // A stand-in whose pixels were read before it is shown says nothing, and neither do pictures
  // made in memory.
  const auto loaded = StandIn("pictures/loaded.png");
  // Two by two pixels at four bytes each make the 16 bytes.
  loaded->SetPixels(2, 2, std::vector<uint8_t>(16, 255));
  image.SetSprite(Sprite::FromTexture(loaded));
  image.SetSprite(Sprite::FromTexture(Texture::Solid("white", 1, 1, 255, 255, 255)));
  EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
}  // namespace qr
