// CFileDialogExt: an open or save dialog of the desktop driven by one
// filter text ("Text (*.txt)|*.txt|", branding placeholders replaced): the
// title is the text before the first "(", the choices are the text's
// fields, and an open dialog adds its default extension (that of the
// second field) to a name chosen without one. A save dialog asks before
// it overwrites. GUI thread only.
#pragma once

#include <wx/string.h>

#include "platform/atl/cstring.h"
#include "frame/app/outputs/file_dialog_filter.h"

class wxWindow;

namespace kelo::app {

// The fields of a filter list as the desktop's dialogs take them:
// "Text (*.txt)|*.txt".
wxString FileDialogWildcard(const FileDialogFilter& filter);

class CFileDialogExt {
 public:
  explicit CFileDialogExt(bool open, wxWindow* parent = nullptr) : open_(open), parent_(parent) {}

  void SetFilter(const CString& text) { filter_ = MakeFileDialogFilter(text, open_); }
  void SetFilter(UINT string_id) { filter_ = MakeFileDialogFilter(string_id, open_); }
  void SetFileName(const CString& name) { file_name_ = name; }
  const FileDialogFilter& GetFilter() const { return filter_; }

  // wxID_OK with the chosen path, or wxID_CANCEL.
  int DoModal();
  const CString& GetPathName() const { return path_; }

 private:
  const bool open_;
  wxWindow* parent_;
  FileDialogFilter filter_;
  CString file_name_;
  CString path_;
};

// The chosen path with the default extension when its name has none.
CString WithDefaultExtension(const CString& path, const CString& extension);

}  // namespace kelo::app
