/*
 * Checks the standard sounds for level and clean looping, and then the bank's own handling of
 * clips: made once per name, shared between callers and replaceable.
 */
#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"

namespace qr {
namespace {

TEST(SoundBank, EveryStandardSoundIsAudibleAndLeavesHeadroom) {
  auto bank = SoundBank::Standard();
  for (const char* name :
       {"GeneralButton", "GeneralButtonInsideCategory", "CompetitorsEnter", "TapOnAnswer",
        "TimerStandOnAnswer", "CorrectAnswer", "CompetitorsDecrease", "CompetitorsIncrease",
        "FailSfx", "WaterSplash", "SharkBite", "OpenDoor", "CloseDoor", "BurnSplash", "EvilLaugh",
        "EndLevel", "Menu", "AmbianceSeaLoop", "AmbianceLavaLoop"}) {
    SCOPED_TRACE(name);
    const auto clip = bank->Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), name);
    EXPECT_GT(clip->Length(), 0.05f);
    // The peak has to lie between a fifth and a half of full scale, 6553 to 16384. The extra 1
    // leaves room for rounding.
    EXPECT_GT(clip->Peak(), 32767 / 5);
    EXPECT_LE(clip->Peak(), 32767 / 2 + 1);
  }
  EXPECT_EQ(bank->Get("NoSuchSound"), nullptr);
}

TEST(SoundBank, LoopsJoinWithoutAClick) {
  auto bank = SoundBank::Standard();
  for (const char* name : {"Menu", "AmbianceSeaLoop", "AmbianceLavaLoop"}) {
    SCOPED_TRACE(name);
    const auto clip = bank->Get(name);
    const auto samples = clip->Samples();
    int largestStep = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
      largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    }
    // A loop plays the first sample right after the last. That jump may be no larger than the
    // largest step inside the clip, or it would stand out as a click.
    const int seam = std::abs(samples[0] - samples[samples.size() - 1]);
    EXPECT_LE(seam, largestStep);
  }
}

TEST(SoundBank, MakesAClipOnceAndRegisteringAgainReplacesIt) {
  SoundBank bank;
  int made = 0;
  bank.Register("Beep", [&made] {
    ++made;
    return AudioClip::Tone("Beep", 440, 0.1f);
  });
  const auto first = bank.Get("Beep");
  EXPECT_EQ(bank.Get("Beep"), first);
  EXPECT_EQ(made, 1);
  // The name in the bank and the name of the clip are independent: "Beep" now returns a clip
  // called "Other".
  bank.Add("Beep", AudioClip::Tone("Other", 220, 0.2f));
  EXPECT_EQ(bank.Get("Beep")->Name(), "Other");
}

}  // namespace
}  // namespace qr
