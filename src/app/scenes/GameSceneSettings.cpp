/*
 * Turns two kinds of JSON file, stage settings and theme settings, into plain structs, or into an
 * error that names the file and the field at fault. Each loader parses its file, then pulls the
 * fields through one FieldReader, which remembers the first fault while later reads go on with
 * zero or empty values. The loaders therefore read straight through and ask once at the end
 * whether anything failed, so a half-filled struct is not returned. Every key they ask for must be
 * present; keys they do not ask for are ignored.
 */
#include "app/scenes/GameSceneSettings.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace qr {

namespace {

using Json = nlohmann::json;

// Reads fields of one JSON document; the first fault is kept with its field path.
class FieldReader {
 public:
  explicit FieldReader(std::filesystem::path file) : _file(std::move(file)) {}

  [[nodiscard]] bool Failed() const { return _error.has_value(); }
  // Call only after Failed() has returned true: with no fault recorded there is no text to
  // dereference.
  [[nodiscard]] Error GetError() const { return Error{*_error}; }

  // Later faults are dropped, because they often follow from the first one. Methods can thus
  // report freely without checking for an earlier fault.
  void Fail(const std::string& field, const std::string& what) {
    if (!_error) _error = fmt::format("scenes: {}: {}: {}", _file.string(), field, what);
  }

  // Returns a pointer into the parsed document, so it is valid only while that document lives. A
  // parent that is not an object is reported as a missing key too. The check must come before the
  // lookup: indexing a const JSON object with an absent key is undefined.
  const Json* Field(const Json& object, const std::string& path, const char* key) {
    if (!object.is_object() || !object.contains(key)) {
      Fail(Join(path, key), "missing");
      return nullptr;
    }
    return &object[key];
  }
  float Number(const Json& object, const std::string& path, const char* key) {
    const Json* value = Field(object, path, key);
    if (!value) return 0.0f;
    if (!value->is_number()) {
      Fail(Join(path, key), "not a number");
      return 0.0f;
    }
    return value->get<float>();
  }
  // A whole number that fits an int (a seed or a count): 1e30 is refused, not converted.
  int Int(const Json& object, const std::string& path, const char* key) {
    const Json* value = Field(object, path, key);
    if (!value) return 0;
    // Anything that is not a number becomes 0.5, which fails the whole-number test below and so
    // shares its error. A value written as 3.0 passes and gives 3; 3.5 is refused.
    const double number = value->is_number() ? value->get<double>() : 0.5;
    // The range is tested before the cast because converting a double outside int's range is
    // undefined.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) ||
        number != std::floor(number)) {
      Fail(Join(path, key), "not a whole number");
      return 0;
    }
    return static_cast<int>(number);
  }
  bool Bool(const Json& object, const std::string& path, const char* key) {
    const Json* value = Field(object, path, key);
    if (!value) return false;
    if (!value->is_boolean()) {
      Fail(Join(path, key), "not true or false");
      return false;
    }
    return value->get<bool>();
  }
  std::string String(const Json& object, const std::string& path, const char* key) {
    const Json* value = Field(object, path, key);
    if (!value) return {};
    if (!value->is_string()) {
      Fail(Join(path, key), "not a text");
      return {};
    }
    return value->get<std::string>();
  }
  // Takes the list itself and its finished field path, which suits elements of an outer list. The
  // length must match N exactly. After a bad entry the earlier components stay filled, so the
  // result counts only if the reader has not failed.
  template <int N>
  glm::vec<N, float> Vector(const Json& value, const std::string& field) {
    glm::vec<N, float> out{0.0f};
    if (!value.is_array() || value.size() != static_cast<size_t>(N)) {
      Fail(field, fmt::format("not a list of {} numbers", N));
      return out;
    }
    for (int i = 0; i < N; ++i) {
      if (!value[static_cast<size_t>(i)].is_number()) {
        Fail(field, fmt::format("entry {} is not a number", i));
        return out;
      }
      out[i] = value[static_cast<size_t>(i)].get<float>();
    }
    return out;
  }
  // Looks the list up by key, then hands it to the overload above. A missing key gives a zero
  // vector with the fault already recorded by Field.
  template <int N>
  glm::vec<N, float> Vector(const Json& object, const std::string& path, const char* key) {
    const Json* value = Field(object, path, key);
    return value ? Vector<N>(*value, Join(path, key)) : glm::vec<N, float>{0.0f};
  }
  const Json* Array(const Json& object, const std::string& path, const char* key) {
    const Json* value = Field(object, path, key);
    if (value && !value->is_array()) {
      Fail(Join(path, key), "not a list");
      return nullptr;
    }
    return value;
  }
  // Matches the text against the enum's names. A fault from any earlier field also ends it here,
  // with the enum's zero value, since the result will be discarded anyway.
  template <class E>
  E Enum(const Json& object, const std::string& path, const char* key) {
    const std::string name = String(object, path, key);
    if (Failed()) return E{};
    const std::optional<E> value = EnumFromName<E>(name);
    if (!value) Fail(Join(path, key), fmt::format("unknown value \"{}\"", name));
    return value.value_or(E{});
  }

  // Builds the dotted path shown in errors. Fields at the document's root pass an empty path and
  // get the bare key; "layouts[0]" with "answers" gives "layouts[0].answers".
  static std::string Join(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
  }
  static std::string Index(const std::string& path, size_t i) {
    return fmt::format("{}[{}]", path, i);
  }

 private:
  std::filesystem::path _file;
  // Empty as long as every read has succeeded; once set it is never replaced or cleared, so a
  // reader serves one load.
  std::optional<std::string> _error;
};

Result<Json> ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return Error{fmt::format("scenes: {}: cannot be read", file.string())};
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test turns into an ordinary error.
  Json document = Json::parse(in, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    return Error{fmt::format("scenes: {}: not a JSON object", file.string())};
  }
  return document;
}

CameraAnchor ReadCamera(FieldReader& r, const Json& cameras, const char* key) {
  const Json* camera = r.Field(cameras, "cameras", key);
  if (!camera) return {};
  const std::string path = FieldReader::Join("cameras", key);
  // Braced initialisers are evaluated left to right, so a fault in "position" is reported ahead of
  // one in "lookAt".
  return {r.Vector<3>(*camera, path, "position"), r.Vector<3>(*camera, path, "lookAt")};
}

// Reads a root-level list of N-channel colours. An empty list is accepted and gives an empty
// vector; a caller that needs entries must check, as ReadCompetitorColors does. A bad entry is
// stored partly or wholly zero, with the fault recorded.
template <int N>
std::vector<glm::vec<N, float>> ReadColorList(FieldReader& r, const Json& document,
                                              const char* key) {
  std::vector<glm::vec<N, float>> colors;
  if (const Json* list = r.Array(document, "", key)) {
    for (size_t i = 0; i < list->size(); ++i) {
      colors.push_back(r.Vector<N>((*list)[i], FieldReader::Index(key, i)));
    }
  }
  return colors;
}

// Competitors wear these through their body's emission: channels past 1 would glow.
std::vector<glm::vec4> ReadCompetitorColors(FieldReader& r, const Json& document) {
  constexpr const char* kKey = "competitorColors";
  std::vector<glm::vec4> colors = ReadColorList<4>(r, document, kKey);
  // The reader is shared with the fields read before, so this also stops on their faults and skips
  // checks on values that may be placeholders.
  if (r.Failed()) return colors;
  if (colors.empty()) r.Fail(kKey, "at least one colour expected");
  for (size_t i = 0; i < colors.size() && !r.Failed(); ++i) {
    const glm::vec4& c = colors[i];
    // The fourth channel is held to the same range. A third colour of [1, 0.5, 1.2, 1] fails at
    // 1.2 and is reported as "competitorColors[2]"; the break leaves this loop and the failed
    // state ends the outer one.
    for (int channel = 0; channel < 4; ++channel) {
      if (c[channel] < 0.0f || c[channel] > 1.0f) {
        r.Fail(FieldReader::Index(kKey, i), "channels must lie in 0..1");
        break;
      }
    }
  }
  return colors;
}

}  // namespace

Result<StageSettings> LoadStageSettings(const std::filesystem::path& file) {
  auto read = ReadJson(file);
  if (!read) return read.GetError();
  // This reference, and the Json pointers taken below, point into `read`, which must stay alive
  // until the end of the function.
  const Json& document = read.Value();
  FieldReader r(file);
  StageSettings settings;
  if (const Json* layouts = r.Array(document, "", "layouts")) {
    for (size_t i = 0; i < layouts->size() && !r.Failed(); ++i) {
      const Json& entry = (*layouts)[i];
      const std::string path = FieldReader::Index("layouts", i);
      StageLayoutSettings layout;
      layout.answers = r.Int(entry, path, "answers");
      // Ties position to answer count: entry 0 must hold 2 answers, entry 1 three, entry 2 four. A
      // layout can then be found at index answers - 2.
      if (!r.Failed() && layout.answers != static_cast<int>(i) + 2) {
        r.Fail(FieldReader::Join(path, "answers"), "layouts must hold 2, 3 and 4 answers in order");
      }
      layout.templateName = r.String(entry, path, "template");
      if (const Json* floor = r.Field(entry, path, "floor")) {
        layout.floorMin = r.Vector<3>(*floor, FieldReader::Join(path, "floor"), "min");
        layout.floorMax = r.Vector<3>(*floor, FieldReader::Join(path, "floor"), "max");
      }
      layout.land = r.Vector<3>(entry, path, "land");
      layout.landSize = r.Vector<3>(entry, path, "landSize");
      layout.screen = r.Vector<3>(entry, path, "screen");
      layout.playerSpot = r.Vector<3>(entry, path, "playerSpot");
      if (const Json* spots = r.Array(entry, path, "aiSpots")) {
        for (size_t s = 0; s < spots->size(); ++s) {
          layout.aiSpots.push_back(
              r.Vector<3>((*spots)[s], FieldReader::Index(FieldReader::Join(path, "aiSpots"), s)));
        }
      }
      if (const Json* doors = r.Array(entry, path, "doors")) {
        // The answer count has been verified by now unless the reader failed, so the cast to
        // size_t never sees a negative number.
        if (!r.Failed() && doors->size() != static_cast<size_t>(layout.answers)) {
          r.Fail(FieldReader::Join(path, "doors"), "one door per answer");
        }
        for (size_t d = 0; d < doors->size() && !r.Failed(); ++d) {
          const Json& door = (*doors)[d];
          const std::string doorPath = FieldReader::Index(FieldReader::Join(path, "doors"), d);
          // The values fill the door's members by position, so this order must match the struct's
          // declaration.
          layout.doors.push_back(
              {r.Vector<3>(door, doorPath, "door"), r.Vector<3>(door, doorPath, "ball"),
               r.Vector<3>(door, doorPath, "hazardAnchor"), r.Vector<3>(door, doorPath, "confetti"),
               r.Vector<3>(door, doorPath, "screenRotation"),
               r.Vector<3>(door, doorPath, "cameraFollower"),
               r.Vector<3>(door, doorPath, "label")});
        }
      }
      settings.layouts.push_back(std::move(layout));
    }
    // The check inside the loop cannot catch a wrong total: a fourth entry with 5 answers would
    // pass it, and an empty list never enters the loop.
    if (!r.Failed() && settings.layouts.size() != 3) r.Fail("layouts", "three layouts expected");
  }
  settings.screenSize = r.Vector<2>(document, "", "screenSize");
  settings.doorSize = r.Vector<2>(document, "", "doorSize");
  if (const Json* cameras = r.Field(document, "", "cameras")) {
    settings.defaultCamera = ReadCamera(r, *cameras, "default");
    settings.defaultBonusCamera = ReadCamera(r, *cameras, "defaultBonus");
    settings.loseCamera = ReadCamera(r, *cameras, "lose");
    settings.winCamera = ReadCamera(r, *cameras, "win");
    settings.rouletteCamera = ReadCamera(r, *cameras, "roulette");
    settings.trophyCamera = ReadCamera(r, *cameras, "trophy");
    settings.newModelCamera = ReadCamera(r, *cameras, "newModel");
  }
  settings.sunDefault = r.Vector<3>(document, "", "sunDefault");
  settings.sunLose = r.Vector<3>(document, "", "sunLose");
  if (const Json* ocean = r.Field(document, "", "ocean")) {
    settings.oceanSize = r.Vector<2>(*ocean, "ocean", "size");
    settings.oceanPosition = r.Vector<3>(*ocean, "ocean", "position");
    settings.oceanTiled = r.Vector<2>(*ocean, "ocean", "tiled");
  }
  settings.doorColorsByTheme = ReadColorList<3>(r, document, "doorColorsByTheme");
  settings.insideDoorColorsByTheme = ReadColorList<3>(r, document, "insideDoorColorsByTheme");
  settings.competitorColors = ReadCompetitorColors(r, document);
  // The single exit for every fault since the reader was made; until here the settings may contain
  // placeholder zeros.
  if (r.Failed()) return r.GetError();
  return settings;
}

Result<ThemeSettings> LoadThemeSettings(const std::filesystem::path& file) {
  auto read = ReadJson(file);
  if (!read) return read.GetError();
  const Json& document = read.Value();
  FieldReader r(file);
  ThemeSettings theme;
  theme.scene = r.String(document, "", "scene");
  theme.theme = r.Enum<Enums::SceneThemeTypes>(document, "", "theme");
  theme.surpriseDoorObjectType =
      r.Enum<Enums::SurpriseDoorObjectType>(document, "", "surpriseDoorObjectType");
  theme.isThemedDoors = r.Bool(document, "", "isThemedDoors");
  theme.isOceanWaves = r.Bool(document, "", "isOceanWaves");
  theme.landColor = r.Vector<3>(document, "", "landColor");
  theme.landEdgeColor = r.Vector<3>(document, "", "landEdgeColor");
  theme.screenFrameColor = r.Vector<3>(document, "", "screenFrameColor");
  if (const Json* sky = r.Field(document, "", "sky")) {
    theme.skyTop = r.Vector<3>(*sky, "sky", "top");
    theme.skyHorizon = r.Vector<3>(*sky, "sky", "horizon");
    theme.skyGround = r.Vector<3>(*sky, "sky", "ground");
  }
  if (const Json* fog = r.Field(document, "", "fog")) {
    theme.fogColor = r.Vector<3>(*fog, "fog", "color");
    theme.fogDensity = r.Number(*fog, "fog", "density");
  }
  if (const Json* ambient = r.Field(document, "", "ambient")) {
    theme.ambientSky = r.Vector<3>(*ambient, "ambient", "sky");
    theme.ambientGround = r.Vector<3>(*ambient, "ambient", "ground");
  }
  if (const Json* sun = r.Field(document, "", "sun")) {
    theme.sunColor = r.Vector<3>(*sun, "sun", "color");
    theme.sunIntensity = r.Number(*sun, "sun", "intensity");
  }
  if (const Json* surface = r.Field(document, "", "surface")) {
    theme.surface.shader = r.String(*surface, "surface", "shader");
    if (!r.Failed() && theme.surface.shader != "Water" && theme.surface.shader != "Lava") {
      r.Fail("surface.shader", "must be \"Water\" or \"Lava\"");
    }
    // The shader decides which keys the file must have: "hot" and "crust" for Lava, "shallow" and
    // "foam" for Water. Both pairs land in the same two slots, so their meaning depends on
    // `surface.shader`. A refused shader name falls into the Water branch, which does no harm
    // because the load has already failed.
    const bool lava = theme.surface.shader == "Lava";
    theme.surface.color = r.Vector<3>(*surface, "surface", "color");
    theme.surface.second = r.Vector<3>(*surface, "surface", lava ? "hot" : "shallow");
    theme.surface.third = r.Vector<3>(*surface, "surface", lava ? "crust" : "foam");
  }
  // The list may be empty, but the key must be there. Reading stops after the first prop with a
  // fault.
  if (const Json* props = r.Array(document, "", "props")) {
    for (size_t i = 0; i < props->size() && !r.Failed(); ++i) {
      const Json& prop = (*props)[i];
      const std::string path = FieldReader::Index("props", i);
      // Filled by position, so the order must follow the prop struct's members. The seed goes
      // through Int, which refuses a fraction such as 7.5 instead of cutting it down to 7.
      theme.props.push_back({r.String(prop, path, "kind"), r.Vector<3>(prop, path, "position"),
                             r.Number(prop, path, "yaw"), r.Number(prop, path, "scale"),
                             r.Int(prop, path, "seed")});
    }
  }
  if (r.Failed()) return r.GetError();
  return theme;
}

}  // namespace qr
