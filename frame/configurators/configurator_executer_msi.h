// CConfiguratorExecuterMsi: takes a received installation package in, or
// refuses it, for the finishing stage of the installation-package pull.
// Execute asks the task's sources for the first pending package, checks it
// against the product data (installation_package_check.h: only a SHA-256
// match counts) and reports the verdict to every source: an accepted
// package is taken into the Transfer folder and its fingerprint recorded, a
// refused one is only reported. Nothing is installed or run here.
//
// Execute answers kResultDone for an accepted package; kResultFailed
// without sources, without a pending package (nothing is reported then),
// for a refused package, and when a source could not take the accepted one
// in. The argument is not used.
//
// Holds one reference to the source list and one to the notifier (the
// base's). The engines are not owned and must outlive the executer. GUI
// thread, inside the task's finishing stage.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "frame/app/engine_services.h"
#include "frame/configurators/configurator_executer.h"
#include "frame/configurators/configurator_notifier.h"
#include "frame/configurators/configurator_sources.h"

namespace kelo::configurators {

class CConfiguratorExecuterMsi : public CConfiguratorExecuter {
 public:
  CConfiguratorExecuterMsi(kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier,
                           kelo::corelib::CManagedObjectPtr<CConfiguratorSources> sources,
                           const kelo::app::CEngineServices& engines);

  LONG Execute(LONG argument) override;

 private:
  kelo::corelib::CManagedObjectPtr<CConfiguratorSources> sources_;
  const kelo::app::CEngineServices& engines_;
};

}  // namespace kelo::configurators
