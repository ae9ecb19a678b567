/*
 * Holds the fixed tables behind walking styles and answers lookups from them. A style is built
 * either from a store index or from random draws, and both ways take the activation distance from
 * the flourish table, so distance and flourish always agree. Nothing here keeps state between
 * calls; the random draws advance only the caller's generator.
 */
#include "contestants/WalkStyles.h"

#include <array>

#include "engine/core/Random.h"

namespace qr {

namespace {

using EndWalk = Enums::CharacterEndWalkAnimationTypes;
using Walk = Enums::CharacterWalkAnimationTypes;

struct FlourishRow {
  float activationDistance;
  float agentSpeed;
};

// Indexed by the flourish value; entry 0 (Run) is the plain run.
constexpr std::array<FlourishRow, 10> kFlourishes{{
    {0.0f, WalkStyles::kCruiseSpeed},  // Run
    {8.0f, 6.5f},                      // DiveRoll
    {6.0f, 7.5f},                      // FlyingKick
    {6.0f, 7.5f},                      // FrontFlip
    {9.0f, 5.0f},                      // FrontTwistFlip
    {8.0f, 5.0f},                      // HitToHead
    {8.0f, 5.0f},                      // HitToTheLegs
    {7.0f, 6.5f},                      // JumpOver
    {6.0f, 6.5f},                      // RunningForwardFlip
    {6.0f, 6.5f},                      // StartToRoll
}};
// A flourish added to the enumeration without a row here stops the build. Only the count is
// checked, so the row order must be kept by hand.
static_assert(static_cast<int>(kFlourishes.size()) == EnumCount<EndWalk>());

// Row 0 doubles as the fallback: value 3 gives distance 6 and speed 7.5, while -1 or 10 gives
// distance 0 and cruise speed.
const FlourishRow& RowOf(EndWalk flourish) {
  const auto index = static_cast<int>(flourish);
  if (index < 1 || index >= static_cast<int>(kFlourishes.size())) return kFlourishes[0];
  return kFlourishes[static_cast<size_t>(index)];
}

// The store's walk animations 0..11: a walking style or a flourish (never both).
struct StoreWalkEntry {
  Walk walk;
  EndWalk flourish;
};
// The position is the store index, not the flourish value: index 4 is FlyingKick, whose value is
// 2. JumpOver has no entry and comes only from the competitors' draw.
constexpr std::array<StoreWalkEntry, 12> kStoreWalks{{
    {Walk::Run, EndWalk::Run},
    {Walk::Fly, EndWalk::Run},
    {Walk::HurricaneKick, EndWalk::Run},
    {Walk::Run, EndWalk::DiveRoll},
    {Walk::Run, EndWalk::FlyingKick},
    {Walk::Run, EndWalk::FrontFlip},
    {Walk::Run, EndWalk::FrontTwistFlip},
    {Walk::Run, EndWalk::HitToHead},
    {Walk::Run, EndWalk::HitToTheLegs},
    {Walk::Run, EndWalk::DiveRoll},  // sold as its own item, plays the same dive roll
    {Walk::Run, EndWalk::RunningForwardFlip},
    {Walk::Run, EndWalk::StartToRoll},
}};

}  // namespace

float WalkStyles::GetRandomEndWalkDistanceBeforeActivated(EndWalk flourish) {
  return RowOf(flourish).activationDistance;
}

float WalkStyles::GetEndWalkVelocitySpeed(EndWalk flourish) {
  return RowOf(flourish).agentSpeed;
}

// Index 4 yields Run, FlyingKick and distance 6; index 0, 12 or a negative one yields the default
// style.
WalkStyle WalkStyles::ForPlayerWalkAnimationIndex(int walkAnimationIndex) {
  if (walkAnimationIndex < 1 || walkAnimationIndex >= static_cast<int>(kStoreWalks.size())) {
    return {};
  }
  const StoreWalkEntry& entry = kStoreWalks[static_cast<size_t>(walkAnimationIndex)];
  return {entry.walk, entry.flourish, GetRandomEndWalkDistanceBeforeActivated(entry.flourish)};
}

Walk WalkStyles::GetRandomWalkType(Random& random) {
  if (random.Value() <= 0.7f) return Walk::Run;
  // The remaining 0.3 is split evenly, about 0.15 for each style.
  return random.Range(0, 2) == 0 ? Walk::Fly : Walk::HurricaneKick;
}

// Walk and flourish are drawn independently, so Fly can meet DiveRoll here, which no store entry
// allows. The walk is drawn first; swapping the draws would change the styles a given generator
// state produces.
WalkStyle WalkStyles::RandomCompetitorStyle(Random& random) {
  WalkStyle style;
  style.walkStateType = GetRandomWalkType(random);
  style.endWalkStateType = static_cast<EndWalk>(random.Range(0, EnumCount<EndWalk>()));
  style.endWalkActivateDistance = GetRandomEndWalkDistanceBeforeActivated(style.endWalkStateType);
  return style;
}

}  // namespace qr
