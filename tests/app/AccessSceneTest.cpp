// The access settings on the shipped game scene: rounds read aloud (the words come from the
// round the scene shows, through the same path the question line is written by), the text size,
// and the crowd shown as computer players.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "access/AccessSettings.h"
#include "access/RoundReader.h"
#include "access/SpeechService.h"
#include "access/SpeechSynthesizer.h"
#include "access/SpokenText.h"
#include "contestants/AI.h"
#include "contestants/NameLabel.h"
#include "contestants/Player.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/Changer.h"
#include "match/GameStageManager.h"
#include "match/LogicManager.h"

namespace qr {
namespace {

using Theme = Enums::SceneThemeTypes;
using test::GameSceneRun;

// Frames until the speech of the last request is ready, giving the worker time between them;
// the bound is game time (100 s), not the wall clock.
bool RunUntilSpoken(GameSceneRun& run, const SpeechService& speech) {
  // Each turn also sleeps 5 ms, so with speech that stays in preparation the loop gives the worker
  // at least 30 s of real time (6000 x 5 ms) before it gives up.
  for (int frame = 0; frame < 6000 && speech.IsPreparing(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    run.engine.RunFrame(test::kFrame);
  }
  // The end of preparation alone is not success: with no clip made the result is false too, so
  // callers can assert on it before they dereference LastClip().
  return !speech.IsPreparing() && speech.LastClip() != nullptr;
}

// The scene loaded again with a synthesising voice (a headless run has none of its own) and
// the read-aloud setting as given; runs until the first round is shown.
SpeechService& Reload(GameSceneRun& run, bool readAloud) {
  // The setting and the speech service go in before the scene is loaded, so the first round of the
  // new scene already opens under them. The GameSceneRun constructor has loaded the scene once
  // before, without either.
  AccessSettings::Install(run.engine).SetReadAloud(readAloud);
  SpeechService& speech = run.engine.AddService(std::make_unique<SpeechService>(run.engine, true));
  // EXPECT and not ASSERT, because gtest's fatal checks return nothing and cannot stand in a
  // function that returns a reference.
  EXPECT_TRUE(run.engine.Scenes().LoadSceneNow("GameSceneBeach"));
  // The instance is asked for anew on each frame, since the load puts a new scene in place of the
  // old one; a round with answers in it is the sign that one is shown.
  EXPECT_TRUE(run.RunUntil([] {
    const LogicManager* logic = LogicManager::Instance();
    return logic && logic->changer && !logic->changer->currentLevelStruct.answers.empty();
  }));
  return speech;
}

TEST(AccessSceneTest, ARoundOpenedWithReadAloudOnIsSpokenAsShownAndTheSpeechIsNotSilence) {
  ASSERT_TRUE(SpeechSynthesizer::Available()) << "espeak-ng or its voice data is missing";
  GameSceneRun run(Theme::Beach);
  SpeechService& speech = Reload(run, true);
  const LogicManager& logic = *LogicManager::Instance();
  const Levels& round = logic.changer->currentLevelStruct;
  // A copy, taken before more frames run, while round is a reference into the live changer. The
  // speech is compared with these words later, whatever the changer holds by then.
  const std::string words = SpokenText::ForRound(round);
  EXPECT_EQ(RoundReader::Of(run.engine).Words(), words);
  // The spoken question is the one on screen, then each answer after its letter.
  const GameStageManager* stage = run.Find<GameStageManager>();
  ASSERT_TRUE(stage && stage->questionText);
  // rfind from position 0 can match only at the very start, so this is a starts-with check. It
  // ties the words to the screen, where the comparison above only shows that two readers of the
  // round agree.
  EXPECT_EQ(words.rfind(stage->questionText->GetText(), 0), 0u) << words;
  EXPECT_NE(words.find("A, " + round.answers[0]), std::string::npos) << words;

  ASSERT_TRUE(RunUntilSpoken(run, speech));
  EXPECT_EQ(speech.LastText(), words);
  // The clip goes through a file so that the figures below are measured on what was written and
  // read back. The folder is removed when run is destroyed.
  const std::filesystem::path wav = run.dataDir / "round.wav";
  ASSERT_TRUE(speech.LastClip()->WriteWav(wav));
  const Result<std::shared_ptr<const AudioClip>> read = AudioClip::Load(wav);
  ASSERT_TRUE(read) << read.GetError().message;
  // The three floors work together: length rules out a clip cut short, peak one without sound, and
  // RMS one that is a single click in silence.
  EXPECT_GT(read.Value()->Length(), 2.0f);
  EXPECT_GT(read.Value()->Peak(), 3000);
  EXPECT_GT(read.Value()->Rms(), 0.02f);
}

TEST(AccessSceneTest, TheQuestionCardsSpeakerReadsTheRoundWithReadAloudOff) {
  GameSceneRun run(Theme::Beach);
  SpeechService& speech = Reload(run, false);
  // Half a second of frames gives speech time to start by mistake; the two checks after it also
  // fix the starting point, so what is heard later comes from the tap.
  run.RunSeconds(0.5);
  EXPECT_FALSE(speech.IsPreparing());
  EXPECT_EQ(speech.LastClip(), nullptr);

  GameObject* button = nullptr;
  for (GameObject* root : run.engine.Scenes().ActiveScene().RootObjects()) {
    if (Transform* found = root->transform().Find("ReadAloudButton")) button = &found->gameObject();
  }
  ASSERT_NE(button, nullptr);
  const glm::vec2 at = button->GetComponent<RectTransform>()->ScreenRect().Center();
  // Press and release land on the same point with a frame after each, so the interface handles
  // them as two steps of one tap.
  EventSystem::Of(run.engine).HandlePointer(at, PointerPhase::Began);
  run.engine.RunFrame(test::kFrame);
  EventSystem::Of(run.engine).HandlePointer(at, PointerPhase::Ended);
  run.engine.RunFrame(test::kFrame);
  // Must come before RunUntilSpoken, which runs frames until this is false again.
  EXPECT_TRUE(speech.IsPreparing());
  ASSERT_TRUE(RunUntilSpoken(run, speech));
  EXPECT_EQ(speech.LastText(),
            SpokenText::ForRound(LogicManager::Instance()->changer->currentLevelStruct));
}

TEST(AccessSceneTest, ABonusQuestionOnItsPanelIsTheRoundReadAloud) {
  // This test adds no speech service: only the words handed over for reading are compared, so it
  // needs no voice data.
  GameSceneRun run(Theme::Bonus);
  const LogicManager* logic = LogicManager::Instance();
  ASSERT_NE(logic, nullptr);
  ASSERT_TRUE(run.RunUntil([logic] { return logic->IsPlayerCanChooseState(); }));
  ASSERT_EQ(logic->currentModeType, Enums::ModesTypes::BonusMode);
  // Round IDs count from 1 and levels from 0, so round 1 is levels[0].
  const Levels& round = logic->levels[static_cast<size_t>(logic->CurrentRoundID() - 1)];
  const std::string& words = RoundReader::Of(run.engine).Words();
  EXPECT_EQ(words, SpokenText::ForRound(round));
  EXPECT_EQ(words.rfind(round.question, 0), 0u) << words;
}

TEST(AccessSceneTest, TheQuestionLineGrowsWithTheTextSizeAtOnceAndStaysInItsBox) {
  GameSceneRun run(Theme::Beach);
  const GameStageManager* stage = run.Find<GameStageManager>();
  ASSERT_TRUE(stage && stage->questionText);
  Text& question = *stage->questionText;
  // The size is resolved for the text in the box, so the designed size is read only once a
  // question has been written there.
  ASSERT_TRUE(run.RunUntil([&] { return !question.GetText().empty(); }));
  const float designed = question.ResolvedFontSize();
  AccessSettings& access = AccessSettings::Install(run.engine);
  ASSERT_TRUE(access.SetTextSize(150));
  run.engine.RunFrame(test::kFrame);
  EXPECT_FLOAT_EQ(FontLibrary::Of(run.engine).TextScale(), 1.5f);
  // The box may stop the text short of the full scale, hence a range: a line designed at 40 must
  // come out above 48 and at no more than 60.
  EXPECT_GT(question.ResolvedFontSize(), designed * 1.2f);
  EXPECT_LE(question.ResolvedFontSize(), designed * 1.5f);
  EXPECT_TRUE(question.Layout().fits);
  // No frame is run after this call, so the designed size has to be back at once.
  ASSERT_TRUE(access.SetTextSize(100));
  EXPECT_FLOAT_EQ(question.ResolvedFontSize(), designed);
}

TEST(AccessSceneTest, EveryCompetitorsNamePlateCarriesTheComputerBadgeAndThePlayersDoesNot) {
  GameSceneRun run(Theme::Beach);
  ASSERT_TRUE(run.RunUntil([] {
    const LogicManager* logic = LogicManager::Instance();
    return logic && logic->isLoadingPlayersFinished;
  }));
  run.RunSeconds(0.5);
  int competitors = 0;
  for (GameObject* root : run.engine.Scenes().ActiveScene().RootObjects()) {
    for (AI* ai : root->GetComponentsInChildren<AI>()) {
      ASSERT_TRUE(ai->aiNameText);
      // Name plates that are not shown are left out of the count, and the check after the loop
      // makes sure that at least one was looked at.
      if (!ai->aiNameText->IsShown()) continue;
      ++competitors;
      EXPECT_TRUE(ai->aiNameText->Tag().badge) << ai->aiNameText->Text();
    }
  }
  EXPECT_GT(competitors, 0);
  const Player* player = run.Find<Player>();
  ASSERT_TRUE(player && player->aiNameText);
  EXPECT_FALSE(player->aiNameText->Tag().badge);
}

}  // namespace
}  // namespace qr
