// CConfiguratorPull: the base of the tasks that take received data in.
// Every Prepare builds a new source list from the data-feed setting
// (profile "Maintenance\DataFeed", key "Sources"; entry location 1 the
// online service, 2 the deposits, in the setting's order), so a pull
// searches and downloads anew whenever its stages start over. Transfer
// steps the sources until all are done; the subclass's Finish applies what
// they found through its executer. Close drops the sources.
//
// The task holds one reference to its source list. The engines and the
// feed context are the feed task's (configurator_feed_task.h). GUI thread only, like every task.
#pragma once

#include <utility>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/engine_services.h"
#include "frame/configurators/configurator_feed_task.h"
#include "frame/configurators/configurator_sources.h"

namespace kelo::configurators {

class CConfiguratorPull : public CConfiguratorFeedTask {
 public:
  bool IsBusy() override;
  void Cancel() override;
  // Cancels, lets a still busy source end with one waiting Step, then
  // drops the sources.
  void Close() override;
  bool HasPending(LONG flags) override { return false; }
  CComVariant GetValue(const CString& name) override;

  const kelo::corelib::CManagedObjectPtr<CConfiguratorSources>& GetSources() const { return sources_; }

  // The source type a task kind pulls (kKindPull...), 0 for none.
  static LONG SourceTypeOfKind(LONG kind);

 protected:
  CConfiguratorPull(LONG transfer_type, const kelo::app::CEngineServices& engines, FeedProgram program)
      : CConfiguratorFeedTask(transfer_type, engines, std::move(program)) {}

  // Builds the new source list; kResultDone.
  LONG Prepare(LONG argument) override;
  // Steps the sources; kResultDone without them.
  LONG Transfer(LONG argument) override;
  void OnNotifierChanged() override;

 private:
  kelo::corelib::CManagedObjectPtr<CConfiguratorSources> sources_;
};

}  // namespace kelo::configurators
