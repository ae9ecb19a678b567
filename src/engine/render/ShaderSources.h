#pragma once

#include <string>
#include <string_view>

namespace qr {

// GLSL 3.30 core sources of the renderer's programs. Uniforms named "u_..." are set by the
// renderer; every other uniform is a material property of the same name, and its initialiser
// in the source is the value a material that does not set it gets. Samplers are material
// textures; "<name>_ST" (scale xy, offset zw) and "<name>_TexelSize" (1/w, 1/h, w, h) go with
// them when declared.
struct ShaderSource {
  std::string vertex;
  std::string fragment;
};

// The program for a material's ShaderName: "Standard" (lit), "Unlit", "Water", "Lava", "Sky",
// "PictureReveal", "PictureMask", "Blur", "Particles"; false for an unknown name (the renderer
// then draws with "Standard").
[[nodiscard]] bool FindMaterialShader(std::string_view name, ShaderSource& out);

// "Standard" or "Unlit" for a material without a main texture: the same look without the
// texture read (a white texel) each pixel.
[[nodiscard]] ShaderSource UntexturedVariant(ShaderSource source);

// The renderer's own passes. The shadow casters are drawn instanced (world matrix at 4-7).
[[nodiscard]] ShaderSource ShadowDepthShader();
[[nodiscard]] ShaderSource ParticleShader();
[[nodiscard]] ShaderSource OverlayShader();
// The interface program for commands without a texture (a white texel's colour).
[[nodiscard]] ShaderSource OverlayPlainShader();
// The interface program for commands of "Blur" materials.
[[nodiscard]] ShaderSource OverlayBlurShader();
[[nodiscard]] ShaderSource SkyShader();

// Pieces shared by the material shaders (lighting, fog, shadows, texture sampling).
[[nodiscard]] std::string_view MeshVertexShader();
[[nodiscard]] std::string_view FragmentCommon();
// Effect shaders, kept beside the lit ones.
[[nodiscard]] std::string_view WaterFragment();
[[nodiscard]] std::string_view WaterVertex();
[[nodiscard]] std::string_view LavaFragment();
[[nodiscard]] std::string_view PictureRevealFragment();
[[nodiscard]] std::string_view PictureMaskFragment();
[[nodiscard]] std::string_view BlurFragment();

}  // namespace qr
