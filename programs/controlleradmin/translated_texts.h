// The administration program names its texts in English; each is shown in
// the loaded language.
#pragma once

#include <wx/string.h>

#include <string>

#include "kits/companion/admin_texts/translated_text.h"
#include "platform/ui/message_box.h"

namespace kelo::controller_admin {

inline wxString Label(const char* english) { return wxString::FromUTF8(TrText(english)); }

inline int ShowBox(wxWindow* parent, const std::string& text, const std::string& caption, UINT type) {
  return kelo::ui::ShowMessageBox(parent, TrText(text), TrText(caption), type);
}

}  // namespace kelo::controller_admin
