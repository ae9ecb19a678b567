/*
 * Joins randomly drawn name parts into one string and cuts it to length; all randomness comes from
 * the caller's generator, so the order of draws decides the result.
 */
#include "contestants/CompetitorNameGenerator.h"

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Strings.h"

namespace qr {

namespace {

// The list must not be empty. Range leaves out its upper bound, so the index stays inside.
const std::string& PickFrom(const std::vector<std::string>& list, Random& random) {
  return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

}  // namespace

std::string CompetitorNameGenerator::Generate(const NameLists& names, bool isBoy, Random& random) {
  std::vector<std::string> pool = isBoy ? names.boyNames : names.girlNames;
  pool.insert(pool.end(), names.unisexNames.begin(), names.unisexNames.end());

  // The three optional parts are drawn in this order, then the given name.
  std::string prefix;
  // The draw comes before the emptiness test, so an empty list still uses up one value.
  if (random.Value() > kPrefixThreshold && !names.prefixNames.empty()) {
    prefix = PickFrom(names.prefixNames, random);
  }
  std::string postfix;
  if (random.Value() > kPostfixThreshold && !names.postfixNames.empty()) {
    postfix = PickFrom(names.postfixNames, random);
  }
  std::string number;
  if (random.Value() > kNumberThreshold) number = std::to_string(random.Range(0, 1000));

  std::string name = prefix;
  if (!pool.empty()) name += PickFrom(pool, random);
  name += postfix;
  name += number;
  // For example, "MrAlice42" has 9 units and becomes "MrAlice".
  if (Strings::Utf16Length(name) > kMaxLength) name = Strings::TruncateUtf16(name, kMaxLength);
  return name;
}

}  // namespace qr
