// CDialogFileListOption: the base of the record list's column, sorting and
// filter dialogs. Each hosts one option control of the record list, hands
// it the list's folder and file type when it starts and tells it what to
// do on OK. A control that cannot be made, or that lacks its interface,
// leaves the dialog doing nothing: OK closes it with OK.
//
// GUI thread only. The dialog owns the control wrapper; its window owns
// the control's window.
#pragma once

#include <memory>

#include "kits/dialog_kit/dialog_base.h"
#include "frame/dialogs/record_list/gui_file_list_control.h"
#include "platform/atl/cstring.h"

namespace kelo::dialogs {

// The file type until the dialog is given one: all bits set.
inline constexpr ULONG kNoFileType = 0xFFFFFFFF;

class CDialogFileListOption : public CDialogBase {
 public:
  // The folder of the listed files and their kind (0 record files, 1 PDF
  // documents), before the dialog is shown.
  void SetFolder(const CString& path, ULONG file_type);
  const CString& GetPath() const { return path_; }
  ULONG GetFileType() const { return file_type_; }
  // The option control, null before the window or when it cannot be made.
  template <class I>
  CComPtr<I> QueryControl() const {
    return control_->Query<I>();
  }
  wxWindow* GetControlWindow() const { return control_->GetWindow(); }

 protected:
  CDialogFileListOption(UINT caption_id, int control_id, std::unique_ptr<CGuiFileListControl> control);

  bool CreateDialogWindow(wxWindow* parent) override;
  bool OnInitDialog() override;
  // Binds the control to the folder; runs once the window exists.
  virtual void Start() = 0;

 private:
  int control_id_;
  std::unique_ptr<CGuiFileListControl> control_;
  CString path_;
  ULONG file_type_ = kNoFileType;
};

}  // namespace kelo::dialogs
