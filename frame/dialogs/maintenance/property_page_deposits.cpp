#include "frame/dialogs/maintenance/property_page_deposits.h"

#include <wx/checklst.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "frame/app/profile_settings.h"
#include "frame/dialogs/maintenance/check_list.h"
#include "frame/dialogs/maintenance/maintenance_lists.h"
#include "frame/dialogs/maintenance/maintenance_texts.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/property_sheet_dynamic.h"
#include "platform/ui/dialog_provider.h"

namespace kelo::dialogs {
namespace {

using kelo::app::CProfileSettings;
using namespace maintenance;

}  // namespace

CPropertyPageDeposits::CPropertyPageDeposits(kelo::app::IUserRights& rights) : CPropertyPageSettingsBase(rights) {
  SetMaintenanceTexts(*this, kTextDepositsTitle);
}

void CPropertyPageDeposits::BuildBody(CControlDefinitions& list, int width, int height) {
  const int buttons_width = WidestText(*this, {kTextUp, kTextDown, kTextAdd, kTextRemove});
  const int button_height = ButtonHeight();
  const int button_x = width - buttons_width - 3 * kUnit;
  list.Add("", kListStyle, kUnit, 0, width - 5 * kUnit - buttons_width, height - 3 * kUnit, kIdLocations, kClassListBox);
  GetAnchors().Add(kIdLocations, kTopLeft, kBottomRight);
  const struct {
    int id;
    UINT text;
    int y;
  } buttons[] = {{kIdUp, kTextUp, 0},
                 {kIdDown, kTextDown, button_height},
                 {kIdAdd, kTextAdd, 2 * kUnit + 2 * button_height},
                 {kIdRemove, kTextRemove, 2 * kUnit + 3 * button_height}};
  for (const auto& button : buttons) {
    list.Add(button.text, kButtonStyle, button_x, button.y, buttons_width + 2 * kUnit, button_height, button.id,
             kClassButton);
    GetAnchors().Add(button.id, kTopRight);
  }
}

bool CPropertyPageDeposits::OnInitDialog() {
  if (!CPropertyPageSettingsBase::OnInitDialog()) return false;
  Load();
  UpdateButtons();
  return true;
}

void CPropertyPageDeposits::Load() {
  loaded_ = LoadDeposits(CProfileSettings::GetDepositLocations());
  std::vector<ShownEntry> shown;
  for (int i = 0; i < loaded_->GetCount(); ++i) {
    const auto* entry = loaded_->GetEntry(i);
    const CString text = CProfileSettings::IsKnownDeposit(entry) ? CProfileSettings::GetDepositFolder(entry)
                                                                 : entry->location;
    shown.push_back({text, entry->enabled, i});
  }
  if (auto* box = GetControlAs<wxCheckListBox>(kIdLocations)) FillShown(*box, shown);
}

CString CPropertyPageDeposits::Shown() const {
  const auto* box = GetControlAs<wxCheckListBox>(kIdLocations);
  return box && loaded_ ? SaveDeposits(*loaded_, ReadShown(*box)) : CString();
}

bool CPropertyPageDeposits::IsSelectedBuiltIn() const {
  const auto* box = GetControlAs<wxCheckListBox>(kIdLocations);
  const int selected = box ? box->GetSelection() : wxNOT_FOUND;
  if (selected == wxNOT_FOUND || !loaded_) return false;
  return IsBuiltInDeposit(*loaded_, ReadShown(*box)[static_cast<size_t>(selected)].loaded_index);
}

void CPropertyPageDeposits::OnSessionChanged() {
  CPropertyPageSettingsBase::OnSessionChanged();
  UpdateButtons();
}

void CPropertyPageDeposits::UpdateButtons() {
  if (!MayChangeOptions()) return;
  const auto* box = GetControlAs<wxCheckListBox>(kIdLocations);
  EnableMoves(box, GetControl(kIdUp), GetControl(kIdDown));
  if (wxWindow* add = GetControl(kIdAdd)) add->Enable();
  if (wxWindow* remove = GetControl(kIdRemove))
    remove->Enable(box && box->GetSelection() != wxNOT_FOUND && !IsSelectedBuiltIn());
}

void CPropertyPageDeposits::OnControlCommand(int id, ControlNotification notification) {
  if (notification == ControlNotification::kClicked) {
    if (id == kIdUp) Move(-1);
    if (id == kIdDown) Move(+1);
    if (id == kIdAdd) Add();
    if (id == kIdRemove) Remove();
  } else if (id == kIdLocations && notification == ControlNotification::kSelectionChanged) {
    // A tick changes the list as well as the selection.
    UpdateButtons();
    CheckModified();
  }
}

void CPropertyPageDeposits::Move(int step) {
  auto* box = GetControlAs<wxCheckListBox>(kIdLocations);
  if (!box || !MoveSelected(*box, step)) return;
  UpdateButtons();
  CheckModified();
}

void CPropertyPageDeposits::Add() {
  auto* box = GetControlAs<wxCheckListBox>(kIdLocations);
  if (!box) return;
  kelo::ui::FolderRequest request;
  request.parent = GetWindow();
  request.title = ToWx(LoadDialogText(kTextChooseFolder)).utf8_string();
  const std::optional<std::string> chosen = kelo::ui::GetDialogProvider().ChooseFolder(request);
  if (!chosen) return;
  if (!IsExistingFolder(*chosen)) {
    SetFooterMessage(LoadDialogText(kTextNoSuchFolder));
    return;
  }
  ClearFooterMessage();
  AppendShown(*box, {FromWx(wxString::FromUTF8(*chosen)), true, kAddedOnPage});
  box->SetSelection(static_cast<int>(box->GetCount()) - 1);
  UpdateButtons();
  CheckModified();
}

void CPropertyPageDeposits::Remove() {
  auto* box = GetControlAs<wxCheckListBox>(kIdLocations);
  const int selected = box ? box->GetSelection() : wxNOT_FOUND;
  if (selected == wxNOT_FOUND || IsSelectedBuiltIn()) return;
  box->Delete(static_cast<unsigned>(selected));
  const int count = static_cast<int>(box->GetCount());
  if (count > 0) box->SetSelection(std::min(selected, count - 1));
  UpdateButtons();
  CheckModified();
}

bool CPropertyPageDeposits::IsPageModified() { return loaded_ && Shown() != loaded_->Format(); }

bool CPropertyPageDeposits::SavePage() {
  CProfileSettings::SetDepositLocations(Shown());
  Load();
  UpdateButtons();
  return true;
}

bool CPropertyPageDeposits::OnFinishPage() {
  CPropertySheetDynamic* sheet = GetOwnerSheet();
  for (int index = 0; sheet && index < sheet->GetPageCount(); ++index) {
    CPropertyPage* page = sheet->GetPage(index);
    if (page != this && page->GetWindow() && !page->OnApply()) return false;
  }
  return OnApply();
}

}  // namespace kelo::dialogs
