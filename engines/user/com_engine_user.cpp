#include "engines/user/com_engine_user.h"

#include <filesystem>
#include <system_error>

#include "platform/atl/ccomvariant.h"
#include "platform/com/guard.h"
#include "platform/com/module_resources.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/contracts/engine_dispatch.h"
#include "platform/contracts/storage_interfaces.h"
#include "engines/user/com_user_session.h"
#include "engines/user/first_administrator.h"
#include "engines/user/log_on_proof.h"
#include "engines/user/session_builder.h"
#include "engines/user/user_administration.h"
#include "engines/user/user_care_taker.h"
#include "engines/user/user_configurator.h"
#include "engines/user/user_file_open.h"
#include "engines/user/user_ids.h"
#include "store/kelo_store_file_routine_test.h"
#include "store/kelo_store_object_users.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_transfers.h"
#include "store/kelo_store_users.h"

namespace kelo::user {

using kelo::corelib::CNotice;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNone;
using kelo::storage::spdInvisible;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreAudits;
using kelo::store::CKeloStoreFileRoutineTest;
using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStoreObjectCompany;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreTransfers;
using kelo::store::CKeloStoreUserSettings;
using kelo::store::CKeloStoreUsers;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreUser;

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;

namespace {

constexpr char kStrongRoomName[] = "StrongRoom";

HRESULT Fail(HRESULT hr, UINT text) {
  return kelo::com::SetErrorText(hr, IID_IEngineUser, kErrorSource, kelo::com::LoadString(text));
}

HRESULT HandOut(const CKeloStorage& storage, IDispatch** out) {
  if (!storage.IsValid()) return E_FAIL;
  *out = storage.GetDispatch();
  (*out)->AddRef();
  return S_OK;
}

bool IsGiven(const VARIANT* value) { return value != nullptr && value->vt != VT_EMPTY && value->vt != VT_ERROR; }

bool HasChild(const CKeloStoreFileUsers& file, LPCSTR classId) {
  return file.GetStorage().GetStorage(classId, sofNone).IsValid();
}

void PutText(VARIANT* result, const CString& text) {
  VariantClear(result);
  result->vt = VT_BSTR;
  result->bstrVal = text.AllocSysString();
}

// Every property of the tree read-only and invisible, the other bits kept.
void MakeReadOnlyAndInvisible(const CKeloStorage& storage) {
  CKeloPropertyEnumerator properties(storage.GetPropertyEnumerator());
  for (CKeloProperty property = properties.GetFirst(); property.IsValid(); property = properties.GetNext()) {
    property.SetDisplay(property.GetDisplay() | spdInvisible);
    property.SetFlags(property.GetFlags() | spfReadOnly);
  }
  CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    MakeReadOnlyAndInvisible(child);
}

}  // namespace

CComEngineUser::CComEngineUser() { AddConnectionPoint(&engine_events_); }

CComEngineUser::~CComEngineUser() = default;

HRESULT CComEngineUser::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IEngineUser, IEngineUser2, IEngineUser3>(riid);
}

// --- the engine contract ------------------------------------------------------

HRESULT CComEngineUser::put_LocaleID(ULONG LocaleID) {
  kelo::RecursiveMutexLock hold(lock_);
  locale_ = LocaleID;
  return S_OK;
}

HRESULT CComEngineUser::get_LocaleID(ULONG* LocaleID) {
  if (LocaleID == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  *LocaleID = locale_;
  return S_OK;
}

HRESULT CComEngineUser::SetNoticeObject(IDispatch* NoticeObject) {
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    // The host sends none at shut-down: its object is released then, so
    // that the engine does not keep the frame alive.
    notice_ = NoticeObject != nullptr ? MakeManaged<CNotice>(NoticeObject, CNotice::kDefaultThreshold) : nullptr;
    return S_OK;
  });
}

HRESULT CComEngineUser::BootUp() { return S_OK; }

HRESULT CComEngineUser::ShutDown() { return Close(); }

HRESULT CComEngineUser::Maintenance() {
  const CComVariant type(static_cast<LONG>(kelo::engines::kCareTakerMaintenance));
  const CComVariant argument(0L);
  return Run(type, argument, CComVariant(), CComVariant(), nullptr);
}

HRESULT CComEngineUser::CheckUp(VARIANT* Result) {
  const CComVariant type(static_cast<LONG>(kelo::engines::kCareTakerCheckUp));
  const CComVariant argument(0L);
  return Run(type, argument, CComVariant(), CComVariant(), Result);
}

HRESULT CComEngineUser::Run(VARIANT Type, VARIANT Argument, VARIANT Extra, VARIANT Notice, VARIANT* Result) {
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    const CComPtr<IUnknown> target = notice_ ? notice_->GetTarget() : CComPtr<IUnknown>();
    names_.Drop();
    return RunUserCareTaker(*this, target, Type, Argument, Extra, Notice, Result);
  });
}

CManagedObjectPtr<CKeloStoreFileUsers> CComEngineUser::HeldFileAt(const CString& path) {
  kelo::RecursiveMutexLock hold(lock_);
  if (!file_ || path.IsEmpty()) return nullptr;
  std::error_code error;
  const bool same = std::filesystem::equivalent(path.str(), file_->GetStorage().GetPath().str(), error);
  return same && !error ? file_ : nullptr;
}

// --- look-ups by name ---------------------------------------------------------

CKeloStorage CComEngineUser::FindUser(const CString& name) {
  kelo::RecursiveMutexLock hold(lock_);
  return file_ && file_->HasNode() ? names_.FindUser(*file_, name) : CKeloStorage();
}

CManagedObjectPtr<CKeloStoreGroup> CComEngineUser::FindGroupOfUser(const CKeloStoreUser& user) {
  kelo::RecursiveMutexLock hold(lock_);
  return file_ && file_->HasNode() ? names_.FindGroupOfUser(*file_, user) : nullptr;
}

// --- the file -----------------------------------------------------------------

CKeloStoreFileUsers* CComEngineUser::FileOrFail() {
  if (!file_ || !file_->HasNode()) {
    Fail(E_FAIL, IDS_ERROR_NO_FILE);
    return nullptr;
  }
  return file_.Get();
}

HRESULT CComEngineUser::CommitFile() {
  if (!file_) return S_OK;
  // The first user who can log on closes the first administrator's path
  // for good, with the commit that keeps that user.
  MarkFirstAdministrator(*file_);
  if (file_->Commit()) return S_OK;
  // The changes stay in memory, so that a later Commit can keep them.
  return Fail(E_FAIL, IDS_ERROR_COMMIT_FAILED);
}

HRESULT CComEngineUser::Open(VARIANT Path) {
  if (Path.vt != VT_BSTR || Path.bstrVal == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    // The copy holds storages of the file: they go first.
    names_.Drop();
    file_ = nullptr;
    known_users_.clear();
    const CString path(Path.bstrVal, static_cast<int>(SysStringLen(Path.bstrVal)));
    CManagedObjectPtr<CKeloStoreFileUsers> file = MakeManaged<CKeloStoreFileUsers>();
    using kelo::engines::StoreFileOpen;
    switch (OpenUserFile(*file, path, true)) {
      case StoreFileOpen::kOpened:
      case StoreFileOpen::kCreated: break;
      case StoreFileOpen::kDamaged: return Fail(E_FAIL, IDS_ERROR_DAMAGED_FILE);
      case StoreFileOpen::kForeign: return Fail(E_FAIL, IDS_ERROR_FOREIGN_FILE);
      case StoreFileOpen::kFailed: return Fail(E_FAIL, IDS_ERROR_OPEN_FAILED);
    }
    // A new file, or an older one given its class, is kept at once; one
    // that cannot be kept is not held.
    if (!file->Commit()) return Fail(E_FAIL, IDS_ERROR_COMMIT_FAILED);
    file_ = file;
    return S_OK;
  });
}

HRESULT CComEngineUser::Close() {
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    // The copy holds storages of the file: they go first.
    names_.Drop();
    file_ = nullptr;
    known_users_.clear();
    return S_OK;
  });
}

HRESULT CComEngineUser::Commit() {
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    return CommitFile();
  });
}

// --- sections -----------------------------------------------------------------

template <class GetSection>
HRESULT CComEngineUser::HandOutSection(IDispatch** storage, GetSection get) {
  if (storage == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    CKeloStoreFileUsers* file = FileOrFail();
    if (file == nullptr) return E_FAIL;
    bool changed = false;
    const CKeloStorage section = get(*file, changed);
    if (!section.IsValid()) return E_FAIL;
    if (changed) {
      names_.Drop();
      const HRESULT hr = CommitFile();
      if (FAILED(hr)) return hr;
    }
    return HandOut(section, storage);
  });
}

HRESULT CComEngineUser::GetRoot(IDispatch** Storage) {
  return HandOutSection(Storage, [](CKeloStoreFileUsers& file, bool&) { return file.GetStorage(); });
}

HRESULT CComEngineUser::GetCompany(IDispatch** Storage) {
  return HandOutSection(Storage, [](CKeloStoreFileUsers& file, bool& changed) {
    changed = !HasChild(file, CKeloStoreCompany::GetClassId());
    auto company = file.GetCompany(true, false);
    return company ? company->GetStorage() : CKeloStorage();
  });
}

HRESULT CComEngineUser::GetUsers(IDispatch** Storage) {
  return HandOutSection(Storage, [](CKeloStoreFileUsers& file, bool& changed) {
    changed = !HasChild(file, CKeloStoreUsers::GetClassId());
    auto users = file.GetUsers(true, false);
    return users ? users->GetStorage() : CKeloStorage();
  });
}

HRESULT CComEngineUser::GetGroups(IDispatch** Storage) {
  return HandOutSection(Storage, [](CKeloStoreFileUsers& file, bool& changed) {
    CUserAdministration administration(file);
    changed = !HasChild(file, CKeloStoreGroups::GetClassId());
    auto groups = administration.GetGroupsWithDefaults();
    changed = changed || administration.HasChanged();
    return groups ? groups->GetStorage() : CKeloStorage();
  });
}

HRESULT CComEngineUser::GetAudits(IDispatch** Storage) {
  return HandOutSection(Storage, [](CKeloStoreFileUsers& file, bool& changed) {
    changed = !HasChild(file, CKeloStoreAudits::GetClassId());
    auto audits = file.GetAudits(true, true, 2);
    return audits ? audits->GetStorage() : CKeloStorage();
  });
}

HRESULT CComEngineUser::GetSettings(IDispatch** Storage) {
  return HandOutSection(Storage, [](CKeloStoreFileUsers& file, bool& changed) {
    changed = !HasChild(file, CKeloStoreUserSettings::GetClassId());
    auto settings = file.GetUserSettings(true, true);
    return settings ? settings->GetStorage() : CKeloStorage();
  });
}

HRESULT CComEngineUser::GetTransfers(IDispatch** Storage) {
  return HandOutSection(Storage, [](CKeloStoreFileUsers& file, bool& changed) {
    changed = !HasChild(file, CKeloStoreTransfers::GetClassId());
    auto transfers = file.GetTransfers(true, false);
    return transfers ? transfers->GetStorage() : CKeloStorage();
  });
}

HRESULT CComEngineUser::HasCompany(VARIANT_BOOL* Result) {
  if (Result == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    *Result = file_ && file_->HasNode() && HasChild(*file_, CKeloStoreCompany::GetClassId()) ? VARIANT_TRUE : 0;
    return S_OK;
  });
}

HRESULT CComEngineUser::AddCompany(IDispatch* Storage) {
  if (Storage == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    const CKeloStorage target(Storage);
    if (!CKeloStoreRecord::IsKindOf(target) && !CKeloStoreFileRoutineTest::IsKindOf(target)) return E_FAIL;
    CKeloStoreFileUsers* file = FileOrFail();
    CManagedObjectPtr<CKeloStoreCompany> company = file ? file->GetCompany(false, false) : nullptr;
    if (!company) return E_FAIL;
    // The company is prepared aside; its certificate and keys never leave
    // the user file.
    CKeloStorage aside = CKeloStorage::CreateTemporary(smfSingleWriter);
    if (!aside.IsValid() || !aside.AddCopyOf(company->GetStorage(), true)) return E_FAIL;
    CKeloStorage copy = aside.GetStorage(CKeloStoreCompany::GetClassId(), sofNone);
    if (!copy.IsValid()) return E_FAIL;
    if (copy.GetStorage(kStrongRoomName, sofNone).IsValid() && !copy.RemoveStorage(kStrongRoomName)) return E_FAIL;
    MakeReadOnlyAndInvisible(copy);
    return target.AddCopyOf(copy, true) ? S_OK : E_FAIL;
  });
}

// --- sessions -----------------------------------------------------------------

void CComEngineUser::RecordSession(IUnknown* session,
                                   const std::shared_ptr<const CRightsAndAuditsMap>& rights) {
  std::erase_if(issued_sessions_, [](const auto& entry) { return entry.second.expired(); });
  issued_sessions_[session] = rights;
}

std::shared_ptr<const CRightsAndAuditsMap> CComEngineUser::RightsOfIssuedSession(const VARIANT* session) {
  if (session == nullptr || (session->vt != VT_DISPATCH && session->vt != VT_UNKNOWN) || session->punkVal == nullptr)
    return nullptr;
  CComPtr<IUnknown> identity;
  if (FAILED(session->punkVal->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity))) || !identity)
    return nullptr;
  const auto found = issued_sessions_.find(identity.Get());
  return found == issued_sessions_.end() ? nullptr : found->second.lock();
}

HRESULT CComEngineUser::GetSession(IDispatch* User, IDispatch** Session) {
  if (Session == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    CKeloStoreFileUsers* file = FileOrFail();
    if (file == nullptr || !file->GetCompany(false, false)) return E_FAIL;

    LogOnPerson person;
    CComPtr<IUserLogOn> logOn;
    if (User != nullptr) User->QueryInterface(IID_IUserLogOn, reinterpret_cast<void**>(&logOn));
    if (logOn) {
      person = PersonOfLogOn(logOn.Get(), *file);
      if (!IsLogOnProven(logOn.Get(), *file, person)) return Fail(E_ACCESSDENIED, IDS_ERROR_LOG_ON_UNPROVEN);
    } else if (User != nullptr && CKeloStorage::IsKeloStorage(User)) {
      const CKeloStorage storage(User);
      if (CKeloStoreUser::IsKindOf(storage) || CKeloStoreCompany::IsKindOf(storage))
        return Fail(E_ACCESSDENIED, IDS_ERROR_LOG_ON_REQUIRED);
    }

    kelo::user::UserNameIndex* names = &names_;  // the lock is held while the lambda runs
    SessionContent content = BuildSession(*file, person.owner, person.node, [&](const CKeloStoreUser& user) {
      return names->FindGroupOfUser(*file, user);
    });
    if (content.rights->IsEmpty()) return E_FAIL;
    std::shared_ptr<const CRightsAndAuditsMap> rights = std::move(content.rights);
    CComPtr<CComUserSession> session = MakeComObject<CComUserSession>(content.name, rights, content.audits);
    if (!session) return E_OUTOFMEMORY;
    // The session is the one owner of its rights; the record only follows it.
    RecordSession(session->GetUnknown(), rights);
    IUserSession* face = session.Get();
    *Session = face;
    face->AddRef();
    return S_OK;
  });
}

// --- administration -----------------------------------------------------------

HRESULT CComEngineUser::CreateUser(IDispatch** Storage) {
  if (Storage == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    CKeloStoreFileUsers* file = FileOrFail();
    if (file == nullptr) return E_FAIL;
    CManagedObjectPtr<CKeloStoreUser> user = CUserAdministration(*file, &known_users_).CreateUser();
    names_.Drop();
    if (!user) return E_FAIL;
    // Not committed here: it reaches the file with its names in the
    // caller's Commit, and a process ending before that leaves nothing
    // nameless behind.
    return HandOut(user->GetStorage(), Storage);
  });
}

HRESULT CComEngineUser::CreateGroup(IDispatch** Storage) {
  if (Storage == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    CKeloStoreFileUsers* file = FileOrFail();
    if (file == nullptr) return E_FAIL;
    CManagedObjectPtr<CKeloStoreGroup> group = CUserAdministration(*file).CreateGroup();
    names_.Drop();
    if (!group) return E_FAIL;
    // Not committed here: it reaches the file with its names in the
    // caller's Commit, and a process ending before that leaves nothing
    // nameless behind.
    return HandOut(group->GetStorage(), Storage);
  });
}

HRESULT CComEngineUser::Validate(IDispatch* Storage, VARIANT* Result, VARIANT* Hint) {
  if (Storage == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    const CKeloStorage storage(Storage);
    if (!file_ || !file_->HasNode()) {
      // Without a file a single user or group has nothing to be compared
      // with; a list is not walked.
      if (Result != nullptr) {
        VariantClear(Result);
        Result->vt = VT_UI4;
        Result->ulVal = vgrNone;
      }
      if (Hint != nullptr) VariantClear(Hint);
      if (CKeloStoreUsers::IsKindOf(storage) || CKeloStoreGroups::IsKindOf(storage)) return Fail(E_FAIL, IDS_ERROR_NO_FILE);
      const bool single = CKeloStoreUser::IsKindOf(storage) || CKeloStoreGroup::IsKindOf(storage) ||
                          CKeloStoreCompany::IsKindOf(storage);
      return single ? S_OK : E_NOTIMPL;
    }
    CUserAdministration administration(*file_, &known_users_);
    const HRESULT hr = administration.Validate(storage, Result, Hint);
    names_.Drop();
    if (administration.HasChanged()) {
      const HRESULT committed = CommitFile();
      if (FAILED(committed)) return committed;
    }
    return hr;
  });
}

HRESULT CComEngineUser::Delete(IDispatch* Storage) {
  if (Storage == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    CKeloStoreFileUsers* file = FileOrFail();
    if (file == nullptr) return E_FAIL;
    CUserAdministration administration(*file, &known_users_);
    const HRESULT hr = administration.Delete(CKeloStorage(Storage));
    names_.Drop();
    if (administration.HasChanged()) {
      const HRESULT committed = CommitFile();
      if (FAILED(committed)) return committed;
    }
    return hr;
  });
}

HRESULT CComEngineUser::GetUserList(VARIANT* List, VARIANT Argument1, VARIANT Argument2) {
  if (List == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    CKeloStoreFileUsers* file = FileOrFail();
    if (file == nullptr) return E_FAIL;
    CUserAdministration administration(*file);
    const HRESULT hr = administration.GetUserList(List, Argument1, Argument2);
    if (administration.HasChanged()) {
      const HRESULT committed = CommitFile();
      if (FAILED(committed)) return committed;
    }
    return hr;
  });
}

HRESULT CComEngineUser::GetPossibleOperations(IDispatch* Storage, ULONG* PossibleOperations) {
  if (PossibleOperations == nullptr || Storage == nullptr) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    *PossibleOperations = gueoNone;
    CKeloStoreFileUsers* file = FileOrFail();
    if (file == nullptr) return E_FAIL;
    return CUserAdministration(*file).GetPossibleOperations(CKeloStorage(Storage), PossibleOperations);
  });
}

HRESULT CComEngineUser::Assign(IDispatch*, VARIANT) { return E_FAIL; }

HRESULT CComEngineUser::Create(ULONG, VARIANT*, VARIANT*, VARIANT*) { return E_FAIL; }

HRESULT CComEngineUser::SetVersion(VARIANT Version) {
  if (Version.vt != VT_BSTR) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  version_ = CString(Version.bstrVal);
  return S_OK;
}

// --- configuration ------------------------------------------------------------

HRESULT CComEngineUser::Config(VARIANT Source, VARIANT* Parameters, VARIANT* Target, VARIANT* Result) {
  return Guard([&] {
    kelo::RecursiveMutexLock hold(lock_);
    if (Source.vt != VT_BSTR && Source.vt != (VT_ARRAY | VT_UI1)) return E_FAIL;
    const bool given = IsGiven(Target);
    CKeloStorage target;
    if (given) {
      if (Target->vt != VT_DISPATCH || Target->pdispVal == nullptr) return E_FAIL;
      target = CKeloStorage(Target->pdispVal);
      if (!target.IsValid()) return E_FAIL;
    } else {
      CKeloStoreFileUsers* file = FileOrFail();
      if (file == nullptr) return E_FAIL;
      target = file->GetStorage();
    }
    const std::shared_ptr<const CRightsAndAuditsMap> rights = RightsOfIssuedSession(Parameters);
    const bool mayModifyCompany =
        rights && rights->GetRight(CKeloStoreObjectCompany::GetStorageName(), CKeloStoreObjectCompany::MODIFY) ==
                      kRightYes;
    if (!mayModifyCompany) {
      if (Result != nullptr) {
        CString text;
        text.LoadString(IDS_ERROR_CONFIGURATION);
        PutText(Result, text);
      }
      return Fail(E_ACCESSDENIED, IDS_ERROR_NO_RIGHT);
    }

    CConfigurator worker;
    HRESULT hr = worker.Run(Source, target);
    names_.Drop();
    const bool intoHeldFile = file_ && file_->HasNode() && target.GetPath() == file_->GetStorage().GetPath();
    if (SUCCEEDED(hr) && intoHeldFile) hr = CommitFile();
    if (Result != nullptr && (given || !worker.GetResult().IsEmpty())) PutText(Result, worker.GetResult());
    return hr;
  });
}

// --- the dispatch face --------------------------------------------------------

std::span<const DispatchMember<CComEngineUser>> CComEngineUser::DispatchMembers() {
  using E = CComEngineUser;
  constexpr VARTYPE kRef = VT_BYREF | VT_VARIANT;
  constexpr VARTYPE kOutStorage = VT_BYREF | VT_DISPATCH;
  static const auto members = kelo::engines::WithEngineMembers<E>({
      {u"Open", DISPID_USER_OPEN, DISPATCH_METHOD, {VT_VARIANT}, [](E& e, DispatchCall& c) { return e.Open(c[0]); }},
      {u"Close", DISPID_USER_CLOSE, DISPATCH_METHOD, {}, [](E& e, DispatchCall&) { return e.Close(); }},
      {u"GetRoot", DISPID_USER_GET_ROOT, DISPATCH_METHOD, {kOutStorage},
       [](E& e, DispatchCall& c) { return e.GetRoot(c[0].ppdispVal); }},
      {u"GetCompany", DISPID_USER_GET_COMPANY, DISPATCH_METHOD, {kOutStorage},
       [](E& e, DispatchCall& c) { return e.GetCompany(c[0].ppdispVal); }},
      {u"GetUsers", DISPID_USER_GET_USERS, DISPATCH_METHOD, {kOutStorage},
       [](E& e, DispatchCall& c) { return e.GetUsers(c[0].ppdispVal); }},
      {u"GetGroups", DISPID_USER_GET_GROUPS, DISPATCH_METHOD, {kOutStorage},
       [](E& e, DispatchCall& c) { return e.GetGroups(c[0].ppdispVal); }},
      {u"GetAudits", DISPID_USER_GET_AUDITS, DISPATCH_METHOD, {kOutStorage},
       [](E& e, DispatchCall& c) { return e.GetAudits(c[0].ppdispVal); }},
      {u"GetSettings", DISPID_USER_GET_SETTINGS, DISPATCH_METHOD, {kOutStorage},
       [](E& e, DispatchCall& c) { return e.GetSettings(c[0].ppdispVal); }},
      {u"GetSession", DISPID_USER_GET_SESSION, DISPATCH_METHOD, {VT_DISPATCH, kOutStorage},
       [](E& e, DispatchCall& c) { return e.GetSession(c[0].pdispVal, c[1].ppdispVal); }},
      {u"CreateUser", DISPID_USER_CREATE_USER, DISPATCH_METHOD, {kOutStorage},
       [](E& e, DispatchCall& c) { return e.CreateUser(c[0].ppdispVal); }},
      {u"CreateGroup", DISPID_USER_CREATE_GROUP, DISPATCH_METHOD, {kOutStorage},
       [](E& e, DispatchCall& c) { return e.CreateGroup(c[0].ppdispVal); }},
      {u"Validate", DISPID_USER_VALIDATE, DISPATCH_METHOD, {VT_DISPATCH, kRef, kRef},
       [](E& e, DispatchCall& c) { return e.Validate(c[0].pdispVal, c[1].pvarVal, c[2].pvarVal); }},
      {u"Delete", DISPID_USER_DELETE, DISPATCH_METHOD, {VT_DISPATCH},
       [](E& e, DispatchCall& c) { return e.Delete(c[0].pdispVal); }},
      {u"GetUserList", DISPID_USER_GET_USER_LIST, DISPATCH_METHOD, {kRef, VT_VARIANT, VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.GetUserList(c[0].pvarVal, c[1], c[2]); }},
      {u"Assign", DISPID_USER_ASSIGN, DISPATCH_METHOD, {VT_DISPATCH, VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.Assign(c[0].pdispVal, c[1]); }},
      {u"HasCompany", DISPID_USER_HAS_COMPANY, DISPATCH_METHOD, {VT_BYREF | VT_BOOL},
       [](E& e, DispatchCall& c) { return e.HasCompany(c[0].pboolVal); }},
      {u"AddCompany", DISPID_USER_ADD_COMPANY, DISPATCH_METHOD, {VT_DISPATCH},
       [](E& e, DispatchCall& c) { return e.AddCompany(c[0].pdispVal); }},
      {u"GetPossibleOperations", DISPID_USER_GET_POSSIBLE_OPERATIONS, DISPATCH_METHOD,
       {VT_DISPATCH, VT_BYREF | VT_UI4},
       [](E& e, DispatchCall& c) { return e.GetPossibleOperations(c[0].pdispVal, c[1].pulVal); }},
      {u"Commit", DISPID_USER_COMMIT, DISPATCH_METHOD, {}, [](E& e, DispatchCall&) { return e.Commit(); }},
      {u"Config", DISPID_USER_CONFIG, DISPATCH_METHOD, {VT_VARIANT, kRef, kRef, kRef},
       [](E& e, DispatchCall& c) { return e.Config(c[0], c[1].pvarVal, c[2].pvarVal, c[3].pvarVal); }},
      {u"Create", DISPID_USER_CREATE, DISPATCH_METHOD, {VT_UI4, kRef, kRef, kRef},
       [](E& e, DispatchCall& c) { return e.Create(c[0].ulVal, c[1].pvarVal, c[2].pvarVal, c[3].pvarVal); }},
      {u"SetVersion", DISPID_USER_SET_VERSION, DISPATCH_METHOD, {VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.SetVersion(c[0]); }},
      {u"GetTransfers", DISPID_USER_GET_TRANSFERS, DISPATCH_METHOD, {kOutStorage},
       [](E& e, DispatchCall& c) { return e.GetTransfers(c[0].ppdispVal); }},
  });
  return members;
}

}  // namespace kelo::user
