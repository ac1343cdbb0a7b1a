// CPropertyPageUserAdministrationBase: one page of the user
// administration sheet (property_sheet_user_administration.h). It hosts the
// property view (control 1020) over one part of the user file that the user
// engine hands out and keeps the rules around it:
//
//  - The view is read-only unless the logged-in user holds the page's edit
//    right (asked without a log-in); the edit request offers a log-in.
//  - When the page first becomes editable and changes of its object are
//    audited, a snapshot of the engine's storage is taken; when the page
//    goes (OnDestroyPage) the final state is compared with it and the
//    change is written to the audit trail.
//  - Saving commits the view's pending edit and validates it; invalid
//    entries are reported with text 7001 and are never saved: OK keeps the
//    page, Cancel puts back the values of the last save (a copy kept at
//    every save) and lets the page be left. Valid entries are written to
//    the user file.
//
// The sheet window owns the page window; the page must be told
// OnDestroyPage before its window goes, while the view still lives. A
// missing engine, storage or view makes every step a no-op. GUI thread only.
#pragma once

#include <wx/panel.h>

#include "platform/contracts/view_interfaces.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/dialogs/users/user_administration_ids.h"
#include "platform/atl/ccomvariant.h"
#include "platform/ui/view_control.h"
#include "frame/app/user_administration_host.h"
#include "frame/app/window_side.h"
#include "frame/dialogs/audit_services.h"

namespace kelo::dialogs {

// What distinguishes the pages: the part of the user file, the permission
// object with its rights, and the template.
struct UserAdministrationBinding {
  UserAdministrationPage_t kind;
  int template_id;
  LPCSTR (*object)();  // the permission object's storage name
  ULONG edit_right;
  ULONG fallback_right;  // also opens editing; 0 for none
  ULONG audit_right;     // the snapshot's and the single entry's right
  bool (kelo::app::CEngineUser::*fetch)(kelo::corelib::CKeloStorage&);
};

// What the user administration works with: the engines and rights of its
// audited changes, the window side whose main window is told of them, and
// the application's maintenance flags and log-out. None is owned; each
// must outlive the sheet and its pages.
struct UserAdministrationServices {
  AuditServices audit;
  const kelo::app::CWindowSide& window;
  kelo::app::IUserAdministrationHost& administration;
};

// The application's, for the view that makes the sheet without handing
// them in yet.
UserAdministrationServices ApplicationUserAdministrationServices();

class CPropertyPageUserAdministrationBase : public wxPanel {
 public:
  ~CPropertyPageUserAdministrationBase() override;

  // Makes the window with its view and binds the view to the engine's
  // storage; false when the window cannot be made (a page without a view
  // is made and shows nothing).
  bool Create(wxWindow* sheet);
  // The view lets go of the storage and the changes are audited; once.
  virtual void OnDestroyPage();

  UserAdministrationPage_t GetKind() const { return binding_.kind; }
  CString GetTitle() const;
  LPCSTR GetObjectName() const { return binding_.object(); }

  // True: the page may be left or closed.
  virtual bool SaveChanges(bool ask) { return true; }
  // Whether the page may lose activation.
  virtual bool OnKillActive() { return true; }

  // The page's commands: whether it knows the command, whether it is
  // enabled, and running it (false for a command the page does not know).
  virtual bool IsCommandEnabled(int command);
  virtual bool RunCommand(int command);

  // The view is editable when the user logged in now holds the page's
  // edit right, read-only otherwise; the first change to editable takes
  // the snapshot.
  void UpdateEditMode();

  CComPtr<kelo::views::IGuiPropertyView2> GetView() const;
  bool IsReadOnly() const;
  bool HasSnapshot() const { return snapshot_.IsValid(); }
  // The engine's storage of the page, asked anew.
  kelo::corelib::CKeloStorage GetEngineStorage() const;
  // Makes the page the active one of its sheet.
  void ActivateSelf();
  // Writes the user file, which holds what every page saved: the engine
  // keeps changes in memory until it is asked. Refused, the user is told
  // that the changes are kept only while the program runs.
  void CommitUserFile();

 protected:
  // The page reads, changes and audits with `services`, which must outlive
  // it.
  CPropertyPageUserAdministrationBase(const UserAdministrationBinding& binding,
                                      const UserAdministrationServices& services)
      : binding_(binding), services_(services) {}

  const UserAdministrationServices& Services() const { return services_; }

  // Runs once when the window and view exist.
  virtual void OnInitPage();
  virtual bool HoldsEditRight() const;
  virtual void AuditChanges();
  // Brings computed parts of the storage up to date before a snapshot is
  // taken of it.
  virtual void PrepareSnapshot() {}
  virtual void OnPageDestroyed() {}

  void TakeSnapshot();
  void DropSnapshot() { snapshot_ = kelo::corelib::CKeloStorage(); }
  // The values a Cancel in the validation box goes back to: those of now.
  void MarkSaved();
  // The copy of the engine's storage inside the snapshot; empty without.
  kelo::corelib::CKeloStorage GetSnapshotCopy() const;

  enum class ViewCheck { kNoRight, kValid, kStay, kDiscarded };
  // The shared first steps of saving: the modify right (5), the view's
  // commit and its validation with text 7001.
  ViewCheck CheckView(bool ask);

  int ShowMessage(const CString& text, UINT type);
  bool IsRightEnabled(LPCSTR object, ULONG right, bool ask) const;
  bool IsAuditEnabled(LPCSTR object, ULONG right) const;
  void PostToMainWindow(UINT command) const;

  const UserAdministrationBinding& binding_;

 private:
  const UserAdministrationServices services_;
  kelo::ui::CViewControlHost host_;
  kelo::corelib::CKeloStorage snapshot_;    // a temporary root holding the copy
  kelo::corelib::CKeloStorage save_point_;  // the same, of the last save
  bool destroyed_ = false;
};

}  // namespace kelo::dialogs
