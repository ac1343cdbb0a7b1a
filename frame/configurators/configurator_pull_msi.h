// CConfiguratorPullMsi: the task that receives an installation package
// offered to this workstation, named by the installation name and ".msi",
// from the online service and the deposits. Its finishing stage checks the
// first pending package against the product data and reports the verdict
// to the sources (configurator_executer_msi.h); a refused package keeps the
// task in that stage, so the next Step checks again. It only receives:
// installing is the installation wizard's task, and it needs no rights.
//
// GUI thread only, like every task; the engines must outlive it.
#pragma once

#include <utility>

#include "platform/base/wintypes.h"
#include "frame/app/engine_services.h"
#include "frame/configurators/configurator_pull.h"

namespace kelo::configurators {

// The transfer type of the installation-package tasks.
inline constexpr LONG kTransferTypeMsi = 4;

class CConfiguratorPullMsi : public CConfiguratorPull {
 public:
  CConfiguratorPullMsi(const kelo::app::CEngineServices& engines, FeedProgram program)
      : CConfiguratorPull(kTransferTypeMsi, engines, std::move(program)) {}

  LONG GetKind() const override { return kKindPullMsi; }
  // A package of the sources waits to be checked; false without sources.
  bool HasPending(LONG flags) override;

 protected:
  // One check of the first pending package, its result answered.
  LONG Finish(LONG argument) override;
};

}  // namespace kelo::configurators
