// CUserSession: who works with the frame. It logs a user in through the
// user engine, keeps that user's signing session of the security engine,
// answers rights and audit questions, logs out, writes the log-on and
// log-off entries of the audit trail and tells the windows when the user
// changed.
//
// A right is asked as (permission object name, right number); the low 16
// bits of the session's answer grant it, the high 16 bits audit it. Without
// a session of the user engine nothing that needs a right is allowed and
// nothing is audited.
//
// A holder (CManagedObjectPtr<CUserSession>) owns a session; the
// application owns one, documents and exports own their own. GUI thread
// only (dialogs and window messages).
#pragma once

#include <functional>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/com/com_ptr.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/contracts/security_interfaces.h"
#include "platform/contracts/user_interfaces.h"
#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"
#include "frame/app/window_side.h"

namespace kelo::app {

// What a session works with. None is owned; each must outlive the session.
// Without the engines nobody logs in; without the window no dialog is
// shown and no window is told of a new user.
struct SessionServices {
  const CEngineServices* engines = nullptr;
  const CWindowSide* window = nullptr;
  // The application's rights: their audit settings decide whether a log-on
  // or log-off is written, in the name of the application's session, which
  // also stands in where a holder has no session.
  IUserRights* application = nullptr;
  // Told when a user who may release records logged in: imported releases
  // that nobody could sign wait for one.
  std::function<void()> release_right_gained;
};

// Flags of CreateForUser and EnsureForExport.
inline constexpr DWORD kSessionRetry = 0x1;
inline constexpr DWORD kSessionKeepPrevious = 0x2;
inline constexpr DWORD kSessionDefaultLogin = 0x10000;
inline constexpr DWORD kSessionInteractive = 0x20000;

class CUserSession : public kelo::corelib::CManagedObject {
 public:
  using Holder = kelo::corelib::CManagedObjectPtr<CUserSession>;

  explicit CUserSession(SessionServices services) : services_(std::move(services)) {}
  // The application's services: sessions are also made by the window
  // layer and by the holder operations below, which are not handed them
  // yet. Without an application the session has none.
  CUserSession();

  // A named user's log-in (a user storage) or the log-in of nobody (null).
  bool Login(IDispatch* user);
  bool LoginDefault() { return Login(nullptr); }
  void Logout();
  // A failed log-in asks Retry or Cancel; Cancel logs out.
  bool LoginWithRetry(int ignored, IDispatch* user);
  // The log-in dialog, then LoginWithRetry with the chosen user.
  bool LoginInteractive(int ignored);
  bool IsRightEnabled(LPCWSTR object, ULONG right) const;
  bool IsAuditEnabled(LPCWSTR object, ULONG right) const;
  bool HasSecuritySession() const { return user_session_ && security_session_; }
  bool HasUserSession() const { return static_cast<bool>(user_session_); }
  // A person logged in (not the log-in of nobody).
  bool HasNamedUser() const { return named_login_; }
  // A person who can sign: logged in with a signing session. Nobody's
  // session may hold the company's, whose key stays locked: it never
  // signs.
  bool CanSign() const { return named_login_ && HasSecuritySession(); }
  // " - " when nobody with a name is logged in.
  CString GetUserNameText() const;
  // Tells every window once the user changed.
  void NotifySessionChanged();
  void Reset();

  kelo::user::IUserSession* GetInterface() const { return user_session_.Get(); }
  kelo::security::ISecuritySession* GetSecurityInterface() const { return security_session_.Get(); }

  // Operations on a holder.
  static bool Create(Holder& holder, bool default_login);
  static kelo::user::IUserSession* GetUserSessionOf(Holder& holder);
  static bool LoginInto(Holder& holder);
  static bool IsRightEnabledIn(Holder& holder, LPCWSTR object, ULONG right, bool ask);
  static bool IsAuditEnabledIn(Holder& holder, LPCWSTR object, ULONG right);
  static CString GetUserNameOf(const Holder& holder);
  static bool IsNamedUserIn(const Holder& holder);
  static void LogoutIn(Holder& holder, bool notify);
  static kelo::security::ISecuritySession* GetSecuritySessionOf(const Holder& holder);
  static kelo::user::IUserSession* GetUserSessionOrApplication(const Holder& holder, bool fall_back);
  // The record release: a new session for the user (flags kSessionRetry,
  // kSessionKeepPrevious).
  static bool CreateForUser(Holder& holder, IDispatch* user, DWORD flags);
  static bool CreateForUserOnce(Holder& holder, IDispatch* user);
  // The exports (flags kSessionKeepPrevious, kSessionDefaultLogin,
  // kSessionInteractive).
  static bool EnsureForExport(Holder& holder, DWORD flags);

 private:
  CString CurrentUserName() const;
  IDialogProvider* Dialogs() const;
  // An entry of the security object, when the application audits it.
  bool AuditSecurity(ULONG right, const VARIANT& new_value, const VARIANT& old_value) const;
  void OfferSetAsideReleases() const;
  bool LoginEngines(IDispatch* user);
  bool LoginNobody(kelo::user::IEngineUser& users, kelo::security::IEngineSecurity& security, IDispatch* company);
  bool LoginNamed(kelo::user::IEngineUser& users, kelo::security::IEngineSecurity& security, IDispatch* company, IDispatch* user);
  // The user engine's session for a log-on proof (null: for nobody).
  static CComPtr<kelo::user::IUserSession> SessionOf(kelo::user::IEngineUser& users, IDispatch* log_on);

  const SessionServices services_;
  CComPtr<kelo::user::IUserSession> user_session_;
  CComPtr<kelo::security::ISecuritySession> security_session_;
  bool changed_ = false;
  bool named_login_ = false;
};

// The users of the user engine as an array of VARIANTs holding their
// storages; with kUsersWithReleaseRight only those who may release records.
// The list must be an initialised VARIANT; what it held is cleared. The
// forms without engines ask the application's.
inline constexpr DWORD kUsersWithReleaseRight = 1;
bool GetUserListFromEngine(const CEngineServices& engines, VARIANT* list, DWORD flags);
bool GetUserListFromEngine(VARIANT* list, DWORD flags);
// The user storage a name denotes: the storage's name, or the first and
// last name in either order, letter case, commas and blanks ignored.
CComPtr<IDispatch> FindUserStorageByName(const CEngineServices& engines, LPCSTR name);
CComPtr<IDispatch> FindUserStorageByName(LPCSTR name);

}  // namespace kelo::app
