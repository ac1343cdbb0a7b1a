/*
 * Lays out four check boxes in three groups, fills them from the profile and writes them back on
 * saving. stored_ holds the flags as last loaded or saved and is the yardstick for whether the
 * page is modified. A click on a box leads through CheckModified to IsPageModified, which first
 * brings the boxes into a permitted mix and then compares them with stored_.
 */
#include "frame/dialogs/property_page_settings_clearing.h"

#include <wx/checkbox.h>

#include "frame/app/profile_settings.h"
#include "kits/dialog_kit/window_styles.h"

namespace kelo::dialogs {
namespace {

using kelo::app::CProfileSettings;

constexpr int kUnit = 5;
constexpr int kCheckHeight = 10;
constexpr int kGroupCaption = 15;

constexpr int kBoxes[] = {CPropertyPageSettingsClearing::kIdRelease, CPropertyPageSettingsClearing::kIdPdf,
                          CPropertyPageSettingsClearing::kIdPrinter, CPropertyPageSettingsClearing::kIdCloseWindow};

}  // namespace

CPropertyPageSettingsClearing::CPropertyPageSettingsClearing(kelo::app::IUserRights& rights) : CPropertyPageSettingsBase(rights) {
  SetText(kTextGroup, 2500u);
  SetText(kTextTitle, 2530u);
}

// In units of 5 a single group is 10 + 15 = 25 high and the double one 5 + 20 + 15 = 40. The
// groups therefore start at 0, 30 and 75, and the boxes at 10, 40, 55 and 85.
void CPropertyPageSettingsClearing::BuildBody(CControlDefinitions& list, int width, int) {
  const int box_width = RoundUpToUnit(width - 2 * kUnit, kUnit);
  const int single_group = RoundUpToUnit(kCheckHeight + kGroupCaption, kUnit);
  const int double_group = RoundUpToUnit(kUnit + 2 * kCheckHeight + kGroupCaption, kUnit);
  const DWORD box = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

  int top = 0;
  list.Add(2531u, WS_VISIBLE | BS_GROUPBOX, 0, top, width, single_group, 0, kClassButton);
  list.Add(2532u, box, kUnit, top + 2 * kUnit, box_width, kCheckHeight, kIdRelease, kClassButton);
  top += single_group + kUnit;
  list.Add(2533u, WS_VISIBLE | BS_GROUPBOX, 0, top, width, double_group, 2, kClassButton);
  list.Add(2534u, box, kUnit, top + 2 * kUnit, box_width, kCheckHeight, kIdPdf, kClassButton);
  list.Add(2535u, box, kUnit, top + 3 * kUnit + kCheckHeight, box_width, kCheckHeight, kIdPrinter, kClassButton);
  top += double_group + kUnit;
  list.Add(2536u, WS_VISIBLE | BS_GROUPBOX, 0, top, width, single_group, 5, kClassButton);
  list.Add(2539u, box, kUnit, top + 2 * kUnit, box_width, kCheckHeight, kIdCloseWindow, kClassButton);
  // The group frames have the ids 0, 2 and 5 and the boxes 1, 3, 4 and 6, so one run covers both;
  // a control with an id above 6 would need a higher bound.
  for (int id = 0; id <= kIdCloseWindow; ++id) GetAnchors().Add(id, kTopLeft, kTopRight);
}

bool CPropertyPageSettingsClearing::OnInitDialog() {
  if (!CPropertyPageSettingsBase::OnInitDialog()) return false;
  stored_ = {{kIdPdf, CProfileSettings::GetOutputPdf()},
             {kIdPrinter, CProfileSettings::GetOutputPrinter()},
             {kIdRelease, CProfileSettings::GetClearing()},
             {kIdCloseWindow, CProfileSettings::GetCloseWindow()}};
  for (const auto& [id, checked] : stored_) SetBox(id, checked);
  return true;
}

void CPropertyPageSettingsClearing::OnControlCommand(int id, ControlNotification notification) {
  if (notification != ControlNotification::kClicked) return;
  for (int box : kBoxes) {
    if (box == id) CheckModified();
  }
}

// Makes an entry for each id in kBoxes, a missing control counting as unticked. stored_ must hold
// the same keys, since comparing the maps compares keys as well.
CPropertyPageSettingsClearing::Flags CPropertyPageSettingsClearing::ReadBoxes() const {
  Flags flags;
  for (int id : kBoxes) {
    const auto* box = GetControlAs<wxCheckBox>(id);
    flags[id] = box && box->GetValue();
  }
  return flags;
}

void CPropertyPageSettingsClearing::SetBox(int id, bool checked) {
  if (auto* box = GetControlAs<wxCheckBox>(id)) box->SetValue(checked);
}

bool CPropertyPageSettingsClearing::IsPageModified() {
  Flags now = ReadBoxes();
  auto enable = [this](int id, bool enabled) {
    // The right is asked here too, or a rule would free a box that the base class has greyed.
    if (wxWindow* box = GetControl(id)) box->Enable(enabled && MayChangeOptions());
  };
  if (now[kIdRelease]) {
    // The copy is corrected along with the boxes, so the comparison at the end sees what the page
    // now shows.
    now[kIdPdf] = true;
    now[kIdCloseWindow] = false;
    SetBox(kIdPdf, true);
    SetBox(kIdCloseWindow, false);
    enable(kIdPdf, false);
    enable(kIdCloseWindow, false);
  } else {
    enable(kIdPdf, true);
    enable(kIdCloseWindow, true);
    if (now[kIdCloseWindow]) {
      now[kIdRelease] = false;
      SetBox(kIdRelease, false);
    }
    // A ticked close-window box locks the release box until the user unticks it.
    enable(kIdRelease, !now[kIdCloseWindow]);
  }
  return now != stored_;
}

bool CPropertyPageSettingsClearing::SavePage() {
  stored_ = ReadBoxes();
  CProfileSettings::SetOutputPdf(stored_[kIdPdf]);
  CProfileSettings::SetOutputPrinter(stored_[kIdPrinter]);
  CProfileSettings::SetClearing(stored_[kIdRelease]);
  CProfileSettings::SetCloseWindow(stored_[kIdCloseWindow]);
  return true;
}

}  // namespace kelo::dialogs
