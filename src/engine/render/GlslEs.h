#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qr {

// The game's shaders are written once, for GLSL 3.30 core. OpenGL ES 3 (WebGL2 in a browser)
// runs the same text as GLSL ES 3.00 once its version line is swapped, precisions are given
// and the uniforms' initial values (which ES does not allow) move out of the text, to be set
// by the program after linking.
class GlslEs {
 public:
  struct UniformDefault {
    std::string name;
    std::vector<float> values;  // 1 for a float, 4 for a vec4
  };
  struct Translated {
    std::string source;
    std::vector<UniformDefault> defaults;
  };

  // The ES form of a GLSL 3.30 core source; a source of another version comes back unchanged.
  [[nodiscard]] static Translated FromCore(std::string_view source);
};

}  // namespace qr
