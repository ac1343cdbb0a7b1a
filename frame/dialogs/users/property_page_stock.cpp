/*
 * Supplies the texts that property-view pages of the user administration have in common and turns
 * save results into footer messages. The constructor sets the group and footer texts; a derived
 * page then sets its titles and may ask for its first row to be opened. All fixed texts come from
 * the user administration's own text table.
 */
#include "frame/dialogs/users/property_page_stock.h"

#include <wx/window.h>

#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/users/user_administration_ids.h"
#include "frame/dialogs/users/user_administration_texts.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::dialogs {
namespace {

constexpr UINT kTextGroupName = 2600;
constexpr UINT kTextFooterLine = 421;
constexpr UINT kTextSaved = 422;
constexpr UINT kTextWizardTitle = 2630;

}  // namespace

CPropertyPageStock::CPropertyPageStock(UINT options, const AuditServices& services)
    : CPropertyPagePropView(options), services_(services) {
  SetText(kTextGroup, LoadUserAdministrationText(kTextGroupName));
  SetText(kTextFooter, LoadUserAdministrationText(kTextFooterLine));
}

void CPropertyPageStock::SetTitles(UINT title_text) {
  // One title serves as the page's name, its sheet title and its wizard header; the wizard's
  // caption alone is the common text.
  const CString title = LoadUserAdministrationText(title_text);
  SetOwnTitle(title);
  SetText(kTextTitleSheet, title);
  SetText(kTextTitleWizard, LoadUserAdministrationText(kTextWizardTitle));
  SetText(kTextHeaderTitleWizard, title);
}

void CPropertyPageStock::SetOwnTitle(const CString& title) {
  // A refused save names the page by it, in either mode.
  SetText(kTextTitle, title);
}

void CPropertyPageStock::OpenFirstRowOnceShown() {
  // The sheet gives the keyboard to its buttons as it shows; the row takes
  // it after that.
  if (wxWindow* window = GetWindow())
    window->CallAfter([this] {
      // The view is fetched when the queued call runs, not when it is queued, and a page without
      // one by then does nothing. The call uses the page itself, which must still exist at that
      // time.
      if (CComPtr<kelo::views::IGuiPropertyView2> view = GetView()) view->SetFocusedItem(CComVariant(), VARIANT_TRUE);
    });
}

CString CPropertyPageStock::GetResultMessage(int code) {
  switch (code) {
    // Both failures leave the same text, so the footer does not tell them apart. A code not listed
    // here gives an empty message.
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
