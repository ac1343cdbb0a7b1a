/*
 * Turns a filter into the wildcard text wxWidgets expects, and completes a chosen path with the
 * default extension.
 */
#include "frame/app_windows/outputs/file_dialog_ext.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "kits/companion/printing/window_text.h"

namespace kelo::app {

wxString FileDialogWildcard(const FileDialogFilter& filter) {
  std::string fields = filter.list;
  while (!fields.empty() && fields.back() == '\0') fields.pop_back();
  for (char& c : fields)
    if (c == '\0') c = '|';
  return ToWx(CString(fields.c_str()));
}

CString WithDefaultExtension(const CString& path, const CString& extension) {
  if (path.IsEmpty() || extension.IsEmpty()) return path;
  // Only the file name is examined: with "txt", "/a.b/report" becomes "/a.b/report.txt", while
  // "report.old" stays.
  const wxFileName name(ToWx(path));
  return name.HasExt() ? path : path + "." + extension;
}

int CFileDialogExt::DoModal() {
  // Emptied so that a cancelled dialog leaves no earlier path behind.
  path_.Empty();
  const long style = open_ ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
  wxFileDialog dialog(parent_, ToWx(filter_.title), wxString(), ToWx(file_name_), FileDialogWildcard(filter_), style);
  if (dialog.ShowModal() != wxID_OK) return wxID_CANCEL;
  path_ = WithDefaultExtension(FromWx(dialog.GetPath()), filter_.default_extension);
  return wxID_OK;
}

}  // namespace kelo::app
