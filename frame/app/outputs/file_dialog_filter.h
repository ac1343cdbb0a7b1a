// The filter text of an open or save dialog ("Text (*.txt)|*.txt|") as the
// dialog takes it: the title is the text before the first "(", an open
// dialog's default extension the part after the last "." of the second
// field, and the fields are separated by zero bytes, ending in two.
// Branding placeholders are replaced first.
#pragma once

#include <string>

#include "platform/atl/cstring.h"

namespace kelo::app {

struct FileDialogFilter {
  CString title;
  CString default_extension;  // without the dot; empty for a save dialog
  std::string list;           // zero-separated fields, two zeros at the end
};

FileDialogFilter MakeFileDialogFilter(const CString& text, bool open);
FileDialogFilter MakeFileDialogFilter(UINT string_id, bool open);

}  // namespace kelo::app
