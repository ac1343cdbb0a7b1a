/*
 * Splits one filter text into a dialog's title, default extension and zero-separated list; the
 * overload with an id loads the string and hands it on.
 */
#include "frame/app/outputs/file_dialog_filter.h"

#include "frame/app/kelo_app.h"

namespace kelo::app {

FileDialogFilter MakeFileDialogFilter(const CString& text, bool open) {
  CString filter = text;
  CKeloApp::ReplaceOem(filter);
  FileDialogFilter result;
  const int paren = filter.Find('(');
  result.title = paren >= 0 ? filter.Left(paren) : filter;
  result.title.Trim();
  if (open) {
    // "Text (*.txt)|*.txt|" has bars at 12 and 18, so the field is the 5 characters from 13,
    // "*.txt", and the extension "txt".
    const int first = filter.Find('|');
    if (first >= 0) {
      int second = filter.Find('|', first + 1);
      CString field = filter.Mid(first + 1, second < 0 ? filter.GetLength() : second - first - 1);
      const int dot = field.ReverseFind('.');
      if (dot >= 0) {
        result.default_extension = field.Mid(dot + 1);
        result.default_extension.Trim();
      }
    }
  }
  // Bars become zeros only in this copy. A closing bar already supplies one of the two final
  // zeros.
  result.list = filter.GetString();
  for (char& c : result.list)
    if (c == '|') c = '\0';
  // A filter list ends in two zero bytes.
  while (result.list.size() < 2 || result.list[result.list.size() - 1] != '\0' ||
         result.list[result.list.size() - 2] != '\0')
    result.list.push_back('\0');
  return result;
}

FileDialogFilter MakeFileDialogFilter(UINT string_id, bool open) {
  CString text;
  text.LoadString(string_id);
  return MakeFileDialogFilter(text, open);
}

}  // namespace kelo::app
