// CConfiguratorPullClearing: the task that receives the releases other
// workstations of the practice deposited or uploaded, and takes the newest
// new one over in its finishing stage (configurator_executer_clearing_import.h):
// into the user engine and the record database, under the session of the
// rights it was given.
//
// GUI thread only, like every task; the engines and the rights must
// outlive it.
#pragma once

#include <utility>

#include "platform/base/wintypes.h"
#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"
#include "frame/configurators/configurator_pull.h"

namespace kelo::configurators {

// The transfer type of the release tasks.
inline constexpr LONG kTransferTypeClearing = 2;

class CConfiguratorPullClearing : public CConfiguratorPull {
 public:
  CConfiguratorPullClearing(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights,
                            FeedProgram program)
      : CConfiguratorPull(kTransferTypeClearing, engines, std::move(program)), rights_(rights) {}

  LONG GetKind() const override { return kKindPullClearing; }
  // A release file of the sources waits to be taken over; false without
  // sources.
  bool HasPending(LONG flags) override;

 protected:
  // One import of the newest pending release, its result answered.
  LONG Finish(LONG argument) override;

 private:
  kelo::app::IUserRights& rights_;
};

}  // namespace kelo::configurators
