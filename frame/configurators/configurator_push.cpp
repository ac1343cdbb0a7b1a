#include "frame/configurators/configurator_push.h"

#include "frame/app/profile_settings.h"

namespace kelo::configurators {

using kelo::corelib::MakeManaged;

bool CConfiguratorPush::IsBusy() { return targets_ && targets_->IsBusy(); }

void CConfiguratorPush::Cancel() {
  if (targets_) targets_->Cancel();
}

void CConfiguratorPush::Close() { targets_ = nullptr; }

LONG CConfiguratorPush::Prepare(LONG) {
  if (targets_) return kResultDone;
  targets_ = GetKind() == kKindPushClearing
                 ? MakeTargets(kTargetClearing, kelo::app::CProfileSettings::GetDataFeedTargets(), MakeContext())
                 : MakeManaged<CConfiguratorTargets>();
  targets_->SetObject(GetNotifier());
  targets_->SetTransferFlag((GetTransferFlag() & 1) != 0);
  return kResultDone;
}

LONG CConfiguratorPush::Transfer(LONG argument) { return targets_ ? targets_->Step(argument) : kResultDone; }

void CConfiguratorPush::OnNotifierChanged() {
  if (targets_) targets_->SetObject(GetNotifier());
}

}  // namespace kelo::configurators
