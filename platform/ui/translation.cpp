#include "platform/ui/translation.h"

#include <wx/translation.h>

namespace kelo::ui {

wxString Tr(std::string_view english) {
  // The empty text would look up the catalog's header.
  if (english.empty()) return {};
  return wxGetTranslation(wxString::FromUTF8(english.data(), english.size()));
}

std::string TrUtf8(std::string_view english) { return Tr(english).utf8_string(); }

}  // namespace kelo::ui
