#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include "../engine/ui/SoftwareRaster.h"
#include "engine/render/DrawList2D.h"

namespace qr::test {

// Draws `list` on the CPU at the portrait reference size over `clear` and writes it next to the
// build as NAME.png, for a person to look at; returns the picture for tests that read its pixels.
inline SoftwareRaster WriteInterfaceSnapshot(const DrawList2D& list, const std::string& name,
                                             uint32_t clear = 0xFF8A5A2E) {
  SoftwareRaster raster(720, 1280, clear);
  raster.Draw(list);
  const auto out = std::filesystem::path(QR_BINARY_DIR) / (name + ".png");
  EXPECT_NE(stbi_write_png(out.c_str(), raster.Width(), raster.Height(), 4, raster.Pixels().data(),
                           raster.Width() * 4),
            0);
  return raster;
}

}  // namespace qr::test
