/*
 * Builds a framebuffer from two renderbuffers, which can be drawn to and read back but not sampled
 * as textures. The constructor records whether the framebuffer is complete instead of failing, so
 * a caller has to ask Complete(). Reading back takes a framebuffer name, so it serves the window
 * too.
 */
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cstring>

#include <epoxy/gl.h>

namespace qr {

RenderTarget::RenderTarget(int width, int height) : _width(width), _height(height) {
  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glGenRenderbuffers(1, &_color);
  glBindRenderbuffer(GL_RENDERBUFFER, _color);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  glGenRenderbuffers(1, &_depth);
  glBindRenderbuffer(GL_RENDERBUFFER, _depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
  _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Leaves the window's framebuffer bound, not whichever one was bound before.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &_framebuffer);
  glDeleteRenderbuffers(1, &_color);
  glDeleteRenderbuffers(1, &_depth);
}

std::vector<uint8_t> ReadFramebufferPixels(uint32_t framebuffer, int width, int height) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glReadBuffer(framebuffer == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
  // Packs rows without padding to match rowBytes, even if the alignment was left at 8 and the
  // width is odd.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows start at the bottom.
  std::vector<uint8_t> row(rowBytes);
  // Swaps rows from both ends inwards: with height 5, 0 with 4 and 1 with 3, while row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* top = pixels.data() + static_cast<size_t>(y) * rowBytes;
    uint8_t* bottom = pixels.data() + static_cast<size_t>(height - 1 - y) * rowBytes;
    std::memcpy(row.data(), top, rowBytes);
    std::memcpy(top, bottom, rowBytes);
    std::memcpy(bottom, row.data(), rowBytes);
  }
  for (size_t i = 3; i < pixels.size(); i += 4)
    pixels[i] = 255;
  return pixels;
}

}  // namespace qr
