#include "frame/dialogs/users/property_page_stock.h"

#include "kits/dialog_kit/dialog_texts.h"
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

CString CPropertyPageStock::LoadButtonText(UINT text_id) const { return LoadUserAdministrationText(text_id); }

}  // namespace kelo::dialogs
