#include "frame/dialogs/users/property_page_stock.h"

#include <wx/window.h>

#include "frame/dialog_kit/dialog_texts.h"
#include "frame/dialogs/users/user_administration_ids.h"
#include "frame/dialogs/users/user_administration_texts.h"

namespace kelo::dialogs {
namespace {

constexpr UINT kTextGroupName = 2600;
constexpr UINT kTextFooterLine = 421;
constexpr UINT kTextSaved = 422;

}  // namespace

CPropertyPageStock::CPropertyPageStock(UINT options, const AuditServices& services)
    : CPropertyPagePropView(options), services_(services) {
  SetText(kTextGroup, LoadUserAdministrationText(kTextGroupName));
  SetText(kTextFooter, LoadUserAdministrationText(kTextFooterLine));
}

CString CPropertyPageStock::GetResultMessage(int code) {
  switch (code) {
    case kSaveInvalid:
    case kSaveCommitFailed:
      return LoadUserAdministrationText(kTextInvalidEntries);
    case kSaved:
      return LoadUserAdministrationText(kTextSaved);
    default:
      return CString();
  }
}

bool CPropertyPageStock::OnInitDialog() {
  const bool initialised = CPropertyPagePropView::OnInitDialog();
  for (const CCollectionButtons::Button& button : GetButtons().GetButtons()) {
    wxWindow* control = button.IsSeparator() ? nullptr : GetControl(button.id);
    const CString text = LoadUserAdministrationText(button.text_id);
    if (control && !text.IsEmpty()) control->SetLabel(ToWx(text));
  }
  return initialised;
}

}  // namespace kelo::dialogs
