#include "frame/backup/jobs/backup_protocol.h"

#include <unistd.h>

#include <atomic>
#include <optional>
#include <system_error>
#include <utility>

#include "frame/backup/jobs/ansi_path.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::backup {

using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreProtocol;
using kelo::store::CKeloStoreProtocols;
using kelo::storage::smfStraight;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::protocol::IEngineProtocol;

namespace fs = std::filesystem;

namespace {

bool OpenExisting(CKeloStoreFileProtocol& file, const CString& path, ULONG mode) {
  return file.Open(path, mode, false);
}

}  // namespace

CManagedObjectPtr<CKeloStoreFileProtocol> OpenProtocolFile(const std::string& native, ULONG mode, bool create) {
  if (native.empty()) return nullptr;
  const std::optional<CString> path = AnsiPathOf(native);
  if (!path) return nullptr;
  CManagedObjectPtr<CKeloStoreFileProtocol> file = MakeManaged<CKeloStoreFileProtocol>();
  if (file == nullptr) return nullptr;
  if (OpenExisting(*file, *path, mode)) {
    if (CKeloStoreFileProtocol::IsKindOf(file->GetStorage())) return file;
    if (!file->GetStorage().SetClass(CKeloStoreFileProtocol::GetClassId()) || !file->Commit()) return nullptr;
    file = nullptr;
    CManagedObjectPtr<CKeloStoreFileProtocol> again = MakeManaged<CKeloStoreFileProtocol>();
    if (again == nullptr || !OpenExisting(*again, *path, mode)) return nullptr;
    return again;
  }
  if (!create || !file->Open(*path, mode, true)) return nullptr;
  if (!file->GetStorage().SetClass(CKeloStoreFileProtocol::GetClassId()) || !file->Commit()) return nullptr;
  return file;
}

CRazuProtocol::CRazuProtocol(CComPtr<IEngineProtocol> engine, fs::path live_path, fs::path temp_folder)
    : engine_(std::move(engine)), live_path_(std::move(live_path)), temp_folder_(std::move(temp_folder)) {}

CRazuProtocol::~CRazuProtocol() { Reset(); }

fs::path CRazuProtocol::UnheldPath() const {
  if (!AnsiPathOf(live_path_)) return live_path_;
  // The buffers' names add only digits to the folder's.
  if (!AnsiPathOf(temp_folder_)) return temp_folder_;
  return {};
}

void CRazuProtocol::Reset() {
  active_ = 0;
  start_ = -1;
  for (Buffer& buffer : buffers_) {
    buffer.store = nullptr;
    buffer.next = -1;
    std::error_code ignored;
    if (!buffer.path.empty()) fs::remove(buffer.path, ignored);
    buffer.path.clear();
  }
}

HRESULT CRazuProtocol::OpenLive() {
  const std::optional<CString> path = AnsiPathOf(live_path_);
  return path ? engine_->Open(CComVariant(*path)) : E_INVALIDARG;
}

bool CRazuProtocol::Init(const COleDateTime& from) {
  Reset();
  if (engine_ == nullptr) return false;
  ULONG found = static_cast<ULONG>(-1);
  if (FAILED(OpenLive()) || FAILED(engine_->Find(CComVariant(from), &found))) found = static_cast<ULONG>(-1);
  start_ = found == static_cast<ULONG>(-1) ? -1 : static_cast<long>(found);
  for (Buffer& buffer : buffers_) buffer.next = start_;
  return true;
}

void CRazuProtocol::ForgetFiles() {
  for (Buffer& buffer : buffers_) {
    std::error_code ignored;
    if (!buffer.path.empty()) fs::remove(buffer.path, ignored);
    buffer.path.clear();
  }
}

CManagedObjectPtr<CKeloStoreProtocol> CRazuProtocol::LiveEntry(long index) {
  if (index < 0 || FAILED(OpenLive())) return nullptr;
  CComPtr<IDispatch> storage;
  if (FAILED(engine_->GetEntry(static_cast<ULONG>(index), &storage)) || storage == nullptr) return nullptr;
  CKeloStorage node(storage.Get());
  if (!node.IsValid() || !CKeloStoreProtocol::IsKindOf(node)) return nullptr;
  return MakeManaged<CKeloStoreProtocol>(node);
}

std::string CRazuProtocol::NewTempPath() {
  static std::atomic<unsigned> counter{0};
  for (;;) {
    const fs::path candidate = temp_folder_ / ("~" + std::to_string(getpid()) + "_" + std::to_string(++counter) + ".vpl");
    std::error_code error;
    if (!fs::exists(candidate, error) && !error) return candidate.string();
  }
}

bool CRazuProtocol::OpenBufferStore(Buffer& buffer) {
  if (buffer.path.empty()) {
    buffer.path = NewTempPath();
    buffer.store = OpenProtocolFile(buffer.path, smfStraight, true);
  } else {
    buffer.store = OpenProtocolFile(buffer.path, smfStraight, false);
  }
  return buffer.store != nullptr;
}

bool CRazuProtocol::ExportUntil(const COleDateTime& limit, CRazuExecute& job) {
  if (engine_ == nullptr) return false;
  Buffer& buffer = buffers_[active_];
  if (buffer.next == -1) return true;
  for (;;) {
    if (job.IsCancelled()) return false;
    CManagedObjectPtr<CKeloStoreProtocol> entry = LiveEntry(buffer.next);
    if (entry == nullptr || entry->GetDate() > limit) return true;
    if (buffer.store == nullptr && !OpenBufferStore(buffer)) return false;
    CManagedObjectPtr<CKeloStoreProtocols> list = buffer.store->GetProtocols(true, false);
    if (list == nullptr || list->AddCopy(entry.Get(), false) == nullptr || !buffer.store->Commit()) return false;
    job.SetCurrentItem(entry->GetDateText().GetString(), true);
    ++buffer.next;
  }
}

std::string CRazuProtocol::TakeExportFile() {
  Buffer& buffer = buffers_[active_];
  if (buffer.store == nullptr) return {};
  buffer.store = nullptr;
  active_ = 1 - active_;
  return buffer.path;
}

bool CRazuProtocol::CopyRange(long first, long end, CKeloStoreProtocols& target, CRazuExecute& job) {
  for (long index = first; index < end; ++index) {
    if (job.IsCancelled()) return false;
    CManagedObjectPtr<CKeloStoreProtocol> entry = LiveEntry(index);
    if (entry == nullptr) continue;
    if (target.AddCopy(entry.Get(), false) == nullptr) return false;
    job.SetCurrentItem(entry->GetDateText().GetString(), true);
  }
  return true;
}

bool CRazuProtocol::Trim(const std::string& exported_path, CRazuExecute& job) {
  if (exported_path.empty() || engine_ == nullptr) return true;
  const Buffer* exported = nullptr;
  for (const Buffer& buffer : buffers_)
    if (buffer.path == exported_path) exported = &buffer;
  if (exported == nullptr || exported->next == -1) return true;
  const long end_of_export = exported->next;

  const std::string new_path = NewTempPath();
  CManagedObjectPtr<CKeloStoreFileProtocol> new_file = OpenProtocolFile(new_path, smfStraight, true);
  CManagedObjectPtr<CKeloStoreProtocols> list = new_file == nullptr ? nullptr : new_file->GetProtocols(true, false);
  ULONG count = 0;
  bool copied = list != nullptr && SUCCEEDED(OpenLive()) && SUCCEEDED(engine_->GetEntryCount(&count));
  if (copied && start_ != -1) copied = CopyRange(0, start_, *list, job);
  if (copied) copied = CopyRange(end_of_export, static_cast<long>(count), *list, job);
  if (copied) copied = new_file->Commit();
  (void)engine_->Close();
  list = nullptr;
  if (!copied) {
    new_file = nullptr;
    std::error_code ignored;
    fs::remove(new_path, ignored);
    (void)OpenLive();
    return false;
  }
  const bool replaced = ReplaceLive(new_path, new_file);
  const bool reopened = SUCCEEDED(OpenLive());
  return replaced && reopened;
}

bool CRazuProtocol::ReplaceLive(const std::string& new_path, CManagedObjectPtr<CKeloStoreFileProtocol>& new_file) {
  const fs::path safety = live_path_.string() + ".sav";
  std::error_code error;
  fs::remove(safety, error);
  fs::rename(live_path_, safety, error);
  if (error) return false;
  new_file = nullptr;
  fs::rename(new_path, live_path_, error);
  if (!error) return true;
  // Copied back rather than moved, so that the safety copy stays until a
  // new file is in place.
  std::error_code restore_error;
  fs::copy_file(safety, live_path_, fs::copy_options::overwrite_existing, restore_error);
  return false;
}

}  // namespace kelo::backup
