#include <gtest/gtest.h>

#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphAtlas.h"

namespace qr {
namespace {

// A solid bitmap whose every pixel holds `value`, so a moved or clipped glyph shows.
GlyphBitmap Solid(int width, int height, uint8_t value) {
  GlyphBitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.coverage.assign(static_cast<size_t>(width) * static_cast<size_t>(height), value);
  return bitmap;
}

// Every pixel of `placed` in the atlas texture holds `value` (the red channel is the coverage).
void ExpectGlyphPixels(const GlyphAtlas& atlas, const AtlasGlyph& placed, uint8_t value) {
  const Texture& texture = atlas.GetTexture();
  ASSERT_EQ(texture.Width(), static_cast<int>(atlas.Size().x));
  ASSERT_EQ(texture.Height(), static_cast<int>(atlas.Size().y));
  const std::vector<uint8_t>& rgba = texture.Pixels();
  for (int y = 0; y < placed.size.y; ++y) {
    for (int x = 0; x < placed.size.x; ++x) {
      const size_t at = (static_cast<size_t>(placed.position.y + y) * texture.Width() +
                         static_cast<size_t>(placed.position.x + x)) *
                        4;
      ASSERT_EQ(rgba[at], value) << "at " << x << "," << y;
    }
  }
}

TEST(GlyphAtlas, GrowsInBothDirectionsAndKeepsEveryGlyphWhereItWas) {
  GlyphAtlas atlas("test", 64, 16, 256);
  const AtlasGlyph first = *atlas.Add(1, Solid(10, 12, 200));
  // Taller than the rows left: the atlas doubles its height.
  const AtlasGlyph tall = *atlas.Add(2, Solid(8, 30, 150));
  // Wider than a row: the atlas doubles its width (twice) and the rows stay where they were.
  const AtlasGlyph wide = *atlas.Add(3, Solid(200, 10, 100));
  EXPECT_EQ(atlas.Size(), glm::vec2(256, 32));
  atlas.Flush();
  EXPECT_EQ(atlas.Find(1)->position, first.position);
  ExpectGlyphPixels(atlas, first, 200);
  ExpectGlyphPixels(atlas, tall, 150);
  ExpectGlyphPixels(atlas, wide, 100);

  // Once uploaded the four channels are freed, and made again for the next read, also after a
  // later glyph grew the atlas past the texture's size.
  EXPECT_TRUE(atlas.GetTexture().ReleaseDecodedPixels());
  ASSERT_NE(atlas.Add(4, Solid(6, 40, 50)), nullptr);
  ASSERT_GT(atlas.Size().y, static_cast<float>(atlas.GetTexture().Height()));
  const std::vector<uint8_t>& stale = atlas.GetTexture().Pixels();
  EXPECT_EQ(stale.size(), static_cast<size_t>(atlas.GetTexture().Width()) *
                              static_cast<size_t>(atlas.GetTexture().Height()) * 4);
  EXPECT_TRUE(atlas.GetTexture().ReleaseDecodedPixels());
  atlas.Flush();
  ExpectGlyphPixels(atlas, first, 200);
  ExpectGlyphPixels(atlas, *atlas.Find(4), 50);
}

TEST(GlyphAtlas, AGlyphWiderThanTheLargestAtlasIsLeftOut) {
  GlyphAtlas atlas("test", 64, 16, 256);
  EXPECT_EQ(atlas.Add(1, Solid(GlyphAtlas::kMaxWidth, 4, 1)), nullptr);
  EXPECT_NE(atlas.Add(2, Solid(4, 4, 1)), nullptr);
  EXPECT_EQ(atlas.Size().x, 64.0f);
}

}  // namespace
}  // namespace qr
