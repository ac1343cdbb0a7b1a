/*
 * Opens the user file through the user engine and hands out its parts as storages or typed store
 * objects. Operations attach the engine first, and without one they answer false, 0, null or an
 * empty VARIANT instead of failing harder. The storage getters and the two create calls share one
 * path, Get, which turns the engine's IDispatch into a checked CKeloStorage; the typed getters and
 * the Has and Remove methods build on those. Validate and Config also pass on what the engine
 * answered, through optional out parameters that are reset before the engine is attached.
 */
#include "frame/app/wrappers/engine_user.h"

#include "platform/oleaut/variant.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/message_ids.h"
#include "frame/app/wrappers/cipher_data_variant.h"
#include "frame/app/wrappers/engine_attach.h"
#include "store/kelo_store_product.h"
#include "store/kelo_store_transfers.h"
#include "store/kelo_store_users.h"

namespace kelo::app {

using kelo::store::CKeloStore;
using kelo::user::IEngineUser;
using kelo::user::IEngineUser3;
using kelo::user::IUserSession;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreProduct;
using kelo::store::CKeloStoreTransfers;
using kelo::store::CKeloStoreUsers;

namespace {

// These are the engine's answers as Validate reads them from a VT_UI4; each but kValid selects a
// message there.
enum ValidationResult : ULONG { kValid = 0, kDuplicate = 1, kInUse = 2, kEmpty = 3 };

}  // namespace

void UserValidationResult::Clear() {
  result.Clear();
  hint.Clear();
  message.Empty();
}

bool CEngineUser::Attach() {
  return AttachAs(engine_, engines_ ? engines_->User() : CComPtr<IEngineUser>());
}

// The storage is emptied first, so a caller that reuses a variable never keeps an earlier storage
// after a failure. Success needs three things: a succeeding call, a non-null pointer, and a
// storage that is valid once wrapped.
bool CEngineUser::Get(Getter getter, CKeloStorage& storage) {
  storage = CKeloStorage();
  if (!Attach()) return false;
  CComPtr<IDispatch> out;
  if (FAILED((engine_.Get()->*getter)(&out)) || !out) return false;
  storage = CKeloStorage(out.Get());
  return storage.IsValid();
}

// A pointer to a member of IEngineUser converts to the Getter type of the derived IEngineUser3, so
// methods of both interfaces fit the same path.
bool CEngineUser::GetRoot(CKeloStorage& storage) { return Get(&IEngineUser::GetRoot, storage); }
bool CEngineUser::GetCompany(CKeloStorage& storage) { return Get(&IEngineUser::GetCompany, storage); }
bool CEngineUser::GetUsers(CKeloStorage& storage) { return Get(&IEngineUser::GetUsers, storage); }
bool CEngineUser::GetGroups(CKeloStorage& storage) { return Get(&IEngineUser::GetGroups, storage); }
bool CEngineUser::GetAudits(CKeloStorage& storage) { return Get(&IEngineUser::GetAudits, storage); }
bool CEngineUser::GetSettings(CKeloStorage& storage) { return Get(&IEngineUser::GetSettings, storage); }
bool CEngineUser::CreateUser(CKeloStorage& storage) { return Get(&IEngineUser::CreateUser, storage); }
bool CEngineUser::CreateGroup(CKeloStorage& storage) { return Get(&IEngineUser::CreateGroup, storage); }

bool CEngineUser::GetTransfers(CKeloStorage& storage) { return Get(&IEngineUser3::GetTransfers, storage); }

CComVariant CEngineUser::GetCompanyVariant() {
  if (!Attach()) return CComVariant();
  CKeloStorage company;
  GetCompany(company);
  CComVariant answer(company.GetDispatch());
  // The type is set even when the pointer is null, so a missing company stays distinguishable from
  // a missing engine, which gives VT_EMPTY. The result of GetCompany can be ignored because Get
  // leaves the storage empty on failure.
  answer.vt = VT_DISPATCH;
  return answer;
}

bool CEngineUser::Delete(const CKeloStorage& storage) {
  return Attach() && SUCCEEDED(engine_->Delete(storage.GetDispatch()));
}

bool CEngineUser::Commit() { return Attach() && SUCCEEDED(engine_->Commit()); }

// The result may be null when only the verdict matters. For answer 2 the caller gets false, the
// raw answer and hint, and the kMsgUserInUse text; an unknown answer such as 9 gives false with
// answer and hint but no text.
bool CEngineUser::Validate(const CKeloStorage& storage, UserValidationResult* result) {
  if (result) result->Clear();
  if (!Attach()) return false;
  CComVariant answer;
  CComVariant hint;
  if (FAILED(engine_->Validate(storage.GetDispatch(), &answer, &hint))) return false;
  if (result) {
    result->result = answer;
    result->hint = hint;
  }
  // An answer of another type has no ulVal to read, so it counts as not valid and brings no
  // message.
  if (answer.vt != VT_UI4) return false;
  UINT message = 0;
  switch (answer.ulVal) {
    case kValid: return true;
    case kDuplicate: message = kMsgUserNameTaken; break;
    case kInUse: message = kMsgUserInUse; break;
    case kEmpty: message = kMsgUserNameEmpty; break;
    default: return false;
  }
  if (result) result->message.LoadString(message);
  return false;
}

ULONG CEngineUser::GetPossibleOperations(const CKeloStorage& storage) {
  ULONG operations = 0;
  // A failed call answers 0 even if the engine wrote to operations before it failed.
  if (!Attach() || FAILED(engine_->GetPossibleOperations(storage.GetDispatch(), &operations))) return 0;
  return operations;
}

// The pointers status and result may be null. A result that is passed must be an initialized
// VARIANT, since VariantClear reads its type before releasing what it holds.
bool CEngineUser::Config(const VARIANT& source, IUserSession* session, HRESULT* status, VARIANT* result,
                         VARIANT* target) {
  if (status) *status = E_FAIL;
  if (result) VariantClear(result);
  if (!Attach()) return false;
  // Stays VT_EMPTY without a session; the engine gets the address of the VARIANT in both cases.
  CComVariant parameters;
  if (session) parameters = CComVariant(static_cast<IDispatch*>(session));
  CComVariant out;
  const HRESULT hr = engine_->Config(source, &parameters, target, &out);
  if (status) *status = hr;
  // Detach moves the answer into the caller's VARIANT, who must clear it. This happens after a
  // failed call too, so what the engine left there is not lost.
  if (result) out.Detach(result);
  return SUCCEEDED(hr);
}

bool CEngineUser::Config(const std::shared_ptr<kelo::crypto::CCipherData>& data, IUserSession* session,
                         HRESULT* status, VARIANT* result, VARIANT* target) {
  CComVariant source;
  // This path never reaches the other overload, so it resets status and result itself to give the
  // caller the same state as a missing engine does.
  if (!PlainDataVariant(data, source)) {
    if (status) *status = E_FAIL;
    if (result) VariantClear(result);
    return false;
  }
  return Config(source, session, status, result, target);
}

bool CEngineUser::Open(const CString& path) { return Attach() && SUCCEEDED(engine_->Open(CComVariant(path))); }

bool CEngineUser::OpenDefault() {
  return Open(CFileSystemHandler::GetInstance()->GetFileName(CFileSystemHandler::kindUsers));
}

bool CEngineUser::SetVersion(const CString& product_version) {
  if (!Attach()) return false;
  return SUCCEEDED(engine_->SetVersion(CComVariant(product_version)));
}

CManagedObjectPtr<CKeloStoreUsers> CEngineUser::GetUsersObject() {
  CKeloStorage users;
  if (!GetUsers(users)) return nullptr;
  return MakeManaged<CKeloStoreUsers>(users);
}

CManagedObjectPtr<CKeloStoreTransfers> CEngineUser::GetStoreObject() {
  CKeloStorage transfers;
  // The class is checked before wrapping, so a storage of another kind gives null and not a
  // transfers object over foreign data.
  if (!GetTransfers(transfers) || !CKeloStoreTransfers::IsKindOf(transfers)) return nullptr;
  return MakeManaged<CKeloStoreTransfers>(transfers);
}

CManagedObjectPtr<CKeloStoreProduct> CEngineUser::GetProductObject() {
  CKeloStorage root;
  if (!GetRoot(root)) return nullptr;
  // The wrapper around the root is needed only for the search; the caller receives the child store
  // that was found, if one was.
  return CKeloStore(root).FindChildStore<CKeloStoreProduct>();
}

bool CEngineUser::HasCompany() {
  CKeloStorage company;
  return GetCompany(company);
}

bool CEngineUser::HasUsers() {
  CKeloStorage users;
  // Counted as the store counts its users: the storage's own child count
  // takes in more than the users' storages.
  return GetUsers(users) && CKeloStoreUsers::IsKindOf(users) && CKeloStoreUsers(users).HasUsers();
}

bool CEngineUser::RemoveTransfers() {
  CKeloStorage root;
  // The storage is removed from the root by its class id, and only once the root was obtained.
  return GetRoot(root) && root.RemoveStorage(CKeloStoreTransfers::GetClassId());
}

}  // namespace kelo::app
