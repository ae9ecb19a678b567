#pragma once

#include <string_view>

namespace qr {

// The animator parameters of a character model, as the art content names them.
namespace CharacterAnimatorParameters {
inline constexpr std::string_view kWalkingState = "IsWalkingState";        // int
inline constexpr std::string_view kEndWalkingState = "IsEndWalkingState";  // int
inline constexpr std::string_view kWon = "IsWon";                          // bool
inline constexpr std::string_view kFalling = "IsFalling";                  // bool
inline constexpr std::string_view kCheering = "IsCheering";                // bool
inline constexpr std::string_view kSadKick = "IsSadKick";                  // trigger
inline constexpr std::string_view kSadIdle = "IsSadIdle";                  // bool
inline constexpr std::string_view kSpecialRewarded = "IsSpecialRewarded";  // bool
inline constexpr std::string_view kCharacterTypeId = "CharacterTypeID";    // int
inline constexpr std::string_view kSceneThemeType = "SceneThemeType";      // int
}  // namespace CharacterAnimatorParameters

}  // namespace qr
