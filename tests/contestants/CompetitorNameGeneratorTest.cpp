/*
 * Checks the names made for competitors: the order of their parts, the cut at seven characters,
 * the lists drawn from and how often the optional parts appear. Names are random, so each test
 * draws many from a fixed seed and checks either every name or the rates over all of them.
 */
#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "contestants/CompetitorNameGenerator.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"

namespace qr {
namespace {

// With the prefix and postfix lists left empty, a number is the only optional part that can join
// the given name.
NameLists GivenNamesOnly(std::vector<std::string> boys) {
  NameLists names;
  names.boyNames = std::move(boys);
  return names;
}

TEST(CompetitorNameGenerator, NamesNeverExceedSevenCharactersAndAreCutEvenInsideTheNumber) {
  NameLists names;
  names.prefixNames = {"Dr"};
  names.boyNames = {"Leo"};
  names.postfixNames = {"X"};
  Random random(11);
  // The pattern also fixes the order of the parts: prefix, given name, postfix, number.
  const std::regex shape("^(Dr)?Leo(X)?[0-9]*$");
  bool sawNumberCut = false;
  for (int i = 0; i < 3000; ++i) {
    const std::string name = CompetitorNameGenerator::Generate(names, true, random);
    ASSERT_LE(name.size(), 7u) << name;
    ASSERT_TRUE(std::regex_match(name, shape)) << name;
    // "DrLeoX" leaves room for one digit: any longer number lost its tail.
    if (name.starts_with("DrLeoX") && name.size() == 7) sawNumberCut = true;
  }
  EXPECT_TRUE(sawNumberCut);
}

TEST(CompetitorNameGenerator, ASevenCharacterNameStaysWholeAndAnEightCharacterOneLosesItsLast) {
  Random random(3);
  for (int i = 0; i < 200; ++i) {
    // Only the number may be added; it is always cut away again.
    EXPECT_EQ(CompetitorNameGenerator::Generate(GivenNamesOnly({"Maximus"}), true, random),
              "Maximus");
    EXPECT_EQ(CompetitorNameGenerator::Generate(GivenNamesOnly({"Leonardo"}), true, random),
              "Leonard");
  }
}

TEST(CompetitorNameGenerator, LengthCountsCharactersNotBytes) {
  Random random(5);
  for (int i = 0; i < 200; ++i) {
    const std::string name =
        CompetitorNameGenerator::Generate(GivenNamesOnly({"Zoë"}), true, random);
    EXPECT_TRUE(name.starts_with("Zoë")) << name;
    // "Zoë" is three UTF-16 units but four bytes, so with a four-digit number size() would give 8
    // for a name that is within the limit.
    EXPECT_LE(Strings::Utf16Length(name), 7u) << name;
  }
  EXPECT_EQ(CompetitorNameGenerator::Generate(GivenNamesOnly({"ÉléonoreÉ"}), true, random),
            "Éléonor");
}

TEST(CompetitorNameGenerator, GirlsDrawFromGirlAndUnisexNamesAndBoysFromBoyAndUnisexNames) {
  NameLists names;
  names.boyNames = {"B"};
  names.girlNames = {"G"};
  names.unisexNames = {"U"};
  Random random(9);
  std::set<char> girls;
  std::set<char> boys;
  for (int i = 0; i < 400; ++i) {
    // The first letter is enough to tell the source list, because no prefix is configured and each
    // list holds one distinct letter.
    girls.insert(CompetitorNameGenerator::Generate(names, false, random).front());
    boys.insert(CompetitorNameGenerator::Generate(names, true, random).front());
  }
  EXPECT_EQ(girls, (std::set<char>{'G', 'U'}));
  EXPECT_EQ(boys, (std::set<char>{'B', 'U'}));
}

TEST(CompetitorNameGenerator, OptionalPartsAppearAtTheirRates) {
  NameLists names;
  names.prefixNames = {"P"};
  names.boyNames = {"n"};
  names.postfixNames = {"S"};
  Random random(13);
  int prefixes = 0;
  int postfixes = 0;
  int numbers = 0;
  constexpr int kDraws = 5000;
  for (int i = 0; i < kDraws; ++i) {
    const std::string name = CompetitorNameGenerator::Generate(names, true, random);
    prefixes += name.starts_with("P");
    // "PnS" takes three characters, so the cut at seven still leaves digits of any number and the
    // counts show the true rates.
    postfixes += name.find('S') != std::string::npos;
    numbers += name.find_first_of("0123456789") != std::string::npos;
  }
  // The tolerance of 0.02 is about three standard deviations for 5000 draws.
  EXPECT_NEAR(prefixes / double(kDraws), 0.20, 0.02);
  EXPECT_NEAR(postfixes / double(kDraws), 0.25, 0.02);
  EXPECT_NEAR(numbers / double(kDraws), 0.30, 0.02);
}

TEST(CompetitorNameGenerator, EmptyListsGiveAnEmptyOrNumberOnlyName) {
  Random random(1);
  for (int i = 0; i < 50; ++i) {
    const std::string name = CompetitorNameGenerator::Generate(NameLists{}, true, random);
    // The search also returns npos for an empty string, so this accepts both outcomes.
    EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos) << name;
  }
}

}  // namespace
}  // namespace qr
