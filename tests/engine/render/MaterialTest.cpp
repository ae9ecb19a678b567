/*
 * Checks the property store of Material and the identity of Texture. Materials are set up by
 * property name and read back, covering copies, unset names, conversion between int and float, and
 * the choice of render queue. The texture test covers the id and the revision, which together let
 * a user of a texture notice that its pixels have changed.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace qr {
namespace {

TEST(Material, ACopyIsIndependentOfItsSource) {
  Material source("PictureReveal", "M_Reveal");
  source.SetFloat("Vector1_PositionValue", -0.2f);
  source.SetInt("Boolean_IsPaintingStyle", 1);
  source.SetColor(Material::kColor, {1, 0, 0, 1});
  const auto picture = Texture::Solid("pic", 2, 2, 10, 20, 30);
  source.SetTexture("Texture2D_Texture2D", picture);
  source.SetTextureScale(Material::kMainTexture, {0.5f, 0.5f});

  // From here on only the copy is written, with one change for each kind of property, so a store
  // shared between the two would show up in the source's values below.
  Material copy = source;
  copy.SetFloat("Vector1_PositionValue", 1.0f);
  copy.SetInt("Boolean_IsPaintingStyle", 0);
  copy.SetColor(Material::kColor, {0, 1, 0, 1});
  copy.SetTextureScale(Material::kMainTexture, {1.0f, 1.0f});
  copy.SetTextureOffset(Material::kMainTexture, {0.25f, 0.0f});
  copy.SetTexture("Texture2D_Texture2D", nullptr);

  EXPECT_FLOAT_EQ(source.GetFloat("Vector1_PositionValue"), -0.2f);
  EXPECT_EQ(source.GetInt("Boolean_IsPaintingStyle"), 1);
  EXPECT_EQ(source.GetColor(Material::kColor), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(source.GetTextureScale(Material::kMainTexture), glm::vec2(0.5f, 0.5f));
  // The source never had an offset, so the copy's 0.25 must not appear here; it still reads as
  // zero.
  EXPECT_EQ(source.GetTextureOffset(Material::kMainTexture), glm::vec2(0.0f, 0.0f));
  // The texture itself is shared, so this compares pointers, not pixels. Clearing the copy's slot
  // leaves the source's slot filled.
  EXPECT_EQ(source.GetTexture("Texture2D_Texture2D"), picture);
  EXPECT_FLOAT_EQ(copy.GetFloat("Vector1_PositionValue"), 1.0f);
  EXPECT_EQ(copy.GetTexture("Texture2D_Texture2D"), nullptr);
}

TEST(Material, UnsetPropertiesReadAsTheRuntimeDefaults) {
  const Material m;
  EXPECT_EQ(m.ShaderName(), "Standard");
  EXPECT_FLOAT_EQ(m.GetFloat("BlurX"), 0.0f);
  EXPECT_EQ(m.GetInt("Boolean_IsReversed"), 0);
  // Unset colours read as opaque white and unset scales as one, both neutral when multiplied,
  // whereas unset numbers read as zero.
  EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(1.0f));
  EXPECT_EQ(m.GetTextureScale(Material::kMainTexture), glm::vec2(1.0f));
  // HasProperty separates a name that was never set from one that merely reads as its default.
  EXPECT_FALSE(m.HasProperty("_Color"));
}

TEST(Material, IntAndFloatPropertiesReadEitherWay) {
  Material m("PictureMask");
  m.SetInt("Boolean_IsSideToSide", 1);
  m.SetFloat("Vector1_PositionValue", 0.75f);
  EXPECT_FLOAT_EQ(m.GetFloat("Boolean_IsSideToSide"), 1.0f);
  // Reading a float as an int drops the fraction: 0.75 gives 0, where rounding would give 1.
  EXPECT_EQ(m.GetInt("Vector1_PositionValue"), 0);
}

TEST(Material, RenderQueueFollowsTheShaderUnlessSet) {
  struct Case {
    const char* shader;
    bool transparent;
  };
  for (const Case& c : {Case{"Standard", false}, Case{"Unlit", false}, Case{"Water", false},
                        Case{"PictureReveal", false}, Case{"PictureMask", true}}) {
    EXPECT_EQ(Material(c.shader).IsTransparent(), c.transparent) << c.shader;
  }
  // Unlit is opaque by default, as the table above shows, so only the explicit queue can make this
  // one transparent.
  Material blob("Unlit");
  blob.SetRenderQueue(Material::kQueueTransparent);
  EXPECT_TRUE(blob.IsTransparent());
}

TEST(Texture, EveryTextureHasItsOwnIdAndSetPixelsRaisesTheRevision) {
  const auto a = Texture::Solid("a", 1, 1, 0, 0, 0);
  const auto b = Texture::Solid("b", 1, 1, 0, 0, 0);
  // Size and colour are equal, so the ids cannot be derived from the content.
  EXPECT_NE(a->Id(), b->Id());
  const uint64_t before = a->Revision();
  // Two texels by one at four bytes each need 8 bytes. The call also changes the size, so the
  // width has to follow.
  a->SetPixels(2, 1, std::vector<uint8_t>(8, 255));
  EXPECT_GT(a->Revision(), before);
  EXPECT_EQ(a->Width(), 2);
}

}  // namespace
}  // namespace qr
