// CDialogAuditDetails: one entry of the audit trail at a time (date, type
// and action, description, remark with its author and time), with buttons
// to step through the entries. A user who holds the audit trail's modify
// right may add a remark to an entry that has none; the button beside asks
// for a log-in as such a user.
//
// A remark is written only to an entry that has none, and only while the
// user holds the right: both are checked again when it is written, not
// only when the edit was opened, so an entry's remark is never replaced.
// It is written before every move and on OK; Cancel writes nothing. A
// remark that cannot be written (no user session, text the audit trail
// cannot hold) is reported, and the dialog stays on the entry.
//
// The dialog reaches the audit trail, the right and the user session
// through the services it is given (by default the application's).
//
// GUI thread only.
#pragma once

#include <functional>

#include "engines/protocol/engine_protocol_interfaces.h"
#include "kits/dialog_kit/dialog_dynamic.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/dispatch.h"
#include "frame/app/engine_services.h"
#include "frame/app/user_rights.h"

class wxTextCtrl;

namespace kelo::dialogs {

struct AuditDetailsServices {
  CComPtr<kelo::protocol::IEngineProtocol> protocol;
  // Whether the user holds the audit trail's modify right; `ask` offers a
  // log-in as a user who does.
  std::function<bool(bool ask)> holds_right;
  // The current user session, none without one.
  std::function<CComPtr<IDispatch>()> session;
};
// The audit-trail engine of `engines` and the modify right and session of
// `rights`; both must outlive the dialog.
AuditDetailsServices AuditDetailsServicesOf(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights);

class CDialogAuditDetails : public CDialogDynamic {
 public:
  static constexpr int kIdDate = 1086;
  static constexpr int kIdAction = 1089;
  static constexpr int kIdDescription = 1084;
  static constexpr int kIdRemark = 1083;
  static constexpr int kIdLogIn = 1088;
  static constexpr int kIdPrevious = 1085;
  static constexpr int kIdNext = 1087;

  explicit CDialogAuditDetails(AuditDetailsServices services);

  // The entry shown, set before DoModal (0 by default).
  ULONG index = 0;

  ULONG GetCount() const { return count_; }
  // What the buttons do, also for the tests.
  void Move(int step);
  void LogIn();

 protected:
  bool BuildTemplate() override;
  bool OnInitControls() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool CanCloseWithOk() override;

 private:
  CComPtr<IDispatch> FetchEntry() const;
  void LoadEntry();
  void UpdateRights();
  // False when a remark was to be written and could not be: the user is
  // told.
  bool StoreRemark();
  void SetText(int id, const CString& text);
  wxTextCtrl* GetRemarkEdit() const;

  AuditDetailsServices services_;
  ULONG count_ = 0;
  // The remark as loaded, so that only a new one is written.
  CString shown_remark_;
};

}  // namespace kelo::dialogs
