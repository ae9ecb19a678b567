/*
 * Holds GLSL text for animated water, lava, a picture reveal, a sweeping mask and a blur, and
 * hands it out as views of string literals, which live as long as the program and need no freeing.
 * Only the water vertex stage is a complete shader with its own #version line. The fragment texts
 * use names such as SampleTex, ApplyFog, v_UV and o_Color without declaring them, so they compile
 * only behind a prelude that does. Uniform initialisers hold until a program sets a value, which
 * then stays in that program for later draws.
 */
#include "engine/render/ShaderSources.h"

namespace qr {

namespace {

// Waves lift the surface on world X/Z; the plane needs subdivisions to show them.
constexpr std::string_view kWaterVertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
uniform mat4 u_Model;
uniform mat3 u_NormalMatrix;
uniform mat4 u_ViewProj;
uniform mat4 u_LightViewProj;
uniform float u_Time;
uniform float _WaveHeight = 0.08;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
out vec4 v_ShadowPos;
void main() {
  vec4 world = u_Model * vec4(a_Position, 1.0);
  float t = u_Time;
  float w1 = sin(world.x * 0.9 + t * 1.3) * cos(world.z * 0.7 + t * 0.9);
  float w2 = sin(world.x * 0.37 - world.z * 0.53 + t * 0.7);
  world.y += (w1 * 0.6 + w2 * 0.4) * _WaveHeight;
  vec3 slope = vec3(cos(world.x * 0.9 + t * 1.3) * 0.9 * 0.6 + cos(world.x * 0.37 - world.z * 0.53 + t * 0.7) * 0.37 * 0.4,
                    0.0,
                    -sin(world.z * 0.7 + t * 0.9) * 0.7 * 0.6 - cos(world.x * 0.37 - world.z * 0.53 + t * 0.7) * 0.53 * 0.4);
  v_Normal = normalize(u_NormalMatrix * a_Normal - slope * _WaveHeight);
  v_WorldPos = world.xyz;
  v_UV = a_UV;
  v_Color = a_Color;
  v_ShadowPos = u_LightViewProj * world;
  gl_Position = u_ViewProj * world;
}
)";

// Cartoon water: deep and shallow tones, bright cell-shaped foam lines that drift with the
// texture offset, a sun glint and sky reflection at grazing angles.
constexpr std::string_view kWaterFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(0.10, 0.52, 0.86, 1.0);
uniform vec4 _ShallowColor = vec4(0.28, 0.82, 0.92, 1.0);
uniform vec4 _FoamColor = vec4(0.92, 0.98, 1.0, 1.0);
uniform float _FoamAmount = 0.5;
void main() {
  vec2 uv = v_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 tex = SampleTex(_MainTex, uv);
  float t = u_Time;
  float tone = Fbm(uv * 0.35 + vec2(t * 0.03, t * 0.02));
  vec3 base = mix(_Color.rgb, _ShallowColor.rgb, smoothstep(0.3, 0.75, tone));
  vec2 cells = Cells(uv * 0.8, t * 0.8);
  float edge = cells.y - cells.x;
  float foam = (1.0 - smoothstep(0.03, 0.09 + 0.06 * _FoamAmount, edge)) * _FoamAmount;
  foam *= 0.55 + 0.45 * Noise(uv * 2.0 + t * 0.2);
  vec3 n = normalize(v_Normal);
  vec3 v = normalize(u_CameraPos - v_WorldPos);
  vec3 l = -u_LightDir;
  float shadow = ShadowFactor(n, l);
  vec3 color = base * (Ambient(n) * 0.7 + u_LightColor * (0.45 + 0.35 * max(dot(n, l), 0.0)) * shadow);
  color = mix(color, _FoamColor.rgb, clamp(foam, 0.0, 1.0));
  // Powers by multiplication (a software pow() is a log and an exp): fresnel^4, glint^120.
  float grazing = 1.0 - max(dot(n, v), 0.0);
  grazing *= grazing;
  float fresnel = grazing * grazing;
  color = mix(color, u_AmbientSky * 1.2, fresnel * 0.5);
  vec3 h = normalize(l + v);
  float g8 = max(dot(n, h), 0.0);
  g8 *= g8;
  g8 *= g8;
  g8 *= g8;
  float g16 = g8 * g8;
  float g32 = g16 * g16;
  float glint = g32 * g32 * g32 * g16 * g8;
  color += u_LightColor * glint * 0.8 * shadow;
  color *= tex.rgb;
  o_Color = vec4(ApplyFog(color), _Color.a * tex.a);
}
)";

// Lava: dark cooling crust split by glowing cracks, brighter where it is hottest; it glows by
// itself, so the sun barely matters.
constexpr std::string_view kLavaFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _Color = vec4(1.0, 0.42, 0.06, 1.0);
uniform vec4 _HotColor = vec4(1.0, 0.88, 0.35, 1.0);
uniform vec4 _CrustColor = vec4(0.30, 0.07, 0.04, 1.0);
void main() {
  vec2 uv = v_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 tex = SampleTex(_MainTex, uv);
  float t = u_Time;
  vec2 warp = vec2(Fbm(uv * 0.5 + t * 0.05), Fbm(uv * 0.5 - t * 0.04 + 3.0));
  vec2 cells = Cells(uv * 0.9 + warp * 0.8, t * 0.3);
  float crack = 1.0 - smoothstep(0.02, 0.22, cells.y - cells.x);
  float heat = Fbm(uv * 0.8 - t * 0.07);
  vec3 glow = mix(_Color.rgb, _HotColor.rgb, clamp(crack * 0.7 + heat * 0.5, 0.0, 1.0));
  vec3 n = normalize(v_Normal);
  vec3 crust = _CrustColor.rgb * (0.6 + 0.5 * heat) * (Ambient(n) + u_LightColor * 0.3);
  vec3 color = mix(crust, glow, clamp(crack + heat * 0.25, 0.0, 1.0));
  color *= 0.9 + 0.2 * sin(t * 2.0 + heat * 6.0);
  o_Color = vec4(ApplyFog(color * tex.rgb), _Color.a * tex.a);
}
)";

// The painted reveal. "Vector1_PositionValue" runs from -0.2 (nothing shown) to 1 (the whole
// picture). Painting style: brush strokes of colour land on blank canvas. Sketch style: a pencil
// drawing of the picture is there from the start and colour floods in over it. With
// "Boolean_IsFading" 1 the picture fades in evenly over the canvas or the drawing instead.
constexpr std::string_view kPictureRevealFragment = R"(
uniform sampler2D Texture2D_Texture2D;
uniform vec4 Texture2D_Texture2D_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 Texture2D_Texture2D_TexelSize = vec4(1.0 / 512.0, 1.0 / 512.0, 512.0, 512.0);
uniform float Vector1_PositionValue = 1.0;
uniform float Boolean_IsPaintingStyle = 1.0;
uniform float Boolean_IsFading = 0.0;
uniform vec4 _Color = vec4(1.0);
uniform vec4 _PaperColor = vec4(0.98, 0.96, 0.91, 1.0);
// The order of the strokes is hashed per pixel, not read from the baked noise: where the picture
// shows first is part of the question, so it stays exactly what it was. Grain and bristles read
// the baked noise.
float StrokeHash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float StrokeNoise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(StrokeHash(i), StrokeHash(i + vec2(1, 0)), u.x),
             mix(StrokeHash(i + vec2(0, 1)), StrokeHash(i + vec2(1, 1)), u.x), u.y);
}
float StrokeFbm(vec2 p) {
  float sum = 0.0;
  float amp = 0.5;
  for (int i = 0; i < 3; ++i) { sum += amp * StrokeNoise(p); p = p * 2.03 + 17.1; amp *= 0.5; }
  return sum;
}
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 Picture(vec2 uv) {
  vec4 p = SampleTex(Texture2D_Texture2D, uv);
  return mix(_PaperColor.rgb, p.rgb, p.a);
}
void main() {
  vec2 uv = v_UV * Texture2D_Texture2D_ST.xy + Texture2D_Texture2D_ST.zw;
  float p = Vector1_PositionValue;
  vec3 full = Picture(uv);
  vec3 paper = _PaperColor.rgb * (0.96 + 0.04 * Noise(v_UV * 180.0));
  float fade = clamp((p + 0.2) / 1.2, 0.0, 1.0);
  vec3 color;
  if (Boolean_IsFading > 0.5 && Boolean_IsPaintingStyle > 0.5) {
    color = mix(paper, full, fade);
  } else if (Boolean_IsPaintingStyle > 0.5) {
    // Strokes: long diagonal dabs whose order is a noise field in 0..0.9.
    vec2 s = mat2(0.8, -0.6, 0.6, 0.8) * v_UV;
    float stroke = StrokeNoise(vec2(s.x * 5.0, s.y * 26.0)) * 0.55 + StrokeNoise(v_UV * 3.0) * 0.35;
    float order = clamp(stroke, 0.0, 0.9);
    float a = smoothstep(order - 0.035, order + 0.035, p);
    float wet = smoothstep(order - 0.05, order, p) - smoothstep(order, order + 0.05, p);
    float bristle = 0.93 + 0.07 * Noise(vec2(s.x * 90.0, s.y * 12.0));
    color = mix(paper, full * bristle, a) * (1.0 - wet * 0.12);
  } else {
    vec2 d = Texture2D_Texture2D_TexelSize.xy * 1.5;
    float gx = Luma(Picture(uv + vec2(d.x, 0.0))) - Luma(Picture(uv - vec2(d.x, 0.0)));
    float gy = Luma(Picture(uv + vec2(0.0, d.y))) - Luma(Picture(uv - vec2(0.0, d.y)));
    float edges = clamp(length(vec2(gx, gy)) * 3.0, 0.0, 1.0);
    float dark = 1.0 - Luma(full);
    float hatch = step(0.55, fract((v_UV.x + v_UV.y) * 90.0)) * smoothstep(0.35, 0.8, dark);
    vec3 pencil = vec3(0.25, 0.24, 0.3);
    vec3 sketch = mix(paper, pencil, clamp(edges * 0.9 + hatch * 0.35, 0.0, 0.9));
    float order = clamp(StrokeFbm(v_UV * 3.0) * 1.1 - 0.1, 0.0, 0.85);
    float a = Boolean_IsFading > 0.5 ? fade : smoothstep(order - 0.06, order + 0.06, p);
    color = mix(sketch, full, a);
  }
  o_Color = vec4(ApplyFog(color * _Color.rgb), 1.0);
}
)";

// The sweeping mask over the picture. "Vector1_PositionValue" 1 covers it all, -0.2 none; the
// cover withdraws left to right ("Boolean_IsSideToSide" 1, "Boolean_IsReversed" 0), right to
// left (1, 1), top down (0, 1) or bottom up (0, 0). With "Boolean_IsFading" 1 the whole cover
// fades out evenly instead, its stripes still.
constexpr std::string_view kPictureMaskFragment = R"(
uniform float Vector1_PositionValue = 1.0;
uniform float Boolean_IsSideToSide = 1.0;
uniform float Boolean_IsReversed = 0.0;
uniform float Boolean_IsFading = 0.0;
uniform vec4 _Color = vec4(0.36, 0.30, 0.85, 1.0);
uniform vec4 _StripeColor = vec4(0.45, 0.40, 0.95, 1.0);
uniform vec4 _EdgeColor = vec4(1.0, 0.86, 0.30, 1.0);
void main() {
  float p = Vector1_PositionValue;
  float along = Boolean_IsSideToSide > 0.5 ? v_UV.x : v_UV.y;
  // s: 1 where the cover withdraws first.
  float s = Boolean_IsReversed > 0.5 ? along : 1.0 - along;
  float edge = 0.015;
  bool fading = Boolean_IsFading > 0.5;
  float cover = fading ? clamp((p + 0.2) / 1.2, 0.0, 1.0)
                       : 1.0 - smoothstep(p + 0.1 - edge, p + 0.1 + edge, s);
  if (cover <= 0.001) discard;
  float drift = fading ? 0.0 : u_Time * 0.15;
  float stripes = step(0.5, fract((v_UV.x - v_UV.y) * 7.0 + drift));
  vec3 color = mix(_Color.rgb, _StripeColor.rgb, stripes * 0.6);
  // Question-mark dots in a grid make the cover read as "hidden picture".
  vec2 cell = fract(v_UV * 6.0) - 0.5;
  color = mix(color, vec3(1.0), (1.0 - smoothstep(0.07, 0.1, length(cell))) * 0.35);
  float glow = fading ? 0.0 : 1.0 - smoothstep(0.0, 0.06, abs(s - (p + 0.1)));
  color = mix(color, _EdgeColor.rgb, glow * 0.9);
  o_Color = vec4(color, cover);
}
)";

// Averages a 7 by 7 grid of samples reaching one radius to each side, so BlurX = 6 places the taps
// 2 texels apart. The cost is 49 reads whatever the radius; a larger one only widens the gaps
// between taps. Weights fall from 1 in the centre to exp(-18/8), about 0.105, in the corners, and
// dividing by their sum keeps the overall brightness. With both radii 0 the taps all land on the
// same point and the texture comes out unblurred. The radius is in texels only while
// _MainTex_TexelSize.xy holds one over the texture's size.
constexpr std::string_view kBlurFragment = R"(
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST = vec4(1.0, 1.0, 0.0, 0.0);
uniform vec4 _MainTex_TexelSize = vec4(1.0 / 512.0, 1.0 / 512.0, 512.0, 512.0);
uniform vec4 _Color = vec4(1.0);
uniform float BlurX = 0.0;
uniform float BlurY = 0.0;
void main() {
  vec2 uv = v_UV * _MainTex_ST.xy + _MainTex_ST.zw;
  vec2 radius = vec2(BlurX, BlurY) * _MainTex_TexelSize.xy;
  vec4 sum = vec4(0.0);
  float weight = 0.0;
  for (int x = -3; x <= 3; ++x)
    for (int y = -3; y <= 3; ++y) {
      float w = exp(-float(x * x + y * y) / 8.0);
      sum += SampleTex(_MainTex, uv + vec2(x, y) / 3.0 * radius) * w;
      weight += w;
    }
  vec4 color = sum / weight * _Color * v_Color;
  o_Color = vec4(ApplyFog(color.rgb), color.a);
}
)";

}  // namespace

// The wave weights 0.6 and 0.4 add up to 1, so the surface moves at most _WaveHeight up or down.
// Height depends on world X/Z and time, not on the mesh's own coordinates, so neighbouring planes
// with the same settings meet without a step. The slope repeats the wave frequencies and speeds as
// literals: change one in w1 or w2 and the slope must follow, or the lighting drifts away from the
// shape. The shadow position is taken after the lift, so shadows are looked up for the moved
// surface.
std::string_view WaterVertex() {
  return kWaterVertex;
}
std::string_view WaterFragment() {
  return kWaterFragment;
}
// Two noise fields moving in opposite directions bend the cell coordinates, so the cracks wander
// instead of sliding as one sheet. A crack is full at a cell difference of 0.02 or less and gone
// at 0.22. Ambient and sun light enter only through the crust colour; where crack reaches 1 the
// mix drops the crust entirely and only the glow is left. The final pulse scales brightness
// between 0.7 and 1.1, with heat shifting its phase so that areas do not throb together.
std::string_view LavaFragment() {
  return kLavaFragment;
}
// The stroke order stays within 0 to 0.9, or 0.85 for the sketch, so that both ends of the
// position range are clean: at -0.2 no stroke has begun, and at 1 even the last, finished by
// 0.935, is complete. Raising those limits, or widening the soft edges, past 1 would leave gaps in
// the finished picture. Even fading maps the same range to 0 to 1, so 0.4 gives 0.5. The wet rim
// darkens a stroke by up to 12 percent as the position passes its order and is gone at both ends.
// Transparent picture pixels show paper, and the output is opaque.
std::string_view PictureRevealFragment() {
  return kPictureRevealFragment;
}
// The edge sits at s = p + 0.1, which pushes it outside the picture at both ends: p = 1 puts it at
// 1.1 and p = -0.2 at -0.1, so neither the soft edge of 0.015 nor the glow of 0.06 remains visible
// there. At p = 0.4 it crosses the middle. This relies on texture coordinates running from 0 to 1.
// Coverage goes out as alpha, so the soft edge and the even fade need blending switched on; pixels
// with almost no cover are discarded and write no depth either.
std::string_view PictureMaskFragment() {
  return kPictureMaskFragment;
}
// BlurX and BlurY are uniform names without the leading underscore the other settings have, and
// must be set by exactly those names.
std::string_view BlurFragment() {
  return kBlurFragment;
}

}  // namespace qr
