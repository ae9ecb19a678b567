#include "engine/render/GpuTextureCache.h"

#include <algorithm>
#include <vector>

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

// Builds level 0 and every smaller level down to 1x1, each averaged from the one above (2x2
// pixels, or 2x1 / 1x2 where a side is already 1), and uploads those from `baseLevel` on as the
// GL texture's levels 0, 1, ... Done here rather than by glGenerateMipmap: a software GL compiles
// a blit program for that on first use, which took a fifth of start-up.
void UploadMipChain(int width, int height, const uint8_t* rgba, int baseLevel = 0) {
  if (baseLevel == 0) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  }
  std::vector<uint8_t> above;
  std::vector<uint8_t> level;
  const uint8_t* source = rgba;
  int w = width;
  int h = height;
  int last = 0;
  for (int index = 1; w > 1 || h > 1; ++index) {
    const int nw = std::max(w / 2, 1);
    const int nh = std::max(h / 2, 1);
    level.resize(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
    for (int y = 0; y < nh; ++y) {
      const int y0 = std::min(2 * y, h - 1);
      const int y1 = std::min(2 * y + 1, h - 1);
      for (int x = 0; x < nw; ++x) {
        const int x0 = std::min(2 * x, w - 1);
        const int x1 = std::min(2 * x + 1, w - 1);
        const auto at = [&](int px, int py) {
          return source + (static_cast<size_t>(py) * static_cast<size_t>(w) + px) * 4;
        };
        const uint8_t* a = at(x0, y0);
        const uint8_t* b = at(x1, y0);
        const uint8_t* c = at(x0, y1);
        const uint8_t* d = at(x1, y1);
        uint8_t* out = &level[(static_cast<size_t>(y) * static_cast<size_t>(nw) + x) * 4];
        for (int k = 0; k < 4; ++k)
          out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
      }
    }
    if (index >= baseLevel) {
      glTexImage2D(GL_TEXTURE_2D, index - baseLevel, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   level.data());
    }
    above.swap(level);
    source = above.data();
    w = nw;
    h = nh;
    last = index;
  }
  // A texture uploaded again with fewer levels keeps stale ones past them otherwise.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, last - baseLevel);
}

// The coarsest level that `requested` allows whose steps from level 0 all halve both sides
// exactly: the sampler then picks the same texels from it as from the whole chain.
int ExactBaseLevel(int width, int height, int requested) {
  int level = 0;
  while (level < requested && width % 2 == 0 && height % 2 == 0 && width > 1 && height > 1) {
    width /= 2;
    height /= 2;
    ++level;
  }
  return level;
}

void Upload(GLuint id, const Texture& texture, int baseLevel) {
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool valid = texture.Width() > 0 && texture.Height() > 0 &&
                     texture.Pixels().size() >= static_cast<size_t>(texture.Width()) *
                                                    static_cast<size_t>(texture.Height()) * 4;
  const uint8_t white[4] = {255, 255, 255, 255};
  if (!valid) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    return;
  }
  UploadMipChain(texture.Width(), texture.Height(), texture.Pixels().data(), baseLevel);
}

}  // namespace

GpuTextureCache::GpuTextureCache() {
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  const uint8_t white[4] = {255, 255, 255, 255};
  UploadMipChain(1, 1, white);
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

uint32_t GpuTextureCache::Get(const Texture* texture, int finestLevel) {
  if (!texture) return _white;
  Entry& entry = _entries[texture->Id()];
  if (entry.id == 0) glGenTextures(1, &entry.id);
  const bool stale = entry.revision != texture->Revision();
  if (stale || finestLevel < entry.baseLevel) {
    // New pixels start from what this draw needs; a draw finer than the upload takes it whole,
    // so a texture growing on screen (a pop-in) is uploaded again once, not at every level.
    entry.baseLevel =
        stale ? ExactBaseLevel(texture->Width(), texture->Height(), std::max(finestLevel, 0)) : 0;
    Upload(entry.id, *texture, entry.baseLevel);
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
