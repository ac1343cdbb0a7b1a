// CConfiguratorExecuterClearingExport: puts this workstation's release
// data together for the release push and hands it to the push's targets.
// The first Execute starts the export worker; with the no-wait flag later
// calls answer kResultNotYet until it ended, and the call after that hands
// the data, sealed when the ciphering setting is on and plain otherwise,
// with the fingerprint of the facility it describes to every target, so
// that each target records as sent the text of what it delivered.
//
// Execute answers kResultDone once the data went to the targets;
// kResultFailed without targets, when the worker does not start, or when
// it produced nothing (the profile does not let the facility leave the
// installation) or the data cannot be sealed.
//
// Holds one reference to the target list, one to the notifier (the
// base's) and the worker from the first Execute until destruction. GUI
// thread; the worker runs on its own thread and is read after it ended.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/workers/worker_thread_facility.h"
#include "frame/configurators/configurator_executer.h"
#include "frame/configurators/configurator_notifier.h"
#include "frame/configurators/configurator_targets.h"

namespace kelo::configurators {

class CConfiguratorExecuterClearingExport : public CConfiguratorExecuter {
 public:
  CConfiguratorExecuterClearingExport(kelo::corelib::CManagedObjectPtr<CConfiguratorNotifier> notifier,
                                      kelo::corelib::CManagedObjectPtr<CConfiguratorTargets> targets);
  ~CConfiguratorExecuterClearingExport() override;

  LONG Execute(LONG argument) override;
  bool IsBusy() override;
  // Waits for a running worker.
  void Cancel() override;

  // The fingerprint of the release data on this workstation now; empty
  // when the profile keeps the facility in.
  static CString CurrentFingerprint();

 private:
  void Notify(UINT text_id) const;

  kelo::corelib::CManagedObjectPtr<CConfiguratorTargets> targets_;
  kelo::corelib::CManagedObjectPtr<kelo::app::CWorkerThreadFacility> worker_;
};

}  // namespace kelo::configurators
