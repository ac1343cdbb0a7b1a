// A companion program's texts in the language its start set up
// (catalog_language.h): the loaded catalog's translation of the program's
// English text, else the English text itself. Both are UTF-8, whatever
// the system locale says.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

namespace kelo::ui {

wxString Tr(std::string_view english);
// For texts that go on as std::string: message boxes, pages, documents.
std::string TrUtf8(std::string_view english);

}  // namespace kelo::ui
