// CFrameDialogProvider: the application core's dialogs on the toolkit,
// shown modally over the main window, or over the dialog that holds the
// input when one asks (see Owner). What has no dialog in this program
// yet answers as a dialog the user cancelled, so the core takes its own
// path for it.
// While an export runs its wait window stands over the main window, and
// the main window takes no input. While it has a parent it is also the
// configurator tasks' registered wizards: the users and maintenance wizards
// are there, the installation wizard is not part of this program yet;
// a received configuration's company is reviewed in the company wizard,
// its devices or links in the settings sheet over that list alone.
//
// The dialogs work with the application the provider is made for (its
// engines, its rights and session, its window side).
//
// GUI thread only; the parent window and the application outlive the
// provider.
#pragma once

#include "frame/app/dialog_provider.h"
#include "frame/configurators/configurator_wizards.h"
#include "frame/dialogs/audit_services.h"

class wxWindow;

namespace kelo::app {
class CKeloApp;
}

namespace kelo::frame {

class CFrameDialogProvider : public kelo::app::IDialogProvider, public kelo::configurators::IConfiguratorWizards {
 public:
  explicit CFrameDialogProvider(kelo::app::CKeloApp& app) : app_(app) {}
  ~CFrameDialogProvider() override { SetParent(nullptr); }
  CFrameDialogProvider(const CFrameDialogProvider&) = delete;
  CFrameDialogProvider& operator=(const CFrameDialogProvider&) = delete;
  // With a parent the provider registers itself as the configurators'
  // wizards; without one it withdraws.
  void SetParent(wxWindow* parent);

  int ShowMessageBox(const CString& text, UINT style) override;
  bool ShowLogin(CComPtr<IDispatch>& user) override;
  bool ShowPasswordChange(const kelo::corelib::CKeloStorage& user) override;
  // The form in the data request dialog, `mode` its waiting time in seconds.
  bool ShowDataRequest(const kelo::corelib::CKeloStorage& request, int mode) override;
  // The set-up assistant over a task list of its own, which goes with the
  // run; it closes by itself once its passes are done with clean findings.
  // At the first start of a fresh profile the company wizard comes first,
  // so that the users task finds the company's certificate, and the users
  // wizard follows when the passes did not open it.
  kelo::app::AssistantRun RunAssistant(int mode, bool close_when_done) override;
  // The release import wizard over the response file.
  bool RunClearingImport(const CString& file) override;
  // The desktop's save dialog, with the export's option page where it has one.
  bool ChooseExportFile(int mode, const CString& filter, const CString& extension, CString& path,
                        kelo::corelib::CKeloStorage& options) override;
  // The wait window over the main window, which stays disabled meanwhile.
  std::unique_ptr<kelo::app::IExportWait> BeginExportWait(const CString& caption) override;

  // The users wizard as the user administration runs it (rights asked,
  // log-in offered), the maintenance wizard; none for the wizards this
  // program does not have.
  std::optional<int> RunWizard(kelo::configurators::ConfiguratorWizard wizard) override;
  // The dialog over `part` itself, so that what the operator changes is in
  // the part once it ends; nothing outside the part is written or audited.
  // A user without the dialog's rights is asked to log in first; without
  // them still, or without a part, nothing is shown and the answer is
  // IDCANCEL.
  std::optional<int> RunReview(kelo::configurators::ConfiguratorWizard wizard, const kelo::corelib::CKeloStorage& part) override;
  void AddRightsNeeded(kelo::configurators::ConfiguratorWizard wizard,
                       kelo::app::CCollectionRightsNeeded& rights) override;

 private:
  int ReviewCompany(const kelo::corelib::CKeloStorage& company);
  int ReviewList(UINT group, const kelo::corelib::CKeloStorage& list);
  kelo::dialogs::AuditServices Services() const;
  // What a message, a log-in or a form stands over: the dialog that asked
  // for it (a wizard whose step needs a password), else the main window.
  wxWindow* Owner() const;

  kelo::app::CKeloApp& app_;
  wxWindow* parent_ = nullptr;
};

}  // namespace kelo::frame
