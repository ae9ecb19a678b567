/*
 * Holds one set of options in memory and mirrors it to a JSON file. The constructor loads the file
 * through Parse, and every later change of a running instance goes through Store, which compares,
 * assigns, calls Write and then raises the signal. Loading raises nothing, so Install applies the
 * loaded text scale itself before it subscribes to changes. `_hadFaults` links the two ends: Load
 * sets it when the file did not read cleanly, and Write uses it to decide whether the old file
 * must be moved away first.
 */
#include "access/AccessSettings.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "data/ProfileResets.h"
#include "data/SaveFileStore.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/FontLibrary.h"

namespace qr {

namespace {

constexpr const char* kTextSizeKey = "textSize";

// Pairs a JSON name with a pointer to the member it stands for. ToJson and Parse both walk this
// table, so an on/off option added here is written and read without touching either; renaming a
// key makes existing files report it as unknown.
struct Switch {
  const char* key;
  bool AccessOptions::*field;
};
constexpr Switch kSwitches[] = {
    {"calmMotion", &AccessOptions::calmMotion},
    {"relaxedRace", &AccessOptions::relaxedRace},
    {"readAloud", &AccessOptions::readAloud},
    {"answerMarkers", &AccessOptions::answerMarkers},
};

std::string TextSizeChoices() {
  std::string text;
  for (size_t i = 0; i < AccessOptions::kTextSizes.size(); ++i) {
    // The last item is joined with " or " and earlier ones with a comma: three sizes a, b and c
    // read "a, b or c", and a single size gets no separator.
    if (i > 0) text += i + 1 == AccessOptions::kTextSizes.size() ? " or " : ", ";
    text += std::to_string(AccessOptions::kTextSizes[i]);
  }
  return text;
}

void AddFault(std::string& faults, const std::string& fault) {
  if (!faults.empty()) faults += "; ";
  faults += fault;
}

// ordered_json keeps insertion order, so the file lists the text size first and then the switches
// in table order. A plain json object would sort the names.
nlohmann::ordered_json ToJson(const AccessOptions& options) {
  nlohmann::ordered_json json;
  json[kTextSizeKey] = options.textSize;
  for (const Switch& entry : kSwitches)
    json[entry.key] = options.*entry.field;
  return json;
}

// The write of one small text file that either happens whole or not at all: a temporary file
// beside the target, flushed to the disk, renamed over it, and the folder entry flushed too.
// The save files' write: a temporary file synced to disk, then renamed over the old one.
Status WriteAtomically(const std::filesystem::path& path, const std::string& text) {
  std::error_code ec;
  // A folder that already exists is not an error here; `ec` is set only when the path cannot be
  // made.
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return Error{path.parent_path().string() + ": cannot create the folder: " + ec.message()};
  return SaveFileStore::WriteFileAtomically(
      path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace

// `_file` is built from `_dataDir`, not from the moved-from parameter, so `_dataDir` must stay
// declared before `_file` in the class.
AccessSettings::AccessSettings(std::filesystem::path dataDir)
    : _dataDir(std::move(dataDir)), _file(_dataDir / kFileName) {
  Load();
}

// The first call decides the folder: once the service exists, later calls return it and ignore
// `dataDir`.
AccessSettings& AccessSettings::Install(Engine& engine, const std::filesystem::path& dataDir) {
  if (AccessSettings* running = engine.GetService<AccessSettings>()) return *running;
  AccessSettings& settings = engine.AddService(
      std::make_unique<AccessSettings>(dataDir.empty() ? engine.Settings().dataDir : dataDir));
  ProfileResets* resets = engine.GetService<ProfileResets>();
  if (!resets) resets = &engine.AddService(std::make_unique<ProfileResets>());
  // Both are engine services and go together when the engine ends; no reset is raised then.
  resets->reset.Add([&settings] { settings.Reset(); });
  // Every interface text follows the text size from now on, and at once on a change.
  FontLibrary::Of(engine).SetTextScale(settings.Current().TextScale());
  settings.Changed().Add([&engine](const AccessOptions& options) {
    // The font service is looked up at each change instead of being captured, so a change after it
    // has gone does nothing.
    if (auto* fonts = engine.GetService<FontLibrary>()) fonts->SetTextScale(options.TextScale());
  });
  return settings;
}

// Needs no instance: it replaces the file directly, and a running AccessSettings neither notices
// nor announces it.
Result<std::filesystem::path> AccessSettings::ResetFile(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / kFileName;
  if (Status written = WriteAtomically(file, ToJson(AccessOptions{}).dump(2) + "\n"); !written) {
    return written.GetError();
  }
  return file;
}

// Each entry is judged alone, so one bad value costs only itself. {"textSize": "big",
// "calmMotion": true} gives calm motion on, the default text size and one fault. A name that is
// absent keeps its default without a fault. Only text that is blank, not JSON or not an object
// gives all defaults.
AccessSettings::Parsed AccessSettings::Parse(std::string_view text) {
  Parsed parsed;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    parsed.faults = "the file is empty";
    return parsed;
  }
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    parsed.faults = std::string("not JSON: ") + error.what();
    return parsed;
  }
  if (!json.is_object()) {
    parsed.faults = "expected a JSON object of settings, got " + json.dump();
    return parsed;
  }
  // A plain json object iterates in name order, so faults are listed alphabetically by setting,
  // not in the order of the file.
  for (const auto& [key, value] : json.items()) {
    if (key == kTextSizeKey) {
      // The type is tested before the value is taken, since get would convert other numbers: 125.0
      // counts as a float and is refused even if 125 is a listed size.
      if (value.is_number_integer() && AccessOptions::IsTextSize(value.get<int>())) {
        parsed.options.textSize = value.get<int>();
      } else {
        AddFault(parsed.faults, std::string(kTextSizeKey) + ": expected " + TextSizeChoices() +
                                    ", got " + value.dump());
      }
      continue;
    }
    bool known = false;
    for (const Switch& entry : kSwitches) {
      if (key != entry.key) continue;
      known = true;
      if (value.is_boolean()) {
        parsed.options.*entry.field = value.get<bool>();
      } else {
        AddFault(parsed.faults, key + ": expected true or false, got " + value.dump());
      }
    }
    if (!known) AddFault(parsed.faults, "unknown setting \"" + key + "\"");
  }
  return parsed;
}

void AccessSettings::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(_file, ec)) {
    LogInfo("access: no {} yet; the default settings apply", _file.string());
    return;
  }
  // The size is checked before anything is read, so a huge file never reaches memory. A file of
  // exactly 65536 bytes still passes; one byte more is a fault.
  const auto size = std::filesystem::file_size(_file, ec);
  std::string text;
  std::string faults;
  if (ec) {
    faults = "cannot read: " + ec.message();
  } else if (size > kMaxFileBytes) {
    faults = std::to_string(size) + " bytes, too large for a settings file";
  } else {
    std::ifstream in(_file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) faults = "read failed";
  }
  // A file that could not be read skips parsing and leaves `_options` at its defaults. A parsed
  // file hands over its good values even when it also has faults.
  if (faults.empty()) {
    Parsed parsed = Parse(text);
    _options = parsed.options;
    faults = std::move(parsed.faults);
  }
  if (!faults.empty()) {
    // Remembered until a write succeeds, so that Write moves this file away instead of replacing
    // it.
    _hadFaults = true;
    LogWarn(
        "access: {}: {}; the default settings apply to what did not read, and the file is "
        "kept aside at the next change",
        _file.string(), faults);
  }
}

// Goes through Apply for the range check. The on/off setters below have no invalid value and call
// Store directly.
Status AccessSettings::SetTextSize(int percent) {
  AccessOptions next = _options;
  next.textSize = percent;
  return Apply(next);
}

void AccessSettings::SetCalmMotion(bool on) {
  AccessOptions next = _options;
  next.calmMotion = on;
  Store(next, false);
}

void AccessSettings::SetRelaxedRace(bool on) {
  AccessOptions next = _options;
  next.relaxedRace = on;
  Store(next, false);
}

void AccessSettings::SetReadAloud(bool on) {
  AccessOptions next = _options;
  next.readAloud = on;
  Store(next, false);
}

void AccessSettings::SetAnswerMarkers(bool on) {
  AccessOptions next = _options;
  next.answerMarkers = on;
  Store(next, false);
}

// The size is checked before anything is stored, so a refusal changes no option, writes no file
// and raises no notice.
Status AccessSettings::Apply(const AccessOptions& options) {
  if (!AccessOptions::IsTextSize(options.textSize)) {
    return Error{"text size " + std::to_string(options.textSize) + " %: expected " +
                 TextSizeChoices()};
  }
  Store(options, false);
  return Done{};
}

void AccessSettings::Reset() {
  // Forced because the options in memory may equal the defaults while the file on disk is damaged;
  // the write then replaces it with a good one.
  Store(AccessOptions{}, true);
}

void AccessSettings::Store(const AccessOptions& next, bool always) {
  if (next == _options && !always) return;
  // Assigned before the write because Write serialises `_options`, not an argument.
  _options = next;
  if (Status written = Write(); !written) {
    // The setting still holds for this run; the next change tries the file again.
    LogError("access: {}", written.GetError().message);
  }
  // Raised after a failed write too, since the new values are in force either way.
  _changed.Raise(_options);
}

Status AccessSettings::Write() {
  std::error_code ec;
  // With the flag set but the file already gone, there is nothing to move and the write goes
  // ahead.
  if (_hadFaults && std::filesystem::exists(_file, ec)) {
    // An earlier unreadable file stays too: the new one takes a numbered name beside it.
    std::filesystem::path aside = _file.string() + ".unreadable";
    // Numbering starts at 2 because the plain name counts as the first: settings.json.unreadable,
    // then settings.json.unreadable-2, then -3.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
      aside = _file.string() + ".unreadable-" + std::to_string(n);
    }
    std::filesystem::rename(_file, aside, ec);
    // Giving up here leaves the old file where it is and the flag set, so the next change tries
    // the move again before writing.
    if (ec)
      return Error{_file.string() + ": cannot move the unreadable file aside: " + ec.message()};
    LogWarn("access: the unreadable settings were moved to {}", aside.string());
  }
  Status written = WriteAtomically(_file, ToJson(_options).dump(2) + "\n");
  // Cleared only on success. If the move worked but the write failed, the flag stays, and the next
  // call finds no file to move and simply writes.
  if (written) _hadFaults = false;
  return written;
}

}  // namespace qr
