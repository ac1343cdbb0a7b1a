/*
 * Keeps the audit trail in a store file and offers it through COM and dispatch calls. Open makes
 * the file available; Add turns an action into texts through CreateAudit, appends an entry and
 * commits it; GetEntry, GetNext, GetPrev and Find read entries back by index or date. Methods that
 * touch the file take the recursive lock, and helpers such as EntryAt and Keep rely on it being
 * held. Two caches of search dates, search_dates_ and newest_, are keyed by entry index and have
 * to be dropped when an index may stand for another entry.
 */
#include "engines/protocol/com_engine_protocol.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/atl/ccombstr.h"
#include "platform/oleaut/bstr.h"
#include "platform/com/guard.h"
#include "platform/com/module_resources.h"
#include "platform/contracts/engine_dispatch.h"
#include "engines/protocol/audit.h"
#include "engines/protocol/protocol_ids.h"
#include "store/store_file_open.h"
#include "platform/contracts/user_interfaces.h"
#include "platform/contracts/storage_interfaces.h"

namespace kelo::protocol {

using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreProtocol;
using kelo::store::CKeloStoreProtocols;
using kelo::storage::smfSingleWriterMultiReader;
using kelo::storage::sofNoCache;
using kelo::storage::sofNoCreate;
using kelo::storage::spdInvisible;
using kelo::user::IUserSession;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;

namespace {

// Mode of the audit file: one writer, any number of readers (the views).
constexpr ULONG kAuditFileMode = smfSingleWriterMultiReader;
constexpr char16_t kErrorSource[] = u"Quorvane.Kelo.Engine.Protocol";

// The hidden running latest date of an entry.
constexpr ULONG kLatestDateProperty = 12;
// Search dates kept at most (about 4 MB): those of several thousand
// searches of a large file, and the top of every search's way in any file.
constexpr std::size_t kKeptSearchDates = 65536;

// The caller gets a reference of its own and must release it. A storage without a dispatch pointer
// gives null, still with S_OK.
HRESULT HandOut(const CKeloStorage& storage, IDispatch** out) {
  *out = storage.GetDispatch();
  if (*out != nullptr) (*out)->AddRef();
  return S_OK;
}

// The text of string id with %1 and %2 replaced by the names, which stay
// as the file has them whatever the code page.
std::u16string TextWithNames(UINT id, std::u16string_view first = {}, std::u16string_view second = {}) {
  // Only the first %1 and the first %2 are replaced, and an empty name just removes its mark.
  std::u16string text = kelo::com::LoadString(id);
  for (const auto& [mark, name] : {std::pair{std::u16string_view(u"%1"), first}, std::pair{std::u16string_view(u"%2"), second}})
    if (const std::size_t at = text.find(mark); at != std::u16string::npos) text.replace(at, mark.size(), name);
  return text;
}

// Damaged and foreign files get an error text; every other failure is a bare E_FAIL. A problem
// tied to a section is reported with the section's name in preference to the general text for the
// result.
HRESULT ReportOpenFailure(kelo::engines::StoreFileOpen result, const kelo::engines::SectionDamage& damage) {
  using kelo::engines::SectionDamage;
  using kelo::engines::StoreFileOpen;
  if (result != StoreFileOpen::kDamaged && result != StoreFileOpen::kForeign) return E_FAIL;
  std::u16string text;
  if (damage.kind == SectionDamage::Kind::kUnreadable) {
    text = TextWithNames(IDS_ERROR_UNREADABLE_SECTION, damage.section);
  } else if (damage.kind == SectionDamage::Kind::kClassTwice) {
    text = TextWithNames(IDS_ERROR_SECTION_CLASS_TWICE, damage.first, damage.section);
  } else {
    text = TextWithNames(result == StoreFileOpen::kDamaged ? IDS_ERROR_DAMAGED_FILE : IDS_ERROR_FOREIGN_FILE);
  }
  return kelo::com::SetErrorText(E_FAIL, IID_IEngineProtocol, kErrorSource, text);
}

// Gives a null pointer for a null session and for an object without IUserSession; the CAudit
// getters answer that with empty texts instead of an error.
CComPtr<IUserSession> SessionOf(IDispatch* session) {
  CComPtr<IUserSession> face;
  if (session != nullptr) session->QueryInterface(&face);
  return face;
}

// Stores the date that Find searches by, apart from the entry's own date and marked invisible.
bool WriteLatestDate(const CKeloStorage& entry, const COleDateTime& date) {
  CKeloProperty property = entry.CreateProperty(kLatestDateProperty, sofNoCache);
  if (!property.IsValid()) return false;
  property.SetDisplay(spdInvisible);
  return property.SetValueDate(date, false, true);
}

}  // namespace

CComEngineProtocol::CComEngineProtocol() : clock_([] { return COleDateTime::GetCurrentTime(); }) {}

CComEngineProtocol::~CComEngineProtocol() = default;

void CComEngineProtocol::SetClock(Clock clock) {
  kelo::RecursiveMutexLock hold(lock_);
  clock_ = std::move(clock);
}

// Add and SetRemark call this while they hold the lock, which works only because the lock is
// recursive.
COleDateTime CComEngineProtocol::Now() {
  kelo::RecursiveMutexLock hold(lock_);
  return clock_();
}

// --- the engine contract ------------------------------------------------------

HRESULT CComEngineProtocol::put_LocaleID(ULONG LocaleID) {
  kelo::RecursiveMutexLock hold(lock_);
  locale_ = LocaleID;
  return S_OK;
}

HRESULT CComEngineProtocol::get_LocaleID(ULONG* LocaleID) {
  if (LocaleID == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  *LocaleID = locale_;
  return S_OK;
}

HRESULT CComEngineProtocol::SetNoticeObject(IDispatch* NoticeObject) {
  if (NoticeObject == nullptr) return E_INVALIDARG;
  return Guard([&] {
    CComPtr<IStream> stream;
    NoticeObject->QueryInterface(&stream);
    kelo::RecursiveMutexLock hold(lock_);
    // An object without IStream is accepted and clears the stream set before.
    notice_ = stream;
    return S_OK;
  });
}

HRESULT CComEngineProtocol::BootUp() { return S_OK; }

// BootUp opens nothing, so after a ShutDown a new Open is all it takes to go on.
HRESULT CComEngineProtocol::ShutDown() { return Close(); }

HRESULT CComEngineProtocol::Maintenance() { return E_NOTIMPL; }

HRESULT CComEngineProtocol::CheckUp(VARIANT*) { return E_NOTIMPL; }

HRESULT CComEngineProtocol::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IEngineProtocol>(riid);
}

// --- the audit file -----------------------------------------------------------

void CComEngineProtocol::CloseFile() {
  file_ = nullptr;
  // The dates belong to indexes of this file; carried over, they would steer Find through the next
  // file by the wrong dates.
  search_dates_.clear();
  newest_.reset();
}

// Closes the current file before looking at the argument, so a wrong type or a failed open leaves
// no file open. Only a plain VT_BSTR is taken as a path.
HRESULT CComEngineProtocol::Open(VARIANT Path) {
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    CloseFile();
    if (Path.vt != VT_BSTR || Path.bstrVal == nullptr) return E_INVALIDARG;
    const CString path(Path.bstrVal, static_cast<int>(SysStringLen(Path.bstrVal)));
    CManagedObjectPtr<CKeloStoreFileProtocol> file = MakeManaged<CKeloStoreFileProtocol>();
    kelo::engines::SectionDamage damage;
    const auto result =
        kelo::engines::OpenStoreFile(*file, path, kAuditFileMode, CKeloStoreFileProtocol::GetClassId(), nullptr, &damage);
    if (!kelo::engines::IsOpen(result)) return ReportOpenFailure(result, damage);
    file_ = file;
    return S_OK;
  });
}

HRESULT CComEngineProtocol::Close() {
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    CloseFile();
    return S_OK;
  });
}

HRESULT CComEngineProtocol::GetProtocols(IDispatch** Storage) {
  if (Storage == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    if (!file_ || !file_->HasNode()) return E_FAIL;
    return HandOut(file_->GetStorage(), Storage);
  });
}

// Without an open file or an entry list the call succeeds and leaves *Entries as it was, so the
// caller has to set it beforehand.
HRESULT CComEngineProtocol::GetEntryCount(ULONG* Entries) {
  if (Entries == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    if (!file_) return S_OK;
    CManagedObjectPtr<CKeloStoreProtocols> list = file_->GetProtocols(false, false);
    if (list) *Entries = list->GetEntryCount();
    return S_OK;
  });
}

// Answers S_OK without touching *storage when there is no file, no list or no entry at the index.
// Callers can tell a miss only by a pointer they set to null before the call.
HRESULT CComEngineProtocol::EntryAt(ULONG index, IDispatch** storage) {
  if (!file_) return S_OK;
  CManagedObjectPtr<CKeloStoreProtocols> list = file_->GetProtocols(false, false);
  if (!list) return S_OK;
  CManagedObjectPtr<CKeloStoreProtocol> entry = list->GetEntry(index);
  if (!entry) return S_OK;
  return HandOut(entry->GetStorage(), storage);
}

HRESULT CComEngineProtocol::GetEntry(ULONG Index, IDispatch** Storage) {
  if (Storage == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] { return EntryAt(Index, Storage); });
}

// Prefers the running latest date if it is a valid VT_DATE; an entry without one is searched by
// its own date.
COleDateTime CComEngineProtocol::SearchDate(const CKeloStoreProtocol& entry) {
  CKeloProperty latest = entry.GetStorage().GetProperty(kLatestDateProperty, sofNoCache | sofNoCreate);
  if (latest.IsValid()) {
    COleDateTime date(latest.GetValue());
    if (date.GetStatus() == COleDateTime::valid && latest.GetValue().vt == VT_DATE) return date;
  }
  return entry.GetDate();
}

// Reads the file only when both caches miss. An entry that cannot be read gives nullopt and is not
// cached, so a later call tries it again.
std::optional<COleDateTime> CComEngineProtocol::SearchDateAt(const CKeloStoreProtocols& list, ULONG index) {
  if (newest_ && newest_->first == index) return newest_->second;
  if (auto known = search_dates_.find(index); known != search_dates_.end()) return known->second;
  CManagedObjectPtr<CKeloStoreProtocol> entry = list.GetEntry(index);
  if (!entry) return std::nullopt;
  const COleDateTime date = SearchDate(*entry);
  KeepSearchDate(index, date);
  return date;
}

void CComEngineProtocol::KeepSearchDate(ULONG index, const COleDateTime& date) {
  // The first dates kept are those every search passes; the ways further
  // down are read again once the dates fill their room.
  if (search_dates_.size() < kKeptSearchDates) search_dates_[index] = date;
}

bool CComEngineProtocol::Keep(const CKeloStoreProtocols& list, const CKeloStoreProtocol& entry) {
  // The storage objects hold the properties they wrote until they are
  // committed; a child's commit hands them to the file, the root's makes
  // the file durable.
  if (entry.GetStorage().Commit() && list.GetStorage().Commit() && file_->Commit()) return true;
  // Reached when any of the three commits fails, as the chain stops at the first failure. The
  // caches go with the reverted changes, since an index may afterwards belong to another entry.
  file_->GetStorage().Revert();
  search_dates_.clear();
  newest_.reset();
  return false;
}

// The texts are built before the file is touched, so an unknown object name, or an entry without
// type, action and description, fails with E_FAIL and adds nothing. ProtocolEntry may be null if
// the caller does not want the new entry back.
HRESULT CComEngineProtocol::Add(IDispatch* Session, BSTR Object, ULONG Id, VARIANT New, VARIANT Old,
                                IDispatch** ProtocolEntry) {
  if (Object == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    if (!file_) return E_FAIL;
    CManagedObjectPtr<CAudit> audit = CreateAudit(CString(Object, static_cast<int>(SysStringLen(Object))));
    if (!audit) return E_FAIL;
    AuditTexts texts;
    HRESULT hr = audit->BuildEntry(SessionOf(Session).Get(), Id, New, Old, texts);
    if (FAILED(hr)) return hr;
    if (texts.IsEmpty()) return E_FAIL;

    CManagedObjectPtr<CKeloStoreProtocols> list = file_->GetProtocols(true, false);
    if (!list) return E_FAIL;
    // The newest entry's search date, read before the new entry exists.
    COleDateTime latest;
    latest.SetStatus(COleDateTime::null);
    if (ULONG count = list->GetEntryCount(); count > 0)
      if (std::optional<COleDateTime> last = SearchDateAt(*list, count - 1)) latest = *last;

    CManagedObjectPtr<CKeloStoreProtocol> entry = list->AddEntry(true);
    if (!entry) return E_FAIL;
    const COleDateTime now = Now();
    entry->SetDate(now, false);
    entry->SetType(texts.type, false);
    entry->SetAction(texts.action, false);
    entry->SetDescription(texts.description, false);
    entry->SetUser(texts.user, true);
    // The search date is a running maximum. With the newest entry at 10:00 and the clock set back
    // to 09:00, the new entry is dated 09:00 but searched as 10:00. Without this the search dates
    // could fall, and Find's halving depends on their order. If either date is not valid, the new
    // one is taken.
    const bool later = latest.GetStatus() != COleDateTime::valid || now.GetStatus() != COleDateTime::valid ||
                       !(now < latest);
    const COleDateTime searched = later ? now : latest;
    WriteLatestDate(entry->GetStorage(), searched);
    if (!Keep(*list, *entry)) return E_FAIL;
    // Remembered only after the commit succeeded, so that the next Add finds its predecessor's
    // date without reading the entry; emplace replaces the earlier pair.
    if (const LONG index = entry->GetNumber(); index >= 0) newest_.emplace(static_cast<ULONG>(index), searched);
    if (ProtocolEntry != nullptr) HandOut(entry->GetStorage(), ProtocolEntry);
    return S_OK;
  });
}

// The step is added modulo 2^32: index 5 with step -1 becomes 5 + 0xFFFFFFFF = 4. Running off
// either end is S_OK with *storage untouched, whereas a missing file or an entry without a number
// is E_FAIL.
HRESULT CComEngineProtocol::Neighbour(IDispatch* actual, IDispatch** storage, LONG step) {
  if (!file_) return E_FAIL;
  CKeloStoreProtocol entry{CKeloStorage(actual)};
  if (!entry.HasNode()) return E_FAIL;
  const LONG index = entry.GetNumber();
  if (index < 0) return E_FAIL;
  // Before the first entry lies 0xFFFFFFFF, which no count reaches.
  return EntryAt(static_cast<ULONG>(index) + static_cast<ULONG>(step), storage);
}

HRESULT CComEngineProtocol::GetNext(IDispatch* Actual, IDispatch** Storage) {
  if (Storage == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] { return Neighbour(Actual, Storage, 1); });
}

HRESULT CComEngineProtocol::GetPrev(IDispatch* Actual, IDispatch** Storage) {
  if (Storage == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] { return Neighbour(Actual, Storage, -1); });
}

// The text goes into the comments field, while the remark field takes the name of the user who
// wrote it. Name and date are set together, and only if the session yields a name that is not
// empty; the text is set either way. A Session without IUserSession is therefore accepted, but a
// null one is not.
HRESULT CComEngineProtocol::SetRemark(IDispatch* Session, IDispatch* Actual, BSTR Remark) {
  if (Session == nullptr || Actual == nullptr || Remark == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    CKeloStoreProtocol entry{CKeloStorage(Actual)};
    if (!entry.HasNode()) return E_FAIL;
    entry.SetComments(CString(Remark, static_cast<int>(SysStringLen(Remark))), false);
    if (CComPtr<IUserSession> session = SessionOf(Session)) {
      CComBSTR user;
      if (SUCCEEDED(session->GetUserName(&user)) && user.m_str != nullptr && SysStringLen(user.m_str) > 0) {
        entry.SetRemark(CString(user.m_str, static_cast<int>(SysStringLen(user.m_str))), false);
        entry.SetRemarkDate(Now(), false);
      }
    }
    // The remark goes into the entry's file; the open audit file is
    // committed (which changes nothing when the entry is from another file).
    entry.GetStorage().Commit();
    if (file_ && !file_->Commit()) return E_FAIL;
    return S_OK;
  });
}

// When every entry is earlier than the wanted date, *Index stays 0xFFFFFFFF and the result is
// S_OK, so callers have to check the index too. An Item that gives no valid date selects entry 0,
// or fails with E_FAIL if the list is empty.
HRESULT CComEngineProtocol::Find(VARIANT Item, ULONG* Index) {
  if (Index == nullptr) return E_INVALIDARG;
  *Index = 0xFFFFFFFFu;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    if (!file_) return E_FAIL;
    CManagedObjectPtr<CKeloStoreProtocols> list = file_->GetProtocols(false, false);
    if (!list) return E_FAIL;
    const ULONG count = list->GetEntryCount();
    // Entries past the kept dates were added by another writer; kept dates
    // past the count belong to entries that are gone.
    if (!search_dates_.empty() && search_dates_.rbegin()->first >= count) search_dates_.clear();
    // Checked on its own, because Add sets newest_ without putting its index into search_dates_.
    if (newest_ && newest_->first >= count) newest_.reset();
    const COleDateTime wanted(Item);
    if (wanted.GetStatus() != COleDateTime::valid) {
      if (count == 0) return E_FAIL;
      *Index = 0;
      return S_OK;
    }
    // The first entry whose search date is not earlier than the wanted one;
    // search dates never fall, so this is where the dates first reach it.
    LONGLONG low = 0;
    LONGLONG high = static_cast<LONGLONG>(count) - 1;
    // For the dates 10, 20, 20, 30 and a wanted 20, middle 1 is not earlier, so high becomes 0;
    // then middle 0 is earlier, so low becomes 1 and the loop ends at the first of the equal
    // dates. The bounds are signed because high drops to -1 when entry 0 already fits.
    while (low <= high) {
      const LONGLONG middle = (low + high) / 2;
      const std::optional<COleDateTime> date = SearchDateAt(*list, static_cast<ULONG>(middle));
      // An entry that cannot be read counts as late enough, so the search ends.
      const bool earlier = date && *date < wanted;
      if (earlier)
        low = middle + 1;
      else
        high = middle - 1;
    }
    if (low < static_cast<LONGLONG>(count)) *Index = static_cast<ULONG>(low);
    return S_OK;
  });
}

// --- the dispatch face --------------------------------------------------------

std::span<const DispatchMember<CComEngineProtocol>> CComEngineProtocol::DispatchMembers() {
  using E = CComEngineProtocol;
  // Built on the first call and kept as a static, so the returned span stays valid. The c[n] reads
  // in a row must agree with its type list in position and VARIANT member: in GetEntry, VT_UI4 is
  // read through ulVal and VT_BYREF | VT_DISPATCH through ppdispVal. Changing a signature means
  // changing both.
  static const auto members = kelo::engines::WithEngineMembers<E>({
      {u"Open", DISPID_PROTOCOL_OPEN, DISPATCH_METHOD, {VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.Open(c[0]); }},
      {u"Close", DISPID_PROTOCOL_CLOSE, DISPATCH_METHOD, {}, [](E& e, DispatchCall&) { return e.Close(); }},
      {u"GetProtocols", DISPID_PROTOCOL_GET_PROTOCOLS, DISPATCH_METHOD, {VT_BYREF | VT_DISPATCH},
       [](E& e, DispatchCall& c) { return e.GetProtocols(c[0].ppdispVal); }},
      {u"GetEntryCount", DISPID_PROTOCOL_GET_ENTRY_COUNT, DISPATCH_METHOD, {VT_BYREF | VT_UI4},
       [](E& e, DispatchCall& c) { return e.GetEntryCount(c[0].pulVal); }},
      {u"GetEntry", DISPID_PROTOCOL_GET_ENTRY, DISPATCH_METHOD, {VT_UI4, VT_BYREF | VT_DISPATCH},
       [](E& e, DispatchCall& c) { return e.GetEntry(c[0].ulVal, c[1].ppdispVal); }},
      {u"Add", DISPID_PROTOCOL_ADD, DISPATCH_METHOD,
       {VT_DISPATCH, VT_BSTR, VT_UI4, VT_VARIANT, VT_VARIANT, VT_BYREF | VT_DISPATCH},
       [](E& e, DispatchCall& c) {
         return e.Add(c[0].pdispVal, c[1].bstrVal, c[2].ulVal, c[3], c[4], c[5].ppdispVal);
       }},
      {u"GetNext", DISPID_PROTOCOL_GET_NEXT, DISPATCH_METHOD, {VT_DISPATCH, VT_BYREF | VT_DISPATCH},
       [](E& e, DispatchCall& c) { return e.GetNext(c[0].pdispVal, c[1].ppdispVal); }},
      {u"GetPrev", DISPID_PROTOCOL_GET_PREV, DISPATCH_METHOD, {VT_DISPATCH, VT_BYREF | VT_DISPATCH},
       [](E& e, DispatchCall& c) { return e.GetPrev(c[0].pdispVal, c[1].ppdispVal); }},
      {u"SetRemark", DISPID_PROTOCOL_SET_REMARK, DISPATCH_METHOD, {VT_DISPATCH, VT_DISPATCH, VT_BSTR},
       [](E& e, DispatchCall& c) { return e.SetRemark(c[0].pdispVal, c[1].pdispVal, c[2].bstrVal); }},
      {u"Find", DISPID_PROTOCOL_FIND, DISPATCH_METHOD, {VT_VARIANT, VT_BYREF | VT_UI4},
       [](E& e, DispatchCall& c) { return e.Find(c[0], c[1].pulVal); }},
  });
  return members;
}

}  // namespace kelo::protocol
