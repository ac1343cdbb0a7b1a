// CConfiguratorPush: the base of the tasks that send the workstation's
// data out. The first Prepare builds the target list from the data-feed
// setting (profile "Maintenance\DataFeed", key "Targets"; entry location 1
// the online service, 2 the deposits); the targets live until Close, so a
// repeated Prepare keeps them. Transfer steps the targets until all are
// done.
//
// The task holds one reference to its target list. The engines and the
// feed context are the feed task's (configurator_feed_task.h). GUI thread only, like every task.
#pragma once

#include <utility>

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/engine_services.h"
#include "frame/configurators/configurator_feed_task.h"
#include "frame/configurators/configurator_targets.h"

namespace kelo::configurators {

class CConfiguratorPush : public CConfiguratorFeedTask {
 public:
  bool IsBusy() override;
  void Cancel() override;
  // Drops the targets.
  void Close() override;
  bool HasPending(LONG flags) override { return false; }

  const kelo::corelib::CManagedObjectPtr<CConfiguratorTargets>& GetTargets() const { return targets_; }

 protected:
  CConfiguratorPush(LONG transfer_type, const kelo::app::CEngineServices& engines, FeedProgram program)
      : CConfiguratorFeedTask(transfer_type, engines, std::move(program)) {}

  // Builds the target list when none is held; kResultDone.
  LONG Prepare(LONG argument) override;
  // Steps the targets; kResultDone without them.
  LONG Transfer(LONG argument) override;
  void OnNotifierChanged() override;

 private:
  kelo::corelib::CManagedObjectPtr<CConfiguratorTargets> targets_;
};

}  // namespace kelo::configurators
