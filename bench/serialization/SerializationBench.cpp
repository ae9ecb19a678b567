// One save record written and read, as the profile does on every change and at start-up.
// compare.sh runs this beside Mono's BinaryFormatter on the same record and prints the ratio.
// BM_EncodeSaveData and BM_DecodeSaveData do what Mono's Serialize and Deserialize do, from the
// game's record to bytes and back; BM_WriteSaveRecord and BM_ReadSaveRecord time the format
// layer alone on the same record.
#include <vector>

#include <benchmark/benchmark.h>

#include "../../tests/engine/serialization/NrbfAmplifiedStream.h"
#include "data/SaveDataCodec.h"
#include "engine/serialization/NrbfMemberReader.h"
#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

namespace qr {
namespace {

std::vector<bool> Flags(std::size_t n, std::initializer_list<std::size_t> set) {
  std::vector<bool> v(n);
  for (std::size_t i : set)
    v[i] = true;
  return v;
}

// The byte layout reference's record, the same values SaveTiming.cs gives Mono.
NrbfRecord SaveRecord() {
  NrbfRecord r("GameManager+SaveData",
               "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
  r.AddInt32("coins", 1500)
      .AddInt32("stars", 42)
      .AddInt32("stageIndexCompleted", 7)
      .AddInt32("leagueIndex", 2)
      .AddInt32("bonusIndex", 3)
      .AddInt32("characterCurrentColorIndex", 4)
      .AddBooleanArray("characterOwnedColors", Flags(9, {0, 4, 8}))
      .AddInt32("characterCurrentWalkAnimIndex", 1)
      .AddBooleanArray("characterOwnedWalkAnims", Flags(12, {0, 1}))
      .AddInt32("characterCurrentModelIndex", 13)
      .AddBooleanArray("characterOwnedModels", Flags(14, {0, 13}))
      .AddInt32List("currentLeagueSavedIndexes", NrbfInt32List::FromAdds(std::vector{3, 1, 2}))
      .AddBooleanArray("characterOwnedCollections", Flags(5, {2}))
      .AddBoolean("isFirstLoad", true)
      .AddBoolean("isNameAlreadyChanged", true)
      .AddString("playerName", "You")
      .AddBoolean("isSound", true)
      .AddInt32("freeModelPercentage", 60)
      .AddInt32("lastMissionID", -1)
      .AddInt32("finishedGameAmount", 123456789);
  return r;
}

// The same values as the game's own record.
SaveData Save() {
  SaveData s;
  s.coins = 1500;
  s.stars = 42;
  s.stageIndexCompleted = 7;
  s.leagueIndex = 2;
  s.bonusIndex = 3;
  s.characterCurrentColorIndex = 4;
  s.characterOwnedColors = Flags(9, {0, 4, 8});
  s.characterCurrentWalkAnimIndex = 1;
  s.characterOwnedWalkAnims = Flags(12, {0, 1});
  s.characterCurrentModelIndex = 13;
  s.characterOwnedModels = Flags(14, {0, 13});
  s.currentLeagueSavedIndexes = std::vector{3, 1, 2};
  s.characterOwnedCollections = Flags(5, {2});
  s.isFirstLoad = true;
  s.isNameAlreadyChanged = true;
  s.playerName = "You";
  s.isSound = true;
  s.freeModelPercentage = 60;
  s.lastMissionID = -1;
  s.finishedGameAmount = 123456789;
  return s;
}

void BM_EncodeSaveData(benchmark::State& state) {
  const SaveData save = Save();
  for (auto _ : state) {
    std::vector<uint8_t> bytes = SaveDataCodec::Encode(save);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_EncodeSaveData);

void BM_DecodeSaveData(benchmark::State& state) {
  const std::vector<uint8_t> bytes = SaveDataCodec::Encode(Save());
  if (bytes != WriteNrbf(SaveRecord())) state.SkipWithError("the two records differ");
  for (auto _ : state) {
    Result<SaveData> read = SaveDataCodec::Decode(bytes);
    benchmark::DoNotOptimize(read.Ok());
  }
}
BENCHMARK(BM_DecodeSaveData);

void BM_WriteSaveRecord(benchmark::State& state) {
  const NrbfRecord record = SaveRecord();
  for (auto _ : state) {
    std::vector<uint8_t> bytes = WriteNrbf(record);
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_WriteSaveRecord);

void BM_ReadSaveRecord(benchmark::State& state) {
  const std::vector<uint8_t> bytes = WriteNrbf(SaveRecord());
  for (auto _ : state) {
    NrbfResult<NrbfRecord> read = ReadNrbf(bytes);
    benchmark::DoNotOptimize(read.HasValue());
  }
}
BENCHMARK(BM_ReadSaveRecord);

// Reading plus taking every member out by name and type, as the profile's load does.
void BM_ReadAndMapSaveRecord(benchmark::State& state) {
  const std::vector<uint8_t> bytes = WriteNrbf(SaveRecord());
  for (auto _ : state) {
    NrbfResult<NrbfRecord> read = ReadNrbf(bytes);
    NrbfMemberReader in(*read);
    int32_t sum = in.Int32("coins") + in.Int32("stars") + in.Int32("finishedGameAmount");
    NrbfBooleanArray colors = in.BooleanArray("characterOwnedColors");
    NrbfList list = in.Int32List("currentLeagueSavedIndexes");
    NrbfString name = in.String("playerName");
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(colors);
    benchmark::DoNotOptimize(list);
    benchmark::DoNotOptimize(name);
  }
}
BENCHMARK(BM_ReadAndMapSaveRecord);

// Hostile streams of about a megabyte that would decode to gigabytes if every reference were
// copied: the time to refuse the first (member limit) and to read the second (one shared array).
// Peak memory of the same refusal at start-up is measured with
// `/usr/bin/time -v quizrace profile show` on the file nrbf_amplified_save writes.
void BM_ReadAmplifiedStream(benchmark::State& state) {
  const std::vector<uint8_t> bytes = testing_streams::AmplifiedStreamBuilder::Build(
      static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
      testing_streams::AmplifiedShared::Int32Array);
  for (auto _ : state) {
    NrbfResult<NrbfRecord> read = ReadNrbf(bytes);
    benchmark::DoNotOptimize(read.HasValue());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
// The report's file, and 1,000 references to one 60,000-element array.
BENCHMARK(BM_ReadAmplifiedStream)->Args({40000, 120000})->Args({1000, 60000});

}  // namespace
}  // namespace qr
