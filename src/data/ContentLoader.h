#pragma once

#include <vector>

#include "data/ContentCatalogue.h"
#include "data/ContentFinding.h"
#include "data/ContentLocation.h"

namespace qr {

// Reads a content folder (the format is content/README.md) into a ContentCatalogue. Every round
// gets its own two picture materials (the full picture, and the close-up as a texture scale and
// offset of the same texture), made once here and shared by every copy of the table, so that
// material identity tells the pictures apart. Faults do not stop the load: what can be read is
// read, and every fault is a finding naming file, table and field.
class ContentLoader {
 public:
  struct Options {
    // Read every picture's pixels now (small sets, tests); otherwise on first use.
    bool loadPixels = false;
    // Read every picture file once to report missing or unreadable ones (the content check).
    bool verifyPictures = false;
  };

  struct Loaded {
    ContentCatalogue catalogue;
    std::vector<ContentFinding> findings;
  };

  // Shader of the picture materials the loader makes.
  static constexpr std::string_view kPictureShader = "Picture";

  [[nodiscard]] static Loaded Load(const ContentLocation& location, Options options);
  [[nodiscard]] static Loaded Load(const ContentLocation& location) {
    return Load(location, Options{});
  }
};

}  // namespace qr
