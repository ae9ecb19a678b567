/*
 * Maps sound names to entries that hold a recipe, a finished clip or both. Register and Add
 * replace the whole entry, Get runs a recipe when its clip is first needed and stores the result,
 * and Install builds a standard bank only when the engine has none.
 */
#include "engine/audio/SoundBank.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/StandardSounds.h"
#include "engine/core/Engine.h"

namespace qr {

std::unique_ptr<SoundBank> SoundBank::Standard() {
  auto bank = std::make_unique<SoundBank>();
  StandardSounds::RegisterAll(*bank);
  return bank;
}

SoundBank& SoundBank::Install(Engine& engine) {
  if (SoundBank* existing = engine.GetService<SoundBank>()) return *existing;
  return engine.AddService(Standard());
}

void SoundBank::Register(std::string name, Recipe recipe) {
  _entries[std::move(name)] = Entry{.recipe = std::move(recipe), .clip = nullptr};
}

void SoundBank::Add(std::string name, std::shared_ptr<const AudioClip> clip) {
  _entries[std::move(name)] = Entry{.recipe = nullptr, .clip = std::move(clip)};
}

std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) {
  const auto it = _entries.find(name);
  if (it == _entries.end()) return nullptr;
  Entry& entry = it->second;
  // A recipe that returns null leaves the entry without a clip, so the next call runs it again. An
  // entry from Add has no recipe to run.
  if (!entry.clip && entry.recipe) entry.clip = entry.recipe();
  return entry.clip;
}

bool SoundBank::Has(std::string_view name) const {
  return _entries.contains(name);
}

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  names.reserve(_entries.size());
  for (const auto& [name, entry] : _entries)
    names.push_back(name);
  return names;
}

}  // namespace qr
