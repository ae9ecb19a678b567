// The screenshot views of tools/access: greys stay grey through both, and the simulation keeps
// the published matrix (a slip in a coefficient shows as a wrong colour here).

#include <gtest/gtest.h>

#include "ColourViews.h"

namespace qr::access {
namespace {

TEST(ColourViews, GreysStayGreyAndRedAndGreenMeetInDeuteranopia) {
  for (const uint8_t v : {0, 40, 128, 200, 255}) {
    EXPECT_EQ(Greyscale({v, v, v}), (Rgb{v, v, v}));
    const Rgb d = Deuteranopia({v, v, v});
    for (const uint8_t c : d)
      EXPECT_NEAR(c, v, 1);
  }
  // Linear-light luminance: pure green is far lighter than pure red or blue.
  EXPECT_EQ(Greyscale({0, 255, 0})[0], 220);
  EXPECT_EQ(Greyscale({255, 0, 0})[0], 127);
  // A red and a green of equal luminance become nearly the same colour without green cones.
  const Rgb red = Deuteranopia({200, 60, 50});
  const Rgb green = Deuteranopia({60, 160, 60});
  EXPECT_EQ(Deuteranopia({255, 0, 0}), (Rgb{163, 144, 0}));
  EXPECT_NEAR(red[0], green[0], 40);
  EXPECT_NEAR(red[1], green[1], 40);
}

}  // namespace
}  // namespace qr::access
