/*
 * Renders a small fixed scene with direct GL calls into an offscreen framebuffer and copies the
 * result into client memory. The constructor does the one-time work: it compiles the shaders,
 * uploads a cube and a quad, builds the texture and creates the render target. DrawFrame then only
 * binds those objects, sets uniforms, draws twice and reads back. Both draws share one program and
 * one texture, so the uniforms alone decide whether a draw is a lit 3D object or a flat overlay.
 * Setup failures do not throw; they end up in _error.
 */
#include "ReferenceScene.h"

#include <array>
#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

namespace qr::bench {

namespace {

// Interleaved without padding: 8 floats, 32 bytes, with offsets 0, 12 and 24. UploadVertices feeds
// the members to attribute locations 0, 1 and 2, which must match the layout qualifiers in
// kVertexShader.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
};

// mat3(u_Model) is enough for the normals because DrawFrame only passes rotations or the identity.
// A model matrix with non-uniform scale would need the inverse transpose.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
uniform mat4 u_Mvp;
uniform mat4 u_Model;
out vec3 v_Normal;
out vec2 v_UV;
void main() {
  v_Normal = mat3(u_Model) * a_Normal;
  v_UV = a_UV;
  gl_Position = u_Mvp * vec4(a_Position, 1.0);
}
)";

// With u_Lit at 1 the brightness runs from 0.25, for faces turned away from the light, to 1.0 for
// a face pointing straight at it. The light direction is in world space, as are the normals.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 v_Normal;
in vec2 v_UV;
out vec4 o_Color;
uniform sampler2D u_Texture;
uniform int u_Lit;
void main() {
  vec4 albedo = texture(u_Texture, v_UV);
  float light = u_Lit == 1 ? 0.25 + 0.75 * max(dot(normalize(v_Normal), normalize(vec3(0.4, 0.8, 0.5))), 0.0) : 1.0;
  o_Color = vec4(albedo.rgb * light, 1.0);
}
)";

// Returns the shader name even when compilation fails, so the caller always has something to
// attach and delete; failure shows only in error. A later failure replaces an earlier message, and
// the log is cut to fit 512 bytes.
GLuint Compile(GLenum type, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("reference scene: shader: ") + log;
  }
  return shader;
}

// Six faces of a unit cube, two triangles each, outward normals, the whole texture per face.
std::array<Vertex, 36> CubeVertices() {
  std::array<Vertex, 36> out{};
  // In each row the u axis crossed with the v axis gives the normal, so the corner order below
  // winds counter-clockwise seen from outside. Keep that relation when editing a row.
  const float faces[6][3][3] = {
      // normal, u axis, v axis
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  size_t i = 0;
  for (const auto& face : faces) {
    for (const auto& c : corners) {
      Vertex& v = out[i++];
      for (int k = 0; k < 3; ++k) {
        // For the first face and corner (1, -1) the sum is (1, -1, -1), halved to (0.5, -0.5,
        // -0.5). The matching texture coordinate is (1, 0).
        v.position[k] = 0.5f * (face[0][k] + c[0] * face[1][k] + c[1] * face[2][k]);
        v.normal[k] = face[0][k];
      }
      v.uv[0] = 0.5f * (c[0] + 1.0f);
      v.uv[1] = 0.5f * (c[1] + 1.0f);
    }
  }
  return out;
}

// The vertex array must be bound first, because it records the attribute setup, and the buffer
// must be bound before the pointer calls, because each one captures the current GL_ARRAY_BUFFER.
// glBufferData copies the vertices, so the caller's array may be temporary.
void UploadVertices(GLuint vao, GLuint vbo, const Vertex* vertices, size_t count) {
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices,
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
}

}  // namespace

// Width is widened to size_t before multiplying, so the byte count of four per pixel is not
// computed in int.
ReferenceScene::ReferenceScene(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height * 4) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, _error);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, _error);
  _program = glCreateProgram();
  glAttachShader(_program, vs);
  glAttachShader(_program, fs);
  glLinkProgram(_program);
  // Deleting an attached shader only marks it; GL frees it once the program no longer holds it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint linked = 0;
  glGetProgramiv(_program, GL_LINK_STATUS, &linked);
  // A shader that did not compile also makes the link fail, so the check for an empty _error keeps
  // the more precise compile log.
  if (!linked && _error.empty()) _error = "reference scene: the program does not link";

  const std::array<Vertex, 36> cube = CubeVertices();
  // These positions are final clip coordinates, since DrawFrame gives the quad an identity matrix.
  // It covers x from -0.9 to -0.3 and y from -0.9 to -0.5, near the lower left corner.
  const Vertex quad[6] = {
      {{-0.9f, -0.9f, 0}, {0, 0, 1}, {0, 0}}, {{-0.3f, -0.9f, 0}, {0, 0, 1}, {1, 0}},
      {{-0.3f, -0.5f, 0}, {0, 0, 1}, {1, 1}}, {{-0.9f, -0.9f, 0}, {0, 0, 1}, {0, 0}},
      {{-0.3f, -0.5f, 0}, {0, 0, 1}, {1, 1}}, {{-0.9f, -0.5f, 0}, {0, 0, 1}, {0, 1}}};
  glGenVertexArrays(1, &_cubeVao);
  glGenBuffers(1, &_cubeVbo);
  UploadVertices(_cubeVao, _cubeVbo, cube.data(), cube.size());
  glGenVertexArrays(1, &_quadVao);
  glGenBuffers(1, &_quadVbo);
  UploadVertices(_quadVao, _quadVbo, quad, 6);
  glBindVertexArray(0);

  // A 256x256 checkerboard, mipmapped.
  std::vector<uint8_t> texels(256 * 256 * 4);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      // Squares are 32 texels wide, eight per side. Texel (40, 0) gives 1 + 0, odd and dark; (40,
      // 40) gives 1 + 1, even and light.
      const bool light = ((x / 32) + (y / 32)) % 2 == 0;
      uint8_t* t = &texels[static_cast<size_t>(y * 256 + x) * 4];
      t[0] = light ? 240 : 40;
      t[1] = light ? 200 : 90;
      t[2] = light ? 80 : 160;
      t[3] = 255;
    }
  }
  glGenTextures(1, &_texture);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  // Has to follow the level 0 upload it derives the smaller levels from; the mipmapped
  // minification filter needs the full chain.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  // Renderbuffers suffice because the target is read with glReadPixels and never sampled as a
  // texture.
  glGenRenderbuffers(1, &_color);
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  glGenRenderbuffers(1, &_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, _depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
  // The check applies to the bound framebuffer, so it comes before the unbind below.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && _error.empty()) {
    _error = "reference scene: the offscreen target is incomplete";
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The GL context must still be current here. Names left at zero are ignored by these delete calls.
ReferenceScene::~ReferenceScene() {
  glDeleteProgram(_program);
  glDeleteVertexArrays(1, &_cubeVao);
  glDeleteBuffers(1, &_cubeVbo);
  glDeleteVertexArrays(1, &_quadVao);
  glDeleteBuffers(1, &_quadVbo);
  glDeleteTextures(1, &_texture);
  glDeleteFramebuffers(1, &_framebuffer);
  glDeleteRenderbuffers(1, &_color);
  glDeleteRenderbuffers(1, &_depth);
}

void ReferenceScene::DrawFrame(int frame) {
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glViewport(0, 0, _width, _height);
  glClearColor(0.35f, 0.55f, 0.8f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glUseProgram(_program);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _texture);
  glUniform1i(glGetUniformLocation(_program, "u_Texture"), 0);

  const float aspect = static_cast<float>(_width) / static_cast<float>(_height);
  const glm::mat4 projection = glm::perspective(glm::radians(60.0f), aspect, 0.1f, 100.0f);
  const glm::mat4 view = glm::lookAt(glm::vec3{0, 1.5f, 3.0f}, glm::vec3{0}, glm::vec3{0, 1, 0});
  // The angle depends on the frame number alone, 0.02 radians per frame, so equal numbers give
  // equal poses; frame 157 is about half a turn.
  const glm::mat4 model =
      glm::rotate(glm::mat4(1.0f), 0.02f * static_cast<float>(frame), glm::vec3{0.3f, 1, 0.1f});
  // Applied right to left: the cube is rotated, moved into camera space, then projected.
  const glm::mat4 mvp = projection * view * model;
  glUniformMatrix4fv(glGetUniformLocation(_program, "u_Mvp"), 1, GL_FALSE, glm::value_ptr(mvp));
  glUniformMatrix4fv(glGetUniformLocation(_program, "u_Model"), 1, GL_FALSE, glm::value_ptr(model));
  glUniform1i(glGetUniformLocation(_program, "u_Lit"), 1);
  glBindVertexArray(_cubeVao);
  glDrawArrays(GL_TRIANGLES, 0, 36);

  // Uniform values stay in the program between draws, so the quad must replace all three the cube
  // set. At z 0 its depth is 0.5, while the cube, over two units from the camera, lies near 0.97,
  // so the quad passes the depth test wherever they overlap.
  const glm::mat4 identity(1.0f);
  glUniformMatrix4fv(glGetUniformLocation(_program, "u_Mvp"), 1, GL_FALSE,
                     glm::value_ptr(identity));
  glUniformMatrix4fv(glGetUniformLocation(_program, "u_Model"), 1, GL_FALSE,
                     glm::value_ptr(identity));
  glUniform1i(glGetUniformLocation(_program, "u_Lit"), 0);
  glBindVertexArray(_quadVao);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);

  // Reading into client memory waits for the draws to finish, so a caller timing DrawFrame also
  // times the rendering. It must run while the offscreen framebuffer is still bound.
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace qr::bench
