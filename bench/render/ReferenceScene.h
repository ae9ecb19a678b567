#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qr::bench {

// The yardstick every game frame is measured against: one lit, textured, depth-tested cube and
// one textured quad on a cleared screen, read back each frame, in plain SDL2 + OpenGL 3.3 (none
// of our renderer). A game frame as a ratio to this frame, measured in the same run on the same
// GL, is stable across machines; absolute times are not.
//
// Needs a current GL 3.3 core context for its whole life.
class ReferenceScene {
 public:
  ReferenceScene(int width, int height);
  ReferenceScene(const ReferenceScene&) = delete;
  ReferenceScene& operator=(const ReferenceScene&) = delete;
  ~ReferenceScene();

  // Empty when the programs and the offscreen target were made; else what failed.
  [[nodiscard]] const std::string& Error() const { return _error; }

  // Draws frame number `frame` into its own offscreen target and reads the pixels back.
  void DrawFrame(int frame);

 private:
  int _width;
  int _height;
  std::string _error;
  uint32_t _program = 0;
  uint32_t _cubeVao = 0;
  uint32_t _cubeVbo = 0;
  uint32_t _quadVao = 0;
  uint32_t _quadVbo = 0;
  uint32_t _texture = 0;
  uint32_t _framebuffer = 0;
  uint32_t _color = 0;
  uint32_t _depth = 0;
  std::vector<uint8_t> _pixels;
};

}  // namespace qr::bench
