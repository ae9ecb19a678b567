/*
 * Encodes RGBA pixels into a PNG file and picks unused, time-stamped names for screenshots. With
 * QR_PNG_WITH_ZLIB set, the picture is compressed in memory, wrapped in chunks and then written in
 * one go; otherwise stb does both the encoding and the writing. Both ways share the size check and
 * the folder creation, and report failure as an Error naming the path.
 */
#include "engine/platform/window/Screenshot.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include <fmt/format.h>
#include <stb/stb_image_write.h>
#if QR_PNG_WITH_ZLIB
#include <zlib.h>
#endif

namespace qr {

#if QR_PNG_WITH_ZLIB
namespace {

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<uint8_t>(value >> shift));
}

// Appends length, type, data and checksum. The array of five holds a four-letter type and its
// terminator, which is not copied.
void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t size) {
  PutBigEndian(out, static_cast<uint32_t>(size));
  // Marked after the length, because the CRC covers only the type and the data.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size > 0) out.insert(out.end(), data, data + size);
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBigEndian(out, static_cast<uint32_t>(crc));
}

// An 8-bit RGBA PNG, rows top down, each row filtered by its left neighbour ("Sub": screenshots
// are mostly flat colour), deflated at zlib's fastest level. Empty when zlib fails.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
  // Row by row, so nothing of the frame's size is held besides the frame itself and the
  // compressed result.
  const size_t stride = static_cast<size_t>(width) * 4;
  z_stream zs{};
  if (deflateInit(&zs, Z_BEST_SPEED) != Z_OK) return {};
  std::vector<uint8_t> row(stride + 1);
  std::vector<uint8_t> packed;
  uint8_t out[65536];
  bool ok = true;
  // The extra turn at y == height adds no row; it lets deflate finish the stream.
  for (int y = 0; y <= height && ok; ++y) {
    const bool last = y == height;
    if (!last) {
      const uint8_t* from = rgba.data() + stride * static_cast<size_t>(y);
      row[0] = 1;
      // The first pixel has no left neighbour and subtracts 0. Differences wrap modulo 256, so 10
      // after 12 is stored as 254.
      for (size_t i = 0; i < stride; ++i)
        row[1 + i] = static_cast<uint8_t>(from[i] - (i >= 4 ? from[i - 4] : 0));
      zs.next_in = row.data();
      zs.avail_in = static_cast<uInt>(row.size());
    }
    int result = Z_OK;
    // Drains deflate until it leaves room in the buffer, which means the row is used up and its
    // storage can be refilled. The last turn goes on until Z_STREAM_END.
    do {
      zs.next_out = out;
      zs.avail_out = sizeof out;
      result = deflate(&zs, last ? Z_FINISH : Z_NO_FLUSH);
      if (result == Z_STREAM_ERROR) ok = false;
      packed.insert(packed.end(), out, out + (sizeof out - zs.avail_out));
    } while (ok && (zs.avail_out == 0 || (last && result != Z_STREAM_END)));
  }
  deflateEnd(&zs);
  if (!ok) return {};
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Leaves room for the 57 bytes around the data: 8 of signature, 13 of header fields and 12 for
  // each of the three chunks.
  png.reserve(packed.size() + 64);
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filtered, progressive off
  PutChunk(png, "IHDR", header.data(), header.size());
  PutChunk(png, "IDAT", packed.data(), packed.size());
  PutChunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace
#endif

Status WritePng(const std::filesystem::path& file, int width, int height,
                const std::vector<uint8_t>& rgba) {
  // Widening before the product keeps large sizes from overflowing int; a longer buffer is
  // accepted and its tail ignored.
  if (width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    return Error{file.string() + ": no picture to write (" + std::to_string(width) + "x" +
                 std::to_string(height) + ")"};
  }
  if (file.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
      return Error{file.parent_path().string() + ": cannot create folder: " + error.message()};
  }
#if QR_PNG_WITH_ZLIB
  const std::vector<uint8_t> png = EncodePng(width, height, rgba);
  // After a failed encoding no file is opened, so an existing one stays untouched, and the null
  // handle ends in the error below.
  std::FILE* out = png.empty() ? nullptr : std::fopen(file.string().c_str(), "wb");
  const bool written = out != nullptr && std::fwrite(png.data(), 1, png.size(), out) == png.size();
  // Closing flushes buffered bytes, so a full disk may show only here.
  if (out != nullptr && std::fclose(out) != 0) return Error{file.string() + ": cannot write PNG"};
  if (!written) return Error{file.string() + ": cannot write PNG"};
#else
  // stb clamps every level below 5 to 5; its deflate is the slow part of a screenshot.
  stbi_write_png_compression_level = 2;
  if (stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    return Error{file.string() + ": cannot write PNG"};
  }
#endif
  return Done{};
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  const std::string stem =
      fmt::format("screenshot-{:04}{:02}{:02}-{:02}{:02}{:02}", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  std::filesystem::path path = folder / (stem + ".png");
  // Counting starts at 2 because the plain name stands for the first.
  for (int n = 2; std::filesystem::exists(path); ++n) {
    path = folder / fmt::format("{}-{}.png", stem, n);
  }
  return path;
}

}  // namespace qr
