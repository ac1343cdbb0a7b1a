/*
 * Logs a person, or nobody, in at the user and security engines and answers rights and audit
 * questions from the resulting session. Login is the one way in: it drops the old session, lets
 * LoginEngines fetch the new one and notes in changed_ whether the name differs, which
 * NotifySessionChanged later broadcasts. The static functions work on a holder that may still be
 * empty. The free functions at the end search the user engine's list.
 */
#include "frame/app/user_session.h"

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/application_services.h"
#include "frame/app/audit.h"
#include "frame/app/command_bus.h"
#include "frame/app/message_ids.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_object_users.h"
#include "store/kelo_store_users.h"

namespace kelo::app {

using kelo::store::CKeloStoreObjectRecord;
using kelo::store::CKeloStoreObjectSecurity;
using kelo::store::CKeloStoreUser;
using kelo::security::IEngineSecurity;
using kelo::security::ISecuritySession;
using kelo::user::IEngineUser;
using kelo::user::IUserSession;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

namespace {

constexpr ULONG kGrantedBits = 0xFFFF;

CComBSTR SecurityObjectName() { return CComBSTR(CKeloStoreObjectSecurity::GetStorageName()); }

}  // namespace

CUserSession::CUserSession() : CUserSession(ApplicationSessionServices()) {}

bool CUserSession::AuditSecurity(ULONG right, const VARIANT& new_value, const VARIANT& old_value) const {
  IUserRights* application = services_.application;
  if (!application || !services_.engines) return false;
  if (!application->IsAuditEnabled(SecurityObjectName(), right)) return false;
  return AddAuditEntry(*services_.engines, *application, CKeloStoreObjectSecurity::GetStorageName(), right, new_value,
                       old_value);
}

void CUserSession::OfferSetAsideReleases() const {
  const CComBSTR records(CKeloStoreObjectRecord::GetStorageName());
  if (services_.release_right_gained && IsRightEnabled(records.m_str, CKeloStoreObjectRecord::VALIDATE))
    services_.release_right_gained();
}

CString CUserSession::CurrentUserName() const {
  if (!user_session_) return CString();
  CComBSTR name;
  if (FAILED(user_session_->GetUserName(&name))) return CString();
  return CString(static_cast<LPCOLESTR>(name));
}

// The order matters: the old name and the log-off entry need the session and the named_login_ flag
// that Reset clears, and the log-on entry needs the outcome of LoginEngines. A failed log-in
// therefore leaves no session at all, not the previous one.
bool CUserSession::Login(IDispatch* user) {
  const CString before = CurrentUserName();
  if (user == nullptr && named_login_ && user_session_)
    AuditSecurity(CKeloStoreObjectSecurity::LOG_OFF, CComVariant(), CComVariant());

  Reset();
  const bool success = LoginEngines(user);
  // Once set, the flag stays until the broadcast. If A is logged in, one attempt fails and the
  // next brings A back, the failure has set the flag and the success does not clear it.
  changed_ = changed_ || CurrentUserName() != before;

  // Failed attempts are audited too. The outcome travels in the old-value argument, beside the
  // user in the new-value one.
  if (user != nullptr) AuditSecurity(CKeloStoreObjectSecurity::LOG_ON, CComVariant(user), CComVariant(success));
  if (success && named_login_) OfferSetAsideReleases();
  return success;
}

bool CUserSession::LoginEngines(IDispatch* user) {
  CComPtr<IEngineUser> users = services_.engines ? services_.engines->User() : nullptr;
  if (!users) return false;

  const CKeloStorage user_storage(user);
  if (user != nullptr && CKeloStoreUser::IsKindOf(user_storage) && CKeloStoreUser(user_storage).MustChangePassword()) {
    IDialogProvider* dialogs = Dialogs();
    if (!dialogs || !dialogs->ShowPasswordChange(user_storage)) return false;
  }

  CComPtr<IEngineSecurity> security = services_.engines->Security();
  CComPtr<IDispatch> company;
  if (!security || FAILED(users->GetCompany(&company)) || !company) return false;
  return user == nullptr ? LoginNobody(*users, *security, company) : LoginNamed(*users, *security, company, user);
}

// Only the user engine's session is required. named_login_ stays false, so CanSign refuses even
// when the company's signing session was obtained.
bool CUserSession::LoginNobody(IEngineUser& users, IEngineSecurity& security, IDispatch* company) {
  CComPtr<IUserSession> session = SessionOf(users, nullptr);
  if (!session) return false;
  user_session_ = session;
  // Nobody needs no signing session; the company's is kept when there is one.
  CComPtr<IDispatch> signing_object;
  if (SUCCEEDED(security.GetSession(company, nullptr, &signing_object)) && signing_object)
    signing_object->QueryInterface(ISecuritySession::kIid, reinterpret_cast<void**>(&security_session_));
  return true;
}

bool CUserSession::LoginNamed(IEngineUser& users, IEngineSecurity& security, IDispatch* company, IDispatch* user) {
  // The security engine checks the person's password; its signing session
  // is the proof the user engine asks for before it hands out the person's
  // rights (it hands out none for a bare user storage).
  CComPtr<IDispatch> signing_object;
  if (FAILED(security.GetSession(company, user, &signing_object)) || !signing_object) return false;
  CComPtr<ISecuritySession> signing;
  signing_object->QueryInterface(ISecuritySession::kIid, reinterpret_cast<void**>(&signing));
  if (!signing) return false;
  CComPtr<IUserSession> session = SessionOf(users, signing_object);
  if (!session) return false;
  // Both sessions are in hand before a member is set, so a failure at any step above cannot leave
  // a signing session without the user's rights.
  user_session_ = session;
  security_session_ = signing;
  named_login_ = true;
  return true;
}

CComPtr<IUserSession> CUserSession::SessionOf(IEngineUser& users, IDispatch* log_on) {
  CComPtr<IDispatch> session_object;
  CComPtr<IUserSession> session;
  if (SUCCEEDED(users.GetSession(log_on, &session_object)) && session_object)
    session_object->QueryInterface(IUserSession::kIid, reinterpret_cast<void**>(&session));
  return session;
}

// Logging out is logging in nobody, so later rights questions are answered from nobody's session
// if the engines grant one.
void CUserSession::Logout() {
  const CString before = CurrentUserName();
  Login(nullptr);
  changed_ = changed_ || CurrentUserName() != before;
}

// A null user is refused before anything is touched. Otherwise each attempt is a full Login with
// its own reset, so Cancel does not bring the earlier user back. Without a dialog provider there
// is one attempt.
bool CUserSession::LoginWithRetry(int, IDispatch* user) {
  if (user == nullptr) return false;
  for (;;) {
    if (Login(user)) return true;
    IDialogProvider* dialogs = Dialogs();
    CString text;
    text.LoadString(kMsgLoginFailed);
    if (!dialogs || dialogs->ShowMessageBox(text, MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY) {
      Logout();
      return false;
    }
  }
}

// Dismissing the log-in dialog returns before Login, so the present session survives; cancelling
// the later retry question does not spare it.
bool CUserSession::LoginInteractive(int ignored) {
  IDialogProvider* dialogs = Dialogs();
  CComPtr<IDispatch> user;
  if (!dialogs || !dialogs->ShowLogin(user)) return false;
  return LoginWithRetry(ignored, user);
}

bool CUserSession::IsRightEnabled(LPCWSTR object, ULONG right) const {
  // Fails closed: without a session of the user engine no right is given.
  if (!user_session_) return false;
  CComBSTR name(object);
  ULONG value = 0;
  return SUCCEEDED(user_session_->Get(name, right, &value)) && (value & kGrantedBits) != 0;
}

bool CUserSession::IsAuditEnabled(LPCWSTR object, ULONG right) const {
  if (!user_session_) return false;
  CComBSTR name(object);
  ULONG value = 0;
  // Any bit above the low 16 makes the value exceed 0xFFFF. For example 0x00010000 is audited but
  // not granted, 0x00000001 granted but not audited, 0x00010001 both.
  return SUCCEEDED(user_session_->Get(name, right, &value)) && value > kGrantedBits;
}

// The session of nobody is named after the company, which names it in the
// audit trail; it is no one logged in.
CString CUserSession::GetUserNameText() const {
  const CString name = named_login_ ? CurrentUserName() : CString();
  return name.IsEmpty() ? CString(" - ") : name;
}

void CUserSession::NotifySessionChanged() {
  ICommandBus* bus = services_.window ? services_.window->GetCommandBus() : nullptr;
  if (!changed_ || !bus) return;
  bus->BroadcastMessage(kMsgSessionChanged);
  changed_ = false;
}

IDialogProvider* CUserSession::Dialogs() const {
  return services_.window ? services_.window->GetDialogProvider() : nullptr;
}

void CUserSession::Reset() {
  user_session_ = nullptr;
  security_session_ = nullptr;
  named_login_ = false;
}

// A session already in the holder is taken as it is, logged in or not. With default_login a new
// one is stored only when nobody's log-in succeeded, so after a failure the holder stays empty and
// the next call tries again.
bool CUserSession::Create(Holder& holder, bool default_login) {
  if (!holder) {
    Holder session = MakeManaged<CUserSession>();
    if (!default_login || session->LoginDefault()) holder = session;
  }
  return static_cast<bool>(holder);
}

// A session made here has not logged in, so the result can be null although the holder is now
// filled.
IUserSession* CUserSession::GetUserSessionOf(Holder& holder) {
  Create(holder, false);
  return holder ? holder->GetInterface() : nullptr;
}

bool CUserSession::LoginInto(Holder& holder) {
  Create(holder, false);
  if (!holder || !holder->LoginInteractive(0)) return false;
  holder->NotifySessionChanged();
  return true;
}

// With ask, the log-in is offered whenever the present session lacks the right, even to a named
// user. The right is then asked again, because the new user may lack it too.
bool CUserSession::IsRightEnabledIn(Holder& holder, LPCWSTR object, ULONG right, bool ask) {
  if (!Create(holder, true)) return false;
  if (holder->IsRightEnabled(object, right)) return true;
  if (!ask || !holder->LoginInteractive(0)) return false;
  holder->NotifySessionChanged();
  return holder->IsRightEnabled(object, right);
}

bool CUserSession::IsAuditEnabledIn(Holder& holder, LPCWSTR object, ULONG right) {
  return Create(holder, true) && holder->IsAuditEnabled(object, right);
}

CString CUserSession::GetUserNameOf(const Holder& holder) {
  return holder ? holder->GetUserNameText() : CString(" - ");
}

// The company's signing session, which nobody holds too, is no one to log
// out.
bool CUserSession::IsNamedUserIn(const Holder& holder) { return holder && holder->HasNamedUser(); }

void CUserSession::LogoutIn(Holder& holder, bool notify) {
  if (!holder) return;
  holder->Logout();
  if (notify) holder->NotifySessionChanged();
}

ISecuritySession* CUserSession::GetSecuritySessionOf(const Holder& holder) {
  return holder ? holder->GetSecurityInterface() : nullptr;
}

IUserSession* CUserSession::GetUserSessionOrApplication(const Holder& holder, bool fall_back) {
  if (holder) return holder->GetInterface();
  IUserRights* application = fall_back ? ApplicationRights() : nullptr;
  return application ? application->GetUserSession() : nullptr;
}

// The new session is built apart from the holder. With kSessionKeepPrevious the old one stays
// until the new one can sign, so true may then mean the old session. Without the flag the holder
// is emptied first, and a failed log-in leaves it empty.
bool CUserSession::CreateForUser(Holder& holder, IDispatch* user, DWORD flags) {
  Holder session = MakeManaged<CUserSession>();
  const bool keep_previous = (flags & kSessionKeepPrevious) != 0;
  if (!keep_previous) holder = nullptr;
  if (session->LoginWithRetry(static_cast<int>(flags & kSessionRetry), user) &&
      (!keep_previous || session->CanSign()))
    holder = session;
  return static_cast<bool>(holder);
}

bool CUserSession::CreateForUserOnce(Holder& holder, IDispatch* user) {
  Holder session = MakeManaged<CUserSession>();
  holder = session->Login(user) ? session : nullptr;
  return static_cast<bool>(holder);
}

// The interactive log-in goes first and the default one is the fallback. With 0x30002 a person who
// can sign is kept without a dialog; if there is none and the dialog is dismissed, nobody is
// logged in instead.
bool CUserSession::EnsureForExport(Holder& holder, DWORD flags) {
  if (!holder) return false;
  const bool keep = (flags & kSessionKeepPrevious) != 0;
  bool result = false;
  if ((flags & kSessionInteractive) != 0) {
    if (keep && holder->CanSign()) {
      result = true;
    } else {
      result = holder->LoginInteractive(0);
    }
    // Nobody's log-in would replace a person who can sign, so the fallback is dropped once there
    // is one.
    if (holder->CanSign()) flags &= ~kSessionDefaultLogin;
  }
  if ((flags & kSessionDefaultLogin) == 0) return result;
  if (keep && holder->CanSign()) return true;
  return holder->LoginDefault();
}

bool GetUserListFromEngine(VARIANT* list, DWORD flags) {
  return GetUserListFromEngine(ApplicationEnginesOrNone(), list, flags);
}

bool GetUserListFromEngine(const CEngineServices& engines, VARIANT* list, DWORD flags) {
  if (list == nullptr) return false;
  CComPtr<IEngineUser> users = engines.User();
  if (!users) return false;
  CComVariant object;
  CComVariant right;
  if ((flags & kUsersWithReleaseRight) != 0) {
    object = CComVariant(CKeloStoreObjectRecord::GetStorageName());
    right = CComVariant(static_cast<unsigned int>(CKeloStoreObjectRecord::VALIDATE), VT_UI4);
  }
  VariantClear(list);
  if (FAILED(users->GetUserList(list, object, right))) return false;
  // FindUserStorageByName reads parray without a further check, so only an array of VARIANTs
  // passes.
  return list->vt == (VT_ARRAY | VT_VARIANT) && list->parray != nullptr;
}

namespace {

CString Normalised(const CString& text) {
  CString result(text);
  result.MakeUpper();
  result.Remove(',');
  result.Remove(' ');
  return result;
}

}  // namespace

CComPtr<IDispatch> FindUserStorageByName(LPCSTR name) {
  return FindUserStorageByName(ApplicationEnginesOrNone(), name);
}

CComPtr<IDispatch> FindUserStorageByName(const CEngineServices& engines, LPCSTR name) {
  if (name == nullptr) return nullptr;
  CComVariant list;
  if (!GetUserListFromEngine(engines, &list, 0)) return nullptr;
  const CString sought(name);
  const CString sought_normalised = Normalised(sought);
  SAFEARRAY* array = list.parray;
  LONG lower = 0;
  LONG upper = -1;
  SafeArrayGetLBound(array, 1, &lower);
  SafeArrayGetUBound(array, 1, &upper);
  for (LONG i = lower; i <= upper; ++i) {
    // Freed at the end of each pass; the returned CComPtr holds a reference of its own.
    CComVariant element;
    if (FAILED(SafeArrayGetElement(array, &i, &element)) || element.vt != VT_DISPATCH || !element.pdispVal)
      continue;
    const CKeloStorage storage(element.pdispVal);
    if (!CKeloStoreUser::IsKindOf(storage)) continue;
    const CKeloStoreUser user(storage);
    // The storage name must match exactly; only the person's names are compared normalised. "Doe,
    // Jane" becomes DOEJANE, which misses first plus last name, JANEDOE, but matches last plus
    // first. The first match in the engine's order wins.
    if (storage.GetName() == sought || Normalised(user.GetFirstName() + user.GetLastName()) == sought_normalised ||
        Normalised(user.GetLastName() + user.GetFirstName()) == sought_normalised)
      return CComPtr<IDispatch>(element.pdispVal);
  }
  return nullptr;
}

}  // namespace kelo::app
