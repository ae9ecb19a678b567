#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qr::testing_streams {

// A hostile save stream that is small on disk and huge once decoded: a root class
// "GameManager+SaveData" that declares `members` members, every one a MemberReference to one
// shared object, either an ArraySinglePrimitive of `length` Int32 elements or one
// BinaryObjectString of `length` bytes. A reader that copies the shared object for each member
// decodes members x length x 4 bytes from about a megabyte.
enum class AmplifiedShared { Int32Array, String };

class AmplifiedStreamBuilder {
 public:
  static std::vector<uint8_t> Build(int32_t members, int32_t length, AmplifiedShared shared) {
    AmplifiedStreamBuilder b;
    b.U8(0x00);  // SerializedStreamHeader: root 1, header -1, version 1.0
    b.I32(1);
    b.I32(-1);
    b.I32(1);
    b.I32(0);
    b.U8(0x0c);  // BinaryLibrary 2
    b.I32(2);
    b.Str("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    b.U8(0x05);  // ClassWithMembersAndTypes 1
    b.I32(1);
    b.Str("GameManager+SaveData");
    b.I32(members);
    for (int32_t i = 0; i < members; ++i)
      b.Str("m" + std::to_string(i));
    const bool array = shared == AmplifiedShared::Int32Array;
    for (int32_t i = 0; i < members; ++i)
      b.U8(array ? 7 : 1);  // PrimitiveArray or String
    if (array) {
      for (int32_t i = 0; i < members; ++i)
        b.U8(8);  // Int32 elements
    }
    b.I32(2);  // library id
    for (int32_t i = 0; i < members; ++i) {
      if (!array && i == 0) {
        b.U8(0x06);  // the string itself, inline in the first member, id 3
        b.I32(3);
        b.Str(std::string(static_cast<std::size_t>(length), 'x'));
      } else {
        b.U8(0x09);  // MemberReference to 3
        b.I32(3);
      }
    }
    if (array) {
      b.U8(0x0f);  // ArraySinglePrimitive 3 of Int32
      b.I32(3);
      b.I32(length);
      b.U8(8);
      for (int32_t i = 0; i < length; ++i)
        b.I32(i);
    }
    b.U8(0x0b);  // MessageEnd
    return std::move(b._bytes);
  }

 private:
  void U8(uint8_t v) { _bytes.push_back(v); }
  void I32(int32_t v) {
    for (int k = 0; k < 4; ++k)
      U8(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
  }
  // LengthPrefixedString: 7-bit varint length, then the bytes.
  void Str(const std::string& s) {
    auto n = static_cast<uint32_t>(s.size());
    do {
      U8(static_cast<uint8_t>((n & 0x7f) | (n > 0x7f ? 0x80 : 0)));
      n >>= 7;
    } while (n != 0);
    _bytes.insert(_bytes.end(), s.begin(), s.end());
  }

  std::vector<uint8_t> _bytes;
};

}  // namespace qr::testing_streams
