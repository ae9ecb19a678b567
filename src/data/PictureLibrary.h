#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/LeagueStruct.h"
#include "engine/core/Result.h"

namespace qr {

// The pictures the content tables name, one shared Texture per file. A full content set is a few
// hundred pictures of about a megabyte each in memory, so by default a picture is handed out as
// a 1 x 1 stand-in named after its file and its pixels are read when the picture is about to be
// shown (EnsureLoaded). With `loadPixels`, every picture is read as it is first named.
class PictureLibrary {
 public:
  PictureLibrary(std::filesystem::path root, bool loadPixels);

  [[nodiscard]] const std::filesystem::path& Root() const { return _root; }

  // A picture name is a relative path inside the picture folder: not empty, not absolute, no
  // "..", no backslash.
  [[nodiscard]] static bool IsSafeName(std::string_view name);

  // The texture of a picture file; the same name always gives the same texture. Fails for an
  // unsafe name, and with `loadPixels` for a file that is missing or unreadable.
  [[nodiscard]] Result<PictureSprite> Get(const std::string& name);
  // Reads the pixels of a stand-in handed out by Get; true when the texture has its pixels (also
  // for textures this library did not make). The error is logged once per picture.
  bool EnsureLoaded(Texture& texture);
  // EnsureLoaded for the main texture of a picture material.
  bool EnsureLoaded(const Material& material);
  // Reads the file to check it, without keeping the pixels; the error names the file.
  [[nodiscard]] Status Verify(const std::string& name) const;

 private:
  struct Entry {
    PictureSprite texture;
    bool loaded = false;
    bool failed = false;
  };

  std::filesystem::path _root;
  bool _loadPixels;
  std::map<std::string, Entry, std::less<>> _byName;
  std::map<const Texture*, std::string> _nameOf;
};

}  // namespace qr
