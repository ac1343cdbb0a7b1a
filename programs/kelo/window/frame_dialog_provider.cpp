/*
 * Runs the application core's dialogs and wizards and turns each outcome into the answer the core
 * expects, such as a button id or a bool. SetParent stores the window they stand over and
 * registers this object as the configurator tasks' wizards. Wizards get parent_ itself, while
 * messages, log-in, password and request forms ask Owner for their window at each call. RunReview
 * uses AddRightsNeeded to decide whether the user may see a part, then hands it to ReviewCompany
 * or ReviewList. RunAssistant can run the company wizard, the assistant and the users wizard in a
 * row.
 */
#include "programs/kelo/window/frame_dialog_provider.h"

#include <memory>

#include "platform/text/code_page.h"
#include "platform/ui/message_box.h"
#include "platform/ui/owner_window.h"
#include "platform/ui/top_level_window.h"
#include "frame/app_windows/outputs/file_dialog_pdf.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/app/first_start.h"
#include "frame/app/kelo_app.h"
#include "frame/configurators/configurator_feed_context.h"
#include "frame/configurators/configurators.h"
#include "frame/dialogs/assistant/dialog_fitter.h"
#include "frame/dialogs/assistant/wizard_configurator_clearing_pull.h"
#include "frame/dialogs/assistant/wizard_configurator_msi_install.h"
#include "frame/dialogs/audit/dialog_data_request.h"
#include "frame/dialogs/audit_services.h"
#include "frame/dialogs/devices/property_sheet_settings.h"
#include "frame/dialogs/dialog_login.h"
#include "frame/dialogs/dialog_password_change.h"
#include "frame/dialogs/dialog_wait_export.h"
#include "frame/dialogs/maintenance/wizard_maintenance.h"
#include "frame/dialogs/users/first_start_wizards.h"
#include "frame/dialogs/users/wizard_company.h"
#include "frame/dialogs/users/wizard_users.h"
#include "programs/kelo/window/fitter_facts.h"
#include "platform/atl/ccomvariant.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_links.h"

namespace kelo::frame {

using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreLinks;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::configurators::ConfiguratorWizard;

void CFrameDialogProvider::SetParent(wxWindow* parent) {
  parent_ = parent;
  if (parent != nullptr) {
    kelo::configurators::RegisterConfiguratorWizards(this);
  } else if (kelo::configurators::RegisteredConfiguratorWizards() == this) {
    // Only this object's own registration is withdrawn. The destructor also comes through here,
    // and a provider that has registered since must stay in place.
    kelo::configurators::RegisterConfiguratorWizards(nullptr);
  }
}

// An empty optional says there is no such wizard here, which is not the same as IDCANCEL, where a
// wizard ran and was not finished. The users and maintenance wizards answer with a bool, so it is
// translated into the button ids that the callers compare.
std::optional<int> CFrameDialogProvider::RunWizard(ConfiguratorWizard wizard) {
  switch (wizard) {
    case ConfiguratorWizard::kUsers:
      return kelo::dialogs::RunUsersWizard(parent_, Services(), app_, true) ? kelo::dialogs::ID_WIZFINISH : kelo::dialogs::IDCANCEL;
    case ConfiguratorWizard::kMaintenance:
      return kelo::dialogs::RunMaintenanceWizard(parent_, app_) ? kelo::dialogs::ID_WIZFINISH : kelo::dialogs::IDCANCEL;
    case ConfiguratorWizard::kMsiInstall:
      return kelo::dialogs::RunMsiInstallWizard(parent_);
    default:
      return std::nullopt;
  }
}

wxWindow* CFrameDialogProvider::Owner() const { return kelo::ui::DialogOwner(parent_); }

kelo::dialogs::AuditServices CFrameDialogProvider::Services() const { return {app_.Engines(), app_}; }

// The answer is true whatever the operator did in the wizard; it does not tell whether anything
// was imported.
bool CFrameDialogProvider::RunClearingImport(const CString& file) {
  kelo::dialogs::RunClearingImportWizard(parent_, file, app_.Engines(), app_, kelo::configurators::FeedProgramOf(app_));
  return true;
}

kelo::app::AssistantRun CFrameDialogProvider::RunAssistant(int mode, bool close_when_done) {
  // Read before any dialog runs, because the wizards below can change the answer. The same
  // question is asked again after the run: if a pass opened the users wizard and an administrator
  // was made there, it is false by then and no second users wizard opens.
  const bool first_start = kelo::app::IsFirstAdministratorDue(app_.Engines(), app_);
  // One object serves the whole run: it reads anew at every question, so the check after the run
  // sees a certificate that the company wizard has just made.
  CFitterFacts facts(app_);
  // The first administrator's certificate is made under the company's, so
  // the company comes before the passes look for users.
  if (mode == kelo::app::kAssistantModeAfterStart && first_start && !facts.CompanyHasCertificate())
    kelo::dialogs::RunCompanyWizard(parent_, Services(), app_, false);
  CManagedObjectPtr<kelo::configurators::CConfigurators> tasks =
      MakeManaged<kelo::configurators::CConfigurators>(app_.Engines(), app_.Window(), app_,
                                                       kelo::configurators::FeedProgramOf(app_));
  // Wraps the task list above, so it is declared after it and destroyed before it.
  kelo::dialogs::assistant::CFitterConfiguratorTasks fitter_tasks(*tasks);
  kelo::app::AssistantRun run =
      kelo::dialogs::assistant::RunFitterDialog(parent_, mode, close_when_done, fitter_tasks, facts);
  // The list belongs to this run alone and is cancelled before the users wizard may open.
  tasks->Cancel();
  // The check-up reports no missing user, so the passes may end before the
  // users task ran: the first administrator still comes at this start.
  if (first_start && run.shown && facts.CompanyHasCertificate() &&
      kelo::app::IsFirstAdministratorDue(app_.Engines(), app_))
    kelo::dialogs::RunUsersWizard(parent_, Services(), app_, false);
  // Holds the assistant's outcome only; how the company or users wizard ended is not part of it.
  return run;
}

// Adds to what the collection already holds. A wizard not named here, kMsiInstall for example,
// adds nothing.
void CFrameDialogProvider::AddRightsNeeded(ConfiguratorWizard wizard, kelo::app::CCollectionRightsNeeded& rights) {
  using kelo::dialogs::CPropertySheetSettings;
  switch (wizard) {
    case ConfiguratorWizard::kUsers:
      kelo::dialogs::CWizardUsers::AddRightsNeeded(rights);
      break;
    case ConfiguratorWizard::kCompany:
      kelo::dialogs::CWizardCompany::AddRightsNeeded(rights);
      break;
    case ConfiguratorWizard::kMaintenance:
      kelo::dialogs::CWizardMaintenance::AddRightsNeeded(rights);
      break;
    case ConfiguratorWizard::kDeviceSettings:
      // The same group that RunReview passes to ReviewList, so the rights asked for match the
      // pages shown; the two must change together.
      CPropertySheetSettings::AddRightsNeeded(CPropertySheetSettings::kGroupDevices, rights);
      break;
    case ConfiguratorWizard::kLinkSettings:
      CPropertySheetSettings::AddRightsNeeded(CPropertySheetSettings::kGroupLinks, rights);
      break;
    default:
      break;
  }
}

// An empty optional means the wizard has no review at all; IDCANCEL means it has one that was
// refused or cancelled.
std::optional<int> CFrameDialogProvider::RunReview(ConfiguratorWizard wizard, const CKeloStorage& part) {
  using kelo::dialogs::CPropertySheetSettings;
  if (wizard != ConfiguratorWizard::kCompany && wizard != ConfiguratorWizard::kDeviceSettings &&
      wizard != ConfiguratorWizard::kLinkSettings)
    return std::nullopt;
  // Without a part the dialogs would show the engines' own data instead.
  if (!part.IsValid()) return kelo::dialogs::IDCANCEL;
  kelo::app::CCollectionRightsNeeded rights;
  AddRightsNeeded(wizard, rights);
  kelo::app::IUserRights& user = app_;
  // The log-in is offered only when the present user lacks a right, and the rights are checked
  // again after it, since the new user may lack them too. Example: not granted, log-in succeeds,
  // still not granted gives IDCANCEL; a cancelled log-in gives the same without the second check.
  if (!rights.IsGranted(user) && !(user.Login() && rights.IsGranted(user))) return kelo::dialogs::IDCANCEL;
  if (wizard == ConfiguratorWizard::kCompany) return ReviewCompany(part);
  // Only the two list kinds get this far: the company has returned above and the other wizards at
  // the top.
  return ReviewList(wizard == ConfiguratorWizard::kDeviceSettings ? CPropertySheetSettings::kGroupDevices
                                                                  : CPropertySheetSettings::kGroupLinks,
                    part);
}

int CFrameDialogProvider::ReviewCompany(const CKeloStorage& company) {
  using kelo::dialogs::CWizardCompany;
  CWizardCompany wizard(Services(), app_, CWizardCompany::Certificate::kKeep,
                        CWizardCompany::Company::kWorkingCopy);
  // The wizard gets the part's own object, so edits land in the part; it has to be set before
  // DoModal.
  wizard.GetValues().SetValue(CWizardCompany::kValueCompany, CComVariant(company.GetDispatch()));
  return wizard.DoModal(parent_);
}

// Any group other than kGroupDevices is taken as links, so callers pass one of these two only.
int CFrameDialogProvider::ReviewList(UINT group, const CKeloStorage& list) {
  using kelo::dialogs::CPropertySheetSettings;
  CPropertySheetSettings sheet(Services(), kelo::dialogs::SettingsPageServicesOf(app_));
  sheet.SetGroups(group);
  // The sheet holds the list while it runs.
  if (group == CPropertySheetSettings::kGroupDevices) sheet.SetDevices(MakeManaged<CKeloStoreDevices>(list).Get());
  else sheet.SetLinks(MakeManaged<CKeloStoreLinks>(list).Get());
  return sheet.DoModal(parent_);
}

int CFrameDialogProvider::ShowMessageBox(const CString& text, UINT style) {
  // The core's texts are in the ANSI code page, the toolkit's in UTF-8.
  return kelo::ui::ShowMessageBox(Owner(), kelo::text::AnsiToUtf8(text.GetString()), std::string(), style);
}

bool CFrameDialogProvider::ShowLogin(CComPtr<IDispatch>& user) {
  auto dialog = kelo::ui::MakeTopLevelWindow<kelo::dialogs::CDialogLogin>(app_.Engines());
  const bool chosen = dialog->DoModal(Owner()) == 1;
  // Only a result of 1 counts as a choice; otherwise the caller's user stays as it was.
  if (chosen) user = dialog->GetChosen();
  return chosen;
}

bool CFrameDialogProvider::ShowPasswordChange(const CKeloStorage& user) {
  auto dialog = kelo::ui::MakeTopLevelWindow<kelo::dialogs::CDialogPasswordChange>(app_.Engines());
  dialog->SetUser(user);
  return dialog->DoModal(Owner()) == 1;
}

std::unique_ptr<kelo::app::IExportWait> CFrameDialogProvider::BeginExportWait(const CString& caption) {
  // The wait stands over the whole top-level window that contains parent_, or over none without a
  // parent. The caller owns the returned object.
  return kelo::dialogs::BeginExportWait(parent_ ? wxGetTopLevelParent(parent_) : nullptr, caption);
}

bool CFrameDialogProvider::ChooseExportFile(int mode, const CString& filter, const CString& extension, CString& path,
                                            CKeloStorage& options) {
  return kelo::app::ChooseExportFile(parent_, mode, filter, extension, path, options);
}

bool CFrameDialogProvider::ShowDataRequest(const CKeloStorage& request, int mode) {
  auto dialog = kelo::ui::MakeTopLevelWindow<kelo::dialogs::CDialogDataRequest>();
  dialog->SetStorage(request);
  // A negative mode becomes 0, because the cast would turn -1 into 4294967295 seconds; 30 stays
  // 30.
  dialog->SetWaitTime(mode > 0 ? static_cast<ULONG>(mode) : 0);
  return dialog->DoModal(Owner()) == 1;
}

}  // namespace kelo::frame
