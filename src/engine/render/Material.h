#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"

namespace qr {

// A shader (by name) and its named properties: floats, ints, colours, vectors and textures with
// a scale and offset ("_MainTex", "_Color", "Vector1_PositionValue", ...). Copying a material
// gives an independent one: changing the copy's properties leaves the source alone (textures
// themselves are shared, as pictures are).
class Material {
 public:
  struct TextureSlot {
    std::shared_ptr<Texture> texture;
    glm::vec2 scale{1.0f, 1.0f};
    glm::vec2 offset{0.0f, 0.0f};
  };

  explicit Material(std::string shaderName = "Standard", std::string name = {});

  [[nodiscard]] const std::string& ShaderName() const { return _shaderName; }
  void SetShaderName(std::string shaderName) { _shaderName = std::move(shaderName); }
  [[nodiscard]] const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // Draw order: below 2500 opaque (drawn first, front to back), from 2500 transparent (blended,
  // back to front). Unset, it follows the shader: "PictureMask" and "Particles" are
  // transparent, the rest opaque.
  static constexpr int kQueueGeometry = 2000;
  static constexpr int kQueueTransparent = 3000;
  [[nodiscard]] int RenderQueue() const;
  void SetRenderQueue(int queue) { _renderQueue = queue; }
  [[nodiscard]] bool IsTransparent() const { return RenderQueue() >= 2500; }

  void SetFloat(std::string_view property, float value);
  // 0 for a property never set (as the design's runtime reads an unset property).
  [[nodiscard]] float GetFloat(std::string_view property) const;
  void SetInt(std::string_view property, int value);
  [[nodiscard]] int GetInt(std::string_view property) const;
  void SetColor(std::string_view property, const glm::vec4& rgba);
  // White for a colour never set.
  [[nodiscard]] glm::vec4 GetColor(std::string_view property) const;
  void SetVector(std::string_view property, const glm::vec4& value);
  [[nodiscard]] glm::vec4 GetVector(std::string_view property) const;
  [[nodiscard]] bool HasProperty(std::string_view property) const;

  void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
  [[nodiscard]] std::shared_ptr<Texture> GetTexture(std::string_view property) const;
  void SetTextureScale(std::string_view property, const glm::vec2& scale);
  [[nodiscard]] glm::vec2 GetTextureScale(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const glm::vec2& offset);
  [[nodiscard]] glm::vec2 GetTextureOffset(std::string_view property) const;
  [[nodiscard]] const TextureSlot* FindTexture(std::string_view property) const;

  // The main texture and colour, under the names the shaders use.
  static constexpr std::string_view kMainTexture = "_MainTex";
  static constexpr std::string_view kColor = "_Color";

  using Value = std::variant<float, int, glm::vec4>;
  [[nodiscard]] const std::map<std::string, Value, std::less<>>& Values() const { return _values; }
  [[nodiscard]] const std::map<std::string, TextureSlot, std::less<>>& Textures() const {
    return _textures;
  }

 private:
  TextureSlot& Slot(std::string_view property);

  std::string _shaderName;
  std::string _name;
  int _renderQueue = -1;
  std::map<std::string, Value, std::less<>> _values;
  std::map<std::string, TextureSlot, std::less<>> _textures;
};

}  // namespace qr
