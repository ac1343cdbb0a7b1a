/*
 * Implements the longer methods of the test engines. The user engine keeps a company and its users
 * in a temporary storage tree and hands out parts of it. A person's session takes two steps: the
 * security engine's GetSession wraps the person's storage in a log-on object, and the user
 * engine's GetSession accepts that object, reads the full name from it and picks the rights by
 * that name.
 */
#include "frame/app/testing/fake_engines.h"

#include "platform/atl/ccombstr.h"
#include "platform/atl/cstring.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "store/kelo_store_users.h"

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreUsers;

using kelo::store::CKeloStoreUser;

namespace kelo::app::testing {

using kelo::storage::IKeloStorageEnumerator;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::user::IUserLogOn;
using kelo::corelib::CKeloStorage;

HRESULT FakeUserSession::Get(BSTR object, ULONG right, ULONG* value) {
  if (value == nullptr) return E_INVALIDARG;
  if (object == nullptr) return (*value = 0, S_OK);
  // Matches the exact pair of object name and right; a pair the test did not set gives 0 with
  // S_OK, not an error.
  auto it = rights.find({CString(object).GetString(), right});
  *value = it == rights.end() ? 0 : it->second;
  return S_OK;
}

HRESULT FakeUserSession::GetAuditNames(BSTR, ULONG, BSTR* type, BSTR* action) {
  // One name set is enough for S_OK, and either out pointer may be null.
  if (audit_type.empty() && audit_action.empty()) return E_NOTIMPL;
  // Detach passes the string to the caller, who has to free it.
  if (type) *type = CComBSTR(audit_type.c_str()).Detach();
  if (action) *action = CComBSTR(audit_action.c_str()).Detach();
  return S_OK;
}

HRESULT FakeUserSession::GetUserName(BSTR* out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = CComBSTR(name.c_str()).Detach();
  return S_OK;
}

FakeUserEngine::FakeUserEngine() {
  root_ = CKeloStorage::CreateTemporary(smfSingleWriter);
  company_ = root_.CreateStorage("Company");
  company_.SetClass(CKeloStoreCompany::GetClassId());
  company_.CreateProperty(CKeloStoreCompany::NAME).SetValueString("Praxis Nord/Sued & Co", false, true);
  users_ = root_.CreateStorage("Users");
  users_.SetClass(CKeloStoreUsers::GetClassId());
}

// GetSession later takes the full name from this storage, so a test that grants rights must use
// that same full name as the key.
CKeloStorage FakeUserEngine::AddUser(const char* storage_name, const char* first, const char* last,
                                     bool must_change) {
  CKeloStorage user = users_.CreateStorage(storage_name);
  user.SetClass(CKeloStoreUser::GetClassId());
  CKeloStoreUser store(user);
  user.CreateProperty(CKeloStoreUser::FIRST_NAME).SetValueString(first, false, true);
  user.CreateProperty(CKeloStoreUser::LAST_NAME).SetValueString(last, false, true);
  if (must_change) store.SetMustChangePassword(true, false);
  return user;
}

HRESULT FakeUserEngine::Open(VARIANT path) {
  calls.push_back("Open");
  // Kept even when open_fails is set; a path that is no BSTR leaves the former value.
  if (path.vt == VT_BSTR) opened_path = CString(path.bstrVal).GetString();
  return open_fails ? E_FAIL : S_OK;
}

HRESULT FakeUserEngine::SetVersion(VARIANT version) {
  if (version.vt != VT_BSTR) return E_INVALIDARG;
  calls.push_back("SetVersion " + std::string(CString(version.bstrVal).GetString()));
  return S_OK;
}

HRESULT FakeUserEngine::Hand(const CKeloStorage& storage, IDispatch** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = storage.GetDispatch();
  // The caller gets a reference of its own and must release it.
  if (*out) (*out)->AddRef();
  return *out ? S_OK : E_FAIL;
}

HRESULT FakeUserEngine::GetSession(IDispatch* user, IDispatch** session) {
  if (session == nullptr) return E_INVALIDARG;
  // Recorded before any check, so refused calls show up in the list too.
  calls.push_back(user ? "GetSession user" : "GetSession nobody");
  if (sessions_refused) return E_FAIL;
  // As the user engine does: a person's session only for a log-on proof.
  CComPtr<IDispatch> person;
  // Without a user, person stays empty and so does the name, which selects the rights stored under
  // "".
  if (user) {
    CComPtr<IUserLogOn> log_on;
    // A bare user storage without IUserLogOn ends here with E_ACCESSDENIED.
    if (FAILED(user->QueryInterface(IUserLogOn::kIid, reinterpret_cast<void**>(&log_on))) || !log_on ||
        FAILED(log_on->GetLogOnStorage(&person)) || !person)
      return E_ACCESSDENIED;
  }
  CComPtr<FakeUserSession> made = MakeComObject<FakeUserSession>();
  if (person) made->name = CKeloStoreUser(CKeloStorage(person.Get())).GetFullName(true).GetString();
  auto it = rights.find(made->name);
  // The session gets a copy, so later changes to the engine's table do not reach it.
  if (it != rights.end()) made->rights = it->second;
  *session = made.Detach();
  return S_OK;
}

HRESULT FakeUserEngine::GetUserList(VARIANT* list, VARIANT, VARIANT) {
  if (list == nullptr) return E_INVALIDARG;
  std::vector<CKeloStorage> users;
  CComPtr<IKeloStorageEnumerator> enumerator = users_.GetStorageEnumerator();
  for (CComBSTR name; enumerator && enumerator->GetNext(&name) == S_OK;) {
    CKeloStorage user = users_.GetStorage(static_cast<LPCOLESTR>(name), sofNoCreate);
    if (user.IsValid()) users.push_back(user);
    // Frees the name before GetNext writes the next one into the same variable; otherwise each
    // earlier string would leak.
    name.Empty();
  }
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(users.size()));
  for (LONG i = 0; i < static_cast<LONG>(users.size()); ++i) {
    CComVariant element(users[static_cast<std::size_t>(i)].GetDispatch());
    // The array stores its own copy of the element, so element may release its reference at the
    // end of each pass.
    SafeArrayPutElement(array, &i, &element);
  }
  // The old content is not released, so the caller must pass an empty variant; it then owns the
  // array.
  VariantInit(list);
  list->vt = VT_ARRAY | VT_VARIANT;
  list->parray = array;
  return S_OK;
}

HRESULT FakeUserEngine::GetTransfers(IDispatch** storage) {
  // The section is made on first use, and later calls find the same one.
  CKeloStorage transfers = root_.GetStorage("KeloTransfers", sofNoCreate);
  if (!transfers.IsValid()) transfers = root_.CreateStorage("KeloTransfers");
  return Hand(transfers, storage);
}

HRESULT FakeSecurityEngine::GetSession(IDispatch* company, IDispatch* user, IDispatch** session) {
  if (session == nullptr) return E_INVALIDARG;
  calls.push_back(user ? "GetSession user" : "GetSession company");
  *session = nullptr;
  // A company is needed in both cases; then company_signs decides for nobody and signs for a user.
  // With the defaults a user gets a session and nobody gets E_FAIL.
  if (company == nullptr || (user == nullptr ? !company_signs : !signs)) return E_FAIL;
  *session = MakeComObject<FakeSecuritySession>(user).Detach();
  return S_OK;
}

HRESULT FakeSecuritySession::GetLogOnStorage(IDispatch** storage) {
  if (storage == nullptr) return E_INVALIDARG;
  *storage = person_.Get();
  if (*storage) (*storage)->AddRef();
  return *storage ? S_OK : E_FAIL;
}

HRESULT FakeProtocolEngine::Open(VARIANT) {
  calls.push_back("Open");
  return S_OK;
}

HRESULT FakeProtocolEngine::Add(IDispatch* session, BSTR object, ULONG id, VARIANT new_value, VARIANT old_value,
                                IDispatch**) {
  // The values are copied and the session is referenced, so an entry outlasts the caller's own
  // variables.
  entries.push_back(
      {CString(object).GetString(), id, CComVariant(new_value), CComVariant(old_value), CComPtr<IDispatch>(session)});
  return S_OK;
}

HRESULT FakeEngineHost::GetEngine(BSTR name, IDispatch** engine) {
  if (engine == nullptr) return E_INVALIDARG;
  *engine = nullptr;
  // A null name is looked up as the empty name. An added engine hides one of the same name in the
  // wrapped host.
  auto it = engines_.find(name ? std::u16string(name) : std::u16string());
  if (it == engines_.end()) return inner_ ? inner_->GetEngine(name, engine) : E_FAIL;
  *engine = it->second.Get();
  (*engine)->AddRef();
  return S_OK;
}

}  // namespace kelo::app::testing
