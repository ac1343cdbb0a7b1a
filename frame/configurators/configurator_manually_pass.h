// CConfiguratorManuallyPass: a manual task whose finish runs one of the
// application's care-taker passes (Pass, a CCareTaker) over the task's
// notice contents, told to the task's notice; the pass's failure fails the
// task. It reports through the notice, not through the notifier, and needs
// no rights of its own. The engines and the window side must outlive the
// task.
#pragma once

#include "frame/configurators/configurator_manually.h"

namespace kelo::configurators {

template <class Pass, LONG Kind>
class CConfiguratorManuallyPass : public CConfiguratorManually {
 public:
  CConfiguratorManuallyPass(const kelo::app::CEngineServices& engines, const kelo::app::CWindowSide& window)
      : engines_(engines), window_(window) {}

  LONG GetKind() const override { return Kind; }
  static void CollectRightsNeeded(kelo::app::CCollectionRightsNeeded&) {}

 protected:
  LONG Finish(LONG) override {
    const kelo::corelib::CManagedObjectPtr<kelo::corelib::CNoticeContentArray>& notices = GetNoticeContents();
    // Without the driving dialog's collection the pass keeps its own.
    kelo::corelib::CManagedObjectPtr<kelo::app::CCareTaker> pass =
        notices ? kelo::corelib::MakeManagedAs<kelo::app::CCareTaker, Pass>(engines_, window_, notices.Get())
                : kelo::corelib::MakeManagedAs<kelo::app::CCareTaker, Pass>(engines_, window_);
    return FinishWithPass(*pass);
  }

 private:
  const kelo::app::CEngineServices& engines_;
  const kelo::app::CWindowSide& window_;
};

}  // namespace kelo::configurators
