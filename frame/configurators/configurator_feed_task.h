// CConfiguratorFeedTask: what the pull and push tasks share, the engines
// and the context their sources or targets work with: the running
// application's, or one set for later runs (a test's deposits and
// service, an assistant's choice).
//
// The engines are not owned and must outlive the task. GUI thread only,
// like every task.
#pragma once

#include <optional>
#include <utility>

#include "platform/base/wintypes.h"
#include "frame/app/engine_services.h"
#include "frame/configurators/configurator.h"
#include "frame/configurators/configurator_feed_context.h"

namespace kelo::configurators {

class CConfiguratorFeedTask : public CConfigurator {
 public:
  const kelo::app::CEngineServices& GetEngines() const { return engines_; }

  // The context the feeds of later runs work with instead of the running
  // application's; none goes back to the application's.
  void SetFeedContext(std::optional<FeedContext> context) { fixed_context_ = std::move(context); }
  // The context a run's feeds get.
  FeedContext MakeContext() const { return fixed_context_ ? *fixed_context_ : MakeFeedContext(engines_); }

 protected:
  CConfiguratorFeedTask(LONG transfer_type, const kelo::app::CEngineServices& engines)
      : CConfigurator(transfer_type), engines_(engines) {}

 private:
  const kelo::app::CEngineServices& engines_;
  std::optional<FeedContext> fixed_context_;
};

}  // namespace kelo::configurators
