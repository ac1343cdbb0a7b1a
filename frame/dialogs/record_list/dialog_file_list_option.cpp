/*
 * Builds the common window of the option dialogs: the hosted control on top, OK and Cancel below.
 * SetFolder only stores the folder and file type. Start, run from OnInitDialog, is where a derived
 * dialog reads them, so SetFolder has to come first.
 */
#include "frame/dialogs/record_list/dialog_file_list_option.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::dialogs {
namespace {

const wxSize kClientSize{600, 360};
constexpr int kMargin = 8;

}  // namespace

CDialogFileListOption::CDialogFileListOption(UINT caption_id, int control_id,
                                             std::unique_ptr<CGuiFileListControl> control)
    : control_id_(control_id), control_(std::move(control)) {
  SetInitialCaption(ToWx(LoadDialogText(caption_id)));
  SetInitialClientSize(kClientSize);
}

void CDialogFileListOption::SetFolder(const CString& path, ULONG file_type) {
  path_ = path;
  file_type_ = file_type;
}

bool CDialogFileListOption::CreateDialogWindow(wxWindow* parent) {
  if (!CDialogBase::CreateDialogWindow(parent)) return false;
  auto* column = new wxBoxSizer(wxVERTICAL);
  // The rectangle is just a starting size, as the sizer places the window in Layout. Without a
  // control the spacer takes its room and keeps the buttons at the bottom.
  if (control_->Create(this, wxRect(wxPoint(0, 0), kClientSize), control_id_))
    column->Add(control_->GetWindow(), 1, wxEXPAND | wxALL, kMargin);
  else
    column->AddStretchSpacer();
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, IDOK, ToWx(LoadDialogText(kTextOk))), 0, wxRIGHT, kMargin);
  buttons->Add(new wxButton(this, IDCANCEL, ToWx(LoadDialogText(kTextCancel))), 0);
  column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
  SetSizer(column);
  Layout();
  return true;
}

bool CDialogFileListOption::OnInitDialog() {
  Start();
  return true;
}

}  // namespace kelo::dialogs
