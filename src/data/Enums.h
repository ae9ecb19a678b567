/*
 * Declares the game's enumerations and gives compile-time lookups between their members, names and
 * numbers. Each list macro takes another macro, X, and applies it to every member; it is expanded
 * once inside Enums to make the enumerators and once inside an EnumTable specialisation to make
 * the name and value entries. EnumCount, EnumName, EnumFromName and IsEnumValue all work from that
 * table. They rely on values running 0, 1, 2 and so on, which a static_assert checks for each
 * table, so a new member goes at the end of its list with the next number if the existing numbers
 * are to stay.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The game's shared vocabulary: every enumeration of the game's own code, nested in Enums.
// Values are plain 32-bit integers; where a value is saved, sent to analytics or used in
// arithmetic the number is binding, and for some (LeagueTypes) so is the member name.
//
// Each enumeration is written once, as a table of (member, value) below; the enumeration, the
// member names as text and the member count all come from that one table, so no count is ever
// typed as a literal elsewhere: use EnumCount<Enums::LeagueTypes>().

#define QR_ENUM_PANEL_TYPES(X) \
  X(None, 0)                   \
  X(WinPanel, 1)               \
  X(WinRoundPanel, 2)          \
  X(WinStagePanel, 3)          \
  X(LoseLastRoundPanel, 4)     \
  X(LosePrematurePanel, 5)     \
  X(GiftPanel, 6)              \
  X(ModelPanel, 7)             \
  X(BonusPanel, 8)

// Lose is 1 and Win is 2, as in the camera positions, but the two lists part at 3 (Cheer here,
// Roulette there), so a cast between them does not hold in general.
#define QR_ENUM_GAME_END_STATE_TYPES(X) \
  X(None, 0)                            \
  X(Lose, 1)                            \
  X(Win, 2)                             \
  X(Cheer, 3)

// The first four members have the same names and numbers as the walk animations below. Keep the
// two in step if a value is ever carried from one to the other as a number.
#define QR_ENUM_CHARACTER_MAIN_ANIMATION_TYPES(X) \
  X(Idle, 0)                                      \
  X(Run, 1)                                       \
  X(Fly, 2)                                       \
  X(HurricaneKick, 3)                             \
  X(Win, 4)                                       \
  X(Fall, 5)                                      \
  X(Cheer, 6)                                     \
  X(SadKick, 7)                                   \
  X(SadIdle, 8)                                   \
  X(SpecialRewarded, 9)

#define QR_ENUM_CHARACTER_WALK_ANIMATION_TYPES(X) \
  X(Idle, 0)                                      \
  X(Run, 1)                                       \
  X(Fly, 2)                                       \
  X(HurricaneKick, 3)

// Run is 0 here but 1 in the two lists above, so a number from one of those does not mean the same
// animation here.
#define QR_ENUM_CHARACTER_END_WALK_ANIMATION_TYPES(X) \
  X(Run, 0)                                           \
  X(DiveRoll, 1)                                      \
  X(FlyingKick, 2)                                    \
  X(FrontFlip, 3)                                     \
  X(FrontTwistFlip, 4)                                \
  X(HitToHead, 5)                                     \
  X(HitToTheLegs, 6)                                  \
  X(JumpOver, 7)                                      \
  X(RunningForwardFlip, 8)                            \
  X(StartToRoll, 9)

#define QR_ENUM_PAWN_TYPE(X) \
  X(Player, 0)               \
  X(AI, 1)

// Sixteen members with values 0 to 15. Removing one from the middle means renumbering all that
// follow, or the table check stops the build.
#define QR_ENUM_SOUND_TYPE(X)       \
  X(GeneralButton, 0)               \
  X(GeneralButtonInsideCategory, 1) \
  X(CompetitorsEnter, 2)            \
  X(TapOnAnswer, 3)                 \
  X(TimerStandOnAnswer, 4)          \
  X(CorrectAnswer, 5)               \
  X(CompetitorsDecrease, 6)         \
  X(CompetitorsIncrease, 7)         \
  X(FailSfx, 8)                     \
  X(WaterSplash, 9)                 \
  X(SharkBite, 10)                  \
  X(OpenDoor, 11)                   \
  X(CloseDoor, 12)                  \
  X(BurnSplash, 13)                 \
  X(EvilLaugh, 14)                  \
  X(EndLevel, 15)

// A list of one member needs no line continuation; adding a second calls for a backslash at the
// end of each line but the last.
#define QR_ENUM_MUSIC_TYPE(X) X(Menu, 0)

#define QR_ENUM_AMBIANCE_TYPE(X) \
  X(AmbianceSeaLoop, 0)          \
  X(AmbianceLavaLoop, 1)

// None counts as a member, so EnumCount gives 7 for six leagues, and a loop over the leagues alone
// runs from 1 to 6.
#define QR_ENUM_LEAGUE_TYPES(X) \
  X(None, 0)                    \
  X(NewbieLeague, 1)            \
  X(CompetentLeague, 2)         \
  X(SkilledLeague, 3)           \
  X(ExpertLeague, 4)            \
  X(MasterLeague, 5)            \
  X(GrandMasterLeague, 6)

// The macro spells U_I where the type is UIProgressRoundAnimTypes. The two names are tied together
// only where they are written side by side, in Enums and in the table definitions below.
#define QR_ENUM_U_I_PROGRESS_ROUND_ANIM_TYPES(X) \
  X(NextRound, 0)                                \
  X(CurrentRound, 1)                             \
  X(CompletedRound, 2)

// There is no None here: zero is Color, so a zero-initialised value already names a real kind of
// item.
#define QR_ENUM_STORE_ITEM_TYPES(X) \
  X(Color, 0)                       \
  X(Animation, 1)                   \
  X(Model, 2)

// Not in the order of StoreItemTypes: Color 0, Animation 1 and Model 2 there stand against Colors
// 2, Animations 3 and Models 1 here. No fixed offset turns one into the other, so map them member
// by member.
#define QR_ENUM_STORE_PANEL_TYPES(X) \
  X(None, 0)                         \
  X(Models, 1)                       \
  X(Colors, 2)                       \
  X(Animations, 3)

// ContentTableReader reads these for themeTypesByStagesCount and puts Beach in the place of an
// entry it cannot read.
#define QR_ENUM_SCENE_THEME_TYPES(X) \
  X(Beach, 0)                        \
  X(Lava, 1)                         \
  X(Candy, 2)                        \
  X(Studio, 3)                       \
  X(Jungle, 4)                       \
  X(Space, 5)                        \
  X(Desert, 6)                       \
  X(Tutorial, 7)                     \
  X(Bonus, 8)

// Zero is ResetAndRandomizeLeague, not a neutral value, so a zero-initialised variable stands for
// a real method.
#define QR_ENUM_DATABASE_UPDATE_METHOD_TYPES(X) \
  X(ResetAndRandomizeLeague, 0)                 \
  X(RandomizeRemainingStages, 1)                \
  X(RandomizeCurrentStage, 2)                   \
  X(LostStageToEndOfList, 3)                    \
  X(ResetLeague, 4)

// There is no None here either; a zero-initialised mode is BonusMode.
#define QR_ENUM_MODES_TYPES(X) \
  X(BonusMode, 0)              \
  X(LeaguesMode, 1)            \
  X(SurvivalMode, 2)           \
  X(TutorialMode, 3)

// Opposite directions sit next to each other, 1 with 2 and 3 with 4, and None is what a
// zero-initialised value gives.
#define QR_ENUM_SWIPE_TYPES(X) \
  X(None, 0)                   \
  X(SwipeLeft, 1)              \
  X(SwipeRight, 2)             \
  X(SwipeUp, 3)                \
  X(SwipeDown, 4)

#define QR_ENUM_SURVIVAL_MODE_CATEGORY_TYPES(X) X(WorldPlaces, 0)

#define QR_ENUM_GIFT_REWARD_TYPES(X) \
  X(None, 0)                         \
  X(Coins, 1)                        \
  X(BonusLevel, 2)                   \
  X(StoreItem, 3)                    \
  X(Achievement, 4)

// Same order as StoreItemTypes but one higher, as None takes 0: Color is 0 there and 1 here, Model
// 2 there and 3 here.
#define QR_ENUM_GIFT_MORE_SPECIFIC_REWARD_TYPES(X) \
  X(None, 0)                                       \
  X(Color, 1)                                      \
  X(Animation, 2)                                  \
  X(Model, 3)

#define QR_ENUM_SURPRISE_DOOR_OBJECT_TYPE(X) \
  X(None, 0)                                 \
  X(Shark, 1)                                \
  X(Crocodile, 2)                            \
  X(Hippopotamus, 3)                         \
  X(Asteroid, 4)                             \
  X(Tumbleweed, 5)

#define QR_ENUM_COLLECTION_ITEM_TYPES(X) \
  X(BronzeTrophy, 0)                     \
  X(SilverTrophy, 1)                     \
  X(GoldTrophy, 2)                       \
  X(SurvivalPlaces, 3)                   \
  X(SurvivalBrands, 4)

#define QR_ENUM_START_MISSION_TYPES(X) \
  X(New, 0)                            \
  X(Retry, 1)

#define QR_ENUM_CHARACTER_FACE_TYPES(X) \
  X(Happy, 0)                           \
  X(Sad, 1)

#define QR_ENUM_PROGRESS_BAR_IMAGE_TYPES(X) \
  X(Dot, 0)                                 \
  X(Gift, 1)                                \
  X(Bonus, 2)                               \
  X(Model, 3)                               \
  X(Trophy, 4)

// The first two members line up in number with OnWin and OnLose of the next list, but 2 is
// ThreeInARow here and OnTimePassFromPictureStart there, so the lists are not index partners.
#define QR_ENUM_ACHIEVEMENTS_TYPES(X) \
  X(FirstWin, 0)                      \
  X(FirstLose, 1)                     \
  X(ThreeInARow, 2)                   \
  X(CorrectPictureUnderTwoSec, 3)

#define QR_ENUM_ACHIEVEMENTS_PROGRESS_TYPES(X) \
  X(OnWin, 0)                                  \
  X(OnLose, 1)                                 \
  X(OnTimePassFromPictureStart, 2)

#define QR_ENUM_STORE_BUTTON_TYPES(X) \
  X(Locked, 0)                        \
  X(Coins, 1)                         \
  X(RV, 2)                            \
  X(Unlocked, 3)

// The two default positions are apart, Default at 0 and DefaultBonus at 6, so a range test cannot
// pick them out.
#define QR_ENUM_GAME_CAMERA_POSITION_TYPES(X) \
  X(Default, 0)                               \
  X(Lose, 1)                                  \
  X(Win, 2)                                   \
  X(Roulette, 3)                              \
  X(Trophy, 4)                                \
  X(NewModel, 5)                              \
  X(DefaultBonus, 6)

#define QR_ENUM_ANSWER_STATE_TYPE(X) \
  X(None, 0)                         \
  X(Pressed, 1)                      \
  X(Correct, 2)                      \
  X(Wrong, 3)

#define QR_ENUM_CURRENCY_TYPES(X) \
  X(Coins, 0)                     \
  X(Stars, 1)

#define QR_ENUM_CURRENCY_FLYING_ANIMATION_TYPE(X) \
  X(Train, 0)                                     \
  X(Group, 1)                                     \
  X(Projectile, 2)

#define QR_ENUM_CURRENCY_PRE_ANIMATION_TYPE(X) \
  X(None, 0)                                   \
  X(ExpandAndShrink, 1)

// The members come in pairs, the skip member odd and its double member one higher: 1 and 2 for
// Model, 3 and 4 for Survival, 5 and 6 for Bonus.
#define QR_ENUM_COIN_BUTTON_TYPE(X) \
  X(None, 0)                        \
  X(ModelSkipDoubleCoins, 1)        \
  X(ModelDoubleCoins, 2)            \
  X(SurvivalSkipDoubleCoins, 3)     \
  X(SurvivalDoubleCoins, 4)         \
  X(BonusSkipDoubleCoins, 5)        \
  X(BonusDoubleCoins, 6)

#define QR_ENUM_BONUS_QUESTION_TYPE(X) \
  X(Normal, 0)                         \
  X(FindTheDifference, 1)

// None and NoStars are separate values, so a test for one does not cover the other.
#define QR_ENUM_BONUS_STARS_STATE_TYPE(X) \
  X(None, 0)                              \
  X(NoStars, 1)                           \
  X(SomeStars, 2)                         \
  X(FullStars, 3)

// The first three states follow the order of the round progress list above, next, current,
// completed; Failed exists only here.
#define QR_ENUM_BONUS_PROGRESS_SLOT_STATE_TYPE(X) \
  X(Next, 0)                                      \
  X(Current, 1)                                   \
  X(Complete, 2)                                  \
  X(Failed, 3)

#define QR_ENUM_R_V_BUTTONS_TYPES(X) \
  X(SpinAgain, 0)                    \
  X(Revive, 1)                       \
  X(OpenBonusLevel, 2)               \
  X(UnlockNewCharacter, 3)           \
  X(SurvivalDoubleMoney, 4)          \
  X(LeagueDoubleMoney, 5)            \
  X(UseClue, 6)                      \
  X(RemoveAnswer, 7)                 \
  X(PrematureLoseSkipRound, 8)       \
  X(RevivableLoseSkipRound, 9)       \
  X(StoreItem, 10)                   \
  X(MoreTime, 11)

// ContentTableReader uses None when a round gives no reveal type or one it cannot read.
#define QR_ENUM_REVEAL_TYPES(X) \
  X(None, 0)                    \
  X(Sketched, 1)                \
  X(Painted, 2)                 \
  X(LeftToRight, 3)             \
  X(RightToLeft, 4)             \
  X(UpToDown, 5)                \
  X(DownToUp, 6)

// ZoomOut is the type ContentTableReader gives a round whose question type is missing or
// unreadable.
#define QR_ENUM_QUESTION_TYPES(X) \
  X(ZoomOut, 0)                   \
  X(Trivia, 1)                    \
  X(SpecialReveal, 2)

// Turns one list entry into an enumerator. The comma belongs to the expansion because the lists
// have no separators; the one left after the last member is allowed in an enum. It is undefined
// again once Enums is complete.
#define QR_ENUM_MEMBER(member, value) member = value,

// Holds the enumerations as nested types, outside namespace qr, so they are written
// Enums::LeagueTypes everywhere. The fixed int32_t type means that a cast from any 32-bit integer
// is well defined even when no member has that number, so numbers from outside need IsEnumValue
// before they are used as members.
struct Enums {
  enum class PanelTypes : int32_t { QR_ENUM_PANEL_TYPES(QR_ENUM_MEMBER) };
  enum class GameEndStateTypes : int32_t { QR_ENUM_GAME_END_STATE_TYPES(QR_ENUM_MEMBER) };
  enum class CharacterMainAnimationTypes : int32_t {
    QR_ENUM_CHARACTER_MAIN_ANIMATION_TYPES(QR_ENUM_MEMBER)
  };
  enum class CharacterWalkAnimationTypes : int32_t {
    QR_ENUM_CHARACTER_WALK_ANIMATION_TYPES(QR_ENUM_MEMBER)
  };
  enum class CharacterEndWalkAnimationTypes : int32_t {
    QR_ENUM_CHARACTER_END_WALK_ANIMATION_TYPES(QR_ENUM_MEMBER)
  };
  enum class PawnType : int32_t { QR_ENUM_PAWN_TYPE(QR_ENUM_MEMBER) };
  enum class SoundType : int32_t { QR_ENUM_SOUND_TYPE(QR_ENUM_MEMBER) };
  enum class MusicType : int32_t { QR_ENUM_MUSIC_TYPE(QR_ENUM_MEMBER) };
  enum class AmbianceType : int32_t { QR_ENUM_AMBIANCE_TYPE(QR_ENUM_MEMBER) };
  enum class LeagueTypes : int32_t { QR_ENUM_LEAGUE_TYPES(QR_ENUM_MEMBER) };
  enum class UIProgressRoundAnimTypes : int32_t {
    QR_ENUM_U_I_PROGRESS_ROUND_ANIM_TYPES(QR_ENUM_MEMBER)
  };
  enum class StoreItemTypes : int32_t { QR_ENUM_STORE_ITEM_TYPES(QR_ENUM_MEMBER) };
  enum class StorePanelTypes : int32_t { QR_ENUM_STORE_PANEL_TYPES(QR_ENUM_MEMBER) };
  enum class SceneThemeTypes : int32_t { QR_ENUM_SCENE_THEME_TYPES(QR_ENUM_MEMBER) };
  enum class DatabaseUpdateMethodTypes : int32_t {
    QR_ENUM_DATABASE_UPDATE_METHOD_TYPES(QR_ENUM_MEMBER)
  };
  enum class ModesTypes : int32_t { QR_ENUM_MODES_TYPES(QR_ENUM_MEMBER) };
  enum class SwipeTypes : int32_t { QR_ENUM_SWIPE_TYPES(QR_ENUM_MEMBER) };
  enum class SurvivalModeCategoryTypes : int32_t {
    QR_ENUM_SURVIVAL_MODE_CATEGORY_TYPES(QR_ENUM_MEMBER)
  };
  enum class GiftRewardTypes : int32_t { QR_ENUM_GIFT_REWARD_TYPES(QR_ENUM_MEMBER) };
  enum class GiftMoreSpecificRewardTypes : int32_t {
    QR_ENUM_GIFT_MORE_SPECIFIC_REWARD_TYPES(QR_ENUM_MEMBER)
  };
  enum class SurpriseDoorObjectType : int32_t { QR_ENUM_SURPRISE_DOOR_OBJECT_TYPE(QR_ENUM_MEMBER) };
  enum class CollectionItemTypes : int32_t { QR_ENUM_COLLECTION_ITEM_TYPES(QR_ENUM_MEMBER) };
  enum class StartMissionTypes : int32_t { QR_ENUM_START_MISSION_TYPES(QR_ENUM_MEMBER) };
  enum class CharacterFaceTypes : int32_t { QR_ENUM_CHARACTER_FACE_TYPES(QR_ENUM_MEMBER) };
  enum class ProgressBarImageTypes : int32_t { QR_ENUM_PROGRESS_BAR_IMAGE_TYPES(QR_ENUM_MEMBER) };
  enum class AchievementsTypes : int32_t { QR_ENUM_ACHIEVEMENTS_TYPES(QR_ENUM_MEMBER) };
  enum class AchievementsProgressTypes : int32_t {
    QR_ENUM_ACHIEVEMENTS_PROGRESS_TYPES(QR_ENUM_MEMBER)
  };
  enum class StoreButtonTypes : int32_t { QR_ENUM_STORE_BUTTON_TYPES(QR_ENUM_MEMBER) };
  enum class GameCameraPositionTypes : int32_t {
    QR_ENUM_GAME_CAMERA_POSITION_TYPES(QR_ENUM_MEMBER)
  };
  enum class AnswerStateType : int32_t { QR_ENUM_ANSWER_STATE_TYPE(QR_ENUM_MEMBER) };
  enum class CurrencyTypes : int32_t { QR_ENUM_CURRENCY_TYPES(QR_ENUM_MEMBER) };
  enum class CurrencyFlyingAnimationType : int32_t {
    QR_ENUM_CURRENCY_FLYING_ANIMATION_TYPE(QR_ENUM_MEMBER)
  };
  enum class CurrencyPreAnimationType : int32_t {
    QR_ENUM_CURRENCY_PRE_ANIMATION_TYPE(QR_ENUM_MEMBER)
  };
  enum class CoinButtonType : int32_t { QR_ENUM_COIN_BUTTON_TYPE(QR_ENUM_MEMBER) };
  enum class BonusQuestionType : int32_t { QR_ENUM_BONUS_QUESTION_TYPE(QR_ENUM_MEMBER) };
  enum class BonusStarsStateType : int32_t { QR_ENUM_BONUS_STARS_STATE_TYPE(QR_ENUM_MEMBER) };
  enum class BonusProgressSlotStateType : int32_t {
    QR_ENUM_BONUS_PROGRESS_SLOT_STATE_TYPE(QR_ENUM_MEMBER)
  };
  enum class RVButtonsTypes : int32_t { QR_ENUM_R_V_BUTTONS_TYPES(QR_ENUM_MEMBER) };
  enum class RevealTypes : int32_t { QR_ENUM_REVEAL_TYPES(QR_ENUM_MEMBER) };
  enum class QuestionTypes : int32_t { QR_ENUM_QUESTION_TYPES(QR_ENUM_MEMBER) };
};

#undef QR_ENUM_MEMBER

namespace qr {

// Names and values of one enumeration, in value order.
template <class E>
struct EnumTable;

namespace enum_detail {

// One member as text and number. The name views a string literal, which lives as long as the
// program, so views handed out by EnumName never dangle.
struct Entry {
  std::string_view name;
  int32_t value;
};

// Checks that each entry's value equals its position, which rules out gaps, duplicates and wrong
// order at once: values 0, 1, 3 fail at index 2, and so do 0, 1, 1. Being consteval, it runs only
// during compilation and costs nothing at run time.
template <size_t N>
consteval bool IsContiguousFromZero(const std::array<Entry, N>& entries) {
  for (size_t i = 0; i < N; ++i) {
    if (entries[i].value != static_cast<int32_t>(i)) return false;
  }
  return true;
}

}  // namespace enum_detail

// Makes one table entry from a list entry; #member gives the name exactly as it is spelled in the
// list, so renaming a member also changes its text.
#define QR_ENUM_ENTRY(member, value) enum_detail::Entry{#member, value},
// Specialises EnumTable for one enumeration. LIST is passed by name and expanded here with
// QR_ENUM_ENTRY, and to_array works out the length from the entries, so no size has to be kept up
// to date. The static_assert stops the build when the values are not contiguous, since EnumName
// uses the value as an array index.
#define QR_DEFINE_ENUM_TABLE(Type, LIST)                                                      \
  template <>                                                                                 \
  struct EnumTable<Enums::Type> {                                                             \
    static constexpr auto entries = std::to_array<enum_detail::Entry>({LIST(QR_ENUM_ENTRY)}); \
    static_assert(enum_detail::IsContiguousFromZero(entries),                                 \
                  #Type " values must run 0, 1, 2, ... so names index by value");             \
  };

// Every enumeration in Enums needs its line here: the general EnumTable is only declared, so the
// lookups do not compile for a type without one. Type and list must be the matching pair, because
// the entries are not compared with the enumerators.
QR_DEFINE_ENUM_TABLE(PanelTypes, QR_ENUM_PANEL_TYPES)
QR_DEFINE_ENUM_TABLE(GameEndStateTypes, QR_ENUM_GAME_END_STATE_TYPES)
QR_DEFINE_ENUM_TABLE(CharacterMainAnimationTypes, QR_ENUM_CHARACTER_MAIN_ANIMATION_TYPES)
QR_DEFINE_ENUM_TABLE(CharacterWalkAnimationTypes, QR_ENUM_CHARACTER_WALK_ANIMATION_TYPES)
QR_DEFINE_ENUM_TABLE(CharacterEndWalkAnimationTypes, QR_ENUM_CHARACTER_END_WALK_ANIMATION_TYPES)
QR_DEFINE_ENUM_TABLE(PawnType, QR_ENUM_PAWN_TYPE)
QR_DEFINE_ENUM_TABLE(SoundType, QR_ENUM_SOUND_TYPE)
QR_DEFINE_ENUM_TABLE(MusicType, QR_ENUM_MUSIC_TYPE)
QR_DEFINE_ENUM_TABLE(AmbianceType, QR_ENUM_AMBIANCE_TYPE)
QR_DEFINE_ENUM_TABLE(LeagueTypes, QR_ENUM_LEAGUE_TYPES)
QR_DEFINE_ENUM_TABLE(UIProgressRoundAnimTypes, QR_ENUM_U_I_PROGRESS_ROUND_ANIM_TYPES)
QR_DEFINE_ENUM_TABLE(StoreItemTypes, QR_ENUM_STORE_ITEM_TYPES)
QR_DEFINE_ENUM_TABLE(StorePanelTypes, QR_ENUM_STORE_PANEL_TYPES)
QR_DEFINE_ENUM_TABLE(SceneThemeTypes, QR_ENUM_SCENE_THEME_TYPES)
QR_DEFINE_ENUM_TABLE(DatabaseUpdateMethodTypes, QR_ENUM_DATABASE_UPDATE_METHOD_TYPES)
QR_DEFINE_ENUM_TABLE(ModesTypes, QR_ENUM_MODES_TYPES)
QR_DEFINE_ENUM_TABLE(SwipeTypes, QR_ENUM_SWIPE_TYPES)
QR_DEFINE_ENUM_TABLE(SurvivalModeCategoryTypes, QR_ENUM_SURVIVAL_MODE_CATEGORY_TYPES)
QR_DEFINE_ENUM_TABLE(GiftRewardTypes, QR_ENUM_GIFT_REWARD_TYPES)
QR_DEFINE_ENUM_TABLE(GiftMoreSpecificRewardTypes, QR_ENUM_GIFT_MORE_SPECIFIC_REWARD_TYPES)
QR_DEFINE_ENUM_TABLE(SurpriseDoorObjectType, QR_ENUM_SURPRISE_DOOR_OBJECT_TYPE)
QR_DEFINE_ENUM_TABLE(CollectionItemTypes, QR_ENUM_COLLECTION_ITEM_TYPES)
QR_DEFINE_ENUM_TABLE(StartMissionTypes, QR_ENUM_START_MISSION_TYPES)
QR_DEFINE_ENUM_TABLE(CharacterFaceTypes, QR_ENUM_CHARACTER_FACE_TYPES)
QR_DEFINE_ENUM_TABLE(ProgressBarImageTypes, QR_ENUM_PROGRESS_BAR_IMAGE_TYPES)
QR_DEFINE_ENUM_TABLE(AchievementsTypes, QR_ENUM_ACHIEVEMENTS_TYPES)
QR_DEFINE_ENUM_TABLE(AchievementsProgressTypes, QR_ENUM_ACHIEVEMENTS_PROGRESS_TYPES)
QR_DEFINE_ENUM_TABLE(StoreButtonTypes, QR_ENUM_STORE_BUTTON_TYPES)
QR_DEFINE_ENUM_TABLE(GameCameraPositionTypes, QR_ENUM_GAME_CAMERA_POSITION_TYPES)
QR_DEFINE_ENUM_TABLE(AnswerStateType, QR_ENUM_ANSWER_STATE_TYPE)
QR_DEFINE_ENUM_TABLE(CurrencyTypes, QR_ENUM_CURRENCY_TYPES)
QR_DEFINE_ENUM_TABLE(CurrencyFlyingAnimationType, QR_ENUM_CURRENCY_FLYING_ANIMATION_TYPE)
QR_DEFINE_ENUM_TABLE(CurrencyPreAnimationType, QR_ENUM_CURRENCY_PRE_ANIMATION_TYPE)
QR_DEFINE_ENUM_TABLE(CoinButtonType, QR_ENUM_COIN_BUTTON_TYPE)
QR_DEFINE_ENUM_TABLE(BonusQuestionType, QR_ENUM_BONUS_QUESTION_TYPE)
QR_DEFINE_ENUM_TABLE(BonusStarsStateType, QR_ENUM_BONUS_STARS_STATE_TYPE)
QR_DEFINE_ENUM_TABLE(BonusProgressSlotStateType, QR_ENUM_BONUS_PROGRESS_SLOT_STATE_TYPE)
QR_DEFINE_ENUM_TABLE(RVButtonsTypes, QR_ENUM_R_V_BUTTONS_TYPES)
QR_DEFINE_ENUM_TABLE(RevealTypes, QR_ENUM_REVEAL_TYPES)
QR_DEFINE_ENUM_TABLE(QuestionTypes, QR_ENUM_QUESTION_TYPES)

#undef QR_DEFINE_ENUM_TABLE
#undef QR_ENUM_ENTRY

// The number of members of an enumeration (LeagueTypes: 7).
template <class E>
[[nodiscard]] constexpr int EnumCount() {
  // As values start at 0 without gaps, this is also the highest value plus one. It is returned as
  // int so that it compares with signed values without a conversion warning.
  return static_cast<int>(EnumTable<E>::entries.size());
}

// The member name of a value, spelled as declared ("GrandMasterLeague"); empty for a value that
// is not a member.
template <class E>
[[nodiscard]] constexpr std::string_view EnumName(E value) {
  const auto index = static_cast<int32_t>(value);
  // Both ends are tested before the cast to size_t, where a negative index would become a huge
  // one. For LeagueTypes, 6 gives the last name, while 7 and -1 give an empty view.
  if (index < 0 || index >= EnumCount<E>()) return {};
  return EnumTable<E>::entries[static_cast<size_t>(index)].name;
}

// The member with that exact name, if any.
template <class E>
[[nodiscard]] constexpr std::optional<E> EnumFromName(std::string_view name) {
  // A linear search that matches case exactly, so "lava" does not find Lava. At most one entry can
  // match, since an enumeration cannot declare the same name twice.
  for (const auto& entry : EnumTable<E>::entries) {
    if (entry.name == name) return static_cast<E>(entry.value);
  }
  return std::nullopt;
}

// Whether an integer read from content or a save file is a member of E.
template <class E>
[[nodiscard]] constexpr bool IsEnumValue(int32_t value) {
  // A range test is enough because the table check has proved there are no gaps: for LeagueTypes,
  // 0 to 6 pass and 7 does not.
  return value >= 0 && value < EnumCount<E>();
}

// Gives the number behind a member, which a scoped enumeration does not convert to by itself. The
// enumerations above are all int32_t underneath, so nothing is lost for them; the parameter is
// unconstrained, so a wider type would be narrowed.
[[nodiscard]] constexpr int32_t ToInt(auto value) {
  return static_cast<int32_t>(value);
}

}  // namespace qr
