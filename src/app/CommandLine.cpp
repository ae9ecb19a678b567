/*
 * Turns the arguments into options and hands them to the one command or run they select, returning
 * its exit code. Run first declares the options and subcommands on a CLI11 parser, which writes
 * straight into the options structure and local variables as it parses. Next it refuses
 * combinations that would have no effect and paths that cannot be used, with exit code 2. Only
 * then does it fill in what parsing left open, namely the remote pairs, the data folder and the
 * log level, and it tries the tool commands before the screenshot, autoplay, headless and window
 * runs.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "access/AccessSettings.h"
#include "app/Autoplay.h"
#include "app/CommandLineChecks.h"
#include "app/ContentSheet.h"
#include "app/HeadlessRun.h"
#include "app/SceneCheck.h"
#include "app/WindowedRun.h"
#include "data/ContentCheck.h"
#include "data/ContentReport.h"
#include "data/ProfileCommands.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "services/ABTestManager.h"

namespace qr {

namespace {

// KEY=VALUE with a non-empty key; the A/B switches take true or false only.
std::string RemoteOptionError(const std::string& text) {
  // The first equals sign splits the text, so a value may hold more of them: `a=b=c` gives key `a`
  // and value `b=c`. Position 0 means an empty key.
  const size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) return "expected KEY=VALUE, got \"" + text + "\"";
  const std::string key = text.substr(0, equals);
  const std::string value = text.substr(equals + 1);
  // A key outside this list passes with whatever value it has, even an empty one; Run warns about
  // it later.
  for (std::string_view flag : ABTestManager::kRemoteKeys) {
    if (key == flag && value != "true" && value != "false") {
      return key + " takes true or false, got \"" + value + "\"";
    }
  }
  return {};
}

// One of the interface text sizes, in percent.
const CLI::Validator kTextSizePercent(
    [](const std::string& text) -> std::string {
      if (text == "100" || text == "125" || text == "150") return {};
      return "expected a text size of 100, 125 or 150 (percent), got " + text;
    },
    "100|125|150");

// Run dereferences the result unchecked, so each name the --log-level check admits needs a case
// here.
std::optional<LogLevel> ParseLogLevel(const std::string& text) {
  if (text == "debug") return LogLevel::Debug;
  if (text == "info") return LogLevel::Info;
  if (text == "warn") return LogLevel::Warn;
  if (text == "error") return LogLevel::Error;
  if (text == "off") return LogLevel::Off;
  return std::nullopt;
}

}  // namespace

int CommandLine::Run(int argc, char** argv) {
  CommandLineOptions options;
  CLI::App app{"Quiz Race: a 3D picture and trivia race.", "quizrace"};
  app.set_help_all_flag("--help-all", "Every option of every command");

  app.add_flag("--headless", options.headless, "Run without a window, as fast as possible");
  app.add_option("--frames", options.frames, "Frames to run (headless default 600)")
      ->check(CommandLineChecks::WholeNumberAtLeast(0));
  app.add_option("--seed", options.seed, "Seed of the random generator (default 1)")
      ->check(CommandLineChecks::Seed());
  app.add_option("--frame-time", options.frameTime,
                 "Fixed frame time in seconds (headless default 1/60)")
      ->check(CommandLineChecks::FrameSeconds());
  // The returned pointers are kept for options whose presence is tested after parsing. The value
  // alone cannot tell: `--stages 1` leaves the same value as no --stages at all.
  CLI::Option* dataDirOption = app.add_option(
      "--data-dir", options.dataDir, "Private data folder (default $XDG_DATA_HOME/quizrace)");
  app.add_option("--content", options.contentDir,
                 "Content folder DIR: tables from DIR/tables, pictures and scenes from "
                 "DIR/pictures and DIR/scenes when present (default: the shipped one)")
      ->check(CLI::ExistingDirectory);
  // Collected as plain text here and split into pairs after parsing, once each entry has passed
  // RemoteOptionError.
  std::vector<std::string> remote;
  app.add_option("--remote", remote, "Remote configuration value KEY=VALUE (repeatable)")
      ->check(CLI::Validator(RemoteOptionError, "KEY=VALUE"));
  app.add_option("--ads", options.ads,
                 "Outcome of advertisements: watch, skip, unavailable or mix (seeded)")
      ->check(CLI::IsMember({"watch", "skip", "unavailable", "mix"}));
  app.add_option("--autoplay", options.autoplay,
                 "The built-in player plays MODE: leagues, survival, bonus or tutorial")
      ->check(CLI::IsMember({"leagues", "survival", "bonus", "tutorial"}));
  CLI::Option* stagesOption =
      app.add_option("--stages", options.stages, "Stages the built-in player plays (default 1)")
          ->check(CommandLineChecks::WholeNumberAtLeast(1));
  CLI::Option* accuracyOption =
      app.add_option("--accuracy", options.accuracy,
                     "Share of rounds the built-in player answers right, 0 to 1 (default 1)")
          ->check(CommandLineChecks::FiniteRange(0.0, 1.0));
  CLI::Option* screenshotOption =
      app.add_option("--screenshot", options.screenshot, "Render frames and write the last as PNG");
  CLI::Option* sceneOption = app.add_option("--scene", options.scene,
                                            "Scene to show (with --screenshot, or in the window)");
  app.add_option("--log-level", options.logLevel, "debug, info, warn, error or off")
      ->check(CLI::IsMember({"debug", "info", "warn", "error", "off"}));
  app.add_flag("--debug", options.debug, "Enable the debug inputs of the menus");
  // Access settings for the run, saved in the data folder's settings file.
  app.add_option("--text-size", options.textSize, "Interface text size: 100, 125 or 150 (percent)")
      ->check(kTextSizePercent);
  app.add_flag("--calm", options.calm, "Calm motion: no camera rides, shakes, confetti or flashes");
  app.add_flag("--relaxed", options.relaxed,
               "A relaxed race: more time to choose, competitors wait for the player");
  app.add_flag("--read-aloud", options.readAloud, "Read each question and its answers aloud");

  // Tool commands: `content check|stats [DIR]`, `content sheet OUT [TABLE] [DIR]`, `profile
  // show|reset`. The shared options may stand after them (`quizrace profile show --data-dir DIR`).
  std::optional<std::filesystem::path> contentDir;
  CLI::App* content = app.add_subcommand("content", "Validate or count a content folder");
  content->require_subcommand(1);
  CLI::App* contentCheck =
      content->add_subcommand("check", "Validate a content folder; exit 1 on faults");
  CLI::App* contentStats = content->add_subcommand("stats", "Counts of pictures, rounds, trivia");
  // Both commands, and `sheet` below, bind DIR to the same variable. They cannot clash, because
  // require_subcommand(1) lets exactly one of them be chosen.
  for (CLI::App* command : {contentCheck, contentStats}) {
    command->add_option("DIR", contentDir, "Content folder (default: the shipped one)");
  }
  bool contentJson = false;
  contentStats->add_flag("--json", contentJson, "Print the report as one JSON object");
  CLI::App* contentSheet =
      content->add_subcommand("sheet", "Write a contact sheet of a table's rounds as PNG");
  std::filesystem::path sheetFile;
  // Stands when TABLE is left out. Positionals fill in order, so giving DIR to `sheet` means
  // giving TABLE too.
  std::string sheetTable = "newbieLeague";
  contentSheet->add_option("OUT", sheetFile, "PNG file to write")->required();
  contentSheet->add_option("TABLE", sheetTable,
                           "Table file name without .json (default "
                           "newbieLeague)");
  contentSheet->add_option("DIR", contentDir, "Content folder (default: the shipped one)");
  CLI::App* profile = app.add_subcommand("profile", "Show or reset the saved profile");
  profile->require_subcommand(1);
  CLI::App* profileShow = profile->add_subcommand("show", "Print the loaded profile as JSON");
  CLI::App* profileReset =
      profile->add_subcommand("reset", "Recreate the save files as the menu's reset does");
  // `scene check [NAME...]`: the wiring check of the shipped scenes.
  std::vector<std::string> sceneNames;
  CLI::App* sceneCommand = app.add_subcommand("scene", "Check the shipped scenes");
  sceneCommand->require_subcommand(1);
  CLI::App* sceneCheck = sceneCommand->add_subcommand(
      "check", "Build scenes and name every reference left unset; exit 1 if any");
  sceneCheck->add_option("NAME", sceneNames, "Scene to check (default: every shipped scene)");
  // Fallthrough lets a subcommand pass an option it does not know to its parent. It climbs one
  // level at a time, so the groups need it as well as the commands in them: without it on
  // `profile`, the option in `profile show --data-dir DIR` would get no further than that group.
  for (CLI::App* command : {content, contentCheck, contentStats, contentSheet, profile, profileShow,
                            profileReset, sceneCommand, sceneCheck}) {
    command->fallthrough();
  }

  // CLI11 reports a help request as an exception too, and both help types derive from ParseError.
  // They must be caught first, or --help would print an error and return 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "quizrace: " << error.what() << "\n";
    return 2;
  }

  // Options that would do nothing in the form chosen, and folders and files that cannot be used,
  // are refused before anything runs.
  const bool toolCommand = content->parsed() || profile->parsed() || sceneCommand->parsed();
  const bool screenshot = !options.screenshot.empty();
  const bool autoplay = !options.autoplay.empty();
  auto refuse = [](const std::string& line) {
    std::cerr << "quizrace: " << line << "\n";
    return 2;
  };
  // A screenshot or a tool command is chosen ahead of autoplay further down, so --stages would do
  // nothing with either even when --autoplay is given.
  if (stagesOption->count() > 0 && (!autoplay || screenshot || toolCommand)) {
    return refuse("--stages: needs --autoplay");
  }
  if (accuracyOption->count() > 0 && (!autoplay || screenshot || toolCommand)) {
    return refuse("--accuracy: needs --autoplay");
  }
  // With --screenshot the scene is accepted outright; without it only a plain window run is left
  // that would show it.
  if (sceneOption->count() > 0 && !screenshot && (options.headless || autoplay || toolCommand)) {
    return refuse("--scene: needs --screenshot (or a window run without --headless)");
  }
  // Testing the count, not the path, lets an empty path be refused; otherwise it would pass for an
  // option not given and be replaced by the default folder.
  if (dataDirOption->count() > 0) {
    if (std::string problem = CommandLineChecks::DataFolderProblem(options.dataDir);
        !problem.empty()) {
      return refuse("--data-dir: " + problem);
    }
  }
  // Tool commands return before the screenshot run, so the path goes unused with them and is not
  // checked.
  if (screenshotOption->count() > 0 && !toolCommand) {
    if (std::string problem = CommandLineChecks::ScreenshotPathProblem(options.screenshot);
        !problem.empty()) {
      return refuse("--screenshot: " + problem);
    }
  }
  // RemoteOptionError has already made sure of an equals sign past position 0, so `find` cannot
  // fail and the key is not empty.
  for (const std::string& pair : remote) {
    const size_t equals = pair.find('=');
    // Pairs are appended as they come, so a key given twice appears twice.
    options.remote.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    const std::string& key = options.remote.back().first;
    if (std::find(ABTestManager::kRemoteKeys.begin(), ABTestManager::kRemoteKeys.end(), key) ==
        ABTestManager::kRemoteKeys.end()) {
      // Kept (remote-config.json may carry keys of later builds), but said.
      LogWarn("--remote: \"{}\" is no remote key this game reads (it reads {})", key,
              fmt::join(ABTestManager::kRemoteKeys, ", "));
    }
  }
  if (options.dataDir.empty()) options.dataDir = DefaultDataFolder();
  // The level has passed the IsMember check or is still the default `info`, so the parse has a
  // value to dereference.
  SetLogLevel(*ParseLogLevel(options.logLevel));

  // `content check DIR` names its folder itself; --content stands in when it does not.
  if (!contentDir) contentDir = options.contentDir;
  // From here the first match wins and returns. A tool command therefore runs even when
  // --autoplay, --headless or --screenshot was given too.
  if (contentCheck->parsed()) return RunContentCheck(contentDir, std::cout);
  if (contentStats->parsed()) return RunContentStats(contentDir, contentJson, std::cout);
  if (contentSheet->parsed()) return RunContentSheet(sheetFile, sheetTable, contentDir, std::cout);
  if (profileShow->parsed()) return RunProfileShow(options.dataDir, std::cout, contentDir);
  if (profileReset->parsed()) {
    // The access settings are reset whatever this returns, and a failure there overrides its code
    // with 1.
    int status = RunProfileReset(options.dataDir, std::cout, contentDir);
    // The access settings beside the save files go back to their defaults too.
    if (const auto settings = AccessSettings::ResetFile(options.dataDir); settings) {
      std::cout << "reset " << settings.Value().string() << "\n";
    } else {
      std::cout << "could not write " << settings.GetError().message << "\n";
      status = 1;
    }
    return status;
  }
  if (sceneCheck->parsed()) return RunSceneCheck(sceneNames, options, std::cout, std::cerr);

  // Window and screenshot forms (render): without --headless the game opens a window.
  if (!options.screenshot.empty()) return RunScreenshot(options);
  // Autoplay: runs headless until the window run can host the game scene.
  if (!options.autoplay.empty()) return RunAutoplay(options, std::cout, options.contentDir);
  if (options.headless) return RunHeadless(options);
  return RunWindowed(options);
}

}  // namespace qr
