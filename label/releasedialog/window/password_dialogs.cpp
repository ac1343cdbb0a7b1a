/*
 * Asks the current dialog provider for a password, or else shows the wxWidgets box.
 */
#include "label/releasedialog/window/password_dialogs.h"

#include <wx/textdlg.h>

#include "platform/ui/dialog_provider.h"

namespace kelo::release {

std::string AskPassword(const PasswordRequest& request) {
  if (auto* provider = dynamic_cast<IPasswordDialogs*>(&ui::GetDialogProvider()))
    return provider->AskPassword(request);
  // wxWidgets returns an empty string on cancel, so cancelling and entering nothing look alike.
  return wxGetPasswordFromUser(wxString::FromUTF8(request.prompt), wxString::FromUTF8(request.caption), wxString(),
                               request.parent, wxDefaultCoord, wxDefaultCoord, true)
      .utf8_string();
}

}  // namespace kelo::release
