#include "frame/configurators/configurator_sources.h"

#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/atl/coledatetime.h"
#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "platform/sys/threads.h"
#include "frame/app/workers/worker_thread_internet.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/configurators/configurator_texts.h"
#include "frame/configurators/configurator_worker_wait.h"
#include "frame/configurators/transfer_files.h"
#include "store/kelo_store_transfers.h"

namespace kelo::configurators {

using kelo::store::CKeloStoreTransfers;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreTransferValues;
namespace {

using kelo::crypto::CCipherData;

// What belongs to each source type: the file name kinds searched, the
// kind that names it, and the service's job for its download.
struct SourceTypeRow {
  LONG type;
  int searched[2];  // 0 ends the list
  int named_by;
  LONG download_job;
};

constexpr SourceTypeRow kSourceTypes[] = {
    {kSourceConfig, {kFileConfigCsl, kFileConfigZsl}, kFileConfigZsl, 1},
    {kSourceClearing, {kFileClearingZsl, 0}, kFileClearingZsl, 2},
    {kSourceMsi, {kFileMsi, 0}, kFileMsi, 4},
};

const SourceTypeRow* FindSourceType(LONG type) {
  for (const SourceTypeRow& row : kSourceTypes)
    if (row.type == type) return &row;
  return nullptr;
}

bool EndsWithNoCase(const std::string& text, const char* end) {
  const std::size_t length = std::strlen(end);
  return text.size() >= length && ::strncasecmp(text.c_str() + text.size() - length, end, length) == 0;
}

bool IsSameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(std::filesystem::path(a).parent_path(), std::filesystem::path(b).parent_path(),
                                     error);
}

CManagedObjectPtr<CKeloStoreTransfers> TransfersOf(const FeedContext& context) {
  if (context.engines == nullptr) return nullptr;
  return kelo::app::CEngineUser(*context.engines).GetStoreObject();
}

// The fingerprint of a received file: of its bytes for a package, of its
// plain document for the others; empty for a file that gives nothing.
CString Fingerprint(LONG type, const std::vector<BYTE>& bytes) {
  if (bytes.empty()) return CString();
  if (type == kSourceMsi) return CString(CCipherData::HashData(bytes, kelo::crypto::CALG_MD5).c_str());
  CCipherData document;
  document.SetData(std::span<const BYTE>(bytes), CCipherData::kKindUnknown);
  if (!document.SetKind(CCipherData::kKindPlain) || document.IsEmpty()) return CString();
  const std::span<const BYTE> plain(document.GetData(), document.GetSize());
  return CString(CCipherData::HashData(plain, kelo::crypto::CALG_MD5).c_str());
}

}  // namespace

// --- CConfiguratorSource -----------------------------------------------------

CConfiguratorSource::CConfiguratorSource(LONG location, LONG type, FeedContext context)
    : CConfiguratorFeed(location), type_(type), context_(std::move(context)) {}

LONG CConfiguratorSource::Step(LONG argument) {
  if (IsBeforePrepare()) nominees_ = MakeManaged<CConfiguratorNominees>();
  return StepStages(argument);
}

void CConfiguratorSource::SetObject(CManagedObjectPtr<CConfiguratorNotifier> notifier) {
  notifier_ = std::move(notifier);
  OnNotifierChanged();
}

CString CConfiguratorSource::GetKindName() const {
  const SourceTypeRow* row = FindSourceType(type_);
  return row != nullptr ? context_.BaseName(row->named_by) : CString();
}

LONG CConfiguratorSource::StoreKindOf(LONG kind) const {
  switch (type_) {
    case kSourceConfig:
      return kind == kTransferStock || kind == kTransferDevices || kind == kTransferLinks ? kind : 0;
    case kSourceClearing: return kTransferClearingReceived;
    case kSourceMsi: return kTransferMsi;
    default: return 0;
  }
}

bool CConfiguratorSource::IsNew(const CString& fingerprint, LONG kind) const {
  CManagedObjectPtr<CKeloStoreTransfers> transfers = TransfersOf(context_);
  if (!transfers || fingerprint.IsEmpty()) return false;
  CKeloStoreTransferValues values = CKeloStoreTransferValues::ForKind(kTransferStock, GetLocation());
  values.SetText(fingerprint);
  if (type_ == kSourceConfig && kind == kTransferAny) {
    for (LONG part : {kTransferStock, kTransferDevices, kTransferLinks})
      if (transfers->TestTransfer(part, values)) return true;
    return false;
  }
  const LONG store_kind = StoreKindOf(kind);
  if (store_kind == 0) return false;
  values.SetKind(store_kind);
  return transfers->TestTransfer(store_kind, values);
}

bool CConfiguratorSource::Record(const CString& fingerprint, LONG kind) const {
  CManagedObjectPtr<CKeloStoreTransfers> transfers = TransfersOf(context_);
  const LONG store_kind = StoreKindOf(kind);
  if (!transfers || store_kind == 0 || fingerprint.IsEmpty()) return false;
  CKeloStoreTransferValues values = CKeloStoreTransferValues::ForKind(store_kind, GetLocation());
  values.SetText(fingerprint);
  return transfers->StoreTransfer(store_kind, values);
}

CManagedObjectPtr<CConfiguratorNominee> CConfiguratorSource::GetPending(LONG kind) {
  if (!nominees_) return nullptr;
  // Only the newest file counts: an older one it supersedes is never
  // taken, or a second run would step back to it.
  CManagedObjectPtr<CConfiguratorNominee> newest = nominees_->GetFirst();
  if (newest && IsNew(newest->GetKey(), kind)) return newest;
  return nullptr;
}

bool CConfiguratorSource::HasPending(LONG kind) { return static_cast<bool>(GetPending(kind)); }

bool CConfiguratorSource::Accept(const CManagedObjectPtr<CConfiguratorNominee>& nominee, LONG kind, LONG flags) {
  if (!nominee) return (flags & kAcceptResetWhenNone) == 0 || Record(CString(kResetFingerprint), kind);
  if (!nominees_) return true;
  bool held = false;
  for (CManagedObjectPtr<CConfiguratorNominee> each = nominees_->GetFirst(); each && !held;
       each = nominees_->GetNext())
    held = each.Get() == nominee.Get();
  if (!held) return true;
  const bool taken = TakeIntoTransferFolder(*nominee);
  // Recorded even when the file could not be taken: its content was applied.
  return Record(nominee->GetKey(), kind) && taken;
}

void CConfiguratorSource::Register(const CString& path, LONG time) {
  const std::optional<std::vector<BYTE>> bytes = ReadFileNoFollow(path.GetString());
  if (!bytes) return;
  const CString fingerprint = Fingerprint(type_, *bytes);
  if (fingerprint.IsEmpty()) {
    // Most often sealed at a workstation of another site, or before this
    // one took over its site's key: say which, or it vanishes unseen.
    if (!bytes->empty())
      kelo::crypto::Trace("%s is ignored: it cannot be unsealed with this workstation's keys\n", path.GetString());
    return;
  }
  CString kept_at = path;
  if (!IsNew(fingerprint, kTransferAny)) {
    const CString target = TransferPathOf(path);
    std::error_code error;
    if (!target.IsEmpty() && target != path && TakeFile(path, target, false) &&
        !std::filesystem::exists(path.GetString(), error))
      kept_at = target;  // a download moved to its name
  }
  // Kept even when taken before: it may supersede an older file not taken.
  nominees_->Add(MakeManaged<CConfiguratorNominee>(time, kept_at, fingerprint));
}

void CConfiguratorSource::Notify(UINT text_id) const { NotifyText(LoadConfiguratorText(text_id)); }

void CConfiguratorSource::NotifyText(const CString& text) const {
  if (!notifier_ || text.IsEmpty()) return;
  const CString kind_name = GetKindName();
  notifier_->Notify(kChannelLog, kind_name.IsEmpty() ? text : text + " (" + kind_name + ")", kNotifyAppend);
}

CString CConfiguratorSource::TransferPathOf(const CString& path) const {
  std::string name = LastNamePart(path.GetString());
  if (EndsWithNoCase(name, ".tmp")) {
    const SourceTypeRow* row = FindSourceType(type_);
    const CString kind_name = GetKindName();
    if (row == nullptr || kind_name.IsEmpty()) return CString();
    name = std::string(kind_name.GetString()) + FeedContext::Extension(row->named_by).GetString();
    if (LastNamePart(name) != name) return CString();
  }
  if (name.empty() || context_.transfer_folder.IsEmpty()) return CString();
  std::string folder = context_.transfer_folder.GetString();
  if (folder.back() != '/') folder += '/';
  return CString((folder + name).c_str());
}

bool CConfiguratorSource::TakeFile(const CString& path, const CString& target, bool replace) const {
  return MoveOrCopyFile(path.GetString(), target.GetString(), IsSameFolder(path.GetString(), target.GetString()),
                        replace);
}

bool CConfiguratorSource::TakeIntoTransferFolder(CConfiguratorNominee& nominee) const {
  const CString path = nominee.GetPayload();
  const CString target = TransferPathOf(path);
  if (target.IsEmpty()) return false;
  if (target != path) {
    if (!TakeFile(path, target, true)) {
      const int error = errno;
      if (notifier_) notifier_->Notify(kChannelLog, CString(std::strerror(error)), kNotifyAppend);
      return false;
    }
    nominee.SetPayload(target);
  }
  SealOwnCopyAnew(target);
  return true;
}

void CConfiguratorSource::SealOwnCopyAnew(const CString& copy) const {
  if (type_ == kSourceMsi) return;  // a package, never sealed
  // Reading the copy seals it anew in place when only the pair every build
  // once shared opens it; the copy's content has been applied already, so a
  // failure leaves the old seal and a trace line, nothing else.
  (void)CCipherData::LoadFromFile(copy.GetString(), true);
}

// --- CConfiguratorSourceLocal -------------------------------------------------

CConfiguratorSourceLocal::CConfiguratorSourceLocal(LONG type, FeedContext context)
    : CConfiguratorSource(kFeedLocal, type, std::move(context)) {}

LONG CConfiguratorSourceLocal::Prepare(LONG) {
  Notify(kTextDepositsSearched);
  const SourceTypeRow* row = FindSourceType(GetType());
  for (const CString& folder : GetContext().deposit_folders) {
    if (row == nullptr || !IsExistingFolder(folder.GetString())) continue;
    for (int file_kind : row->searched)
      if (file_kind != 0) Search(folder, file_kind);
  }
  Notify(kTextStepDone);
  return kResultDone;
}

void CConfiguratorSourceLocal::Search(const CString& folder, int file_kind) {
  const CString base_name = GetContext().BaseName(file_kind);
  if (base_name.IsEmpty()) return;
  const std::string name = std::string(base_name.GetString()) + FeedContext::Extension(file_kind).GetString();
  // A name from the settings that is more than a name finds nothing.
  if (LastNamePart(name) != name) return;
  for (const FoundFile& file : FindFiles(folder.GetString(), name))
    Register(CString(file.path.c_str()), static_cast<LONG>(file.time));
}

LONG CConfiguratorSourceLocal::Transfer(LONG) {
  GetNominees()->Sort();
  return kResultDone;
}

// --- CConfiguratorSourceRemote ------------------------------------------------

CConfiguratorSourceRemote::CConfiguratorSourceRemote(LONG type, FeedContext context)
    : CConfiguratorSource(kFeedRemote, type, std::move(context)) {}

CConfiguratorSourceRemote::~CConfiguratorSourceRemote() {
  if (worker_) worker_->WaitForExit();
  DiscardDownload();
}

bool CConfiguratorSourceRemote::IsBusy() { return worker_ && worker_->IsRunning(); }

void CConfiguratorSourceRemote::Cancel() {
  cancelled_ = true;
  if (!worker_) return;
  worker_->Cancel();
  worker_->WaitForExit();
}

void CConfiguratorSourceRemote::Reset() {
  if (worker_) worker_->WaitForExit();
  worker_ = nullptr;
  cancelled_ = false;
}

kelo::app::IProgressWindow* CConfiguratorSourceRemote::ProgressWindow() const {
  return HasObject() ? GetObject()->GetProgressWindow(kChannelDialog) : nullptr;
}

void CConfiguratorSourceRemote::OnNotifierChanged() {
  if (worker_) worker_->SetNotifyWindow(ProgressWindow());
}

LONG CConfiguratorSourceRemote::Prepare(LONG) {
  const FeedContext& context = GetContext();
  const SourceTypeRow* row = FindSourceType(GetType());
  if (!worker_ && row != nullptr && !context.site_reference.IsEmpty() && !GetKindName().IsEmpty() &&
      context.engines != nullptr && context.engines->Internet()) {
    Notify(kTextDownloadBegins);
    auto worker = MakeManaged<kelo::app::CWorkerThreadInternetDownload>(*context.engines, context.registry_path,
                                                                        context.product_version);
    worker->SetJob(row->download_job, 0);
    worker->SetNotifyWindow(ProgressWindow());
    if (worker->Start(THREAD_PRIORITY_NORMAL)) worker_ = worker;
  }
  return worker_ ? kResultDone : kResultFailed;
}

LONG CConfiguratorSourceRemote::Transfer(LONG argument) {
  if (!worker_) return kResultFailed;
  if (AwaitWorker(*worker_, argument) == kResultNotYet) return kResultNotYet;
  NotifyText(WorkerResultText(*worker_));
  const std::vector<BYTE>& bytes = worker_->GetData();
  const std::string stem = GetKindName().GetString();
  const bool complete = !cancelled_ && SUCCEEDED(worker_->GetResultCode()) && !bytes.empty() &&
                        bytes.size() <= kMaxTransferFileBytes;
  if (complete && LastNamePart(stem) == stem && download_path_.IsEmpty()) {
    const std::string path =
        WriteTemporaryFile(GetContext().transfer_folder.GetString(), stem, bytes);
    if (!path.empty()) {
      download_path_ = path.c_str();
      Register(download_path_, static_cast<LONG>(std::time(nullptr)));
    }
  }
  GetNominees()->Sort();
  Notify(kTextStepDone);
  return kResultDone;
}

void CConfiguratorSourceRemote::DiscardDownload() {
  if (download_path_.IsEmpty()) return;
  std::error_code error;
  std::filesystem::remove(download_path_.GetString(), error);
  download_path_.Empty();
}

CComVariant CConfiguratorSourceRemote::GetValue(const CString& name) {
  CComVariant answer;
  if (name != kValueNewestDownload || !GetNominees()) return answer;
  std::optional<LONG> newest;
  for (CManagedObjectPtr<CConfiguratorNominee> each = GetNominees()->GetFirst(); each;
       each = GetNominees()->GetNext()) {
    std::error_code error;
    const auto size = std::filesystem::file_size(each->GetPayload().GetString(), error);
    if (!error && size > 0 && (!newest || each->GetOrder() > *newest)) newest = each->GetOrder();
  }
  if (newest) {
    answer.vt = VT_R8;
    answer.dblVal = COleDateTime(static_cast<std::time_t>(*newest)).m_dt;
  }
  return answer;
}

// --- CConfiguratorSources ------------------------------------------------------

bool CConfiguratorSources::HasPending(LONG kind) const { return static_cast<bool>(FindPending(kind)); }

CManagedObjectPtr<CConfiguratorSource> CConfiguratorSources::FindPending(LONG kind) const {
  // The newest file of all sources decides; on equal times the first source.
  CManagedObjectPtr<CConfiguratorSource> newest_source;
  LONG newest_order = 0;
  for (const auto& source : Feeds()) {
    const CManagedObjectPtr<CConfiguratorNominees>& nominees = source->GetNominees();
    CManagedObjectPtr<CConfiguratorNominee> newest = nominees ? nominees->GetFirst() : nullptr;
    if (newest && (!newest_source || newest->GetOrder() > newest_order)) {
      newest_source = source;
      newest_order = newest->GetOrder();
    }
  }
  return newest_source && newest_source->HasPending(kind) ? newest_source : nullptr;
}

bool CConfiguratorSources::AcceptAll(const CManagedObjectPtr<CConfiguratorNominee>& nominee, LONG kind, LONG flags) {
  bool accepted = true;
  for (const auto& source : Feeds()) accepted = source->Accept(nominee, kind, flags) && accepted;
  return accepted;
}

void CConfiguratorSources::RejectAll(const CManagedObjectPtr<CConfiguratorNominee>& nominee, LONG kind) {
  for (const auto& source : Feeds()) source->Reject(nominee, kind);
}

CComVariant CConfiguratorSources::GetValue(const CString& name) const {
  std::optional<DATE> newest;
  for (const auto& source : Feeds()) {
    const CComVariant value = source->GetValue(name);
    if (value.vt != VT_R8) continue;
    if (!newest || value.dblVal > *newest) newest = value.dblVal;
  }
  CComVariant answer;
  if (newest) {
    answer.vt = VT_R8;
    answer.dblVal = *newest;
  }
  return answer;
}

CManagedObjectPtr<CConfiguratorSources> MakeSources(LONG type, const CString& data_feed,
                                                    const FeedContext& context) {
  return MakeFeedList<CConfiguratorSources, CConfiguratorSourceRemote, CConfiguratorSourceLocal>(type, data_feed,
                                                                                                 context);
}

}  // namespace kelo::configurators
