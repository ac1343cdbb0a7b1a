#include "frame/configurators/configurator_targets.h"

#include <span>
#include <string>
#include <vector>

#include "platform/crypto/certificate/cipher_data.h"
#include "platform/sys/threads.h"
#include "engines/internet/engine_internet_interfaces.h"
#include "frame/app/workers/worker_thread_internet.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/configurator_texts.h"
#include "frame/configurators/configurator_worker_wait.h"
#include "frame/configurators/transfer_files.h"
#include "store/kelo_store_transfers.h"

namespace kelo::configurators {

using kelo::store::CKeloStoreTransferValues;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreTransfers;

using kelo::store::CKeloStoreTransfer;
namespace {

// The service's job for a target type's upload.
constexpr LONG kUploadJobClearing = 2;

std::span<const BYTE> BytesOf(const std::shared_ptr<kelo::crypto::CCipherData>& data) {
  if (!data || data->IsEmpty()) return {};
  return std::span<const BYTE>(data->GetData(), data->GetSize());
}

}  // namespace

// --- CConfiguratorTarget ---------------------------------------------------------

CConfiguratorTarget::CConfiguratorTarget(LONG location, LONG type, FeedContext context)
    : CConfiguratorFeed(location), type_(type), context_(std::move(context)) {}

LONG CConfiguratorTarget::Step(LONG argument) { return StepStages(argument); }

void CConfiguratorTarget::SetObject(CManagedObjectPtr<CConfiguratorNotifier> notifier) {
  notifier_ = std::move(notifier);
  OnNotifierChanged();
}

void CConfiguratorTarget::SetData(std::shared_ptr<kelo::crypto::CCipherData> data, const CString& fingerprint) {
  data_ = std::move(data);
  fingerprint_ = fingerprint;
  OnDataChanged();
}

void CConfiguratorTarget::SetResult(LONG result) {
  if (result == kResultDone) result_ = kResultDone;
}

bool CConfiguratorTarget::MarkSent() const {
  if (result_ != kResultDone || fingerprint_.IsEmpty() || context_.engines == nullptr) return false;
  CManagedObjectPtr<CKeloStoreTransfers> transfers = kelo::app::CEngineUser(*context_.engines).GetStoreObject();
  if (!transfers) return false;
  // The store keeps one record of sent releases: each place has its own
  // text in it, and the other place's is kept as it was.
  CKeloStoreTransferValues values = CKeloStoreTransferValues::ForKind(kTransferClearingSent, GetLocation());
  if (CManagedObjectPtr<CKeloStoreTransfer> record = transfers->GetTransfer(kTransferClearingSent, &values, false, false)) {
    values.SetText(record->GetText());
    values.SetText2(record->GetText2());
  }
  SetSentText(values, GetLocation(), fingerprint_);
  return transfers->StoreTransfer(kTransferClearingSent, values);
}

void SetSentText(CKeloStoreTransferValues& values, LONG location, const CString& fingerprint) {
  if (location == kFeedRemote) values.SetText(fingerprint);
  if (location == kFeedLocal) values.SetText2(fingerprint);
}

void CConfiguratorTarget::Notify(UINT text_id) const { NotifyText(LoadConfiguratorText(text_id)); }

void CConfiguratorTarget::NotifyText(const CString& text) const {
  if (notifier_ && !text.IsEmpty()) notifier_->Notify(kChannelLog, text, kNotifyAppend);
}

// --- CConfiguratorTargetLocal ------------------------------------------------------

CConfiguratorTargetLocal::CConfiguratorTargetLocal(LONG type, FeedContext context)
    : CConfiguratorTarget(kFeedLocal, type, std::move(context)) {}

bool CConfiguratorTargetLocal::WriteFileAtomically(const CString& path, const BYTE* bytes, std::size_t size) {
  return kelo::configurators::WriteFileAtomically(path.GetString(), std::span<const BYTE>(bytes, size));
}

LONG CConfiguratorTargetLocal::Prepare(LONG) {
  Notify(kTextDepositsWriting);
  const CString base_name = GetContext().BaseName(kFileClearingRsl);
  const std::string name = std::string(base_name.GetString()) + FeedContext::Extension(kFileClearingRsl).GetString();
  const std::span<const BYTE> bytes = BytesOf(GetData());
  if (GetType() != kTargetClearing || base_name.IsEmpty() || bytes.empty() || LastNamePart(name) != name)
    return kResultDone;
  for (const CString& folder : GetContext().deposit_folders) {
    std::string deposit = folder.GetString();
    if (!IsExistingFolder(deposit)) continue;
    if (deposit.back() != '/') deposit += '/';
    if (kelo::configurators::WriteFileAtomically(deposit + name, bytes)) SetResult(kResultDone);
  }
  return kResultDone;
}

LONG CConfiguratorTargetLocal::Transfer(LONG) {
  Notify(kTextDepositsWritten);
  return kResultDone;
}

// --- CConfiguratorTargetRemote -----------------------------------------------------

CConfiguratorTargetRemote::CConfiguratorTargetRemote(LONG type, FeedContext context)
    : CConfiguratorTarget(kFeedRemote, type, std::move(context)) {}

CConfiguratorTargetRemote::~CConfiguratorTargetRemote() {
  if (worker_) worker_->WaitForExit();
}

bool CConfiguratorTargetRemote::IsBusy() { return worker_ && worker_->IsRunning(); }

void CConfiguratorTargetRemote::Cancel() {
  if (worker_) worker_->WaitForExit();
  cancelled_ = true;
}

void CConfiguratorTargetRemote::Reset() {
  if (worker_) worker_->WaitForExit();
  worker_ = nullptr;
  cancelled_ = false;
}

LONG CConfiguratorTargetRemote::Prepare(LONG) {
  const FeedContext& context = GetContext();
  const std::span<const BYTE> bytes = BytesOf(GetData());
  if (!worker_ && GetType() == kTargetClearing && !context.site_reference.IsEmpty() && !bytes.empty() &&
      context.engines != nullptr && context.engines->Internet()) {
    auto worker = MakeManaged<kelo::app::CWorkerThreadInternetUpload>(*context.engines, context.registry_path,
                                                                      context.product_version);
    const LONG flags = GetTransferFlag() ? kelo::engines::iudmOverdrive : 0;
    worker->SetJob(kUploadJobClearing, flags, std::vector<BYTE>(bytes.begin(), bytes.end()));
    if (worker->Start(THREAD_PRIORITY_NORMAL)) {
      Notify(kTextUploadBegins);
      worker_ = worker;
    }
  }
  return worker_ ? kResultDone : kResultFailed;
}

LONG CConfiguratorTargetRemote::Transfer(LONG argument) {
  if (!worker_) return kResultFailed;
  if (AwaitWorker(*worker_, argument) == kResultNotYet) return kResultNotYet;
  NotifyText(WorkerResultText(*worker_));
  const bool delivered = !cancelled_ && SUCCEEDED(worker_->GetResultCode());
  if (delivered) SetResult(kResultDone);
  Notify(delivered ? kTextStepDone : cancelled_ ? kTextUploadCancelled : kTextUploadFailed);
  return delivered ? kResultDone : kResultFailed;
}

// --- CConfiguratorTargets -------------------------------------------------------

void CConfiguratorTargets::SetData(const std::shared_ptr<kelo::crypto::CCipherData>& data,
                                   const CString& fingerprint) {
  for (const auto& target : Feeds()) target->SetData(data, fingerprint);
}

void CConfiguratorTargets::SetTransferFlag(bool flag) {
  for (const auto& target : Feeds()) target->SetTransferFlag(flag);
}

int CConfiguratorTargets::MarkSent() const {
  int marked = 0;
  for (const auto& target : Feeds())
    if (target->MarkSent()) ++marked;
  return marked;
}

CManagedObjectPtr<CConfiguratorTargets> MakeTargets(LONG type, const CString& data_feed,
                                                    const FeedContext& context) {
  return MakeFeedList<CConfiguratorTargets, CConfiguratorTargetRemote, CConfiguratorTargetLocal>(type, data_feed,
                                                                                                 context);
}

}  // namespace kelo::configurators
