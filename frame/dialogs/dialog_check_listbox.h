// CDialogCheckListbox: a prompt over a check-list box (control 200) with
// OK and Cancel beside it. Subclasses give the caption and the prompt and
// fill the list in OnInitControls.
#pragma once

#include "kits/dialog_kit/dialog_dynamic.h"

class wxCheckListBox;

namespace kelo::dialogs {

class CDialogCheckListbox : public CDialogDynamic {
 public:
  static constexpr int kIdList = 200;
  static constexpr int kIdPrompt = 201;

  wxCheckListBox* GetList() const;

 protected:
  virtual CString GetCaption() const = 0;
  virtual CString GetPrompt() const = 0;

  bool BuildTemplate() override;
};

}  // namespace kelo::dialogs
