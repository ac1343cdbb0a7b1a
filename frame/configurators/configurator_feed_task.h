// CConfiguratorFeedTask: what the pull and push tasks share, the engines
// and the context their sources or targets work with: the installation's
// as it stands at each run, with what the program tells of itself, or one
// set for later runs (a test's deposits and service, an assistant's
// choice).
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

  // The context the feeds of later runs work with instead of the
  // installation's; none goes back to the installation's.
  void SetFeedContext(std::optional<FeedContext> context) { fixed_context_ = std::move(context); }
  // The context a run's feeds get.
  FeedContext MakeContext() const { return fixed_context_ ? *fixed_context_ : MakeFeedContext(engines_, program_); }

 protected:
  CConfiguratorFeedTask(LONG transfer_type, const kelo::app::CEngineServices& engines, FeedProgram program)
      : CConfigurator(transfer_type), engines_(engines), program_(std::move(program)) {}

 private:
  const kelo::app::CEngineServices& engines_;
  const FeedProgram program_;
  std::optional<FeedContext> fixed_context_;
};

}  // namespace kelo::configurators
