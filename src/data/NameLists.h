#pragma once

#include <string>
#include <vector>

namespace qr {

// Name parts of the computer competitors.
struct NameLists {
  std::vector<std::string> prefixNames;
  std::vector<std::string> boyNames;
  std::vector<std::string> girlNames;
  std::vector<std::string> unisexNames;
  std::vector<std::string> postfixNames;
};

}  // namespace qr
