#include "frame/views/view_user.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "frame/dialogs/dialog_texts.h"
#include "frame/views/doc_user.h"
#include "frame/views/view_command_ids.h"

namespace kelo::views {

CViewUser::CViewUser(wxWindow* parent, CDocument& document) : CView(parent, document) {
  CString text;
  text.LoadString(kStrUserAdministrationMissing);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->AddStretchSpacer();
  sizer->Add(new wxStaticText(this, wxID_ANY, kelo::dialogs::ToWx(text), wxDefaultPosition, wxDefaultSize,
                              wxALIGN_CENTRE_HORIZONTAL),
             0, wxEXPAND | wxALL, 12);
  sizer->AddStretchSpacer();
  SetSizer(sizer);
}

void CViewUser::OnUpdate() {
  const CKeloStorage& users = GetDocument().GetStorage();
  if (!users.IsValid() || users.GetUnknown() == bound_) return;
  bound_ = users.GetUnknown();
  ShowPreselectedPage();
}

bool CViewUser::OnCommand(UINT command) {
  if (command != ID_CMD_PRESELECTED_PAGE_CHANGED) return false;
  if (bound_) ShowPreselectedPage();
  return true;
}

std::optional<bool> CViewUser::GetCommandState(UINT command) {
  switch (command) {
    case ID_FILE_SAVE_AS_PDF:
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT:
    case ID_FILE_PRINT_PREVIEW:
      return false;
    default:
      return std::nullopt;
  }
}

void CViewUser::ShowPreselectedPage() {
  if (auto* document = dynamic_cast<CDocUser*>(&GetDocument())) shown_page_ = document->GetPreselectedPage();
}

}  // namespace kelo::views
