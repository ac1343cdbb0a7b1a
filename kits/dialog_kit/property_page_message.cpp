/*
 * Shows one text, loaded by its string id when the window is initialised, over the whole content
 * area.
 */
#include "kits/dialog_kit/property_page_message.h"

#include <wx/stattext.h>

#include "kits/dialog_kit/window_styles.h"

namespace kelo::dialogs {

void CPropertyPageMessage::BuildContent(CControlDefinitions& list, int width, int height) {
  list.Add("", WS_VISIBLE | WS_GROUP | SS_NOPREFIX, 0, 0, width, height, kIdText, kClassStatic);
  GetAnchors().Add(kIdText, kTopLeft, kBottomRight);
}

bool CPropertyPageMessage::OnInitDialog() {
  if (!CPropertyPageComplex::OnInitDialog()) return false;
  if (auto* text = GetControlAs<wxStaticText>(kIdText)) {
    text->SetLabelText(ToWx(LoadDialogText(text_id_)));
    // Must follow SetLabelText, because Wrap breaks the current label into lines.
    text->Wrap(text->GetSize().x);
  }
  return true;
}

}  // namespace kelo::dialogs
