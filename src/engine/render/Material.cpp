/*
 * Stores numbers and vectors in one map of variants and textures in another, both searched by
 * property name. A setter replaces the stored value together with its type, and a getter falls
 * back to a default when the name is absent or the type does not fit. Texture, scale and offset
 * share one slot, created by whichever setter comes first, so they can be set in any order.
 */
#include "engine/render/Material.h"

namespace qr {

Material::Material(std::string shaderName, std::string name)
    : _shaderName(std::move(shaderName)), _name(std::move(name)) {}

// A queue of 0 or more wins over the shader. The default is worked out on each call, so it follows
// a later SetShaderName, and setting a negative queue brings it back.
int Material::RenderQueue() const {
  if (_renderQueue >= 0) return _renderQueue;
  if (_shaderName == "PictureMask" || _shaderName == "Particles") return kQueueTransparent;
  return kQueueGeometry;
}

namespace {

template <class T, class Map>
T Read(const Map& values, std::string_view property, T fallback) {
  const auto it = values.find(property);
  if (it == values.end()) return fallback;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  return fallback;
}

}  // namespace

void Material::SetFloat(std::string_view property, float value) {
  _values.insert_or_assign(std::string(property), value);
}
float Material::GetFloat(std::string_view property) const {
  const auto it = _values.find(property);
  if (it == _values.end()) return 0.0f;
  // An int property reads as a float, as shader properties do.
  if (const int* asInt = std::get_if<int>(&it->second)) return static_cast<float>(*asInt);
  return Read<float>(_values, property, 0.0f);
}
void Material::SetInt(std::string_view property, int value) {
  _values.insert_or_assign(std::string(property), value);
}
// A float is cut toward zero, not rounded: 2.9 reads as 2 and -2.9 as -2.
int Material::GetInt(std::string_view property) const {
  const auto it = _values.find(property);
  if (it == _values.end()) return 0;
  if (const float* asFloat = std::get_if<float>(&it->second)) return static_cast<int>(*asFloat);
  return Read<int>(_values, property, 0);
}
void Material::SetColor(std::string_view property, const glm::vec4& rgba) {
  _values.insert_or_assign(std::string(property), rgba);
}
// Colours and vectors are stored as the same type, so either getter reads what the other's setter
// wrote; only the fallbacks differ.
glm::vec4 Material::GetColor(std::string_view property) const {
  return Read<glm::vec4>(_values, property, glm::vec4{1.0f});
}
void Material::SetVector(std::string_view property, const glm::vec4& value) {
  _values.insert_or_assign(std::string(property), value);
}
glm::vec4 Material::GetVector(std::string_view property) const {
  return Read<glm::vec4>(_values, property, glm::vec4{0.0f});
}
bool Material::HasProperty(std::string_view property) const {
  return _values.find(property) != _values.end() || _textures.find(property) != _textures.end();
}

// Setting just a scale or offset also creates the slot, after which HasProperty is true while
// GetTexture still returns null.
Material::TextureSlot& Material::Slot(std::string_view property) {
  auto it = _textures.find(property);
  if (it == _textures.end()) it = _textures.emplace(std::string(property), TextureSlot{}).first;
  return it->second;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  Slot(property).texture = std::move(texture);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
  const TextureSlot* slot = FindTexture(property);
  return slot ? slot->texture : nullptr;
}
void Material::SetTextureScale(std::string_view property, const glm::vec2& scale) {
  Slot(property).scale = scale;
}
glm::vec2 Material::GetTextureScale(std::string_view property) const {
  const TextureSlot* slot = FindTexture(property);
  return slot ? slot->scale : glm::vec2{1.0f};
}
void Material::SetTextureOffset(std::string_view property, const glm::vec2& offset) {
  Slot(property).offset = offset;
}
glm::vec2 Material::GetTextureOffset(std::string_view property) const {
  const TextureSlot* slot = FindTexture(property);
  return slot ? slot->offset : glm::vec2{0.0f};
}
// Map nodes do not move, so the pointer stays valid while other properties are added.
const Material::TextureSlot* Material::FindTexture(std::string_view property) const {
  const auto it = _textures.find(property);
  return it == _textures.end() ? nullptr : &it->second;
}

}  // namespace qr
