#pragma once

#include <string>
#include <vector>

namespace qr {

// One fault or warning found in a content folder, located by file, table and field path
// ("rounds[3].answers[2]"; empty for the file as a whole).
struct ContentFinding {
  enum class Severity { Error, Warning };

  Severity severity = Severity::Error;
  std::string file;   // file name inside the tables folder
  std::string table;  // the table as the game names it ("newbieLeague2", "bonusModeStruct")
  std::string field;
  std::string message;

  // "<file>: <table>: <field>: error: <message>"
  [[nodiscard]] std::string Format() const;
};

[[nodiscard]] bool HasErrors(const std::vector<ContentFinding>& findings);

}  // namespace qr
