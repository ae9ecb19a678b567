// The profile's side of a save that fails: the player is told once, the log says it once per
// different error, and every later save tries again.
#include <utility>

#include "data/GameManager.h"
#include "data/SaveProblemNotice.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace qr {

namespace {

std::size_t IndexOf(SaveFileStore::File file) {
  return file == SaveFileStore::File::Progress ? 0 : 1;
}

}  // namespace

const std::string& GameManager::SaveError(SaveFileStore::File file) const {
  return _saveErrors[IndexOf(file)];
}

bool GameManager::SavingHeld(SaveFileStore::File file) const {
  return _savingHeld[IndexOf(file)];
}

bool GameManager::StartedAfresh(SaveFileStore::File file) const {
  return _startedAfresh[IndexOf(file)];
}

void GameManager::Write(SaveFileStore::File file, const SaveData& data) {
  // A file that could not be opened is never written over: it may hold the player's progress.
  if (_savingHeld[IndexOf(file)]) return;
  // The newest record replaces one asked for earlier in the frame: only the last is written.
  _pendingSaves[IndexOf(file)] = data;
  // Outside a frame nothing comes to write it later.
  if (_persistHook == 0 || !GetEngine().InFrame()) FlushSaves();
}

void GameManager::FlushSaves() {
  std::optional<SaveData> progress = std::exchange(_pendingSaves[0], std::nullopt);
  std::optional<SaveData> cosmetics = std::exchange(_pendingSaves[1], std::nullopt);
  if (!progress && !cosmetics) return;
  std::array<Status, 2> written =
      _files.WriteBoth(progress ? &*progress : nullptr, cosmetics ? &*cosmetics : nullptr);
  if (progress) NoteWritten(SaveFileStore::File::Progress, std::move(written[0]));
  if (cosmetics) NoteWritten(SaveFileStore::File::Cosmetics, std::move(written[1]));
}

void GameManager::NoteWritten(SaveFileStore::File file, Status written) {
  if (written) {
    std::string& last = _saveErrors[IndexOf(file)];
    if (!last.empty()) {
      LogInfo("data: {} is saved again", _files.PathOf(file).string());
      last.clear();
    }
    return;
  }
  NoteSaveFailure(file, written.GetError().message);
}

void GameManager::NoteSaveFailure(SaveFileStore::File file, std::string message) {
  const bool wasSaving = _saveErrors[0].empty() && _saveErrors[1].empty();
  std::string& last = _saveErrors[IndexOf(file)];
  if (message == last) return;
  LogWarn(
      "data: the profile was not saved (it is kept in memory and saved again at the next "
      "change): {}",
      message);
  last = std::move(message);
  if (wasSaving) TellPlayer(SaveProblemNotice::kNotSaved);
}

void GameManager::HoldSaving(SaveFileStore::File file, const std::string& why) {
  LogError("data: {}; the file is left as it is and this game is not saved to it", why);
  _savingHeld[IndexOf(file)] = true;
  _startedAfresh[IndexOf(file)] = true;
  _saveErrors[IndexOf(file)] = why;
  if (!_toldCannotOpen) TellPlayer(SaveProblemNotice::kCannotOpen);
  _toldCannotOpen = true;
}

void GameManager::TellPlayer(std::string_view text) {
  if (_files.ReadOnly()) return;
  if (const auto* notice = GetEngine().GetService<SaveProblemNotice>()) notice->Tell(text);
}

}  // namespace qr
