/*
 * Builds a LeagueStruct from the JSON of one table and reports each fault to the ContentJsonReader
 * together with its path. ReadTable fills the table-wide fields first, then hands each round
 * object to ReadRound, which appends one entry to every per-round list, and last compares the
 * stages with the rounds and themes that were read. A fault does not stop the reading: a default
 * or clamped value takes its place, so one pass can report many faults and a table always comes
 * back. Callers therefore have to look at the reader, not at the returned table, to learn whether
 * the content was good.
 */
#include "data/ContentTableReader.h"

#include <utility>

#include <glm/vec2.hpp>

#include "data/ContentLoader.h"
#include "engine/render/Material.h"

namespace qr {

namespace {

// The window of a picture that a close-up shows, in texture coordinates: offset is where it starts
// and scale how far it reaches on each axis. The defaults cover the whole picture, which is why a
// plain CloseUp{} serves for the zoomed-out material.
struct CloseUp {
  glm::vec2 scale{1.0f, 1.0f};
  glm::vec2 offset{0.0f, 0.0f};
};

std::optional<glm::vec2> Pair(const nlohmann::json& value, const std::string& path,
                              ContentJsonReader& in) {
  if (!value.is_array() || value.size() != 2) {
    in.Error(path, "expected two numbers [x, y]");
    return std::nullopt;
  }
  // Both numbers are read before either is tested, so a pair with two bad entries has both looked
  // at in one pass.
  const auto x = in.Number(value[0], IndexedField(path, 0));
  const auto y = in.Number(value[1], IndexedField(path, 1));
  if (!x || !y) return std::nullopt;
  return glm::vec2{*x, *y};
}

// Starts from the whole picture and overwrites only the parts that read as a valid pair. A window
// that fails the range check below is reported but still returned as read.
CloseUp ReadCloseUp(const nlohmann::json& value, const std::string& path, ContentJsonReader& in) {
  CloseUp closeUp;
  if (!value.is_object()) {
    in.Error(path, "expected {\"scale\": [sx, sy], \"offset\": [ox, oy]}");
    return closeUp;
  }
  in.WarnUnknownKeys(value, path, {"scale", "offset"});
  if (const auto* scale = in.Member(value, "scale", path, false)) {
    if (auto pair = Pair(*scale, path + ".scale", in)) closeUp.scale = *pair;
  }
  if (const auto* offset = in.Member(value, "offset", path, false)) {
    if (auto pair = Pair(*offset, path + ".offset", in)) closeUp.offset = *pair;
  }
  constexpr float kSlack = 1e-4f;  // texture coordinates written with a few decimals
  // Each axis is checked by itself: the window runs from o to o + s and must stay within 0 to 1.
  // Scale 0.25 with offset 0.75 ends at 1.0 and passes, scale 0.5 with offset 0.6 ends at 1.1 and
  // is reported. The offset is tested only once the scale is in range, so one axis gives at most
  // one error.
  for (int axis = 0; axis < 2; ++axis) {
    const float s = closeUp.scale[axis];
    const float o = closeUp.offset[axis];
    if (s <= 0.0f || s > 1.0f + kSlack) {
      in.Error(path + ".scale", "scale must be above 0 and at most 1");
    } else if (o < -kSlack || o + s > 1.0f + kSlack) {
      in.Error(path + ".offset", "the close-up reaches outside the picture (offset + scale > 1)");
    }
  }
  return closeUp;
}

PictureMaterial MakeMaterial(const PictureSprite& texture, const CloseUp& closeUp,
                             const std::string& name) {
  // Each call makes its own material, because scale and offset are set on the material: the
  // close-up and the full view of one picture need different values.
  auto material = std::make_shared<Material>(std::string(ContentLoader::kPictureShader), name);
  material->SetTexture(Material::kMainTexture, texture);
  material->SetTextureScale(Material::kMainTexture, closeUp.scale);
  material->SetTextureOffset(Material::kMainTexture, closeUp.offset);
  return material;
}

// Reads one round and appends exactly one entry to each per-round list of the table, whatever
// faults it meets. There is no early return, since a list that missed an entry would shift every
// later round against the other lists. The caller has made sure that round is an object.
void ReadRound(const nlohmann::json& round, const std::string& path, int answersAmount, bool played,
               LeagueStruct& table, ContentJsonReader& in) {
  // A key that is read below has to be named here as well, or content that uses it draws a
  // warning.
  in.WarnUnknownKeys(round, path,
                     {"questionType", "question", "answer", "result", "revealType",
                      "revealStartTime", "picture", "closeUp", "answers", "fact"});
  auto type = Enums::QuestionTypes::ZoomOut;
  if (const auto* v = in.Member(round, "questionType", path, false)) {
    type =
        in.Enum<Enums::QuestionTypes>(*v, path + ".questionType", "question type").value_or(type);
  }
  // Gives an empty string both for a missing key and for a value that does not read as text, so
  // the caller cannot tell the two apart.
  auto text = [&](const char* key) {
    const auto* v = in.Member(round, key, path, false);
    return v ? in.Text(*v, path + "." + key).value_or("") : std::string();
  };
  auto reveal = Enums::RevealTypes::None;
  if (const auto* v = in.Member(round, "revealType", path, false)) {
    reveal = in.Enum<Enums::RevealTypes>(*v, path + ".revealType", "reveal type").value_or(reveal);
  }
  float revealStart = 0.0f;
  if (const auto* v = in.Member(round, "revealStartTime", path, false)) {
    revealStart = in.Number(*v, path + ".revealStartTime").value_or(0.0f);
    if (revealStart < 0.0f) {
      in.Error(path + ".revealStartTime", "must not be negative");
      revealStart = 0.0f;
    }
  }
  PictureSprite picture;
  std::string pictureName;
  if (const auto* v = in.Member(round, "picture", path, true)) {
    picture = in.Picture(*v, path + ".picture", false);
    // The name is used only to label the two materials; it stays empty when the value is not a
    // string.
    if (v->is_string()) pictureName = v->get<std::string>();
  }
  CloseUp closeUp;
  if (const auto* v = in.Member(round, "closeUp", path, false)) {
    closeUp = ReadCloseUp(*v, path + ".closeUp", in);
  }

  std::vector<std::string> answers;
  if (const auto* v = in.Member(round, "answers", path, true);
      v && in.Array(*v, path + ".answers")) {
    // An unreadable answer still takes a place, as an empty string, so index a here is the same as
    // the index in the JSON and in the reported path.
    for (size_t a = 0; a < v->size(); ++a) {
      auto answer = in.Text((*v)[a], IndexedField(path + ".answers", a));
      if (answer && answer->empty()) in.Error(IndexedField(path + ".answers", a), "empty answer");
      answers.push_back(answer.value_or(""));
    }
    if (static_cast<int>(answers.size()) != answersAmount) {
      in.Error(path + ".answers", std::to_string(answers.size()) +
                                      " answers, but the table's answersAmount is " +
                                      std::to_string(answersAmount));
    }
    // Entry 0 is the correct answer, so the comparison starts at 1. Empty answers are skipped
    // because they were reported above and two of them would otherwise count as equal. The match
    // is exact, including upper and lower case.
    for (size_t a = 1; a < answers.size(); ++a) {
      if (!answers[a].empty() && answers[a] == answers[0]) {
        in.Error(IndexedField(path + ".answers", a),
                 "wrong answer equals the correct answer \"" + answers[0] + "\"");
      }
    }
  }
  // The reads of answers[0] to answers[3] below depend on this: two answers gain two empty
  // strings, and a fifth is dropped after the count check has reported it.
  answers.resize(4);  // the four answer lists stay parallel whatever the answer count
  // Every round the game plays teaches its right answer afterwards; a round without its line
  // would leave the learn card empty.
  std::string fact = text("fact");
  if (played && fact.empty()) {
    in.Error(path + ".fact",
             "no fact: every round of a played table needs a line about its right answer");
  }

  table.questionsTypes.push_back(type);
  table.roundsQuestions.push_back(text("question"));
  table.roundsAnswers.push_back(text("answer"));
  table.roundsResults.push_back(text("result"));
  table.revealTypes.push_back(reveal);
  table.revealStartTimes.push_back(revealStart);
  // One picture gives two materials, the first limited to the close-up window and the second
  // showing all of it.
  table.zoomInMaterials.push_back(MakeMaterial(picture, closeUp, pictureName + " (close-up)"));
  table.zoomOutMaterials.push_back(MakeMaterial(picture, CloseUp{}, pictureName));
  table.answer1.push_back(answers[0]);
  table.answer2.push_back(answers[1]);
  table.answer3.push_back(answers[2]);
  table.answer4.push_back(answers[3]);
  table.roundsFacts.push_back(std::move(fact));
}

// Every stage the game plays needs its rounds and, in a league, its theme; a table that falls
// short would leave a stage without its last rounds or without a scene to play it in.
void CheckStagesAgainstRounds(const LeagueStruct& table, ContentTableReader::TableKind kind,
                              ContentJsonReader& in) {
  // Without stages there is nothing to compare, and the read of the first stage below needs one to
  // exist.
  if (table.StageCount() == 0) return;
  // An empty theme list was already reported by ReadTable, so only a list that is too short counts
  // here, such as 2 themes for 3 stages.
  const int themes = table.themeTypesByStagesCount.Count();
  if (kind.isLeague && themes > 0 && themes < table.StageCount()) {
    in.Error("themeTypesByStagesCount",
             std::to_string(themes) + " theme" + (themes == 1 ? "" : "s") + " for " +
                 std::to_string(table.StageCount()) +
                 " stages: every league stage needs its theme (entry k is stage k+1)");
  }
  const int pictures = table.PictureCount();
  const int total = table.TotalRounds();
  // With stages of 5 and 7 rounds, played is 5 when only the first stage counts and 12 otherwise.
  // Given 8 pictures, the first case has enough rounds and only draws the warning that the sum of
  // 12 differs from 8, while the second is an error.
  const int played = kind.firstStageOnly ? table.stagesAmountWithRounds[0] : total;
  if (kind.playable && played > pictures) {
    in.Error(
        kind.firstStageOnly ? IndexedField("stagesAmountWithRounds", 0) : "stagesAmountWithRounds",
        (kind.firstStageOnly ? "the stage plays " : "the stages play ") + std::to_string(played) +
            " rounds, the table has " + std::to_string(pictures));
  } else if (total != pictures && !(kind.isLeague && kind.playable)) {
    // A league queues all of its rounds and a lost stage sends the rounds it showed to the end,
    // so rounds past its stages come forward for a player who loses; elsewhere they are never
    // asked.
    in.Warn("stagesAmountWithRounds", "stages sum to " + std::to_string(total) +
                                          " rounds, the table has " + std::to_string(pictures));
  }
}

}  // namespace

LeagueStruct ContentTableReader::ReadTable(const nlohmann::json& json, ContentJsonReader& in,
                                           TableKind kind) {
  LeagueStruct table;
  if (!json.is_object()) {
    in.Error("", "expected a JSON object");
    return table;
  }
  in.WarnUnknownKeys(json, "",
                     {"themeTypesByStagesCount", "answersAmount", "stagesAmountWithRounds",
                      "minCompetitors", "maxCompetitors", "emptyTrophySprite", "fullTrophySprite",
                      "badgeSprite", "themesSprites", "rounds"});

  if (const auto* v = in.Member(json, "themeTypesByStagesCount", "", true);
      v && in.Array(*v, "themeTypesByStagesCount")) {
    // An empty list is a fault of its own, as the loop below would pass over it in silence.
    if (v->empty()) in.Error("themeTypesByStagesCount", "needs at least one theme");
    for (size_t i = 0; i < v->size(); ++i) {
      const auto theme = in.Enum<Enums::SceneThemeTypes>(
          (*v)[i], IndexedField("themeTypesByStagesCount", i), "scene theme");
      // An unreadable theme becomes Beach instead of being left out, so that entry k keeps
      // belonging to stage k+1.
      table.themeTypesByStagesCount.push_back(theme.value_or(Enums::SceneThemeTypes::Beach));
    }
  }
  // Has to be read before the rounds, because ReadRound compares each answer list with it. A value
  // of 7 is reported and stored as 4; a missing or unreadable one leaves the default of
  // LeagueStruct.
  if (const auto* v = in.Member(json, "answersAmount", "", true)) {
    if (auto n = in.Int(*v, "answersAmount")) {
      if (*n < 2 || *n > 4) {
        in.Error("answersAmount", std::to_string(*n) + " answers per round, expected 2 to 4");
      }
      table.answersAmount = std::clamp(*n, 2, 4);
    }
  }
  if (const auto* v = in.Member(json, "stagesAmountWithRounds", "", true);
      v && in.Array(*v, "stagesAmountWithRounds")) {
    if (v->empty()) in.Error("stagesAmountWithRounds", "needs at least one stage");
    if (v->size() > static_cast<size_t>(kMaxStagesPerTable)) {
      in.Error("stagesAmountWithRounds", std::to_string(v->size()) + " stages, at most " +
                                             std::to_string(kMaxStagesPerTable) + " are played");
    }
    // Stages past the limit are reported once above and then ignored. With at most 100 stages of
    // 1000 rounds each, the sum stays at or below 100000.
    const size_t stages = std::min(v->size(), static_cast<size_t>(kMaxStagesPerTable));
    for (size_t i = 0; i < stages; ++i) {
      // A value that is not an integer turns into 0 and so takes the below-one branch; it is then
      // stored as 1, which keeps the stage in its place.
      const int rounds = in.Int((*v)[i], IndexedField("stagesAmountWithRounds", i)).value_or(0);
      if (rounds < 1) {
        in.Error(IndexedField("stagesAmountWithRounds", i), "a stage needs at least one round");
      } else if (rounds > kMaxRoundsPerStage) {
        in.Error(IndexedField("stagesAmountWithRounds", i), std::to_string(rounds) +
                                                                " rounds, a stage holds at most " +
                                                                std::to_string(kMaxRoundsPerStage));
      } else if (kind.isLeague && rounds < 3) {
        in.Warn(IndexedField("stagesAmountWithRounds", i),
                "a league stage of fewer than 3 rounds shows no crowd of competitors");
      }
      // Kept within what the game plays, so that no count or sum made of them can overflow.
      table.stagesAmountWithRounds.push_back(std::clamp(rounds, 1, kMaxRoundsPerStage));
    }
  }
  // The two keys share all checks and differ only in the field they are stored in. The key is
  // compared through string_view because comparing const char* would compare addresses, not text.
  for (const char* key : {"minCompetitors", "maxCompetitors"}) {
    if (const auto* v = in.Member(json, key, "", true)) {
      const int n = in.Int(*v, key).value_or(0);
      if (n < 0) in.Error(key, "must not be negative");
      if (n > kMaxCompetitors) {
        in.Error(key,
                 std::to_string(n) + " competitors, at most " + std::to_string(kMaxCompetitors));
      }
      (std::string_view(key) == "minCompetitors" ? table.minCompetitors : table.maxCompetitors) =
          std::clamp(n, 0, kMaxCompetitors);
    }
  }
  // Compares the values after clamping: 200000 and 150000 both became 100000, so they pass here,
  // having been reported above.
  if (table.minCompetitors > table.maxCompetitors) {
    in.Error("maxCompetitors",
             "below minCompetitors (" + std::to_string(table.minCompetitors) + ")");
  }
  if (const auto* v = in.Member(json, "emptyTrophySprite", "", false)) {
    table.emptyTrophySprite = in.Picture(*v, "emptyTrophySprite", true);
  }
  if (const auto* v = in.Member(json, "fullTrophySprite", "", false)) {
    table.fullTrophySprite = in.Picture(*v, "fullTrophySprite", true);
  }
  if (const auto* v = in.Member(json, "badgeSprite", "", false)) {
    table.badgeSprite = in.Picture(*v, "badgeSprite", true);
  }
  if (const auto* v = in.Member(json, "themesSprites", "", false);
      v && in.Array(*v, "themesSprites")) {
    for (size_t i = 0; i < v->size(); ++i) {
      // Only sprites that were obtained are kept, so after a failure the list is shorter than the
      // JSON array and later sprites move down.
      if (PictureSprite sprite = in.Picture((*v)[i], IndexedField("themesSprites", i), false)) {
        table.themesSprites.push_back(sprite);
      }
    }
  }
  if (const auto* v = in.Member(json, "rounds", "", true); v && in.Array(*v, "rounds")) {
    for (size_t i = 0; i < v->size(); ++i) {
      const std::string path = IndexedField("rounds", i);
      // Skipped before anything is appended, so the per-round lists stay parallel; the rounds
      // after it get a table index one lower than in the JSON.
      if (!(*v)[i].is_object()) {
        in.Error(path, "expected a round object");
        continue;
      }
      ReadRound((*v)[i], path, table.answersAmount, kind.playable, table, in);
    }
  }
  if (kind.playable && table.PictureCount() == 0) {
    in.Error("rounds", "a playable table needs at least one round with a picture");
  }
  // Has to come last, as it compares the stages, themes and rounds that the steps above have
  // filled in.
  CheckStagesAgainstRounds(table, kind, in);
  return table;
}

}  // namespace qr
