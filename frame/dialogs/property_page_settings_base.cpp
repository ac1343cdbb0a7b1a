/*
 * Greys or frees a whole settings page by one user right: opening the page and a change of session
 * both end in OnSessionChanged, which asks for the right afresh and applies the answer to the
 * windows below the page.
 */
#include "frame/dialogs/property_page_settings_base.h"

#include <wx/window.h>

#include "platform/atl/ccombstr.h"
#include "store/kelo_store_links.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreObjectSettings;
namespace {

// GetChildren lists direct children only, so the recursion is what reaches controls nested in
// other windows.
void EnableAll(wxWindow* window, bool enabled) {
  for (wxWindow* child : window->GetChildren()) {
    child->Enable(enabled);
    EnableAll(child, enabled);
  }
}

}  // namespace

bool CPropertyPageSettingsBase::MayChangeOptions() const {
  return rights_.IsRightEnabled(CComBSTR(CKeloStoreObjectSettings::GetStorageName()), kRightChangeOptions, false);
}

bool CPropertyPageSettingsBase::OnInitDialog() {
  if (!CPropertyPageComplex::OnInitDialog()) return false;
  OnSessionChanged();
  return true;
}

void CPropertyPageSettingsBase::OnSessionChanged() {
  CPropertyPageComplex::OnSessionChanged();
  const bool allowed = MayChangeOptions();
  if (wxWindow* window = GetWindow()) EnableAll(window, allowed);
}

}  // namespace kelo::dialogs
