/*
 * Puts a hazard component beside an Animator and checks which triggers, index and sounds its
 * activation leaves behind. Each test calls Create, then ObjectAnimActivation, and reads the
 * result through SetTriggers and the fixture's recorded sounds. The shark test also runs frames,
 * because its second trigger follows later than the first.
 */
#include <gtest/gtest.h>

#include "MatchStageFixture.h"
#include "engine/anim/Animator.h"
#include "match/SurpriseDoorObject.h"

namespace qr {
namespace {

using Hazard = Enums::SurpriseDoorObjectType;

struct SurpriseDoorObjectTest : MatchStageFixture, ::testing::Test {
  // The parameters are added before the hazard component, so they exist by the time it writes its
  // index. Each call points animator at the newest object, while earlier hazards stay in the
  // scene.
  SurpriseDoorObject& Create(Hazard type) {
    GameObject& object = scene().CreateGameObject("Hazard");
    animator = &object.AddComponent<Animator>();
    animator->AddInteger(SurpriseDoorObject::kObjectIndex);
    for (const char* trigger :
         {SurpriseDoorObject::kIsSharkActivated, SurpriseDoorObject::kIsSharkBite,
          SurpriseDoorObject::kIsCrocodileActivated,
          SurpriseDoorObject::kIsHippopotamusActivated}) {
      animator->AddTrigger(trigger);
    }
    return object.AddComponent<SurpriseDoorObject>(type);
  }
  // Names come back in the order of this list, and the tests compare whole vectors, so that order
  // matters. The comparison is between pointers and not characters: expected values have to be the
  // same SurpriseDoorObject constants.
  std::vector<const char*> SetTriggers() const {
    std::vector<const char*> set;
    for (const char* trigger :
         {SurpriseDoorObject::kIsSharkActivated, SurpriseDoorObject::kIsSharkBite,
          SurpriseDoorObject::kIsCrocodileActivated,
          SurpriseDoorObject::kIsHippopotamusActivated}) {
      if (animator->GetTrigger(trigger)) set.push_back(trigger);
    }
    return set;
  }

  Animator* animator = nullptr;
};

TEST_F(SurpriseDoorObjectTest, EachHazardTakesItsIndexAndSetsItsTriggersWithTheBiteSound) {
  struct Case {
    Hazard type;
    std::vector<const char*> triggers;
  };
  const Case cases[] = {
      {Hazard::Crocodile, {SurpriseDoorObject::kIsCrocodileActivated}},
      {Hazard::Hippopotamus, {SurpriseDoorObject::kIsHippopotamusActivated}},
      {Hazard::Asteroid, {}},
      {Hazard::Tumbleweed, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.type)));
    // The sound check below expects exactly one entry, so what the previous case played has to go
    // first.
    sounds->created.clear();
    SurpriseDoorObject& hazard = Create(c.type);
    EXPECT_EQ(animator->GetInteger(SurpriseDoorObject::kObjectIndex), static_cast<int>(c.type));
    hazard.ObjectAnimActivation();
    EXPECT_EQ(SetTriggers(), c.triggers);
    EXPECT_EQ(sounds->created, std::vector<Enums::SoundType>{Enums::SoundType::SharkBite});
  }
}

TEST_F(SurpriseDoorObjectTest, TheSharkBitesAFifthOfASecondAfterItRises) {
  SurpriseDoorObject& shark = Create(Hazard::Shark);
  shark.ObjectAnimActivation();
  // Read before any frame runs: the bite must not come together with the rise.
  EXPECT_EQ(SetTriggers(), std::vector<const char*>{SurpriseDoorObject::kIsSharkActivated});
  RunFrames(5);
  EXPECT_EQ(SetTriggers(), (std::vector<const char*>{SurpriseDoorObject::kIsSharkActivated,
                                                     SurpriseDoorObject::kIsSharkBite}));
}

TEST_F(SurpriseDoorObjectTest, AHazardOfTypeNoneNeverStarts) {
  SurpriseDoorObject& none = Create(Hazard::None);
  none.ObjectAnimActivation();
  // Gives a delayed trigger, such as the shark's bite, time to show up.
  RunFrames(10);
  EXPECT_TRUE(SetTriggers().empty());
  EXPECT_TRUE(sounds->created.empty());
  EXPECT_EQ(animator->GetInteger(SurpriseDoorObject::kObjectIndex), 0);
}

}  // namespace
}  // namespace qr
