#include "kits/dialog_kit/property_page.h"

#include <wx/window.h>

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dynamic_dialog_template_ext.h"
#include "kits/dialog_kit/property_sheet.h"

namespace kelo::dialogs {

CPropertyPage::~CPropertyPage() {
  if (property_sheet_) {
    property_sheet_->ForgetPage(this);
  } else if (window_) {
    wxWindow* window = window_;
    ForgetWindow();
    window->Destroy();
  }
}

void CPropertyPage::SetCaption(const CString& caption) {
  caption_ = caption;
  if (property_sheet_) property_sheet_->OnPageCaptionChanged(this);
}

wxSize CPropertyPage::GetPreferredSize() const { return DefaultPageSize(); }

void CPropertyPage::SetModified(bool modified) {
  modified_ = modified;
  if (property_sheet_) property_sheet_->UpdateApply();
}

wxSize DefaultPageSize() {
  const CDynamicDialogTemplateExt measure;
  const BaseUnits units = measure.GetBaseUnits();
  return wxSize(CDynamicDialogTemplateExt::UnitsToPixelsX(CDynamicDialogTemplateExt::GetMetric(1), units),
                CDynamicDialogTemplateExt::UnitsToPixelsY(CDynamicDialogTemplateExt::GetMetric(2), units));
}

bool CPropertyPage::OnApply() {
  SetModified(false);
  return true;
}

bool CPropertyPage::MakeWindow(wxWindow* parent) {
  if (window_) return true;
  window_ = CreatePageWindow(parent);
  if (!window_) return false;
  // What the page's controls do stays the page's business; but Escape is
  // the sheet's, and cancels it as its Cancel does from any control of the
  // page that has no use of its own for the key (an in-place editor takes
  // it before the page).
  window_->SetExtraStyle(window_->GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  window_->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    CPropertySheet* sheet = GetPropertySheet();
    if (event.GetKeyCode() != WXK_ESCAPE || !sheet || !sheet->PressButton(IDCANCEL)) event.Skip();
  });
  if (!OnInitDialog()) {
    wxWindow* window = window_;
    ForgetWindow();
    window->Destroy();
    return false;
  }
  return true;
}

void CPropertyPage::ForgetWindow() {
  if (!window_) return;
  OnDestroyWindow();
  window_ = nullptr;
}

}  // namespace kelo::dialogs
