// ContentTableReader: the store catalogue and the competitors' name parts.
#include "data/ContentTableReader.h"

namespace qr {

namespace {

// The three list lengths that the store is checked against. ReadStore also adds them up to get the
// highest item id, so a change here moves that limit as well.
constexpr int kExpectedColors = 9;
constexpr int kExpectedWalkAnims = 12;
constexpr int kExpectedModels = 14;

// Reads one store list. An item's position in the JSON becomes its itemIndex, so moving an entry
// in the file changes which index it has.
std::vector<StoreCatalogueItem> ReadItems(const nlohmann::json& json, const std::string& key,
                                          Enums::StoreItemTypes type, int expected,
                                          ContentJsonReader& in) {
  std::vector<StoreCatalogueItem> items;
  const auto* list = in.Member(json, key, "", true);
  if (list == nullptr || in.Array(*list, key) == nullptr) return items;
  // Another length only gives a warning, and the items present are all read.
  if (static_cast<int>(list->size()) != expected) {
    in.Warn(key,
            std::to_string(list->size()) + " items, the profile has " + std::to_string(expected));
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string path = IndexedField(key, i);
    const nlohmann::json& entry = (*list)[i];
    StoreCatalogueItem item;
    item.storeItem.itemType = type;
    item.storeItem.itemIndex = static_cast<int>(i);
    if (!entry.is_object()) {
      in.Error(path, "expected a store item object");
      // A default item keeps the place of the bad entry, so that position and itemIndex stay
      // equal: if entry 2 is broken, entry 3 is still found at position 3.
      items.push_back(item);
      continue;
    }
    in.WarnUnknownKeys(
        entry, path,
        {"itemName", "price", "buttonType", "tournamentRequiredNumber", "picture", "color"});
    if (const auto* v = in.Member(entry, "itemName", path, true)) {
      // An unreadable field does not drop the item: the name becomes empty here, and the price
      // below becomes 0.
      item.storeItem.itemName = in.Text(*v, path + ".itemName").value_or("");
    }
    if (const auto* v = in.Member(entry, "price", path, true)) {
      item.storeItem.price = in.Int(*v, path + ".price").value_or(0);
    }
    if (const auto* v = in.Member(entry, "buttonType", path, true)) {
      // An unreadable value keeps the button type that StoreCatalogueItem starts with.
      item.buttonType = in.Enum<Enums::StoreButtonTypes>(*v, path + ".buttonType", "store button")
                            .value_or(item.buttonType);
    }
    if (const auto* v = in.Member(entry, "tournamentRequiredNumber", path, false)) {
      item.tournamentRequiredNumber = in.Int(*v, path + ".tournamentRequiredNumber").value_or(0);
    }
    if (const auto* v = in.Member(entry, "picture", path, false)) {
      item.picture = in.Picture(*v, path + ".picture", true);
    }
    // Required for colour items only, but read and checked for the other types when present.
    if (const auto* v = in.Member(entry, "color", path, type == Enums::StoreItemTypes::Color)) {
      // A value of the wrong shape leaves the item's initial colour as it was.
      if (!v->is_array() || v->size() != 4) {
        in.Error(path + ".color", "expected [r, g, b, a], 0 to 255 each");
      } else {
        for (size_t c = 0; c < 4; ++c) {
          // An unreadable channel becomes 0, which is in range, so it does not set off the range
          // error as well.
          const int channel = in.Int((*v)[c], IndexedField(path + ".color", c)).value_or(0);
          if (channel < 0 || channel > 255)
            in.Error(IndexedField(path + ".color", c), "expected 0 to 255");
          // Clamped before the cast, which would otherwise wrap: 300 is reported and stored as
          // 255, where a bare cast would give 44.
          item.color[c] = static_cast<uint8_t>(std::clamp(channel, 0, 255));
        }
      }
    }
    items.push_back(item);
  }
  return items;
}

}  // namespace

// Anything but an object at the top gives one error and an empty store. Past that check, each part
// is read by itself, so a fault in one list does not keep the others from loading.
StoreCatalogue ContentTableReader::ReadStore(const nlohmann::json& json, ContentJsonReader& in) {
  StoreCatalogue store;
  if (!json.is_object()) {
    in.Error("", "expected a JSON object");
    return store;
  }
  in.WarnUnknownKeys(
      json, "",
      {"coinSprite", "coinsSprite", "bonusLevelSprite", "colorsSprite", "animationsSprite",
       "storeIndexesNotToBeIncludedInRewards", "colors", "animations", "models"});
  // Pairs each key with the member it fills. A new sprite needs a line here and its key in the
  // list of known keys above, or it would be warned about as unknown.
  const std::pair<const char*, PictureSprite*> sprites[] = {
      {"coinSprite", &store.coinSprite},
      {"coinsSprite", &store.coinsSprite},
      {"bonusLevelSprite", &store.bonusLevelSprite},
      {"colorsSprite", &store.colorsSprite},
      {"animationsSprite", &store.animationsSprite}};
  for (const auto& [key, target] : sprites) {
    // A missing key leaves the sprite at its initial value.
    if (const auto* v = in.Member(json, key, "", false)) *target = in.Picture(*v, key, true);
  }
  store.colors = ReadItems(json, "colors", Enums::StoreItemTypes::Color, kExpectedColors, in);
  store.animations =
      ReadItems(json, "animations", Enums::StoreItemTypes::Animation, kExpectedWalkAnims, in);
  store.models = ReadItems(json, "models", Enums::StoreItemTypes::Model, kExpectedModels, in);
  const std::string excludedKey = "storeIndexesNotToBeIncludedInRewards";
  if (const auto* v = in.Member(json, excludedKey, "", false); v && in.Array(*v, excludedKey)) {
    // 9 + 12 + 14 items make 35 ids, so the last one is 34.
    constexpr int kLastId = kExpectedColors + kExpectedWalkAnims + kExpectedModels - 1;
    for (size_t i = 0; i < v->size(); ++i) {
      if (auto id = in.Int((*v)[i], IndexedField(excludedKey, i))) {
        if (*id < 0 || *id > kLastId) {
          in.Warn(IndexedField(excludedKey, i), "no store item has the id " + std::to_string(*id) +
                                                    " (ids run 0 to " + std::to_string(kLastId) +
                                                    ")");
        }
        // An id out of range gets the warning but is still stored, so users of this list cannot
        // count on ids from 0 to 34. Entries that are not integers are left out.
        store.storeIndexesNotToBeIncludedInRewards.push_back(*id);
      }
    }
  }
  return store;
}

NameLists ContentTableReader::ReadNames(const nlohmann::json& json, ContentJsonReader& in) {
  NameLists names;
  if (!json.is_object()) {
    in.Error("", "expected a JSON object");
    return names;
  }
  in.WarnUnknownKeys(json, "",
                     {"prefixNames", "boyNames", "girlNames", "unisexNames", "postfixNames"});
  const std::pair<const char*, std::vector<std::string>*> lists[] = {
      {"prefixNames", &names.prefixNames},
      {"boyNames", &names.boyNames},
      {"girlNames", &names.girlNames},
      {"unisexNames", &names.unisexNames},
      {"postfixNames", &names.postfixNames}};
  for (const auto& [key, target] : lists) {
    const auto* v = in.Member(json, key, "", true);
    // A missing or malformed list stays empty, and the remaining lists are still read.
    if (v == nullptr || in.Array(*v, key) == nullptr) continue;
    for (size_t i = 0; i < v->size(); ++i) {
      // Entries that are not text are skipped, so a list can end up shorter than its JSON array
      // and positions may shift.
      if (auto name = in.Text((*v)[i], IndexedField(key, i))) target->push_back(*name);
    }
  }
  // A competitor's name is drawn from boyNames or girlNames together with unisexNames.
  if (names.unisexNames.empty() && (names.boyNames.empty() || names.girlNames.empty())) {
    // Names one list only: boyNames if it is empty, even when girlNames is empty too, and
    // girlNames otherwise. Filling unisexNames alone also clears the error.
    in.Error(names.boyNames.empty() ? "boyNames" : "girlNames",
             "empty, and so is unisexNames: some competitors would have no name to draw");
  }
  return names;
}

}  // namespace qr
