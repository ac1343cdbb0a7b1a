#include "frame/configurators/configurator_push_clearing.h"

#include <utility>

#include "frame/app/profile_settings.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurator_pull_clearing.h"
#include "store/kelo_store_transfers.h"

namespace kelo::configurators {

using kelo::store::CKeloStoreTransferValues;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreTransfers;

CConfiguratorPushClearing::CConfiguratorPushClearing(const kelo::app::CEngineServices& engines, FeedProgram program)
    : CConfiguratorPush(kTransferTypeClearing, engines, std::move(program)) {}

CConfiguratorPushClearing::~CConfiguratorPushClearing() { Close(); }

bool CConfiguratorPushClearing::IsBusy() { return CConfiguratorPush::IsBusy() || (export_ && export_->IsBusy()); }

void CConfiguratorPushClearing::Cancel() {
  CConfiguratorPush::Cancel();
  if (export_) export_->Cancel();
}

void CConfiguratorPushClearing::Close() {
  CConfiguratorPush::Close();
  if (export_) export_->Cancel();
  export_ = nullptr;
}

bool CConfiguratorPushClearing::HasPending(LONG) { return IsClearingPushPending(GetEngines()); }

bool IsClearingPushPending(const kelo::app::CEngineServices& engines) {
  CManagedObjectPtr<CKeloStoreTransfers> transfers = kelo::app::CEngineUser(engines).GetStoreObject();
  if (!transfers) return false;
  const CString fingerprint = CConfiguratorExecuterClearingExport::CurrentFingerprint();
  if (fingerprint.IsEmpty()) return false;
  // Each place has its own text in the record, so one that failed is still
  // owed the data.
  CKeloStoreTransferValues values = CKeloStoreTransferValues::ForKind(kTransferClearingSent, kFeedNone);
  for (LONG location : FeedLocationsOf(kelo::app::CProfileSettings::GetDataFeedTargets()))
    SetSentText(values, location, fingerprint);
  if (values.GetText().IsEmpty() && values.GetText2().IsEmpty()) return false;
  return transfers->TestTransfer(kTransferClearingSent, values);
}

LONG CConfiguratorPushClearing::Prepare(LONG argument) {
  const LONG prepared = CConfiguratorPush::Prepare(argument);
  if (IsFailure(prepared)) return prepared;
  if (!export_) export_ = MakeManaged<CConfiguratorExecuterClearingExport>(GetNotifier(), GetTargets());
  return export_->Execute(argument);
}

LONG CConfiguratorPushClearing::Finish(LONG) {
  if (const CManagedObjectPtr<CConfiguratorTargets>& targets = GetTargets()) targets->MarkSent();
  return kResultDone;
}

}  // namespace kelo::configurators
