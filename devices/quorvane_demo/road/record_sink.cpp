/*
 * Answers the devices engine's events for the demonstration road: a new-record event gets a
 * freshly made record file, a folder request gets a directory below the root. For a new record,
 * control runs from Invoke through claiming a name, making the file under its birth name and
 * moving it into place, to handing its dispatch interface back through the event's by-reference
 * argument. A watch advised on that record later reports whether it was written, and the report
 * finds its entry by the cycle number, an index into the outcome list. Outcomes, held records and
 * watches share one mutex. Interrupted births are to be recovered before the first cycle, and
 * records stay held until they are released explicitly.
 */
#include "devices/quorvane_demo/road/record_sink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engines/devices/engine_devices_interfaces.h"
#include "parsers/framework/record_written.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/sys/clock.h"
#include "platform/sys/file_birth.h"
#include "platform/text/code_page.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"

namespace kelo::demo_road {

using kelo::corelib::CFileHelpers;
using kelo::corelib::CKeloStorage;
using kelo::storage::smfMultiReader;
using kelo::storage::smfSingleWriter;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreRecord;

namespace {

namespace fs = std::filesystem;
using kelo::devices_engine::DIID__IEngineDevicesEvents;

// Folder requests of a device module: traces, backups, markers.
constexpr const char* kFolderKinds[] = {"Traces", "Backups", "Markers"};
// TakeRecordPath builds names with this extension and RecoverInterrupted searches by it, so the
// two must stay in step.
constexpr const char* kRecordExtension = ".vsf";

// Uses local time, so the folder changes at local midnight: 12 March 2026 gives "20260312". The
// remainders cap the fields at 4, 2 and 2 digits, so eight characters and the terminator fit the
// buffer.
std::string TodayFolderName() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[16];
  std::snprintf(text, sizeof text, "%04u%02u%02u", now.wYear % 10000u, now.wMonth % 100u, now.wDay % 100u);
  return text;
}

// Paths go to the storages as they are, never through the ANSI page.
std::u16string Wide(const fs::path& path) { return kelo::text::Utf8ToUtf16(path.string()); }

// The recovery's test for a birth file. It asks for the class that BearRecord sets and commits
// before the move, not for a finished cycle, so a record whose cycle was never written can pass
// too.
bool IsWholeRecord(const fs::path& path) {
  return CKeloStoreRecord::IsKindOf(CKeloStorage::OpenFile(Wide(path).c_str(), smfMultiReader));
}

std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

// Hears the record's change event for the parser's word on the record, and
// hands it to the sink under the cycle's number.
class CRecordWatch : public ComObject<IDispatch> {
 public:
  CRecordWatch(CRecordSink* sink, std::size_t cycle) : sink_(sink), cycle_(cycle) {}

  // Returns false when the storage has no object, no connection points or no storage events.
  // OnNewRecord then settles the cycle as not whole, because no word on it could ever arrive.
  bool Advise(const CKeloStorage& record) {
    CComPtr<IConnectionPointContainer> container;
    IUnknown* object = record.GetUnknown();
    if (object == nullptr ||
        FAILED(object->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container))) ||
        FAILED(container->FindConnectionPoint(kelo::storage::DIID__IKeloStorageEvents, &point_))) {
      return false;
    }
    return SUCCEEDED(point_->Advise(static_cast<IDispatch*>(this), &cookie_));
  }
  void Unadvise() {
    if (point_) point_->Unadvise(cookie_);
    point_ = nullptr;
  }

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count != nullptr) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Arguments, last first: the child, the change type, the storage.
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    // Other events, and calls of another shape, are answered with S_OK and ignored. The change
    // type is the middle one of three arguments, hence index 1, and it is read only once its type
    // is known to be VT_I4.
    if (id != kelo::storage::DISPID_STORAGE_EVENTS_ON_CHANGED || params == nullptr || params->cArgs != 3 ||
        params->rgvarg[1].vt != VT_I4) {
      return S_OK;
    }
    const auto type = static_cast<ULONG>(params->rgvarg[1].lVal);
    // Other change types say nothing about the outcome, so they leave the cycle as it is.
    if (type == kelo::parsers::kChangeRecordWritten || type == kelo::parsers::kChangeRecordNotWritten)
      sink_->OnRecordWritten(cycle_, type == kelo::parsers::kChangeRecordWritten);
    return S_OK;
  }

 protected:
  // A dispatch-only event interface has the method table of IDispatch, so the IDispatch pointer
  // can stand for it when a connection point asks for the event interface by its own id.
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == kelo::storage::DIID__IKeloStorageEvents ? static_cast<IDispatch*>(this) : nullptr;
  }

 private:
  CRecordSink* const sink_;  // outlives the watch's advice
  const std::size_t cycle_;
  CComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

CRecordSink::CRecordSink(fs::path root) : root_(std::move(root)) {}

CRecordSink::~CRecordSink() = default;

bool CRecordSink::Advise(IUnknown* engine) {
  CComPtr<IConnectionPointContainer> container;
  if (engine == nullptr ||
      FAILED(engine->QueryInterface(IConnectionPointContainer::kIid, reinterpret_cast<void**>(&container)))) {
    return false;
  }
  if (FAILED(container->FindConnectionPoint(DIID__IEngineDevicesEvents, &point_))) return false;
  return SUCCEEDED(point_->Advise(static_cast<IDispatch*>(this), &cookie_));
}

void CRecordSink::Unadvise() {
  if (point_) point_->Unadvise(cookie_);
  point_ = nullptr;
}

// Follows the order in which the cycles began, not the order in which the parser's words came in.
// Cycles still being written are left out.
std::vector<std::string> CRecordSink::Filed() const {
  kelo::MutexLock hold(mutex_);
  std::vector<std::string> filed;
  for (const RecordOutcome& outcome : outcomes_)
    if (outcome.state == RecordOutcome::State::kWhole) filed.push_back(outcome.record);
  return filed;
}

std::vector<RecordOutcome> CRecordSink::Outcomes() const {
  kelo::MutexLock hold(mutex_);
  return outcomes_;
}

// The lists are emptied under the lock, but the watches are unadvised after it is released: a
// change event arriving meanwhile goes through OnRecordWritten, which needs the same mutex.
void CRecordSink::ReleaseRecords() {
  std::vector<CKeloStorage> records;
  std::vector<CComPtr<CRecordWatch>> watches;
  {
    kelo::MutexLock hold(mutex_);
    records.swap(records_);
    watches.swap(watches_);
  }
  for (const CComPtr<CRecordWatch>& watch : watches) watch->Unadvise();
}

void CRecordSink::OnRecordWritten(std::size_t cycle, bool whole) {
  kelo::MutexLock hold(mutex_);
  // Only the first word on a cycle counts. Once the state has left kBeingWritten, a later event
  // can neither turn a failed record whole nor the reverse.
  if (cycle >= outcomes_.size() || outcomes_[cycle].state != RecordOutcome::State::kBeingWritten) return;
  RecordOutcome& outcome = outcomes_[cycle];
  outcome.state = whole ? RecordOutcome::State::kWhole : RecordOutcome::State::kNotWhole;
  if (!whole) outcome.why = "its record could not be written whole (is the medium full?)";
}

// The index returned is the cycle number the watch carries. Entries are only ever appended, so it
// stays valid: the first outcome gets 0, the second 1.
std::size_t CRecordSink::AddOutcome(RecordOutcome outcome) {
  kelo::MutexLock hold(mutex_);
  outcomes_.push_back(std::move(outcome));
  return outcomes_.size() - 1;
}

fs::path CRecordSink::TakeRecordPath(const fs::path& root, const CKeloStorage& device, std::string* why) {
  const CString guid = CKeloStoreDevice(device).GetFolderGuid();
  if (guid.IsEmpty()) {
    *why = "the device has no records folder";
    return {};
  }
  const fs::path folder = root / "Records" / guid.GetString() / "Vsf" / TodayFolderName();
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    *why = "the records folder " + folder.string() + " cannot be made: " + error.message();
    return {};
  }
  // The generated name is cut back to its stem so that a counter can go in before the extension.
  const std::string stem = fs::path(CFileHelpers::MakeUniqueFileName(kRecordExtension).GetString()).stem().string();
  fs::path path = folder / (stem + kRecordExtension);
  // The counter is used only after a clash. If "1A2B3C4D.vsf" is taken, "1A2B3C4D-0.vsf" is tried
  // next, then "1A2B3C4D-1.vsf". The loop ends with a claimed name or with a failure other than a
  // clash.
  for (unsigned long n = 0;; ++n) {
    const kelo::sys::BirthClaim claim = kelo::sys::ClaimBirth(path);
    if (claim == kelo::sys::BirthClaim::kTaken) return path;
    if (claim == kelo::sys::BirthClaim::kFailed) {
      *why = "the record file " + path.string() + " cannot be made: " + ErrnoText();
      return {};
    }
    path = folder / (stem + "-" + std::to_string(n) + kRecordExtension);
  }
}

int CRecordSink::RecoverInterrupted(const fs::path& root) {
  int placed = 0;
  const kelo::sys::BirthJudge judge{&IsWholeRecord, nullptr};
  std::error_code error;
  // A missing "Records" folder sets the error at once, so a first run recovers nothing and returns
  // 0.
  for (fs::directory_iterator device(root / "Records", error), end; !error && device != end; device.increment(error)) {
    // The inner walk has an error of its own, so a device folder without "Vsf" is passed over and
    // the remaining devices are still visited.
    std::error_code dated_error;
    for (fs::directory_iterator day(device->path() / "Vsf", dated_error); !dated_error && day != end;
         day.increment(dated_error)) {
      placed += kelo::sys::RecoverBirths(day->path(), kRecordExtension, judge);
    }
  }
  return placed;
}

CKeloStorage CRecordSink::BearRecord(const fs::path& path, std::string* why) {
  const fs::path birth = kelo::sys::BirthName(path);
  {
    // The inner block ends this handle's life before the file is opened again under its final
    // name, again as single writer.
    CKeloStorage born = CKeloStorage::CreateFile(Wide(birth).c_str(), smfSingleWriter);
    if (!born.IsValid() || !born.SetClass(CKeloStoreRecord::GetClassId()) || !born.Commit()) {
      *why = "the record file " + path.string() + " cannot be made (is the medium full?)";
      return {};
    }
    // Moved while still open: nothing finds the birth file unheld and whole.
    if (!kelo::sys::PlaceBornFile(path)) {
      *why = "the record file " + path.string() + " cannot be put in place: " + ErrnoText();
      return {};
    }
  }
  CKeloStorage record = CKeloStorage::OpenFile(Wide(path).c_str(), smfSingleWriter);
  if (!record.IsValid()) *why = "the record file " + path.string() + " cannot be opened again";
  return record;
}

void* CRecordSink::QueryInterfaceExtra(REFIID riid) {
  return riid == DIID__IEngineDevicesEvents ? static_cast<IDispatch*>(this) : nullptr;
}

HRESULT CRecordSink::GetTypeInfoCount(UINT* count) {
  if (count != nullptr) *count = 0;
  return S_OK;
}

HRESULT CRecordSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) {
  // OnNewRecord and OnGetFolder read the parameters without a null check of their own, so this
  // test has to come first.
  if (params == nullptr) return E_INVALIDARG;
  if (id == kelo::devices_engine::DISPID_DEVICE_ENGINE_EVENTS_ON_NEW_RECORD) OnNewRecord(params);
  if (id == kelo::devices_engine::DISPID_DEVICE_ENGINE_EVENTS_ON_GET_FOLDER) OnGetFolder(params);
  return S_OK;
}

// Arguments, last first: the record slot (IDispatch** in, out), the device.
void CRecordSink::OnNewRecord(DISPPARAMS* params) {
  // By this check the device comes at index 0 and the by-reference slot at index 1. A call of
  // another shape is dropped without an outcome, so it takes no cycle number.
  if (params->cArgs != 2 || params->rgvarg[0].vt != VT_DISPATCH || (params->rgvarg[1].vt & VT_BYREF) == 0 ||
      params->rgvarg[1].ppdispVal == nullptr) {
    return;
  }
  const CKeloStorage device(params->rgvarg[0].pdispVal);
  RecordOutcome outcome;
  const fs::path path = TakeRecordPath(root_, device, &outcome.why);
  CKeloStorage record = path.empty() ? CKeloStorage() : BearRecord(path, &outcome.why);
  // A path that is not empty means its name is claimed. If no record came of it, the claim is
  // given up, or its birth file would stay behind; an empty path has nothing to release.
  if (!path.empty() && !record.IsValid()) kelo::sys::ReleaseBirth(path);
  if (!record.IsValid()) {
    outcome.state = RecordOutcome::State::kNotMade;
    AddOutcome(std::move(outcome));
    return;
  }
  outcome.record = path.string();
  // The outcome is entered before the watch is advised, so that an event fired straight away
  // already finds its cycle.
  const std::size_t cycle = AddOutcome(std::move(outcome));
  CComPtr<CRecordWatch> watch = MakeComObject<CRecordWatch>(this, cycle);
  const bool watched = watch && watch->Advise(record);
  // Without the parser's word the record cannot count as filed.
  if (!watched) OnRecordWritten(cycle, false);
  IDispatch** slot = params->rgvarg[1].ppdispVal;
  // The slot is in and out: the reference it held is released before it is overwritten, and the
  // new one gets an AddRef of its own, apart from the copy kept in records_.
  if (*slot != nullptr) (*slot)->Release();
  *slot = record.GetDispatch();
  (*slot)->AddRef();
  // Locked only from here on, because AddOutcome and OnRecordWritten above take the mutex
  // themselves.
  kelo::MutexLock hold(mutex_);
  records_.push_back(record);
  if (watched) watches_.push_back(watch);
}

// Arguments, last first: the folder (VARIANT* out), the device, the kind.
void CRecordSink::OnGetFolder(DISPPARAMS* params) {
  if (params->cArgs != 3 || (params->rgvarg[0].vt & VT_BYREF) == 0 || params->rgvarg[0].pvarVal == nullptr) return;
  const VARIANT& kind = params->rgvarg[2];
  // Kinds count from 1 and the table from 0: a VT_I4 of 2 gives "Backups", while 0 or 4 leaves the
  // answer untouched. An argument of any other type counts as 1, "Traces".
  const LONG request = kind.vt == VT_I4 ? kind.lVal : 1;
  if (request < 1 || request > static_cast<LONG>(std::size(kFolderKinds))) return;
  const fs::path folder = root_ / kFolderKinds[request - 1];
  std::error_code error;
  fs::create_directories(folder, error);
  CComVariant answer(Wide(folder).c_str());
  // Hands the string over to the caller's variant instead of copying it, so the caller frees it.
  answer.Detach(params->rgvarg[0].pvarVal);
}

}  // namespace kelo::demo_road
