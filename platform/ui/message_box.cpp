/*
 * Builds one request from the arguments, fills in icon and caption, and returns the current
 * provider's answer unchanged.
 */
#include "platform/ui/message_box.h"

#include <wx/app.h>

#include <optional>

#include "platform/ui/dialog_provider.h"
#include "platform/ui/help_context.h"

namespace kelo::ui {

// MB_YESNO with MB_DEFBUTTON2 (0x104) becomes 0x124; the default-button bits stay.
UINT WithDefaultIcon(UINT type) {
  if ((type & MB_ICONMASK) != 0) return type;
  switch (type & MB_TYPEMASK) {
    case MB_OK: case MB_OKCANCEL: return type | MB_ICONWARNING;
    case MB_YESNO: case MB_YESNOCANCEL: return type | MB_ICONQUESTION;
    default: return type;
  }
}

int ShowMessageBox(wxWindow* parent, const std::string& text, const std::string& caption, UINT type,
                   const std::string& details, DWORD help_id) {
  MessageBoxRequest request;
  request.parent = parent;
  request.text = text;
  request.caption = caption;
  if (request.caption.empty() && wxTheApp) request.caption = std::string(wxTheApp->GetAppDisplayName().utf8_str());
  request.type = WithDefaultIcon(type);
  request.details = details;
  // Declared outside the condition, so that the context lasts until the provider has returned;
  // without a help id the previous context stays in force.
  std::optional<CScopedHelpContext> help;
  if (help_id != 0) help.emplace(kHelpPromptBase + help_id);
  return GetDialogProvider().ShowMessageBox(request);
}

}  // namespace kelo::ui
