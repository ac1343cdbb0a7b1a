// CConfiguratorPushClearing: the task that sends this workstation's
// releases to the other workstations of the practice: into every enabled
// deposit folder as a private file and to the online service. Its
// preparing stage has the release data put together
// (configurator_executer_clearing_export.h) and handed to the targets; the
// transfer stage delivers it; the finishing stage records the data as sent
// on each target that delivered it, with the fingerprint of what it sent,
// so a target that failed stays pending and is served on the next run.
//
// GUI thread only, like every task; the engines must outlive it.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "frame/app/engine_services.h"
#include "frame/configurators/configurator_executer_clearing_export.h"
#include "frame/configurators/configurator_push.h"

namespace kelo::configurators {

class CConfiguratorPushClearing : public CConfiguratorPush {
 public:
  CConfiguratorPushClearing(const kelo::app::CEngineServices& engines, FeedProgram program);
  ~CConfiguratorPushClearing() override;

  LONG GetKind() const override { return kKindPushClearing; }
  bool IsBusy() override;
  void Cancel() override;
  void Close() override;
  // Release data not yet recorded as sent by every target: the current
  // fingerprint differs from what one of the places last received. False
  // without a transfers store or when the facility stays in.
  bool HasPending(LONG flags) override;

 protected:
  LONG Prepare(LONG argument) override;
  LONG Finish(LONG argument) override;

 private:
  kelo::corelib::CManagedObjectPtr<CConfiguratorExecuterClearingExport> export_;
};

// Whether a place of the stored data-feed targets is still owed the
// facility's release data: the pending test of the task, without one.
bool IsClearingPushPending(const kelo::app::CEngineServices& engines);

}  // namespace kelo::configurators
