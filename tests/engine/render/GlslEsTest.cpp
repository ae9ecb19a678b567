/*
 * Checks the translation of desktop GLSL 3.30 core text into GLSL ES 3.00. ES does not allow
 * initial values on uniforms, so FromCore takes them out of the text and returns them as named
 * float lists for the caller to apply. Text already written for ES passes through unchanged, and a
 * value that cannot be worked out stays in the source.
 */
#include <gtest/gtest.h>

#include "engine/render/GlslEs.h"

namespace qr {
namespace {

TEST(GlslEs, CoreTextBecomesEsWithPrecisionsAndItsUniformInitialValuesMovedOut) {
  const GlslEs::Translated es = GlslEs::FromCore(
      "#version 330 core\n"
      "uniform sampler2D _MainTex;\n"
      "uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);\n"
      "  uniform vec4 _Color = vec4(0.5);\n"
      "uniform vec4 _TexelSize = vec4(1.0 / 512.0, 1.0 / 512.0, 512.0, 512.0);\n"
      "uniform float _Glossiness = 0.25;\n"
      "out vec4 fragColor;\n"
      "void main() { fragColor = _Color; }");
  EXPECT_TRUE(es.source.starts_with("#version 300 es\nprecision highp float;"));
  // The space and equals sign before vec4 occur only in initial values here, so finding none shows
  // that they were all removed, including the one on the indented line.
  EXPECT_EQ(es.source.find(" = vec4"), std::string::npos) << es.source;
  EXPECT_NE(es.source.find("uniform float _Glossiness;\n"), std::string::npos);
  EXPECT_NE(es.source.find("void main() { fragColor = _Color; }"), std::string::npos);
  // The sampler has no initial value and gets no entry; the other four uniforms keep their order
  // in the source.
  ASSERT_EQ(es.defaults.size(), 4u);
  EXPECT_EQ(es.defaults[0].name, "_MainTex_ST");
  EXPECT_EQ(es.defaults[0].values, (std::vector<float>{1, 1, 0, 0}));
  // A vec4 built from a single number repeats it, so 0.5 becomes four values.
  EXPECT_EQ(es.defaults[1].values, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
  // Simple divisions are worked out during translation: 1.0 / 512.0 arrives as one number.
  EXPECT_FLOAT_EQ(es.defaults[2].values[0], 1.0f / 512.0f);
  EXPECT_EQ(es.defaults[3].name, "_Glossiness");
  EXPECT_EQ(es.defaults[3].values, (std::vector<float>{0.25f}));
}

TEST(GlslEs, TextOfAnotherVersionAndUnreadableInitialValuesStayAsWritten) {
  const std::string es3 = "#version 300 es\nuniform float a;\n";
  EXPECT_EQ(GlslEs::FromCore(es3).source, es3);
  // An expression the translation cannot evaluate is left for the ES compiler to report.
  const GlslEs::Translated odd =
      GlslEs::FromCore("#version 330 core\nuniform float b = sin(1.0);\n");
  EXPECT_TRUE(odd.defaults.empty());
  EXPECT_NE(odd.source.find("uniform float b = sin(1.0);"), std::string::npos);
}

}  // namespace
}  // namespace qr
