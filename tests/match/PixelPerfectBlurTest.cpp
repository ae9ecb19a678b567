/*
 * Checks that the blur strengths written to the material make up for the screen's aspect ratio.
 * The shorter axis keeps the full amount, and the longer one gets it times shorter over longer: 8
 * * 720 / 1280 = 4.5.
 */
#include <gtest/gtest.h>

#include "MatchStageFixture.h"
#include "engine/core/Screen.h"
#include "match/PixelPerfectBlur.h"

namespace qr {
namespace {

TEST(PixelPerfectBlurTest, TheBlurIsScaledDownOnTheLongerAxisOfTheScreen) {
  struct Case {
    int width, height;
    float blurX, blurY;
  };
  const Case cases[] = {{720, 1280, 8.0f, 8.0f * 720.0f / 1280.0f},
                        {1280, 720, 8.0f * 720.0f / 1280.0f, 8.0f}};
  for (const Case& c : cases) {
    MatchStageFixture f;
    f.engine.AddService<Screen>(std::make_unique<Screen>(c.width, c.height));
    GameObject& object = f.scene().CreateGameObject("BlurredPicture");
    // The blur amount is set before activation, and the material is read straight after it with no
    // frame run.
    object.SetActive(false);
    auto& blur = object.AddComponent<PixelPerfectBlur>();
    blur.m_blurAmount = 8.0f;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(blur.material.GetFloat(PixelPerfectBlur::kBlurX), c.blurX) << c.width;
    EXPECT_FLOAT_EQ(blur.material.GetFloat(PixelPerfectBlur::kBlurY), c.blurY) << c.width;
  }
}

}  // namespace
}  // namespace qr
