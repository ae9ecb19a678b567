#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace qr::test {

// The events the game wrote to analytics.jsonl, in the order written, each as one text:
// `name(key=value, ...)` with the parameters in the order they were added, so a comparison
// shows both the values and their order. `only` keeps the events with those names.
inline std::vector<std::string> AnalyticsLines(const std::filesystem::path& file,
                                               const std::vector<std::string_view>& only = {}) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string text; std::getline(in, text);) {
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("event")) continue;
    const std::string event = json["event"].get<std::string>();
    if (!only.empty() && std::find(only.begin(), only.end(), event) == only.end()) continue;
    std::string line = event + "(";
    if (json.contains("params")) {
      bool first = true;
      for (const auto& [key, value] : json["params"].items()) {
        line += (first ? "" : ", ") + key + "=" + value.dump();
        first = false;
      }
    }
    lines.push_back(line + ")");
  }
  return lines;
}

}  // namespace qr::test
