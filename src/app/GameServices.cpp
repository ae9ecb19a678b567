#include "app/GameServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "services/LocalPublisherServices.h"

namespace qr {

namespace {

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
  return Done{};
}

}  // namespace qr
