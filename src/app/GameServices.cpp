/*
 * Fills an engine with its services in a fixed order: the screen, the publisher services, the
 * access settings, then speech. The command line supplies the publisher settings and adjusts the
 * access settings for this run. The first step that reports an error ends the set-up, and services
 * added before it stay in the engine.
 */
#include "app/GameServices.h"

#include "access/AccessSettings.h"
#include "access/SpeechService.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "services/LocalPublisherServices.h"

namespace qr {

namespace {

// Text matching none of the three names, the empty string included, gives Watch.
AdOutcome ParseAdOutcome(const std::string& text) {
  if (text == "skip") return AdOutcome::Skip;
  if (text == "unavailable") return AdOutcome::Unavailable;
  if (text == "mix") return AdOutcome::Mix;
  return AdOutcome::Watch;
}

}  // namespace

Status InstallGameServices(Engine& engine, const CommandLineOptions& options) {
  if (!engine.GetService<Screen>()) engine.AddService(std::make_unique<Screen>());
  auto services = LocalPublisherServices::Create(
      engine, LocalPublisherSettings{.ads = ParseAdOutcome(options.ads),
                                     .seed = options.seed,
                                     .dataDir = options.dataDir,
                                     .remote = options.remote});
  if (!services) return services.GetError();
  engine.AddService<PublisherServices>(std::move(services).Value());

  // The player's access settings, with what the command line set for this run, and the voice
  // that reads rounds aloud (silent in a headless run).
  AccessSettings& access = AccessSettings::Install(engine, options.dataDir);
  AccessOptions asked = access.Current();
  if (options.textSize) asked.textSize = *options.textSize;
  // Each flag is OR-ed with the current setting, so it can turn one on but not off: calm motion
  // already true stays true without the flag.
  asked.calmMotion = asked.calmMotion || options.calm;
  asked.relaxedRace = asked.relaxedRace || options.relaxed;
  asked.readAloud = asked.readAloud || options.readAloud;
  if (Status applied = access.Apply(asked); !applied) {
    return Error{"--text-size: " + applied.GetError().message};
  }
  SpeechService::Install(engine);
  return Done{};
}

}  // namespace qr
