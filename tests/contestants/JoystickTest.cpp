/*
 * Pins down the curve by which ComputeDeflection turns a drag into a stick value, using a default
 * JoystickConfig and no world or frames. With a height of 1000, a drag of 10 is 1 % of the screen.
 */
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "contestants/JoystickInputManager.h"

namespace qr {
namespace {

constexpr float kHeight = 1000.0f;

TEST(Joystick, ADragInsideTheDeadZoneReadsZero) {
  const JoystickConfig config;
  EXPECT_EQ(JoystickInputManager::ComputeDeflection({0, 24}, kHeight, config), glm::vec2(0, 0));
  // A drag of exactly 25, or 2.5 % of the height, still counts as inside the dead zone.
  EXPECT_EQ(JoystickInputManager::ComputeDeflection({-25, 0}, kHeight, config), glm::vec2(0, 0));
  EXPECT_EQ(JoystickInputManager::ComputeDeflection({0, 0}, kHeight, config), glm::vec2(0, 0));
}

TEST(Joystick, ADragBeyondTheSizeReadsAUnitVectorInItsDirection) {
  const JoystickConfig config;
  const glm::vec2 up = JoystickInputManager::ComputeDeflection({0, 80}, kHeight, config);
  EXPECT_NEAR(up.x, 0.0f, 1e-6f);
  EXPECT_NEAR(up.y, 1.0f, 1e-6f);
  // The drag is about 424 long; it is cut to length 1 and keeps its direction, about (0.71,
  // -0.71).
  const glm::vec2 diagonal = JoystickInputManager::ComputeDeflection({300, -300}, kHeight, config);
  EXPECT_NEAR(glm::length(diagonal), 1.0f, 1e-5f);
  EXPECT_NEAR(diagonal.x, -diagonal.y, 1e-6f);
}

TEST(Joystick, TheDeflectionGrowsLinearlyBetweenTheDeadZoneAndTheSize) {
  const JoystickConfig config;
  EXPECT_NEAR(JoystickInputManager::ComputeDeflection({50, 0}, kHeight, config).x, 0.5f, 1e-5f);
  // The ramp runs from 25 to 75, so (62.5 - 25) / 50 = 0.75, and the sign follows the drag.
  EXPECT_NEAR(JoystickInputManager::ComputeDeflection({0, -62.5f}, kHeight, config).y, -0.75f,
              1e-5f);
}

}  // namespace
}  // namespace qr
