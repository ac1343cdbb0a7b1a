// CConfiguratorPullConfig: the task that receives this practice's
// configuration (Kelo-Cfg files) from the online service and the deposits
// and applies the parts asked for (SetParts: kPartStock, kPartDevices,
// kPartLinks) in that order, each through its executer
// (configurator_executer_config.h). A part applied is marked done, so a
// finishing stage run again after a failed or cancelled part starts at that
// part, from a new working copy. The parts are applied under the rights and
// session the task is given: the company is taken only under a logged-in
// user.
//
// GUI thread only, like every task; the engines and the rights must outlive
// it.
#pragma once

#include <utility>

#include "platform/base/wintypes.h"
#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"
#include "frame/configurators/configurator_pull.h"

namespace kelo::configurators {

inline constexpr LONG kTransferTypeConfig = 1;
inline constexpr LONG kPartStock = 1;
inline constexpr LONG kPartDevices = 2;
inline constexpr LONG kPartLinks = 4;

class CConfiguratorPullConfig : public CConfiguratorPull {
 public:
  CConfiguratorPullConfig(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights,
                          FeedProgram program)
      : CConfiguratorPull(kTransferTypeConfig, engines, std::move(program)), rights_(rights) {}

  LONG GetKind() const override { return kKindPullConfig; }

 protected:
  LONG Finish(LONG argument) override;

 private:
  kelo::app::IUserRights& rights_;
};

}  // namespace kelo::configurators
