// CDialogResizable: a dialog whose children follow its size by their
// anchors (resizable_layout.h), that cannot be made smaller than it was
// laid out, and that keeps its placement in the profile section "Dialogs\"
// plus GetStateSection (nothing when that is empty).
#pragma once

#include "kits/dialog_kit/dialog_base.h"
#include "kits/dialog_kit/resizable_layout.h"

namespace kelo::dialogs {

class CDialogResizable : public CDialogBase {
 public:
  CDialogResizable();

 protected:
  // The section under "Dialogs" that keeps the placement; empty keeps none.
  virtual CString GetStateSection() const { return CString(); }

  // Anchors a child as it lies now.
  void AddAnchor(wxWindow* child, Anchor top_left, Anchor bottom_right = kNoAnchor);
  CResizableLayout& GetLayout() { return layout_; }

  // Takes the current client size as the laid-out (and smallest) size and
  // restores the stored placement; subclasses call it once their children
  // and anchors are in place.
  void InitResizable();
  bool OnInitDialog() override;
  void OnEndDialog() override;

 private:
  CResizableLayout layout_;
};

}  // namespace kelo::dialogs
