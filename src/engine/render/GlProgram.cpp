/*
 * Compiles and links a GL program, learns its uniforms, and feeds it material values at draw time.
 * Build translates the text on an ES context, links it, sets the initial values that the
 * translation took out, and then calls Introspect, which reads the uniforms' current values back
 * as defaults and splits them into properties and samplers. ApplyMaterial walks those two lists
 * for each material. It sets uniforms on whichever program is current, so Use has to come before
 * it.
 */
#include "engine/render/GlProgram.h"

#include <string>
#include <string_view>
#include <utility>

#include <epoxy/gl.h>

#include "engine/render/GlslEs.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace qr {

namespace {

// The shaders are written for GLSL 3.30 core; an OpenGL ES context (WebGL2) runs them as
// GLSL ES 3.00.
bool RunsOnGlEs() {
  // glGetString gives null when it fails, which counts as not ES here.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version != nullptr && std::string_view(version).starts_with("OpenGL ES");
}

// On success the caller owns the shader and must delete it; on failure it is deleted here and the
// driver's log goes into the error.
Result<GLuint> Compile(const std::string& name, GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the closing null and may be 0; at least one character keeps the
  // buffer usable.
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  glDeleteShader(shader);
  return Error{"render: shader " + name +
               (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log};
}

bool IsSampler(GLenum type) {
  return type == GL_SAMPLER_2D;
}

}  // namespace

// Leaves 0 in the source, so its destructor deletes nothing and the program has a single owner.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : _id(std::exchange(other._id, 0)),
      _properties(std::move(other._properties)),
      _samplers(std::move(other._samplers)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // Without this check a self-assignment would delete the program it is meant to keep.
  if (this != &other) {
    if (_id) glDeleteProgram(_id);
    _id = std::exchange(other._id, 0);
    _properties = std::move(other._properties);
    _samplers = std::move(other._samplers);
  }
  return *this;
}

GlProgram::~GlProgram() {
  if (_id) glDeleteProgram(_id);
}

Result<GlProgram> GlProgram::Build(const std::string& name, const std::string& vertexCore,
                                   const std::string& fragmentCore) {
  std::string vertex = vertexCore;
  std::string fragment = fragmentCore;
  std::vector<GlslEs::UniformDefault> defaults;
  if (RunsOnGlEs()) {
    GlslEs::Translated vertexEs = GlslEs::FromCore(vertexCore);
    GlslEs::Translated fragmentEs = GlslEs::FromCore(fragmentCore);
    vertex = std::move(vertexEs.source);
    fragment = std::move(fragmentEs.source);
    defaults = std::move(vertexEs.defaults);
    // Both stages' values end up in one list. A uniform given a value in both is set twice, and
    // the fragment stage's value stays.
    defaults.insert(defaults.end(), fragmentEs.defaults.begin(), fragmentEs.defaults.end());
  }
  auto vs = Compile(name, GL_VERTEX_SHADER, vertex);
  if (!vs) return vs.GetError();
  auto fs = Compile(name, GL_FRAGMENT_SHADER, fragment);
  if (!fs) {
    // Shader ids are plain numbers with no owner object, so the vertex shader has to be released
    // by hand.
    glDeleteShader(vs.Value());
    return fs.GetError();
  }
  // From here the id belongs to this object, so the return on a link failure deletes the program
  // too.
  GlProgram program;
  program._id = glCreateProgram();
  glAttachShader(program._id, vs.Value());
  glAttachShader(program._id, fs.Value());
  glLinkProgram(program._id);
  // GL only marks an attached shader for deletion and frees it along with the program, so this is
  // fine before the link status is read.
  glDeleteShader(vs.Value());
  glDeleteShader(fs.Value());
  GLint ok = GL_FALSE;
  glGetProgramiv(program._id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    glGetProgramiv(program._id, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program._id, length, nullptr, log.data());
    return Error{"render: shader " + name + " (link): " + log};
  }
  // The initial values the ES text could not hold, set once as the core text sets them.
  glUseProgram(program._id);
  // Has to happen before Introspect, which would otherwise record zeros as the defaults.
  for (const GlslEs::UniformDefault& d : defaults) {
    const GLint location = glGetUniformLocation(program._id, d.name.c_str());
    // The linker drops uniforms that do not affect the output; those have no location.
    if (location < 0) continue;
    if (d.values.size() == 4) {
      glUniform4f(location, d.values[0], d.values[1], d.values[2], d.values[3]);
    } else if (d.values.size() == 1) {
      glUniform1f(location, d.values[0]);
    }
  }
  program.Introspect();
  return program;
}

void GlProgram::Introspect() {
  GLint count = 0;
  glGetProgramiv(_id, GL_ACTIVE_UNIFORMS, &count);
  glUseProgram(_id);
  int unit = 0;
  std::vector<Sampler> samplers;
  for (GLint i = 0; i < count; ++i) {
    char buffer[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(_id, static_cast<GLuint>(i), sizeof buffer, &length, &size, &type, buffer);
    const std::string name(buffer, static_cast<size_t>(length));
    // Leaves out the renderer's own uniforms and arrays, which GL lists with a "[0]" suffix.
    if (name.rfind("u_", 0) == 0 || name.find('[') != std::string::npos) continue;
    const GLint location = glGetUniformLocation(_id, name.c_str());
    if (IsSampler(type)) {
      samplers.push_back({name, location, -1, -1});
      continue;
    }
    Property property{name, location, type, {}};
    // Integers and booleans are kept as floats so that all defaults share one array type;
    // ApplyMaterial casts them back.
    if (type == GL_INT || type == GL_BOOL) {
      GLint value = 0;
      glGetUniformiv(_id, location, &value);
      property.defaults[0] = static_cast<float>(value);
    } else {
      glGetUniformfv(_id, location, property.defaults.data());
    }
    _properties.push_back(std::move(property));
  }
  // Texture units: 0 is the shadow map; material textures follow in name order.
  for (Sampler& sampler : samplers) {
    sampler.scaleOffsetLocation = glGetUniformLocation(_id, (sampler.name + "_ST").c_str());
    sampler.texelSizeLocation = glGetUniformLocation(_id, (sampler.name + "_TexelSize").c_str());
    // The first sampler gets unit 1, the next unit 2. ApplyMaterial counts through the same
    // vector, so its firstUnit must be 1 to match.
    glUniform1i(sampler.location, 1 + unit++);
  }
  _samplers = std::move(samplers);
  // The scale/offset and texel size uniforms are set with their texture, not as properties.
  std::erase_if(_properties, [&](const Property& p) {
    for (const Sampler& s : _samplers) {
      if (p.name == s.name + "_ST" || p.name == s.name + "_TexelSize") return true;
    }
    return false;
  });
  const GLint shadowMap = glGetUniformLocation(_id, "u_ShadowMap");
  // The loop above skipped this sampler because of its "u_" prefix, so its unit is set here.
  if (shadowMap >= 0) glUniform1i(shadowMap, 0);
}

void GlProgram::Use() const {
  glUseProgram(_id);
}

int GlProgram::Location(const char* name) const {
  return glGetUniformLocation(_id, name);
}

void GlProgram::ApplyMaterial(const Material& material, GpuTextureCache& textures,
                              int firstUnit) const {
  const auto& values = material.Values();
  for (const Property& property : _properties) {
    // Starting from the default matters because uniforms keep their values between draws: a
    // property this material leaves unset would otherwise show the previous material's value.
    std::array<float, 4> v = property.defaults;
    if (const auto it = values.find(property.name); it != values.end()) {
      // A scalar fills only the first component: 0.5 for a vec4 uniform sends (0.5, 0, 0, 0). A
      // value of another type leaves the default in place.
      if (const float* f = std::get_if<float>(&it->second)) {
        v = {*f, 0.0f, 0.0f, 0.0f};
      } else if (const int* i = std::get_if<int>(&it->second)) {
        v = {static_cast<float>(*i), 0.0f, 0.0f, 0.0f};
      } else if (const glm::vec4* c = std::get_if<glm::vec4>(&it->second)) {
        v = {c->x, c->y, c->z, c->w};
      }
    }
    switch (property.type) {
      case GL_FLOAT:
        glUniform1f(property.location, v[0]);
        break;
      case GL_FLOAT_VEC2:
        glUniform2f(property.location, v[0], v[1]);
        break;
      case GL_FLOAT_VEC3:
        glUniform3f(property.location, v[0], v[1], v[2]);
        break;
      case GL_FLOAT_VEC4:
        glUniform4f(property.location, v[0], v[1], v[2], v[3]);
        break;
      case GL_INT:
      case GL_BOOL:
        // The cast cuts off the fraction, so 2.7 is sent as 2.
        glUniform1i(property.location, static_cast<GLint>(v[0]));
        break;
      default:
        break;
    }
  }
  int unit = firstUnit;
  for (const Sampler& sampler : _samplers) {
    const Material::TextureSlot* slot = material.FindTexture(sampler.name);
    // A missing slot or texture passes null on, for which the cache returns its white texture, so
    // the sampler does not keep the previous draw's picture.
    const Texture* texture = slot ? slot->texture.get() : nullptr;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, textures.Get(texture));
    // A bound sampler object overrides the texture's own filter and wrap settings.
    glBindSampler(static_cast<GLuint>(unit), textures.RepeatSampler());
    if (sampler.scaleOffsetLocation >= 0) {
      const glm::vec2 scale = slot ? slot->scale : glm::vec2{1.0f};
      const glm::vec2 offset = slot ? slot->offset : glm::vec2{0.0f};
      glUniform4f(sampler.scaleOffsetLocation, scale.x, scale.y, offset.x, offset.y);
    }
    if (sampler.texelSizeLocation >= 0) {
      const float w = texture ? static_cast<float>(std::max(texture->Width(), 1)) : 1.0f;
      const float h = texture ? static_cast<float>(std::max(texture->Height(), 1)) : 1.0f;
      // A 256 x 128 texture sends (1/256, 1/128, 256, 128); without a texture all four are 1.
      glUniform4f(sampler.texelSizeLocation, 1.0f / w, 1.0f / h, w, h);
    }
    ++unit;
  }
}

}  // namespace qr
