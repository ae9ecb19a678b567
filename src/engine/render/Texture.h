#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace qr {

// An RGBA8 picture in memory, rows top to bottom. The renderer uploads it to the GPU on first
// use; headless runs and tests never do. Textures are shared (std::shared_ptr) because many
// materials show the same picture and it lives as long as any of them does.
//
// A picture read with LoadEncoded keeps its file's compressed bytes and decodes them on first
// use of Pixels(): headless runs never decode, and once uploaded the renderer may release the
// decoded pixels (ReleaseDecodedPixels), which the next use decodes again.
class Texture {
 public:
  Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Loads a PNG (or any format stb_image reads) as RGBA8; the error names the file.
  [[nodiscard]] static Result<std::shared_ptr<Texture>> Load(const std::filesystem::path& file);
  // Reads the file and its size now, decodes on first use. The error names the file when it
  // cannot be read or is no picture; damage past the header shows only when decoded (logged,
  // and the texture is then empty, which draws white).
  [[nodiscard]] static Result<std::shared_ptr<Texture>> LoadEncoded(
      const std::filesystem::path& file);
  // A width x height texture of one colour (0..255 per channel).
  [[nodiscard]] static std::shared_ptr<Texture> Solid(std::string name, int width, int height,
                                                      uint8_t r, uint8_t g, uint8_t b,
                                                      uint8_t a = 255);

  [[nodiscard]] const std::string& Name() const { return _name; }
  [[nodiscard]] int Width() const { return _width; }
  [[nodiscard]] int Height() const { return _height; }
  // Decodes a picture read with LoadEncoded first.
  [[nodiscard]] const std::vector<uint8_t>& Pixels() const;
  // Frees the decoded pixels of a picture that keeps its compressed bytes; false (and nothing
  // freed) for any other texture.
  bool ReleaseDecodedPixels() const;
  // The file it was loaded from; empty for textures made in memory.
  [[nodiscard]] const std::filesystem::path& SourceFile() const { return _sourceFile; }

  // Replaces the pixels (same size or not); the next draw uploads them again.
  void SetPixels(int width, int height, std::vector<uint8_t> rgba);
  // Pixels made on demand by `source` (expanded from a smaller copy its owner keeps), a new
  // revision as SetPixels gives. Like a picture's decoded pixels, the renderer releases them once
  // uploaded and the next read makes them again. `source` must outlive the texture's reads.
  void SetPixelSource(int width, int height, std::function<std::vector<uint8_t>()> source);
  // Takes the pixels of `other` as SetPixels does, still encoded when `other` has not decoded
  // them yet.
  void TakePixels(Texture&& other);

  // A stand-in handed out before its pixels are read (a picture loaded on first show); SetPixels
  // clears it. A stand-in still pending when something shows it is a picture that never loaded.
  void MarkPixelsPending() { _pixelsPending = true; }
  [[nodiscard]] bool PixelsPending() const { return _pixelsPending; }
  // Logs one warning per texture, naming it and `shownBy`, when it is shown while pending.
  void WarnIfShownUnloaded(std::string_view shownBy) const;

  // Grows with every SetPixels, so the renderer (which owns the GPU copies, keyed by texture)
  // can tell a stale upload.
  [[nodiscard]] uint64_t Revision() const { return _revision; }
  // Unique in the process (never reused, unlike an address), the key of the GPU copies.
  [[nodiscard]] uint64_t Id() const { return _id; }

 private:
  std::string _name;
  int _width;
  int _height;
  // Mutable: decoded on first read.
  mutable std::vector<uint8_t> _rgba;
  // The file's bytes, for a picture read with LoadEncoded.
  std::vector<uint8_t> _encoded;
  std::function<std::vector<uint8_t>()> _source;
  std::filesystem::path _sourceFile;
  uint64_t _revision = 1;
  bool _pixelsPending = false;
  mutable bool _unloadedWarned = false;
  uint64_t _id;
};

}  // namespace qr
