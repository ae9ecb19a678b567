#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace qr {

class Texture;

// What the win panels need of the theme-pictures announcement, which the menu module builds:
// the display asks for it by template name and talks to it through this interface only.
class ThemePicturesDisplay {
 public:
  // The template that builds one announcement (an object with a RectTransform whose component
  // implements this interface); registered by the menu scenes.
  static constexpr std::string_view kTemplate = "ThemesImages";

  virtual ~ThemePicturesDisplay() = default;
  virtual void SetThemesImagesSprites(const std::vector<std::shared_ptr<Texture>>& sprites) = 0;

 protected:
  ThemePicturesDisplay() = default;
  ThemePicturesDisplay(const ThemePicturesDisplay&) = default;
  ThemePicturesDisplay& operator=(const ThemePicturesDisplay&) = default;
};

}  // namespace qr
