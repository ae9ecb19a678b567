#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/serialization/NrbfRecord.h"

namespace qr::test {

inline constexpr const char* kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The record of fixtures/you.dat, which Mono wrote for these values (the byte layout reference).
inline NrbfRecord YouRecord() {
  auto flags = [](std::size_t n, std::initializer_list<std::size_t> set) {
    std::vector<bool> v(n);
    for (std::size_t i : set)
      v[i] = true;
    return v;
  };
  NrbfRecord r("GameManager+SaveData", kGameLibrary);
  r.AddInt32("coins", 1500)
      .AddInt32("stars", 42)
      .AddInt32("stageIndexCompleted", 7)
      .AddInt32("leagueIndex", 2)
      .AddInt32("bonusIndex", 3)
      .AddInt32("characterCurrentColorIndex", 4)
      .AddBooleanArray("characterOwnedColors", flags(9, {0, 4, 8}))
      .AddInt32("characterCurrentWalkAnimIndex", 1)
      .AddBooleanArray("characterOwnedWalkAnims", flags(12, {0, 1}))
      .AddInt32("characterCurrentModelIndex", 13)
      .AddBooleanArray("characterOwnedModels", flags(14, {0, 13}))
      .AddInt32List("currentLeagueSavedIndexes", NrbfInt32List::FromAdds(std::vector{3, 1, 2}))
      .AddBooleanArray("characterOwnedCollections", flags(5, {2}))
      .AddBoolean("isFirstLoad", true)
      .AddBoolean("isNameAlreadyChanged", true)
      .AddString("playerName", "You")
      .AddBoolean("isSound", true)
      .AddInt32("freeModelPercentage", 60)
      .AddInt32("lastMissionID", -1)
      .AddInt32("finishedGameAmount", 123456789);
  return r;
}

// fixtures/mixed.dat was written by Mono 6.8 for this C# class in an assembly named "probe":
//   [Serializable] public class Probe {
//     public float f = 1.5f;
//     public List<int> a = new List<int>(), b = new List<int>(), c;   // c: new, then Add(5)
//     public int[] ia = {1, 2};  public float[] fa = {2.5f};
//     public string s = "", t = new string('x', 3);  public bool[] ba = new bool[0];
//   }
inline NrbfRecord MixedRecord() {
  NrbfRecord r("Probe", "probe, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  r.AddSingle("f", 1.5f)
      .AddInt32List("a", NrbfInt32List{})
      .AddInt32List("b", NrbfInt32List{})
      .AddInt32List("c", NrbfInt32List::FromAdds(std::vector{5}))
      .AddInt32Array("ia", std::vector<int32_t>{1, 2})
      .AddSingleArray("fa", std::vector<float>{2.5f})
      .AddString("s", "")
      .AddString("t", "xxx")
      .AddBooleanArray("ba", std::vector<bool>{});
  return r;
}

inline std::vector<uint8_t> ReadFixture(const std::string& name) {
  const std::filesystem::path path =
      std::filesystem::path(QR_SOURCE_DIR) / "tests/engine/serialization/fixtures" / name;
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qr::test
