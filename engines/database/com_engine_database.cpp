/*
 * Serves one database file over COM: its devices, its links, and the configuration and
 * verification of storages. Open sets database_, Close drops it, and the methods that use it hold
 * lock_ and run their body inside Guard. Changes to the two lists go one way: change the storage,
 * commit unless the flags forbid it, take the change back when the commit fails, and only then
 * notify clients. DispatchMembers leads late-bound calls to the same methods.
 */
#include "engines/database/com_engine_database.h"

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/guard.h"
#include "engines/database/configurator.h"
#include "engines/database/database_ids.h"
#include "platform/contracts/engine_dispatch.h"
#include "store/store_file_open.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/contracts/storage_interfaces.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_links.h"

namespace kelo::database {

using kelo::store::CKeloStoreLink;
using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreFileDatabase;
using kelo::store::CKeloStoreLinks;

using kelo::com::DispatchCall;
using kelo::com::DispatchMember;
using kelo::com::Guard;

namespace {

// One writer: the frame. The views read through the storages it hands out.
constexpr ULONG kDatabaseFileMode = smfSingleWriter;
constexpr char16_t kErrorSource[] = u"Quorvane.Kelo.Engine.Database";

// The pointer from GetDispatch is only borrowed, so the reference added here is the one the caller
// later releases. A storage without an object gives null, still with S_OK.
HRESULT HandOut(const CKeloStorage& storage, IDispatch** out) {
  *out = storage.GetDispatch();
  if (*out != nullptr) (*out)->AddRef();
  return S_OK;
}

// Flags that cannot be read as a number count as 0, which means commit and notify. That covers an
// omitted optional argument, which arrives as VT_ERROR; an empty variant converts to 0 and the
// text "3" to 3.
ULONG FlagsOf(const VARIANT& flags) {
  CComVariant number;
  if (FAILED(VariantChangeTypeEx(&number, &flags, 0x0400, 0, VT_UI4))) return 0;
  return number.ulVal;
}

// Only a plain, non-null object pointer gives a storage; anything else gives an invalid one, so
// callers can test the storage instead of the variant.
CKeloStorage StorageOf(const VARIANT& value) {
  if (value.vt != VT_DISPATCH || value.pdispVal == nullptr) return CKeloStorage();
  return CKeloStorage(value.pdispVal);
}

// A child about to be removed is copied aside first, so that a removal its
// commit did not keep can be taken back; invalid when no copy could be made.
CKeloStorage SetAside(const CKeloStorage& child) {
  // The copy lies below the temporary storage under the child's own name, and PutBack looks it up
  // there by that name.
  CKeloStorage aside = CKeloStorage::CreateTemporary(smfSingleWriter);
  if (!aside.IsValid() || !aside.AddCopyOf(child, true)) return CKeloStorage();
  return aside;
}

// The name must be the one the child had in the list, read before its removal.
bool PutBack(const CKeloStorage& list, const CKeloStorage& aside, const CString& name) {
  return list.AddCopyOf(aside.GetStorage(name, sofNone), true);
}

// Only a damaged file and a foreign one come with a text for the user; other failures are a bare
// E_FAIL.
HRESULT ReportOpenFailure(kelo::engines::StoreFileOpen result) {
  using kelo::engines::StoreFileOpen;
  if (result != StoreFileOpen::kDamaged && result != StoreFileOpen::kForeign) return E_FAIL;
  CString text;
  text.LoadString(result == StoreFileOpen::kDamaged ? IDS_ERROR_DAMAGED_FILE : IDS_ERROR_FOREIGN_FILE);
  return kelo::com::SetErrorText(E_FAIL, IID_IEngineDatabase, kErrorSource, text.ToUtf16());
}

// The old value is freed first. The new string belongs to the caller, who clears the variant.
void PutText(VARIANT* result, const CString& text) {
  VariantClear(result);
  result->vt = VT_BSTR;
  result->bstrVal = text.AllocSysString();
}

}  // namespace

// Hosts connect to this point, and Request sends its questions through it.
CComEngineDatabase::CComEngineDatabase() { AddConnectionPoint(&engine_events_); }

CComEngineDatabase::~CComEngineDatabase() = default;

// --- the engine contract ------------------------------------------------------

HRESULT CComEngineDatabase::put_LocaleID(ULONG LocaleID) {
  locale_ = LocaleID;
  return S_OK;
}

HRESULT CComEngineDatabase::get_LocaleID(ULONG* LocaleID) {
  if (LocaleID == nullptr) return E_INVALIDARG;
  *LocaleID = locale_;
  return S_OK;
}

HRESULT CComEngineDatabase::SetNoticeObject(IDispatch*) { return E_NOTIMPL; }
HRESULT CComEngineDatabase::BootUp() { return S_OK; }
// Shutting down is the same as closing, so the engine can be opened again afterwards.
HRESULT CComEngineDatabase::ShutDown() { return Close(); }
HRESULT CComEngineDatabase::Maintenance() { return E_NOTIMPL; }
HRESULT CComEngineDatabase::CheckUp(VARIANT*) { return E_NOTIMPL; }

// A client asks this before it fetches an error text; the interface named in ReportOpenFailure has
// to be in the list for its text to be used.
HRESULT CComEngineDatabase::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IEngineDatabase, IEngineDatabase2, IEngineDatabase3>(riid);
}

// --- the database file --------------------------------------------------------

HRESULT CComEngineDatabase::Open(VARIANT Path) {
  // Only a string is a path; numbers are not converted. The check needs no lock, as it touches
  // nothing shared.
  if (Path.vt != VT_BSTR || Path.bstrVal == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    // The old file is let go before the new one is opened, since the mode allows a single writer
    // and the path may be the same. After a failed Open there is therefore no database, not the
    // previous one.
    database_ = nullptr;
    // The length comes from the string itself, so a path is not cut at a null character inside it.
    const CString path(Path.bstrVal, static_cast<int>(SysStringLen(Path.bstrVal)));
    CManagedObjectPtr<CKeloStoreFileDatabase> database = MakeManaged<CKeloStoreFileDatabase>();
    const auto result = kelo::engines::OpenStoreFile(*database, path, kDatabaseFileMode, kDatabaseClass);
    if (!kelo::engines::IsOpen(result)) return ReportOpenFailure(result);
    // Set only once the file is open, so that other methods never meet a half-opened database.
    database_ = database;
    // The first argument has the device list made when it is missing. The device methods pass
    // false and fail without a list instead of making one.
    database_->GetDevices(true, false);
    // A new file, a class set or a device list made: kept at once.
    database_->Commit();
    return S_OK;
  });
}

HRESULT CComEngineDatabase::Close() {
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    database_ = nullptr;
    return S_OK;
  });
}

HRESULT CComEngineDatabase::GetDatabase(IDispatch** Storage) {
  if (Storage == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    // Without an open file, or with one that has no storage behind it, there is nothing to hand
    // out.
    if (!database_ || !database_->HasNode()) return E_FAIL;
    return HandOut(database_->GetStorage(), Storage);
  });
}

// A commit that did not reach the file says so: what it should have kept
// is lost with the program's end otherwise. Without a file nothing waits.
HRESULT CComEngineDatabase::Commit() {
  kelo::RecursiveMutexLock hold(lock_);
  // The condition is the whole of "no database or committed", because || binds tighter than ?:. So
  // S_OK is also the answer when nothing is open.
  return Guard([&] { return !database_ || database_->Commit() ? S_OK : STG_E_WRITEFAULT; });
}

// True means that the caller has nothing to take back: either the commit succeeded, or
// dbeadfNoCommit left the change waiting for a later Commit. Callers check database_ before, as it
// is used here without a test.
bool CComEngineDatabase::CommitUnless(ULONG flags) {
  return (flags & dbeadfNoCommit) != 0 || database_->Commit();
}

// --- devices ------------------------------------------------------------------

HRESULT CComEngineDatabase::AddDevice(VARIANT Device, VARIANT Connection, VARIANT Flags, VARIANT* Result) {
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    if (!database_) return E_FAIL;
    const CKeloStorage device = StorageOf(Device);
    const CKeloStorage connection = StorageOf(Connection);
    const ULONG flags = FlagsOf(Flags);

    // The copy is made aside first, so that the list never holds half a device.
    CKeloStorage copy = CKeloStorage::CreateTemporary(smfSingleWriter);
    // With false the content of the device goes straight into the copy; with true, as for the
    // connection below, the storage is added as a child.
    if (!copy.IsValid() || !copy.AddCopyOf(device, false)) return E_FAIL;
    // The connections the device brought along are dropped, so the new entry has the one passed as
    // Connection or none.
    if (CKeloStorage offered = copy.GetStorage(kConnectionsClass, sofNone); offered.IsValid())
      copy.RemoveStorage(offered);
    if (connection.IsValid() && !copy.AddCopyOf(connection, true)) return E_FAIL;

    CManagedObjectPtr<CKeloStoreDevices> devices = database_->GetDevices(false, false);
    if (!devices) return E_FAIL;
    const CKeloStorage& list = devices->GetStorage();
    // No name is passed, so the list gives the entry its name and the name of the offered device
    // plays no part.
    CKeloStorage added = list.CreateUniqueStorage(sofNone);
    if (!added.IsValid()) return E_FAIL;
    // The copy brings the model's class; a device in the list is of the device class.
    if (!added.AddCopyOf(copy, false) || !added.SetClass(kDeviceClass)) {
      // An entry that was only partly filled must not stay in the list, where a later commit would
      // write it to the file.
      list.RemoveStorage(added);
      return E_FAIL;
    }
    // A device its commit did not keep is taken back, so that nobody takes
    // it as added.
    if (!CommitUnless(flags)) {
      list.RemoveStorage(added);
      return STG_E_WRITEFAULT;
    }
    HRESULT hr = S_OK;
    if (Result != nullptr) {
      // Whatever the caller's variant held is freed before the new device is put in, with a
      // reference of its own.
      VariantClear(Result);
      Result->vt = VT_DISPATCH;
      HandOut(added, &Result->pdispVal);
    } else {
      hr = E_POINTER;
    }
    // Clients are told after the commit, so they never hear of a device that was taken back.
    if ((flags & dbeadfNoNotify) == 0) devices->NotifyClients(STORE_CHANGE_TYPE_INSERT, added);
    return hr;
  });
}

HRESULT CComEngineDatabase::DeleteDevice(VARIANT Device, VARIANT Flags, VARIANT*) {
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    if (!database_) return E_FAIL;
    const CKeloStorage device = StorageOf(Device);
    const ULONG flags = FlagsOf(Flags);
    CManagedObjectPtr<CKeloStoreDevices> devices = database_->GetDevices(false, false);
    if (!devices || !device.IsValid()) return E_FAIL;
    // The name alone picks the entry, so the caller may pass any storage that bears it, not just
    // the one in the list. Without a name nothing could be picked.
    const CString name = device.GetName();
    if (name.IsEmpty()) return E_FAIL;
    const CKeloStorage& list = devices->GetStorage();
    CKeloStorage removed = list.GetStorage(name, sofNone);
    if (!removed.IsValid()) return E_FAIL;
    // This has to come before the removal, after which there may be nothing left to copy.
    const CKeloStorage aside = SetAside(removed);
    // The order of the two conditions matters: without a copy the removal is not even tried, since
    // it could not be undone.
    if (!aside.IsValid() || !list.RemoveStorage(name)) return E_FAIL;
    // A device its commit did not remove from the file stays in the list, so
    // that nobody takes it as gone until it is back at the next start.
    if (!CommitUnless(flags)) {
      PutBack(list, aside, name);
      return STG_E_WRITEFAULT;
    }
    if ((flags & dbeadfNoNotify) == 0) devices->NotifyClients(STORE_CHANGE_TYPE_DELETE, removed);
    return S_OK;
  });
}

// Fails both when no file is open and when the file has no device list; the caller gets a
// reference of its own otherwise.
HRESULT CComEngineDatabase::GetDevices(IDispatch** Storage) {
  if (Storage == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    if (!database_) return E_FAIL;
    CManagedObjectPtr<CKeloStoreDevices> devices = database_->GetDevices(false, false);
    if (!devices) return E_FAIL;
    return HandOut(devices->GetStorage(), Storage);
  });
}

// --- links --------------------------------------------------------------------

HRESULT CComEngineDatabase::AddLink(VARIANT Link, VARIANT Flags, VARIANT*) {
  if (Link.vt != VT_DISPATCH) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    if (!database_) return E_FAIL;
    const ULONG flags = FlagsOf(Flags);
    const bool notify = (flags & dbeadfNoNotify) == 0;
    const CKeloStoreLink link(StorageOf(Link));
    // A storage of another class is refused before the link list is touched, so it cannot cause an
    // empty list to be made.
    if (!CKeloStoreLink::IsKindOf(link.GetStorage())) return E_FAIL;
    // Unlike the other link methods, this one has the list made when it is missing, so the first
    // link needs no preparation.
    CManagedObjectPtr<CKeloStoreLinks> links = database_->GetLinks(true, notify);
    // No list and a link the list refused both end as null in added, which is looked at only after
    // the commit.
    CManagedObjectPtr<CKeloStoreLink> added = links ? links->AddLink(&link, false) : nullptr;
    // A link list made for a link that was then refused is kept as well; a
    // link its commit did not keep is taken back.
    if (!CommitUnless(flags)) {
      if (added) links->Remove(added.Get(), false);
      return STG_E_WRITEFAULT;
    }
    // Tested after the commit on purpose: tested earlier, a list made just now would stay
    // uncommitted. From here on links is set too, because added cannot be without it.
    if (!added) return E_FAIL;
    if (notify) links->NotifyClients(STORE_CHANGE_TYPE_INSERT, added->GetStorage());
    return S_OK;
  });
}

HRESULT CComEngineDatabase::DeleteLink(VARIANT Link, VARIANT Flags, VARIANT*) {
  if (Link.vt != VT_DISPATCH) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    if (!database_) return E_FAIL;
    const ULONG flags = FlagsOf(Flags);
    const CKeloStoreLink link(StorageOf(Link));
    if (!CKeloStoreLink::IsKindOf(link.GetStorage())) return E_FAIL;
    CManagedObjectPtr<CKeloStoreLinks> links = database_->GetLinks(false, false);
    if (!links) return E_FAIL;
    // The entry is looked up by the name of the link passed in, and the stored storage, not the
    // caller's, is what is copied aside and reported to clients.
    const CKeloStorage removed = links->GetLinkStorage(link.GetName().GetString());
    if (!removed.IsValid()) return E_FAIL;
    const CKeloStorage aside = SetAside(removed);
    // Read while the link is still in the list; PutBack needs it after the removal.
    const CString name = removed.GetName();
    // As with devices, nothing is removed when no copy could be made.
    if (!aside.IsValid() || !links->Remove(&link, false)) return E_FAIL;
    // A link its commit did not remove from the file is put back.
    if (!CommitUnless(flags)) {
      PutBack(links->GetStorage(), aside, name);
      return STG_E_WRITEFAULT;
    }
    if ((flags & dbeadfNoNotify) == 0) links->NotifyClients(STORE_CHANGE_TYPE_DELETE, removed);
    return S_OK;
  });
}

HRESULT CComEngineDatabase::GetLinks(IDispatch** Storage) {
  if (Storage == nullptr) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    if (!database_) return E_FAIL;
    CManagedObjectPtr<CKeloStoreLinks> links = database_->GetLinks(false, false);
    if (!links) return E_FAIL;
    return HandOut(links->GetStorage(), Storage);
  });
}

// Looks for the link by name. E_FAIL stands for no open file, a storage that is no link, no link
// list and a link not found, so a caller cannot tell these apart.
HRESULT CComEngineDatabase::Exists(VARIANT Storage) {
  if (Storage.vt != VT_DISPATCH) return E_INVALIDARG;
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    if (!database_) return E_FAIL;
    const CKeloStoreLink link(StorageOf(Storage));
    if (!CKeloStoreLink::IsKindOf(link.GetStorage())) return E_FAIL;
    CManagedObjectPtr<CKeloStoreLinks> links = database_->GetLinks(false, false);
    return links && links->ContainsName(&link) ? S_OK : E_FAIL;
  });
}

// --- configuration and verification -------------------------------------------

CComVariant CComEngineDatabase::Request(LPCSTR classId, LPCSTR type) {
  // Stays empty when no host fills it in, so whoever asks has to be ready for an answer without a
  // value.
  CComVariant data;
  const CComVariant what(classId);
  const CComVariant how(type);
  kelo::engines::FireEngineRequest(engine_events_, &data, what, how);
  return data;
}

// An absent or empty target means the open database. A target that is given but is no storage
// fails instead of falling back, so that a wrong argument does not end up changing the database.
bool CComEngineDatabase::TargetOf(const VARIANT* target, CKeloStorage& storage) const {
  if (target != nullptr && target->vt != VT_EMPTY) {
    storage = StorageOf(*target);
    return storage.IsValid();
  }
  if (!database_ || !database_->HasNode()) return false;
  storage = database_->GetStorage();
  return true;
}

HRESULT CComEngineDatabase::Config(VARIANT Source, VARIANT* Parameters, VARIANT* Target, VARIANT* Result) {
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    CKeloStorage target;
    if (!TargetOf(Target, target)) return E_FAIL;
    // The worker asks the host through this call while lock_ is held. The lock is recursive, so a
    // host that calls back into the engine on the same thread while answering is not blocked.
    CConfigurator worker([this](LPCSTR classId, LPCSTR type) { return Request(classId, type); });
    const HRESULT hr = worker.Run(Source, Parameters, target);
    const bool given = Target != nullptr && Target->vt != VT_EMPTY;
    // Only the engine's own database is committed here; a target that was passed in is left for
    // its owner to commit.
    if (!given) database_->Commit();
    // With a target given, Result is always written, with an empty text when there was no error.
    // For the database it is touched only when there is an error text.
    if (Result != nullptr && (given || !worker.GetLastError().IsEmpty())) PutText(Result, worker.GetLastError());
    return hr;
  });
}

// Picks its target as Config does, but asks the host nothing, ignores the parameters and commits
// nothing. Result keeps its old value when there is no error text, whatever the target.
HRESULT CComEngineDatabase::Verify(VARIANT Source, VARIANT*, VARIANT* Target, VARIANT* Result) {
  kelo::RecursiveMutexLock hold(lock_);
  return Guard([&] {
    CKeloStorage target;
    if (!TargetOf(Target, target)) return E_FAIL;
    CVerificator worker;
    const HRESULT hr = worker.Run(Source, target);
    if (Result != nullptr && !worker.GetLastError().IsEmpty()) PutText(Result, worker.GetLastError());
    return hr;
  });
}

HRESULT CComEngineDatabase::GetObject(ULONG, ULONG, VARIANT* Object) {
  if (Object == nullptr) return E_INVALIDARG;
  return E_NOTIMPL;
}

// --- the dispatch face --------------------------------------------------------

std::span<const DispatchMember<CComEngineDatabase>> CComEngineDatabase::DispatchMembers() {
  using E = CComEngineDatabase;
  constexpr VARTYPE kRef = VT_BYREF | VT_VARIANT;
  // Built on the first call and kept until the program ends, so the span returned stays valid. An
  // entry's type list and its function belong together: kRef arguments are read through pvarVal,
  // VT_BYREF | VT_DISPATCH through ppdispVal and VT_UI4 through ulVal. Changing a type without its
  // function would read the wrong member of the variant. The arguments are numbered in the order
  // of the type list.
  static const auto members = kelo::engines::WithEngineMembers<E>({
      {u"Open", DISPID_DATABASE_OPEN, DISPATCH_METHOD, {VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.Open(c[0]); }},
      {u"Close", DISPID_DATABASE_CLOSE, DISPATCH_METHOD, {}, [](E& e, DispatchCall&) { return e.Close(); }},
      {u"GetDatabase", DISPID_DATABASE_GET_DATABASE, DISPATCH_METHOD, {VT_BYREF | VT_DISPATCH},
       [](E& e, DispatchCall& c) { return e.GetDatabase(c[0].ppdispVal); }},
      {u"Commit", DISPID_DATABASE_COMMIT, DISPATCH_METHOD, {}, [](E& e, DispatchCall&) { return e.Commit(); }},
      {u"AddDevice", DISPID_DATABASE_ADD_DEVICE, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, VT_VARIANT, kRef},
       [](E& e, DispatchCall& c) { return e.AddDevice(c[0], c[1], c[2], c[3].pvarVal); }},
      {u"DeleteDevice", DISPID_DATABASE_DELETE_DEVICE, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, kRef},
       [](E& e, DispatchCall& c) { return e.DeleteDevice(c[0], c[1], c[2].pvarVal); }},
      {u"AddLink", DISPID_DATABASE_ADD_LINK, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, kRef},
       [](E& e, DispatchCall& c) { return e.AddLink(c[0], c[1], c[2].pvarVal); }},
      {u"DeleteLink", DISPID_DATABASE_DELETE_LINK, DISPATCH_METHOD, {VT_VARIANT, VT_VARIANT, kRef},
       [](E& e, DispatchCall& c) { return e.DeleteLink(c[0], c[1], c[2].pvarVal); }},
      {u"GetDevices", DISPID_DATABASE_GET_DEVICES, DISPATCH_METHOD, {VT_BYREF | VT_DISPATCH},
       [](E& e, DispatchCall& c) { return e.GetDevices(c[0].ppdispVal); }},
      {u"GetLinks", DISPID_DATABASE_GET_LINKS, DISPATCH_METHOD, {VT_BYREF | VT_DISPATCH},
       [](E& e, DispatchCall& c) { return e.GetLinks(c[0].ppdispVal); }},
      {u"Exists", DISPID_DATABASE_EXISTS, DISPATCH_METHOD, {VT_VARIANT},
       [](E& e, DispatchCall& c) { return e.Exists(c[0]); }},
      {u"Config", DISPID_DATABASE_CONFIG, DISPATCH_METHOD, {VT_VARIANT, kRef, kRef, kRef},
       [](E& e, DispatchCall& c) { return e.Config(c[0], c[1].pvarVal, c[2].pvarVal, c[3].pvarVal); }},
      {u"Verify", DISPID_DATABASE_VERIFY, DISPATCH_METHOD, {VT_VARIANT, kRef, kRef, kRef},
       [](E& e, DispatchCall& c) { return e.Verify(c[0], c[1].pvarVal, c[2].pvarVal, c[3].pvarVal); }},
      {u"GetObject", DISPID_DATABASE_GET_OBJECT, DISPATCH_METHOD, {VT_UI4, VT_UI4, kRef},
       [](E& e, DispatchCall& c) { return e.GetObject(c[0].ulVal, c[1].ulVal, c[2].pvarVal); }},
  });
  return members;
}

}  // namespace kelo::database
