#include "frame/dialogs/dialog_wait_export.h"

#include <wx/activityindicator.h>
#include <wx/sizer.h>

namespace kelo::dialogs {
namespace {
const wxSize kAnimationSize(140, 60);
}  // namespace

bool CDialogWaitExport::Create(wxWindow* parent) { return CreateModeless(parent); }

bool CDialogWaitExport::CreateDialogWindow(wxWindow* parent) {
  if (!CDialogBase::CreateDialogWindow(parent)) return false;
  animation_ = new wxActivityIndicator(this, kIdAnimation, wxDefaultPosition, kAnimationSize);
  animation_->SetBackgroundColour(*wxWHITE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(animation_, 0, wxALL | wxALIGN_CENTRE, 20);
  SetSizerAndFit(column);
  animation_->Start();
  return true;
}

void CDialogWaitExport::OnEndDialog() {
  if (animation_) animation_->Stop();
}

}  // namespace kelo::dialogs
