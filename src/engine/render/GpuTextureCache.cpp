#include "engine/render/GpuTextureCache.h"

#include <epoxy/gl.h>

#include "engine/render/Texture.h"

namespace qr {

namespace {

GLuint MakeSampler(GLint wrap) {
  GLuint sampler = 0;
  glGenSamplers(1, &sampler);
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
  return sampler;
}

void Upload(GLuint id, const Texture& texture) {
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool valid = texture.Width() > 0 && texture.Height() > 0 &&
                     texture.Pixels().size() >= static_cast<size_t>(texture.Width()) *
                                                    static_cast<size_t>(texture.Height()) * 4;
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, valid ? texture.Width() : 1,
               valid ? texture.Height() : 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               valid ? texture.Pixels().data() : white);
  glGenerateMipmap(GL_TEXTURE_2D);
}

}  // namespace

GpuTextureCache::GpuTextureCache() {
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glGenerateMipmap(GL_TEXTURE_2D);
  _repeat = MakeSampler(GL_REPEAT);
  _clamp = MakeSampler(GL_CLAMP_TO_EDGE);
}

GpuTextureCache::~GpuTextureCache() {
  for (auto& [key, entry] : _entries)
    glDeleteTextures(1, &entry.id);
  glDeleteTextures(1, &_white);
  glDeleteSamplers(1, &_repeat);
  glDeleteSamplers(1, &_clamp);
}

uint32_t GpuTextureCache::Get(const Texture* texture) {
  if (!texture) return _white;
  Entry& entry = _entries[texture->Id()];
  if (entry.id == 0) glGenTextures(1, &entry.id);
  if (entry.revision != texture->Revision()) {
    Upload(entry.id, *texture);
    entry.revision = texture->Revision();
    // The GPU holds the picture now; a picture read from its file keeps only the compressed
    // bytes (decoded again should the upload ever be needed again).
    (void)texture->ReleaseDecodedPixels();
  }
  entry.lastUsed = _frame;
  return entry.id;
}

void GpuTextureCache::EndFrame(int maxIdleFrames) {
  ++_frame;
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (_frame - it->second.lastUsed > maxIdleFrames) {
      glDeleteTextures(1, &it->second.id);
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qr
