#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/EffectNoise.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuMeshCache.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/InterfaceOverlay.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TexelsPerPixel.h"
#include "engine/render/Texture.h"

namespace qr {

namespace {

// Square, in texels; covers the stage the casters span.
constexpr int kShadowMapSize = 1024;
// A shadow caster whose matrix has not changed for this many frames counts as still: it is drawn
// into the still layer of the shadow map, kept from frame to frame.
constexpr int kStillFrames = 2;

// Texture units of the baked noise the effect programs read; material textures take 1 onwards
// (a program has a few), the shadow map 0.
constexpr int kNoiseUnit = 6;
constexpr int kCellUnit = 7;

// The key of a lit or unlit program's variant for materials without a main texture.
constexpr const char* kUntexturedSuffix = "/untextured";
// Where the shadow program reads each caster's world matrix (four columns, one per instance).
constexpr GLuint kModelAttribute = 4;

// Points the bound vertex array's world matrix attribute at `buffer` from `offset` bytes.
void BindCasterMatrices(GLuint buffer, size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto stride = static_cast<GLsizei>(sizeof(glm::mat4));
  for (GLuint c = 0; c < 4; ++c) {
    glEnableVertexAttribArray(kModelAttribute + c);
    glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + c * sizeof(glm::vec4)));
    glVertexAttribDivisor(kModelAttribute + c, 1);
  }
}

// What the shadow pass draws for `item`.
const Mesh& CasterMesh(const DrawItem& item) {
  return item.shadowMesh ? *item.shadowMesh : *item.mesh;
}

// FNV-1a over raw bytes: the key of what the still layer holds.
uint64_t HashBytes(uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

// This thread's CPU time, or -1 where the platform has no per-thread clock.
double ThreadCpuMs() {
#ifdef __EMSCRIPTEN__
  return -1.0;
#else
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return -1.0;
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
#endif
}

GLuint MakeShadowTexture() {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // 16 bits: the sun's projection is orthographic, so depth steps are even, and over the fitted
  // caster box one step is far below the receivers' bias (0.0006 to 0.0025 of the range). Half
  // the memory of a 24-bit map, which the driver keeps in 32 bits. GL ES 3 takes a 16-bit depth
  // texture with an unsigned short type.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  return texture;
}

// A depth-only framebuffer on `texture`; false when the driver refuses it.
bool MakeShadowFramebuffer(GLuint texture, GLuint& framebuffer) {
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  const GLenum noColour = GL_NONE;  // a depth-only target (glDrawBuffer is not in GL ES 3)
  glDrawBuffers(1, &noColour);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

struct CasterHistory {
  glm::mat4 model{1.0f};
  int stillFrames = 0;
  int64_t lastFrame = 0;
};

// A material program and where its per-frame and per-draw uniforms live.
struct MaterialProgram {
  GlProgram program;
  int model = -1;
  int normalMatrix = -1;
  int viewProj = -1;
  int lightViewProj = -1;
  int lightDir = -1;
  int lightColor = -1;
  int ambientSky = -1;
  int ambientGround = -1;
  int cameraPos = -1;
  int time = -1;
  int fogMode = -1;
  int fogColor = -1;
  int fogParams = -1;
  int shadowsOn = -1;
  int shadowStrength = -1;
  int invViewProj = -1;
  // Whether the program reads the baked noise or the cell pattern.
  bool readsNoise = false;
  bool readsCells = false;
  int64_t frameStamp = -1;

  void Locate() {
    const GlProgram& p = program;
    model = p.Location("u_Model");
    normalMatrix = p.Location("u_NormalMatrix");
    viewProj = p.Location("u_ViewProj");
    lightViewProj = p.Location("u_LightViewProj");
    lightDir = p.Location("u_LightDir");
    lightColor = p.Location("u_LightColor");
    ambientSky = p.Location("u_AmbientSky");
    ambientGround = p.Location("u_AmbientGround");
    cameraPos = p.Location("u_CameraPos");
    time = p.Location("u_Time");
    fogMode = p.Location("u_FogMode");
    fogColor = p.Location("u_FogColor");
    fogParams = p.Location("u_FogParams");
    shadowsOn = p.Location("u_ShadowsOn");
    shadowStrength = p.Location("u_ShadowStrength");
    invViewProj = p.Location("u_InvViewProj");
    const int noise = p.Location("u_NoiseTex");
    const int cells = p.Location("u_CellTex");
    readsNoise = noise >= 0;
    readsCells = cells >= 0;
    p.Use();
    if (const int texel = p.Location("u_ShadowTexel"); texel >= 0) {
      glUniform2f(texel, 1.0f / kShadowMapSize, 1.0f / kShadowMapSize);
    }
    if (readsNoise) glUniform1i(noise, kNoiseUnit);
    if (readsCells) glUniform1i(cells, kCellUnit);
  }

  void SetFrameUniforms(const RenderFrame& f) const {
    glUniformMatrix4fv(viewProj, 1, GL_FALSE, glm::value_ptr(f.viewProjection));
    glUniformMatrix4fv(lightViewProj, 1, GL_FALSE, glm::value_ptr(f.lightViewProjection));
    // Unit length here, so no pixel normalises it.
    const float length = glm::length(f.lightDirection);
    const glm::vec3 direction =
        length > 0.0f ? f.lightDirection / length : glm::vec3{0.0f, -1.0f, 0.0f};
    glUniform3fv(lightDir, 1, glm::value_ptr(direction));
    glUniform3fv(lightColor, 1, glm::value_ptr(f.lightColor));
    glUniform3fv(ambientSky, 1, glm::value_ptr(f.ambientSky));
    glUniform3fv(ambientGround, 1, glm::value_ptr(f.ambientGround));
    glUniform3fv(cameraPos, 1, glm::value_ptr(f.cameraPosition));
    glUniform1f(time, f.time);
    glUniform1i(fogMode, f.fogMode);
    glUniform4fv(fogColor, 1, glm::value_ptr(f.fogColor));
    glUniform3f(fogParams, f.fogDensity, f.fogStart, f.fogEnd);
    glUniform1i(shadowsOn, f.shadows ? 1 : 0);
    glUniform1f(shadowStrength, f.shadowStrength);
    const glm::mat4 inverse = glm::inverse(f.viewProjection);
    glUniformMatrix4fv(invViewProj, 1, GL_FALSE, glm::value_ptr(inverse));
  }
};

}  // namespace

struct Renderer::State {
  // Material programs by shader name (untextured variants under name + kUntexturedSuffix),
  // compiled the first time a frame draws with them: a scene pays only for what it shows, and a
  // program the first frame needs is still ready before that frame is drawn. A null entry
  // remembers a program that does not exist or failed (reported once).
  std::map<std::string, std::unique_ptr<MaterialProgram>, std::less<>> programs;

  MaterialProgram* ObtainProgram(std::string_view key);
  std::optional<GlProgram> shadowProgram;
  std::optional<GlProgram> particleProgram;
  std::optional<GlProgram> overlayProgram;
  std::optional<GlProgram> overlayBlurProgram;
  std::optional<GlProgram> overlayPlainProgram;
  // Linear filtering of level 0 alone, for interface commands whose textures are magnified
  // everywhere: GL then filters them so anyway, and the sampler skips the level of detail.
  GLuint magnifiedSampler = 0;
  std::optional<GpuTextureCache> textures;
  GpuMeshCache meshes;
  GLuint shadowFramebuffer = 0;
  GLuint shadowTexture = 0;
  // The depth of the still casters alone, copied into the shadow map each frame before the
  // moving ones are drawn: depth keeps the nearest value whatever the order, so the map is the
  // same as drawing every caster, and the still ones are drawn only when they change.
  GLuint stillShadowFramebuffer = 0;
  GLuint stillShadowTexture = 0;
  uint64_t stillShadowKey = 0;
  bool stillShadowValid = false;
  std::unordered_map<const void*, CasterHistory> casterHistory;
  // The still and the moving shadow casters' world matrices, a buffer each (written at most once
  // a frame, so no draw waits for the other's).
  GLuint stillCasterVbo = 0;
  GLuint movingCasterVbo = 0;
  bool instancing = true;
  std::vector<glm::mat4> casterModels;
  // The baked noise (EffectNoise), made the first time a program reads it.
  GLuint noiseTexture = 0;
  GLuint cellTexture = 0;
  GLuint emptyVao = 0;
  GLuint streamVao = 0;
  GLuint streamVbo = 0;
  GLuint overlayVao = 0;
  GLuint overlayVbo = 0;
  int64_t frameNumber = 0;
  Statistics statistics;
  RenderFrame lastFrame;
  bool passTiming = false;
  GLuint passQueries[kPassCount] = {};
  std::chrono::steady_clock::time_point passStart;
  double passCpuStart = 0.0;

  ~State() {
    if (passQueries[0] != 0) glDeleteQueries(kPassCount, passQueries);
    glDeleteFramebuffers(1, &shadowFramebuffer);
    glDeleteTextures(1, &shadowTexture);
    glDeleteFramebuffers(1, &stillShadowFramebuffer);
    glDeleteTextures(1, &stillShadowTexture);
    glDeleteSamplers(1, &magnifiedSampler);
    glDeleteTextures(1, &noiseTexture);
    glDeleteTextures(1, &cellTexture);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &streamVao);
    glDeleteBuffers(1, &streamVbo);
    glDeleteVertexArrays(1, &overlayVao);
    glDeleteBuffers(1, &overlayVbo);
    glDeleteBuffers(1, &stillCasterVbo);
    glDeleteBuffers(1, &movingCasterVbo);
  }

  MaterialProgram* ProgramFor(const Material& material) {
    const std::string_view shaderName = material.ShaderName();
    const bool lit = shaderName == "Standard";
    if (lit || shaderName == "Unlit") {
      const Material::TextureSlot* slot = material.FindTexture(Material::kMainTexture);
      if (!slot || !slot->texture) {
        if (MaterialProgram* plain = ObtainProgram(std::string(shaderName) + kUntexturedSuffix))
          return plain;
      }
    }
    if (MaterialProgram* program = ObtainProgram(shaderName)) return program;
    return ObtainProgram("Standard");
  }

  void BeginPass([[maybe_unused]] int pass) {
    if (!passTiming) return;
    glFinish();
    passStart = std::chrono::steady_clock::now();
    passCpuStart = ThreadCpuMs();
#ifndef __EMSCRIPTEN__  // WebGL2 has no core timer queries
    glBeginQuery(GL_TIME_ELAPSED, passQueries[pass]);
#endif
  }
  void EndPass(int pass) {
    if (!passTiming) return;
#ifndef __EMSCRIPTEN__
    glEndQuery(GL_TIME_ELAPSED);
#endif
    glFinish();
    const double cpu = ThreadCpuMs();
    statistics.callerPassMs[pass] = cpu >= 0.0 ? cpu - passCpuStart : -1.0;
    const auto elapsed = std::chrono::steady_clock::now() - passStart;
    statistics.passMs[pass] = std::chrono::duration<double, std::milli>(elapsed).count();
#ifdef __EMSCRIPTEN__
    statistics.gpuPassMs[pass] = -1.0;
#else
    GLuint64 nanoseconds = 0;
    glGetQueryObjectui64v(passQueries[pass], GL_QUERY_RESULT, &nanoseconds);
    statistics.gpuPassMs[pass] =
        glGetError() == GL_NO_ERROR ? static_cast<double>(nanoseconds) * 1e-6 : -1.0;
#endif
  }

  // Bakes and binds the noise textures `program` reads, once each.
  void PrepareEffectTextures(const MaterialProgram& program);
  void ShadowPass(const RenderFrame& frame);
  // Draws `casters` (reordered: depth keeps the nearest whatever the order), one instanced draw
  // per sub-mesh, their world matrices in `buffer`.
  void DrawCasters(std::vector<const DrawItem*>& casters, GLuint buffer);
  [[nodiscard]] bool IsStill(const DrawItem& item);
  void DrawItems(const RenderFrame& frame, const std::vector<DrawItem>& items);
  void DrawSky(const RenderFrame& frame);
  void DrawParticles(const RenderFrame& frame);
  void DrawOverlay(const DrawList2D& overlay, int width, int height);
};

Renderer::Renderer() : _state(std::make_unique<State>()) {}
Renderer::~Renderer() = default;

const Renderer::Statistics& Renderer::LastStatistics() const {
  return _state->statistics;
}
void Renderer::SetInstancing(bool on) {
  _state->instancing = on;
}
void Renderer::SetPassTiming(bool on) {
  State& s = *_state;
  if (on && s.passQueries[0] == 0) glGenQueries(kPassCount, s.passQueries);
  s.passTiming = on;
}

const RenderFrame& Renderer::LastFrame() const {
  return _state->lastFrame;
}

MaterialProgram* Renderer::State::ObtainProgram(std::string_view key) {
  if (auto it = programs.find(key); it != programs.end()) return it->second.get();
  std::unique_ptr<MaterialProgram>& slot = programs[std::string(key)];
  const bool untextured = key.ends_with(kUntexturedSuffix);
  const std::string name(untextured ? key.substr(0, key.size() - std::strlen(kUntexturedSuffix))
                                    : key);
  // Only the lit and unlit programs have an untextured variant; other names draw as Standard.
  if (untextured && name != "Standard" && name != "Unlit") return nullptr;
  constexpr std::string_view kMaterialShaders[] = {
      "Standard", "Unlit", "Water", "Lava", "Sky", "PictureReveal", "PictureMask", "Blur"};
  if (std::find(std::begin(kMaterialShaders), std::end(kMaterialShaders), name) ==
      std::end(kMaterialShaders))
    return nullptr;
  ShaderSource source;
  if (!FindMaterialShader(name, source)) return nullptr;
  if (untextured) source = UntexturedVariant(source);
  auto program = GlProgram::Build(name, source.vertex, source.fragment);
  if (!program) {
    LogError("render: {}", program.GetError().message);
    return nullptr;
  }
  slot = std::make_unique<MaterialProgram>(MaterialProgram{std::move(program.Value())});
  slot->Locate();
  LogDebug("render: compiled the {} program", key);
  return slot.get();
}

Status Renderer::Initialize() {
  State& s = *_state;
  const auto build = [](const char* name, const ShaderSource& source,
                        std::optional<GlProgram>& into) -> Status {
    auto program = GlProgram::Build(name, source.vertex, source.fragment);
    if (!program) return program.GetError();
    into.emplace(std::move(program.Value()));
    return Done{};
  };
  if (Status st = build("ShadowDepth", ShadowDepthShader(), s.shadowProgram); !st) return st;
  if (Status st = build("Particles", ParticleShader(), s.particleProgram); !st) return st;
  if (Status st = build("Overlay", OverlayShader(), s.overlayProgram); !st) return st;
  if (Status st = build("OverlayBlur", OverlayBlurShader(), s.overlayBlurProgram); !st) return st;
  if (Status st = build("OverlayPlain", OverlayPlainShader(), s.overlayPlainProgram); !st) {
    return st;
  }
  glGenSamplers(1, &s.magnifiedSampler);
  glSamplerParameteri(s.magnifiedSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(s.magnifiedSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(s.magnifiedSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(s.magnifiedSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  for (GlProgram* program : {&*s.overlayProgram, &*s.overlayBlurProgram}) {
    program->Use();
    glUniform1i(program->Location("u_Texture"), 1);
  }
  s.textures.emplace();

  s.shadowTexture = MakeShadowTexture();
  s.stillShadowTexture = MakeShadowTexture();
  if (!MakeShadowFramebuffer(s.shadowTexture, s.shadowFramebuffer) ||
      !MakeShadowFramebuffer(s.stillShadowTexture, s.stillShadowFramebuffer)) {
    return Error{"render: the shadow map framebuffer is incomplete"};
  }

  glGenBuffers(1, &s.stillCasterVbo);
  glGenBuffers(1, &s.movingCasterVbo);
  glGenVertexArrays(1, &s.emptyVao);
  glGenVertexArrays(1, &s.streamVao);
  glGenBuffers(1, &s.streamVbo);
  glBindVertexArray(s.streamVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.streamVbo);
  const auto pstride = static_cast<GLsizei>(sizeof(ParticleVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, pstride,
                        reinterpret_cast<const void*>(offsetof(ParticleVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, pstride,
                        reinterpret_cast<const void*>(offsetof(ParticleVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, pstride,
                        reinterpret_cast<const void*>(offsetof(ParticleVertex, color)));
  glGenVertexArrays(1, &s.overlayVao);
  glGenBuffers(1, &s.overlayVbo);
  glBindVertexArray(s.overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
  const auto ostride = static_cast<GLsizei>(sizeof(Vertex2D));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, ostride,
                        reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ostride,
                        reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ostride,
                        reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
  glBindVertexArray(0);
  LogInfo("render: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return Done{};
}

void Renderer::RenderEngineFrame(Engine& engine, int width, int height, uint32_t framebuffer) {
  FrameBuilder::Build(engine, width, height, _state->lastFrame);
  InterfaceOverlay* overlay = engine.GetService<InterfaceOverlay>();
  Draw(_state->lastFrame, overlay ? &overlay->Frame() : nullptr, framebuffer);
  if (overlay) overlay->Clear();
}

namespace {

// Tiling and linearly filtered, without mipmaps: the per-pixel noise it replaces had none
// either, and a software sampler picking a level per pixel costs what the texture saves.
void SetTilingFilter() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace

void Renderer::State::PrepareEffectTextures(const MaterialProgram& program) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (program.readsNoise && noiseTexture == 0) {
    const std::vector<uint8_t> texels = EffectNoise::BakeNoise();
    glGenTextures(1, &noiseTexture);
    glActiveTexture(GL_TEXTURE0 + kNoiseUnit);
    glBindTexture(GL_TEXTURE_2D, noiseTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, EffectNoise::kSize, EffectNoise::kSize, 0, GL_RG,
                 GL_UNSIGNED_BYTE, texels.data());
    SetTilingFilter();
  }
  if (program.readsCells && cellTexture == 0) {
    const std::vector<uint8_t> texels = EffectNoise::BakeCellPhases();
    glGenTextures(1, &cellTexture);
    glActiveTexture(GL_TEXTURE0 + kCellUnit);
    glBindTexture(GL_TEXTURE_2D, cellTexture);
    // Read by texelFetch alone, a texel per cell.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, EffectNoise::kPeriod, EffectNoise::kPeriod, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::State::DrawCasters(std::vector<const DrawItem*>& casters, GLuint buffer) {
  if (casters.empty()) return;
  const auto sameSubMesh = [](const DrawItem* a, const DrawItem* b) {
    return CasterMesh(*a).Id() == CasterMesh(*b).Id() && a->subMesh == b->subMesh;
  };
  std::sort(casters.begin(), casters.end(), [](const DrawItem* a, const DrawItem* b) {
    if (CasterMesh(*a).Id() != CasterMesh(*b).Id())
      return CasterMesh(*a).Id() < CasterMesh(*b).Id();
    return a->subMesh < b->subMesh;
  });
  casterModels.clear();
  for (const DrawItem* item : casters)
    casterModels.push_back(item->model);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(casterModels.size() * sizeof(glm::mat4)),
               casterModels.data(), GL_STREAM_DRAW);
  for (size_t first = 0; first < casters.size();) {
    size_t end = first + 1;
    while (instancing && end < casters.size() && sameSubMesh(casters[first], casters[end]))
      ++end;
    const DrawItem& item = *casters[first];
    const Mesh& mesh = CasterMesh(item);
    const SubMesh& sub = mesh.SubMeshes()[item.subMesh];
    glBindVertexArray(meshes.Get(mesh));
    BindCasterMatrices(buffer, first * sizeof(glm::mat4));
    glDrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.firstIndex) * 4),
        static_cast<GLsizei>(end - first));
    ++statistics.drawCalls;
    first = end;
  }
}

bool Renderer::State::IsStill(const DrawItem& item) {
  if (!item.source) return false;
  CasterHistory& history = casterHistory[item.source];
  if (history.lastFrame != frameNumber) {
    // Once per source and frame (its sub-meshes share the matrix).
    const bool same = history.lastFrame == frameNumber - 1 &&
                      std::memcmp(&history.model, &item.model, sizeof item.model) == 0;
    history.stillFrames = same ? history.stillFrames + 1 : 0;
    history.model = item.model;
    history.lastFrame = frameNumber;
  }
  return history.stillFrames >= kStillFrames;
}

void Renderer::State::ShadowPass(const RenderFrame& frame) {
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The constant term counts steps of the depth format: 3 steps of a 24-bit map, said in steps of
  // the 16-bit one.
  glPolygonOffset(1.5f, 3.0f / 256.0f);
  shadowProgram->Use();
  glUniformMatrix4fv(shadowProgram->Location("u_LightViewProj"), 1, GL_FALSE,
                     glm::value_ptr(frame.lightViewProjection));

  // Which casters are still, and the key of exactly what the still layer must hold.
  std::vector<const DrawItem*> moving;
  std::vector<const DrawItem*> still;
  uint64_t key = HashBytes(1469598103934665603ull, &frame.lightViewProjection,
                           sizeof frame.lightViewProjection);
  for (const DrawItem& item : frame.opaque) {
    if (!item.castShadows) continue;
    ++statistics.shadowCasters;
    if (!IsStill(item)) {
      moving.push_back(&item);
      continue;
    }
    still.push_back(&item);
    const uint64_t mesh = CasterMesh(item).Id();
    key = HashBytes(key, &mesh, sizeof mesh);
    key = HashBytes(key, &item.subMesh, sizeof item.subMesh);
    key = HashBytes(key, &item.model, sizeof item.model);
  }
  if (!stillShadowValid || key != stillShadowKey) {
    glBindFramebuffer(GL_FRAMEBUFFER, stillShadowFramebuffer);
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawCasters(still, stillCasterVbo);
    stillShadowKey = key;
    stillShadowValid = true;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, stillShadowFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer);
  glBlitFramebuffer(0, 0, kShadowMapSize, kShadowMapSize, 0, 0, kShadowMapSize, kShadowMapSize,
                    GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  DrawCasters(moving, movingCasterVbo);
  glDisable(GL_POLYGON_OFFSET_FILL);

  // Forget casters not seen for a while (their objects went).
  if (frameNumber % 256 == 0) {
    std::erase_if(casterHistory,
                  [&](const auto& entry) { return frameNumber - entry.second.lastFrame > 256; });
  }
}

void Renderer::State::DrawSky(const RenderFrame& frame) {
  if (!frame.sky) return;
  MaterialProgram* found = ObtainProgram("Sky");
  if (!found) return;
  MaterialProgram& sky = *found;
  PrepareEffectTextures(sky);
  sky.program.Use();
  sky.SetFrameUniforms(frame);
  sky.frameStamp = frameNumber;
  sky.program.ApplyMaterial(*frame.sky, *textures, 1);
  // The sky's triangle lies at the far plane (depth 1, the cleared depth), so it shows wherever
  // no mesh was drawn.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++statistics.drawCalls;
}

void Renderer::State::DrawItems(const RenderFrame& frame, const std::vector<DrawItem>& items) {
  const MaterialProgram* current = nullptr;
  const Material* currentMaterial = nullptr;
  for (const DrawItem& item : items) {
    if (!item.visible) continue;
    MaterialProgram* entry = ProgramFor(*item.material);
    if (!entry) continue;
    if (entry != current) {
      PrepareEffectTextures(*entry);
      entry->program.Use();
      if (entry->frameStamp != frameNumber) {
        entry->SetFrameUniforms(frame);
        entry->frameStamp = frameNumber;
      }
      current = entry;
      currentMaterial = nullptr;
    }
    if (item.material != currentMaterial) {
      entry->program.ApplyMaterial(*item.material, *textures, 1);
      currentMaterial = item.material;
    }
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(entry->model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(entry->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const SubMesh& sub = item.mesh->SubMeshes()[item.subMesh];
    glBindVertexArray(meshes.Get(*item.mesh));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.firstIndex) * 4));
    ++statistics.drawCalls;
    statistics.triangles += static_cast<int>(sub.indexCount / 3);
  }
}

void Renderer::State::DrawParticles(const RenderFrame& frame) {
  if (frame.particleBatches.empty()) return;
  particleProgram->Use();
  glUniformMatrix4fv(particleProgram->Location("u_ViewProj"), 1, GL_FALSE,
                     glm::value_ptr(frame.viewProjection));
  const int soft = particleProgram->Location("u_Soft");
  glBindVertexArray(streamVao);
  glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
  glBufferData(GL_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(frame.particleVertices.size() * sizeof(ParticleVertex)),
               frame.particleVertices.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  for (const ParticleBatch& batch : frame.particleBatches) {
    if (batch.additive) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glUniform1i(soft, batch.soft ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex),
                 static_cast<GLsizei>(batch.vertexCount));
    ++statistics.drawCalls;
    statistics.triangles += static_cast<int>(batch.vertexCount / 3);
  }
}

namespace {

// Texels per pixel of `command`'s texture on screen, over its triangles: the least and the most
// of GL's scale factor (the longer of the two screen axes' texel steps). A command whose `most`
// is at most 1 is magnified throughout; one whose `least` is 2^k or more never samples the
// levels finer than k.
struct TexelScale {
  float least = 0.0f;
  float most = 0.0f;
};

TexelScale ScaleOnScreen(const DrawList2D& overlay, const DrawCommand2D& command) {
  TexelScale scale{std::numeric_limits<float>::max(), 0.0f};
  const uint32_t end = command.firstVertex + command.vertexCount;
  for (uint32_t i = command.firstVertex; i + 2 < end; i += 3) {
    const std::optional<float> rho = TexelsPerPixel(*command.texture, &overlay.vertices[i]);
    if (!rho) continue;  // no pixels
    scale.least = std::min(scale.least, *rho);
    scale.most = std::max(scale.most, *rho);
  }
  if (scale.most == 0.0f) scale.least = 0.0f;  // nothing drawn
  return scale;
}

// The finest level `scale` can sample, one level finer than GL's choice: a software sampler's
// level of detail is an approximation, and a level short would sample a texture not there.
int FinestLevel(const TexelScale& scale) {
  if (scale.least < 4.0f) return 0;
  return std::max(static_cast<int>(std::floor(std::log2(scale.least))) - 1, 0);
}

}  // namespace

void Renderer::State::DrawOverlay(const DrawList2D& overlay, int width, int height) {
  if (overlay.commands.empty()) return;
  for (GlProgram* program : {&*overlayProgram, &*overlayBlurProgram, &*overlayPlainProgram}) {
    program->Use();
    glUniform2f(program->Location("u_ScreenSize"), static_cast<float>(width),
                static_cast<float>(height));
  }
  const int plainAlphaMask = overlayProgram->Location("u_AlphaMask");
  const int blurAlphaMask = overlayBlurProgram->Location("u_AlphaMask");
  const int blur = overlayBlurProgram->Location("u_Blur");
  overlayProgram->Use();
  const GlProgram* currentProgram = &*overlayProgram;
  GLuint currentSampler = textures->ClampSampler();
  glBindVertexArray(overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.vertices.size() * sizeof(Vertex2D)),
               overlay.vertices.data(), GL_STREAM_DRAW);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE1);
  glBindSampler(1, textures->ClampSampler());
  for (const DrawCommand2D& command : overlay.commands) {
    if (command.vertexCount == 0) continue;
    if (command.firstVertex + command.vertexCount > overlay.vertices.size()) continue;
    if (command.clip.z > 0.0f) {
      glEnable(GL_SCISSOR_TEST);
      const int x = static_cast<int>(command.clip.x);
      const int w = static_cast<int>(command.clip.z);
      const int h = static_cast<int>(command.clip.w);
      const int y = height - static_cast<int>(command.clip.y) - h;
      glScissor(x, y, std::max(w, 0), std::max(h, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const TexelScale scale =
        command.texture ? ScaleOnScreen(overlay, command) : TexelScale{0.0f, 0.0f};
    glBindTexture(GL_TEXTURE_2D, textures->Get(command.texture, FinestLevel(scale)));
    glm::vec2 blurRadius{0.0f};
    if (command.material && command.material->ShaderName() == "Blur") {
      blurRadius = {command.material->GetFloat("BlurX"), command.material->GetFloat("BlurY")};
    }
    const bool blurs = blurRadius.x > 0.0f || blurRadius.y > 0.0f;
    const GlProgram* program = blurs             ? &*overlayBlurProgram
                               : command.texture ? &*overlayProgram
                                                 : &*overlayPlainProgram;
    if (program != currentProgram) {
      program->Use();
      currentProgram = program;
    }
    const GLuint sampler = !blurs && command.texture && scale.most <= 1.0f
                               ? magnifiedSampler
                               : textures->ClampSampler();
    if (sampler != currentSampler) {
      glBindSampler(1, sampler);
      currentSampler = sampler;
    }
    if (blurs) glUniform2f(blur, blurRadius.x, blurRadius.y);
    if (program != &*overlayPlainProgram) {
      glUniform1i(blurs ? blurAlphaMask : plainAlphaMask, command.alphaMask ? 1 : 0);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(command.firstVertex),
                 static_cast<GLsizei>(command.vertexCount));
    ++statistics.drawCalls;
    ++statistics.overlayCommands;
  }
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::Draw(const RenderFrame& frame, const DrawList2D* overlay, uint32_t framebuffer) {
  State& s = *_state;
  if (!s.textures) return;
  ++s.frameNumber;
  s.statistics = {};
  // Units are shared by every renderer of the context: bind this one's noise again each frame.
  if (s.noiseTexture != 0) {
    glActiveTexture(GL_TEXTURE0 + kNoiseUnit);
    glBindTexture(GL_TEXTURE_2D, s.noiseTexture);
  }
  if (s.cellTexture != 0) {
    glActiveTexture(GL_TEXTURE0 + kCellUnit);
    glBindTexture(GL_TEXTURE_2D, s.cellTexture);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
  s.BeginPass(kShadowPass);
  if (frame.hasCamera && frame.shadows) s.ShadowPass(frame);
  s.EndPass(kShadowPass);

  s.BeginPass(kOpaquePass);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, frame.width, frame.height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  if (frame.hasCamera) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Front faces are clockwise on screen (see Camera::ViewMatrix).
    glFrontFace(GL_CW);
    s.DrawItems(frame, frame.opaque);
    // After the opaque meshes, at the far plane: only the pixels they left uncovered are shaded.
    s.DrawSky(frame);
    glEnable(GL_CULL_FACE);
  }
  s.EndPass(kOpaquePass);
  s.BeginPass(kTransparentPass);
  if (frame.hasCamera) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    s.DrawItems(frame, frame.transparent);
    s.DrawParticles(frame);
  }
  s.EndPass(kTransparentPass);
  s.BeginPass(kInterfacePass);
  if (overlay) s.DrawOverlay(*overlay, frame.width, frame.height);
  s.EndPass(kInterfacePass);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  s.textures->EndFrame();
  s.meshes.EndFrame();
}

}  // namespace qr
