#include "frame/configurators/configurator_pull.h"

#include "frame/app/profile_settings.h"

namespace kelo::configurators {

using kelo::corelib::MakeManaged;

LONG CConfiguratorPull::SourceTypeOfKind(LONG kind) {
  switch (kind) {
    case kKindPullClearing: return kSourceClearing;
    case kKindPullConfig: return kSourceConfig;
    case kKindPullMsi: return kSourceMsi;
    default: return 0;
  }
}

bool CConfiguratorPull::IsBusy() { return sources_ && sources_->IsBusy(); }

void CConfiguratorPull::Cancel() {
  if (sources_) sources_->Cancel();
}

void CConfiguratorPull::Close() {
  Cancel();
  // A worker that did not end on the cancel is waited for here.
  if (IsBusy()) sources_->Step(0);
  sources_ = nullptr;
}

CComVariant CConfiguratorPull::GetValue(const CString& name) {
  return sources_ ? sources_->GetValue(name) : CComVariant();
}

LONG CConfiguratorPull::Prepare(LONG) {
  const LONG type = SourceTypeOfKind(GetKind());
  sources_ = type != 0 ? MakeSources(type, kelo::app::CProfileSettings::GetDataFeedSources(), MakeContext())
                       : MakeManaged<CConfiguratorSources>();
  sources_->SetObject(GetNotifier());
  return kResultDone;
}

LONG CConfiguratorPull::Transfer(LONG argument) { return sources_ ? sources_->Step(argument) : kResultDone; }

void CConfiguratorPull::OnNotifierChanged() {
  if (sources_) sources_->SetObject(GetNotifier());
}

}  // namespace kelo::configurators
