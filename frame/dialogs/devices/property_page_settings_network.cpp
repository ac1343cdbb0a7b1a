/*
 * Edits a folder and a copy switch, and keeps a background worker in step with the switch.
 * OnInitDialog loads both values from the profile; the edit box, the check box and the folder
 * chooser lead to CheckModified, and IsPageModified compares the controls with the loaded values.
 * SavePage takes the controls' values over as the loaded ones, writes them to the profile and then
 * starts or stops the worker if the switch changed.
 */
#include "frame/dialogs/devices/property_page_settings_network.h"

#include <utility>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "frame/app/profile_settings.h"
#include "frame/app/workers/thread_sync.h"
#include "frame/dialogs/devices/settings_check_boxes.h"
#include "frame/dialogs/devices/settings_layout.h"
#include "kits/dialog_kit/dynamic_dialog_template_ext.h"
#include "kits/dialog_kit/window_styles.h"
#include "platform/ui/dialog_provider.h"

namespace kelo::dialogs {
namespace {

using kelo::app::CProfileSettings;
using namespace settings_layout;

constexpr UINT kTextChooseFolder = 1002;
// What the synchronisation worker starts with.
constexpr int kWorkerPriority = -1;

}  // namespace

CPropertyPageSettingsNetwork::CPropertyPageSettingsNetwork(kelo::app::IUserRights& rights,
                                                           std::function<kelo::app::CThreadSync*()> sync_worker)
    : CPropertyPageSettingsBase(rights), sync_worker_(std::move(sync_worker)) {
  SetText(kTextGroup, kTextSettingsGroup);
  SetText(kTextTitle, 2560u);
}

void CPropertyPageSettingsNetwork::BuildBody(CControlDefinitions& list, int width, int) {
  list.Add(2561u, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 0, width, kCheckHeight, kIdCopy, kClassButton);
  list.Add("", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, kUnit + kCheckHeight, width, kEditHeight,
           kIdFolder, kClassEdit);
  list.Add(2562u, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, kEditHeight + kCheckHeight + 2 * kUnit, width,
           CDynamicDialogTemplateExt::GetMetric(5), kIdBrowse, kClassButton);
  for (int id : {kIdCopy, kIdFolder, kIdBrowse}) GetAnchors().Add(id, kTopLeft, kTopRight);
}

bool CPropertyPageSettingsNetwork::OnInitDialog() {
  if (!CPropertyPageSettingsBase::OnInitDialog()) return false;
  loaded_folder_ = CProfileSettings::GetNetworkFolder();
  loaded_copy_ = CProfileSettings::GetNetworkCopy();
  if (auto* edit = GetControlAs<wxTextCtrl>(kIdFolder)) edit->ChangeValue(ToWx(loaded_folder_));
  SetCheckBox(*this, kIdCopy, loaded_copy_);
  return true;
}

void CPropertyPageSettingsNetwork::OnControlCommand(int id, ControlNotification notification) {
  if (id == kIdBrowse && notification == ControlNotification::kClicked) {
    Browse();
  } else if ((id == kIdCopy && notification == ControlNotification::kClicked) ||
             (id == kIdFolder && notification == ControlNotification::kChanged)) {
    CheckModified();
  }
}

// Without a chosen folder the box stays as it was. A chosen one only fills the box; the profile
// changes when the page is saved. Texts pass to the chooser and back as UTF-8.
void CPropertyPageSettingsNetwork::Browse() {
  kelo::ui::FolderRequest request;
  request.parent = GetWindow();
  request.title = ToWx(LoadDialogText(kTextChooseFolder)).utf8_string();
  request.initial_folder = ToWx(TypedFolder()).utf8_string();
  const std::optional<std::string> chosen = kelo::ui::GetDialogProvider().ChooseFolder(request);
  if (!chosen) return;
  if (auto* edit = GetControlAs<wxTextCtrl>(kIdFolder)) edit->SetValue(wxString::FromUTF8(*chosen));
  CheckModified();
}

CString CPropertyPageSettingsNetwork::TypedFolder() const {
  const auto* edit = GetControlAs<wxTextCtrl>(kIdFolder);
  CString folder = edit ? FromWx(edit->GetValue()) : CString();
  folder.Trim();
  return folder;
}

// A missing box reads as unchecked.
bool CPropertyPageSettingsNetwork::IsCopyChecked() const {
  const auto* box = GetControlAs<wxCheckBox>(kIdCopy);
  return box && box->GetValue();
}

bool CPropertyPageSettingsNetwork::IsPageModified() {
  CString loaded = loaded_folder_;
  loaded.Trim();
  return TypedFolder() != loaded || IsCopyChecked() != loaded_copy_;
}

bool CPropertyPageSettingsNetwork::SavePage() {
  const bool copy = IsCopyChecked();
  // Has to be worked out before loaded_copy_ is overwritten below: after that the two are equal
  // and a change of the switch would go unnoticed.
  const bool copy_changed = copy != loaded_copy_;
  loaded_folder_ = TypedFolder();
  loaded_copy_ = copy;
  CProfileSettings::SetNetworkFolder(loaded_folder_);
  CProfileSettings::SetNetworkCopy(copy);
  // The callback runs only when the switch changed and a callback was given, so saving a new
  // folder alone does not cause the worker to be made.
  kelo::app::CThreadSync* worker = copy_changed && sync_worker_ ? sync_worker_() : nullptr;
  if (worker) {
    // Going from off to on starts a worker that is not running, going from on to off stops one
    // that is; a worker already in the wanted state is left alone.
    if (copy && !worker->IsRunning()) worker->Start(kWorkerPriority);
    if (!copy && worker->IsRunning()) worker->Stop();
  }
  return true;
}

}  // namespace kelo::dialogs
