/*
 * Supplies the GLSL text of the renderer's programs as plain strings; nothing here compiles them
 * or calls GL. A material program is looked up by name: one vertex stage is paired with a fragment
 * stage made of a common prefix, which carries the version line, inputs and helper functions,
 * followed by a body with main(). Sky, particle, overlay and shadow programs are complete in
 * themselves and take no prefix. A textured source can afterwards be turned into its untextured
 * form by inserting a define. The text is constant and no function keeps state, so calls may come
 * in any order.
 */
#include "engine/render/ShaderSources.h"

namespace qr {

namespace {

// The out variables must match the inputs of kFragmentCommon in name and type, or the program does
// not link. The world position is computed once and feeds both the camera and the light
// projection. v_Normal is not unit length after the matrix and interpolation, so fragment stages
// normalise it. v_ShadowPos stays in clip range; ShadowFactor maps it to 0..1.
constexpr std::string_view kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform mat4 u_ViewProj;
uniform mat4 u_LightViewProj;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out vec4 v_ShadowPos;
void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  v_WorldPos = world.xyz;
  v_Normal = u_NormalMatrix * a_Normal;
  v_UV = a_UV;
  v_Color = a_Color;
  v_ShadowPos = u_LightViewProj * world;
  gl_Position = u_ViewProj * world;
}
)";

// Lighting model: a soft wrapped sun, hemispheric ambient, a little specular and rim light (the
// bright toy look), a filtered shadow map and distance fog.
constexpr std::string_view kFragmentCommon = R"(#version 330 core
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
in vec4 v_ShadowPos;
out vec4 o_Color;
// The direction sunlight travels, unit length.
uniform vec3 u_LightDir;
uniform vec3 u_LightColor;
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientGround;
uniform vec3 u_CameraPos;
uniform float u_Time;
uniform int u_FogMode;
uniform vec4 u_FogColor;
uniform vec3 u_FogParams;
uniform int u_ShadowsOn;
uniform float u_ShadowStrength;
uniform sampler2DShadow u_ShadowMap;
// One texel of the shadow map, in its texture coordinates.
uniform vec2 u_ShadowTexel;

// Mesh texture coordinates have v up; picture rows are stored top first.
vec4 SampleTex(sampler2D tex, vec2 uv) { return texture(tex, vec2(uv.x, 1.0 - uv.y)); }

float ShadowFactor(vec3 n, vec3 l) {
  if (u_ShadowsOn == 0) return 1.0;
  // The sun's projection is orthographic: w is 1.
  vec3 p = v_ShadowPos.xyz * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = mix(0.0025, 0.0006, clamp(dot(n, l), 0.0, 1.0));
  vec2 texel = u_ShadowTexel;
  // Four bilinear comparisons (the sampler filters each) make a soft 3x3-texel edge.
  float lit = 0.0;
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y)
      lit += texture(u_ShadowMap, vec3(p.xy + (vec2(x, y) - 0.5) * texel * 1.5, p.z - bias));
  lit *= 0.25;
  return mix(1.0 - u_ShadowStrength, 1.0, lit);
}

vec3 Ambient(vec3 n) { return mix(u_AmbientGround, u_AmbientSky, n.y * 0.5 + 0.5); }

vec3 Lit(vec3 albedo, vec3 n, float gloss) {
  vec3 l = -u_LightDir;
  vec3 v = normalize(u_CameraPos - v_WorldPos);
  float ndl = dot(n, l);
  float diffuse = smoothstep(-0.15, 0.75, ndl);
  float shadow = ShadowFactor(n, l);
  diffuse *= min(shadow, smoothstep(-0.2, 0.1, ndl) * 0.5 + 0.5);
  vec3 h = normalize(l + v);
  // Powers by multiplication: a software rasteriser's pow() is a log and an exp per pixel.
  float nh = max(dot(n, h), 0.0);
  float nh8 = nh * nh;
  nh8 *= nh8;
  nh8 *= nh8;
  float nh32 = nh8 * nh8;
  nh32 *= nh32;
  float highlight = nh32 * nh8 * gloss * shadow;
  float edge = 1.0 - max(dot(n, v), 0.0);
  float rim = edge * edge * edge * 0.22;
  vec3 ambient = Ambient(n);
  return albedo * (ambient + u_LightColor * diffuse) + u_LightColor * highlight + ambient * rim;
}

vec3 ApplyFog(vec3 color) {
  if (u_FogMode == 0) return color;
  float d = length(v_WorldPos - u_CameraPos);
  // One exp for both exponential modes, and no pow: a software rasteriser may run every branch.
  float x = u_FogParams.x * d;
  float f = exp(-(u_FogMode == 2 ? x : x * x));
  if (u_FogMode == 1) f = clamp((u_FogParams.z - d) / max(u_FogParams.z - u_FogParams.y, 1e-4), 0.0, 1.0);
  return mix(u_FogColor.rgb, color, f);
}

// Noise baked into tiling textures (EffectNoise), 16 lattice cells a tile: a texture read
// instead of a dozen hashed sines per pixel. u_NoiseTex: R three octaves, G one.
uniform sampler2D u_NoiseTex;
float Noise(vec2 p) { return texture(u_NoiseTex, p * 0.0625).g; }
float Fbm(vec2 p) { return texture(u_NoiseTex, p * 0.0625).r; }
// The cells of foam and lava crust: distance to the nearest and second nearest cell point, in
// cells. Each point circles its cell's centre as `t` turns: sin(t + phase) per axis, with the
// cosine and sine of each cell's phases read from u_CellTex (16 cells a tile) instead of hashed.
uniform sampler2D u_CellTex;
vec2 Cells(vec2 p, float t) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 turn = vec2(sin(t), cos(t));
  float d1 = 64.0;
  float d2 = 64.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
      vec2 g = vec2(x, y);
      vec4 phase = texelFetch(u_CellTex, ivec2(mod(i + g, 16.0)), 0) * 2.0 - 1.0;
      vec2 o = 0.5 + 0.45 * vec2(dot(turn, phase.xy), dot(turn, phase.zw));
      vec2 r = g + o - f;
      float d = dot(r, r);
      d2 = min(d2, max(d, d1));
      d1 = min(d1, d);
    }
  return sqrt(vec2(d1, d2));
}
)";

// Has no version line, because it is appended to kFragmentCommon and calls its SampleTex, Lit and
// ApplyFog. Tiling is applied before SampleTex flips v: uv (0.25, 0.25) with _MainTex_ST (2, 1,
// 0.5, 0) becomes (1.0, 0.25) and is read at v 0.75. Back faces get the reversed normal, so both
// sides of a thin mesh are lit properly. Emission is added after lighting, so shadows do not dim
// it, but fog still covers it. Fog leaves alpha alone.
constexpr std::string_view kStandardFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);
uniform vec4 _EmissionColor = vec4(0.0, 0.0, 0.0, 1.0);
uniform float _Glossiness = 0.25;
void main() {
#ifdef UNTEXTURED
  vec4 albedo = _Color * v_Color;
#else
  vec4 albedo = SampleTex(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * v_Color;
#endif
  vec3 n = normalize(v_Normal) * (gl_FrontFacing ? 1.0 : -1.0);
  vec3 color = Lit(albedo.rgb, n, _Glossiness) + _EmissionColor.rgb;
  o_Color = vec4(ApplyFog(color), albedo.a);
}
)";

// Uses the same prefix, tiling and vertex colour as the Standard body but skips Lit, so sun,
// ambient and shadows have no effect; fog still applies.
constexpr std::string_view kUnlitFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0);
void main() {
#ifdef UNTEXTURED
  vec4 color = _Color * v_Color;
#else
  vec4 color = SampleTex(_MainTex, v_UV * _MainTex_ST.xy + _MainTex_ST.zw) * _Color * v_Color;
#endif
  o_Color = vec4(ApplyFog(color.rgb), color.a);
}
)";

}  // namespace

// The view points at a constant literal, so it stays valid for the whole run and may be kept
// without copying.
std::string_view MeshVertexShader() {
  return kMeshVertex;
}
std::string_view FragmentCommon() {
  return kFragmentCommon;
}

// Names are matched exactly, including case. On false, `out` has already received the mesh vertex
// stage while its fragment is left as it was, so the caller must not use the pair.
bool FindMaterialShader(std::string_view name, ShaderSource& out) {
  // Copied into a std::string because string views cannot be joined with +; each branch below then
  // appends its body.
  const std::string common(kFragmentCommon);
  // The default vertex stage; Standard, Unlit, PictureReveal, PictureMask and Blur keep it, the
  // other known names replace it.
  out.vertex = std::string(kMeshVertex);
  if (name == "Standard") {
    out.fragment = common + std::string(kStandardFragment);
  } else if (name == "Unlit") {
    out.fragment = common + std::string(kUnlitFragment);
  } else if (name == "Water") {
    // Water and Lava share this vertex stage, which has to provide the inputs that the common
    // fragment prefix declares.
    out.vertex = std::string(WaterVertex());
    out.fragment = common + std::string(WaterFragment());
  } else if (name == "Lava") {
    out.vertex = std::string(WaterVertex());
    out.fragment = common + std::string(LavaFragment());
  } else if (name == "PictureReveal") {
    out.fragment = common + std::string(PictureRevealFragment());
  } else if (name == "PictureMask") {
    out.fragment = common + std::string(PictureMaskFragment());
  } else if (name == "Blur") {
    out.fragment = common + std::string(BlurFragment());
  } else if (name == "Sky") {
    // Replaces both stages. The sky's fragment has its own version line and inputs, so the common
    // prefix must not be put before it.
    out = SkyShader();
  } else if (name == "Particles") {
    out = ParticleShader();
  } else {
    return false;
  }
  return true;
}

// Takes the source by value, so the caller's textured version is unchanged. The Standard and Unlit
// bodies test UNTEXTURED; _MainTex and _MainTex_ST stay declared there but unread, so the linker
// may drop them and their locations may be -1.
ShaderSource UntexturedVariant(ShaderSource source) {
  const size_t line = source.fragment.find('\n');
  // GLSL wants the version line before any define, so the insertion goes just after the first line
  // break. With "#version 330 core" the break is at index 17 and the define starts at 18. Line
  // numbers in compile errors move down by one. A source without a line break gets the define at
  // its end.
  source.fragment.insert(line == std::string::npos ? source.fragment.size() : line + 1,
                         "#define UNTEXTURED\n");
  return source;
}

// Only depth is wanted, so the fragment stage is empty and the position is the only mesh attribute
// read. The matrix starts at location 4, clear of the mesh attributes at 0 to 3. u_LightViewProj
// must be the one given to the mesh stage, or lit surfaces would compare against depths from
// another projection.
ShaderSource ShadowDepthShader() {
  // Instanced: the world matrix of each caster comes per instance.
  return {R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 4) in mat4 a_Model;
uniform mat4 u_LightViewProj;
void main() { gl_Position = u_LightViewProj * a_Model * vec4(a_Position, 1.0); }
)",
          R"(#version 330 core
void main() {}
)"};
}

// Positions are already in world space, so there is no model matrix. With u_Soft set, r is the
// distance from the middle of the quad, 0 at the centre and 1 at the middle of each side, and the
// colour is 1.25 times brighter at the centre. Pixels with alpha under 0.004 are discarded and
// write neither colour nor depth.
ShaderSource ParticleShader() {
  return {R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_ViewProj;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = a_UV;
  v_Color = a_Color;
  gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
)",
          R"(#version 330 core
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
uniform int u_Soft;
void main() {
  vec4 color = v_Color;
  if (u_Soft != 0) {
    float r = length(v_UV * 2.0 - 1.0);
    color.a *= smoothstep(1.0, 0.35, r);
    color.rgb *= 1.0 + 0.25 * (1.0 - r);
  }
  if (color.a < 0.004) discard;
  o_Color = color;
}
)"};
}

namespace {

// Shared by the three overlay programs. Positions are in pixels from the top left with y down,
// hence the flipped y: on an 800 by 600 screen, (200, 150) becomes (-0.5, 0.5). u_ScreenSize must
// not be zero on either axis.
constexpr const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_ScreenSize;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = a_UV;
  v_Color = a_Color;
  vec2 ndc = vec2(a_Position.x / u_ScreenSize.x * 2.0 - 1.0, 1.0 - a_Position.y / u_ScreenSize.y * 2.0);
  gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

}  // namespace

ShaderSource OverlayShader() {
  return {kOverlayVertex, R"(#version 330 core
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
uniform sampler2D u_Texture;
uniform int u_AlphaMask;
void main() {
  vec4 t = texture(u_Texture, v_UV);
  vec4 color = v_Color;
  if (u_AlphaMask != 0) color.a *= t.r; else color *= t;
  o_Color = color;
}
)"};
}

// Declares neither u_Texture nor u_AlphaMask, so their locations are -1 and GL ignores values set
// there.
ShaderSource OverlayPlainShader() {
  // Commands without a texture: the colour alone, no texture read per pixel.
  return {kOverlayVertex, R"(#version 330 core
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = v_Color; }
)"};
}

// Takes 49 samples in a 7 by 7 grid that spans u_Blur texels to each side, so a radius of 6 puts
// them 2 texels apart. Weights fall from 1 in the centre to about 0.32 at (3, 0) and 0.11 in the
// corners; dividing by their sum keeps an even area unchanged. A radius of 0 reads one point 49
// times and gives the unblurred result.
ShaderSource OverlayBlurShader() {
  // A program of its own: a software rasteriser runs a loop for every pixel of every command
  // even behind a uniform that skips it, and most of the interface is not blurred.
  return {kOverlayVertex, R"(#version 330 core
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
uniform sampler2D u_Texture;
uniform int u_AlphaMask;
// Radius in texels on each axis.
uniform vec2 u_Blur;
void main() {
  vec2 texel = 1.0 / vec2(textureSize(u_Texture, 0));
  vec4 sum = vec4(0.0);
  float weight = 0.0;
  for (int x = -3; x <= 3; ++x)
    for (int y = -3; y <= 3; ++y) {
      float w = exp(-float(x * x + y * y) / 8.0);
      sum += texture(u_Texture, v_UV + vec2(x, y) / 3.0 * u_Blur * texel) * w;
      weight += w;
    }
  vec4 t = sum / weight;
  vec4 color = v_Color;
  if (u_AlphaMask != 0) color.a *= t.r; else color *= t;
  o_Color = color;
}
)"};
}

// Needs no vertex buffer: vertices 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3). Depth is
// exactly 1, so a depth test against a buffer cleared to 1 has to accept equal values. Below the
// horizon the ground colour is reached at h = -0.25. A _SunSize of 0.04 fades the disc in between
// cosines 0.996 and 0.9968, about 5.1 to 4.6 degrees from the sun. Clouds start at h = 0.02 with
// zero weight, which avoids a seam, and the added 0.15 keeps the division bounded.
ShaderSource SkyShader() {
  // A triangle that covers the screen at the far plane; the colour follows the view direction.
  return {R"(#version 330 core
uniform mat4 u_InvViewProj;
// The far plane's point under the pixel, homogeneous: linear across the screen (the triangle's
// w is 1, so plain interpolation is linear), so it is interpolated, not computed per pixel.
out vec4 v_Far;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  v_Far = u_InvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)",
          R"(#version 330 core
in vec4 v_Far;
out vec4 o_Color;
uniform vec3 u_CameraPos;
uniform vec3 u_LightDir;
uniform float u_Time;
uniform vec4 _SkyColor = vec4(0.33, 0.62, 0.95, 1.0);
uniform vec4 _HorizonColor = vec4(0.86, 0.93, 1.0, 1.0);
uniform vec4 _GroundColor = vec4(0.72, 0.80, 0.88, 1.0);
uniform float _Exponent = 0.6;
uniform vec4 _SunColor = vec4(1.0, 0.95, 0.8, 1.0);
uniform float _SunSize = 0.04;
uniform float _CloudAmount = 0.5;
// The baked value noise (EffectNoise), 16 lattice cells a tile.
uniform sampler2D u_NoiseTex;
float Noise(vec2 p) { return texture(u_NoiseTex, p * 0.0625).g; }
float Pow12(float x) {
  float x4 = x * x;
  x4 *= x4;
  return x4 * x4 * x4;
}
void main() {
  vec3 dir = normalize(v_Far.xyz / v_Far.w - u_CameraPos);
  float h = dir.y;
  vec3 color = h >= 0.0 ? mix(_HorizonColor.rgb, _SkyColor.rgb, pow(clamp(h, 0.0, 1.0), _Exponent))
                        : mix(_HorizonColor.rgb, _GroundColor.rgb, pow(clamp(-h * 4.0, 0.0, 1.0), 0.7));
  vec3 toSun = -u_LightDir;
  float sun = max(dot(dir, toSun), 0.0);
  color += _SunColor.rgb * (smoothstep(1.0 - _SunSize * 0.1, 1.0 - _SunSize * 0.08, sun) * 0.6 + Pow12(sun) * 0.18);
  if (h > 0.02 && _CloudAmount > 0.0) {
    // Soft clouds on a flat layer above the stage, drifting slowly.
    vec2 p = dir.xz / (h + 0.15) * 1.4 + vec2(u_Time * 0.01, 0.0);
    float c = Noise(p) * 0.6 + Noise(p * 2.1 + 5.0) * 0.3 + Noise(p * 4.3 + 9.0) * 0.1;
    c = smoothstep(1.0 - _CloudAmount * 0.75, 1.05 - _CloudAmount * 0.35, c) * smoothstep(0.02, 0.25, h);
    color = mix(color, vec3(1.0), c * 0.85);
  }
  o_Color = vec4(color, 1.0);
}
)"};
}

}  // namespace qr
