// CDialogWaitExport: the modeless window the export runner shows while an
// export module writes its output: a looping animation on white, with the
// export's name as caption. The caller creates it, sets the caption, runs
// the export and destroys it; when it cannot be made the export runs
// without it. GUI thread only.
#pragma once

#include <memory>

#include "platform/atl/cstring.h"
#include "frame/app/dialog_provider.h"
#include "kits/dialog_kit/dialog_base.h"

class wxActivityIndicator;

namespace kelo::dialogs {

class CDialogWaitExport : public CDialogBase {
 public:
  static constexpr int kIdAnimation = 1034;

  // Makes and shows the window over the parent.
  bool Create(wxWindow* parent);
  wxActivityIndicator* GetAnimation() const { return animation_; }

 protected:
  bool CreateDialogWindow(wxWindow* parent) override;
  void OnEndDialog() override;

 private:
  wxActivityIndicator* animation_ = nullptr;
};

// The main window disabled (when it takes input) and, while it is on the
// screen, the wait window with the caption over it, both until the answer
// goes; null when the main window is on the screen but the wait window
// cannot be made.
std::unique_ptr<kelo::app::IExportWait> BeginExportWait(wxWindow* main, const CString& caption);

}  // namespace kelo::dialogs
