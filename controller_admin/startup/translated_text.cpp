#include "controller_admin/startup/translated_text.h"

#include <wx/string.h>
#include <wx/translation.h>

namespace kelo::controller_admin {

std::string TrText(std::string_view english) {
  // The empty text would look up the catalog's header.
  if (english.empty()) return {};
  const wxString text = wxString::FromUTF8(english.data(), english.size());
  return wxGetTranslation(text).utf8_string();
}

}  // namespace kelo::controller_admin
