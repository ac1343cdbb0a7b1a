#include "kits/dialog_kit/property_page_complex.h"

#include <wx/menu.h>
#include <wx/window.h>

#include <algorithm>

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/window_styles.h"

namespace kelo::dialogs {
namespace {

constexpr int kButtonGap = 2;  // dialog units between two buttons of the column
constexpr int kTitleWeight = 900;

int Unit() { return CDynamicDialogTemplateExt::GetMetric(0); }

}  // namespace

void CPropertyPageComplex::BuildHeader(CControlDefinitions& list, int width) {
  const CString title = GetTexts().GetText(kTextHeaderTitle, GetPageMode());
  if (title.IsEmpty()) return;
  const CString line = GetTexts().GetText(kTextHeaderLine, GetPageMode());
  CDynamicDialogTemplateExt& measure = GetTemplateBuilder();
  const int title_height = RoundUpToUnit(measure.MeasureText(title, GetUnits(), kMeasureBold, width).cy, Unit());
  const int line_height = RoundUpToUnit(measure.MeasureText(line, GetUnits(), 0, width).cy, Unit());
  list.Add(title, WS_VISIBLE | WS_GROUP | SS_NOPREFIX, 0, 0, width, 2 * title_height, kIdHeaderTitle, kClassStatic);
  list.Add(line, WS_VISIBLE | WS_GROUP | SS_NOPREFIX, 0, 2 * title_height + Unit(), width, line_height, kIdHeaderLine,
           kClassStatic);
  GetAnchors().Add(kIdHeaderTitle, kTopLeft, kTopRight);
  GetAnchors().Add(kIdHeaderLine, kTopLeft, kTopRight);
}

void CPropertyPageComplex::BuildBody(CControlDefinitions& list, int width, int height) {
  CControlDefinitions column, content;
  BuildButtons(column, height);
  const int column_width = column.GetBounds().cx;
  const int content_width = column.IsEmpty() ? width : width - column_width - Unit();
  BuildContent(content, content_width, height);
  column.Offset(width - column_width, 0);
  list.Append(content);
  list.Append(column);
}

CString CPropertyPageComplex::LoadButtonText(UINT text_id) const { return LoadDialogText(text_id); }

void CPropertyPageComplex::BuildButtons(CControlDefinitions& list, int height) {
  buttons_.Clear();
  FillButtons();
  int width = 0;
  for (CCollectionButtons::Button& button : buttons_.GetButtons()) {
    if (button.IsSeparator()) continue;
    const DialogSize measured =
        GetTemplateBuilder().MeasureText(LoadButtonText(button.text_id), GetUnits(), kMeasurePadding);
    width = std::max(width, RoundUpToUnit(measured.cx, Unit()));
    button.height = std::max(RoundUpToUnit(measured.cy, Unit()), CDynamicDialogTemplateExt::GetMetric(5));
  }
  int y = 0;
  for (const CCollectionButtons::Button& button : buttons_.GetButtons()) {
    if (button.IsSeparator()) {
      y += Unit();
      continue;
    }
    list.Add(LoadButtonText(button.text_id), WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE | (button.enabled ? 0 : WS_DISABLED),
             0, y, width, button.height, button.id, kClassButton);
    GetAnchors().Add(button.id, kTopRight);
    y += button.height + kButtonGap;
  }
}

void CPropertyPageComplex::BuildFooter(CControlDefinitions& list, int width) {
  const CString text = GetTexts().GetText(kTextFooter, GetPageMode());
  const bool single_line = !text.IsEmpty() && text[0] == '\x01';
  const DialogSize measured = single_line ? GetTemplateBuilder().MeasureText(text.Mid(1), GetUnits(), 0)
                                          : GetTemplateBuilder().MeasureText(text, GetUnits(), kMeasureExtraLine, width);
  if (footer_as_edit_) {
    list.Add("", WS_VISIBLE | ES_READONLY | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, width, measured.cy, kIdFooter,
             kClassEdit);
  } else {
    list.Add(single_line ? text.Mid(1) : text, WS_VISIBLE | WS_GROUP | SS_NOPREFIX, 0, 0, width, measured.cy,
             kIdFooter, kClassStatic);
  }
  GetAnchors().Add(kIdFooter, kBottomLeft, kBottomRight);
}

wxWindow* CPropertyPageComplex::CreatePageWindow(wxWindow* parent) {
  wxWindow* window = CPropertyPageDynamic::CreatePageWindow(parent);
  if (!window) return nullptr;
  window->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { ShowButtonMenu(); });
  window->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { OnControlCommand(event.GetId(), ControlNotification::kClicked); });
  return window;
}

bool CPropertyPageComplex::OnInitDialog() {
  if (!CPropertyPageDynamic::OnInitDialog()) return false;
  if (wxWindow* title = GetControl(kIdHeaderTitle)) {
    wxFont font = title->GetFont();
    font.SetNumericWeight(kTitleWeight);
    title->SetFont(font);
  }
  return true;
}

void CPropertyPageComplex::UpdateControlStates() {
  UpdateButtons();
  for (const CCollectionButtons::Button& button : buttons_.GetButtons()) {
    if (button.IsSeparator()) continue;
    wxWindow* control = GetControl(button.id);
    if (control && control->IsEnabled() != button.enabled) control->Enable(button.enabled);
  }
}

void CPropertyPageComplex::ShowButtonMenu() {
  if (buttons_.IsEmpty() || !GetWindow()) return;
  wxMenu menu;
  bool separate = false;
  for (const CCollectionButtons::Button& button : buttons_.GetButtons()) {
    if (button.IsSeparator()) {
      separate = menu.GetMenuItemCount() > 0;
      continue;
    }
    if (!button.enabled) continue;
    if (separate) menu.AppendSeparator();
    separate = false;
    menu.Append(button.id, ToWx(LoadButtonText(button.text_id)));
  }
  if (menu.GetMenuItemCount() > 0) GetWindow()->PopupMenu(&menu);
}

}  // namespace kelo::dialogs
