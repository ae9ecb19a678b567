#pragma once

#include <memory>
#include <string>

#include "data/Enums.h"
#include "data/SharedList.h"

namespace qr {

class Material;
class Texture;

// A picture material of a content table. Materials are shared, never copied: the game tells
// pictures apart by material identity (a picture's identifier is the index of the first list
// entry that is the same material; the saved league order is found by the close-up material),
// so a table, its copies and the round queue must all hold the very same object.
using PictureMaterial = std::shared_ptr<Material>;
// A picture shown by the interface (trophies, badges, theme and store pictures); shared because
// several records and widgets show the same loaded picture. Named apart from the canvas's
// Sprite, which adds a rectangle and borders to a texture.
using PictureSprite = std::shared_ptr<Texture>;

// One content table: a league in one variant, a tutorial, a survival category or the bonus
// levels. A value record whose lists and pictures are shared by its copies (SharedList). The
// twelve per-picture lists (questionsTypes .. answer4) run in parallel: index i of each
// describes picture i.
struct LeagueStruct {
  SharedList<Enums::SceneThemeTypes> themeTypesByStagesCount;  // entry k: stage k+1
  int answersAmount = 2;                                       // 2..4
  SharedList<int> stagesAmountWithRounds;  // rounds per stage; its count is the stage count
  int minCompetitors = 0;                  // inclusive
  int maxCompetitors = 0;                  // inclusive
  SharedList<Enums::QuestionTypes> questionsTypes;
  SharedList<std::string> roundsQuestions;  // empty: "What is in the picture?"
  SharedList<std::string> roundsAnswers;    // bonus answer panel explanation
  SharedList<std::string> roundsResults;    // hint; bonus: "upper;lower" for find-the-difference
  SharedList<Enums::RevealTypes> revealTypes;
  SharedList<float> revealStartTimes;           // seconds into the round
  SharedList<PictureMaterial> zoomInMaterials;  // its count is the table's picture count
  SharedList<PictureMaterial> zoomOutMaterials;
  SharedList<std::string> answer1;  // correct answer
  SharedList<std::string> answer2;
  SharedList<std::string> answer3;  // used when answersAmount > 2
  SharedList<std::string> answer4;  // used when answersAmount > 3
  // One line taught after the round (the right answer's fact); runs parallel to the lists
  // above. Required in every table the game plays.
  SharedList<std::string> roundsFacts;
  PictureSprite emptyTrophySprite;
  PictureSprite fullTrophySprite;
  PictureSprite badgeSprite;
  SharedList<PictureSprite> themesSprites;

  [[nodiscard]] int PictureCount() const { return zoomInMaterials.Count(); }
  [[nodiscard]] int StageCount() const { return stagesAmountWithRounds.Count(); }
  // Sum of stagesAmountWithRounds, within 0 .. the int range.
  [[nodiscard]] int TotalRounds() const;
};

}  // namespace qr
