#pragma once

#include <string>
#include <utility>

#include "data/LeagueStruct.h"

namespace qr {

// One round as the match plays it, built from the round queue. A value record: its pictures and
// its answer list are shared by copies.
struct Levels {
  Enums::QuestionTypes questionType = Enums::QuestionTypes::ZoomOut;
  std::string question;
  std::string answer;  // from roundsAnswers
  std::string result;  // from roundsResults
  Enums::RevealTypes revealType = Enums::RevealTypes::None;
  float revealStartTime = 0.0f;  // seconds
  PictureMaterial zoomInPicture;
  PictureMaterial zoomOutPicture;
  SharedList<std::string> answers;  // display order
  std::string fact;                 // taught after the round's answer is revealed

  Levels() = default;
  Levels(Enums::QuestionTypes questionType, std::string question, std::string answer,
         std::string result, Enums::RevealTypes revealType, float revealStartTime,
         PictureMaterial zoomInPicture, PictureMaterial zoomOutPicture,
         SharedList<std::string> answers)
      : questionType(questionType),
        question(std::move(question)),
        answer(std::move(answer)),
        result(std::move(result)),
        revealType(revealType),
        revealStartTime(revealStartTime),
        zoomInPicture(std::move(zoomInPicture)),
        zoomOutPicture(std::move(zoomOutPicture)),
        answers(std::move(answers)) {}
};

}  // namespace qr
