#include "frame/dialogs/dialog_wait_export.h"

#include <wx/activityindicator.h>
#include <wx/sizer.h>

#include <memory>

#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::dialogs {
namespace {

const wxSize kAnimationSize(140, 60);

// Disables the main window (when there is one and it takes input) and
// shows the wait window over it; both end with the object.
class CExportWaitWindow final : public kelo::app::IExportWait {
 public:
  explicit CExportWaitWindow(wxWindow* main) : main_(main) {
    if (main_ && main_->IsEnabled()) {
      main_->Disable();
      disabled_ = true;
    }
  }
  ~CExportWaitWindow() override {
    if (wait_) wait_.release()->Destroy();
    if (disabled_) main_->Enable();
  }
  // False when the window could not be made.
  bool Show(const CString& caption) {
    wait_ = std::make_unique<CDialogWaitExport>();
    wait_->SetInitialCaption(ToWx(caption));
    if (wait_->Create(main_)) {
      // Drawn before the module takes the thread.
      wait_->Update();
      return true;
    }
    wait_.release()->Destroy();
    return false;
  }

 private:
  wxWindow* main_;
  // Ended by Destroy, after which the toolkit deletes the window.
  std::unique_ptr<CDialogWaitExport> wait_;
  bool disabled_ = false;
};

}  // namespace

bool CDialogWaitExport::Create(wxWindow* parent) { return CreateModeless(parent); }

bool CDialogWaitExport::CreateDialogWindow(wxWindow* parent) {
  if (!CDialogBase::CreateDialogWindow(parent)) return false;
  animation_ = new wxActivityIndicator(this, kIdAnimation, wxDefaultPosition, kAnimationSize);
  animation_->SetBackgroundColour(*wxWHITE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(animation_, 0, wxALL | wxALIGN_CENTRE, 20);
  SetSizerAndFit(column);
  animation_->Start();
  return true;
}

void CDialogWaitExport::OnEndDialog() {
  if (animation_) animation_->Stop();
}

std::unique_ptr<kelo::app::IExportWait> BeginExportWait(wxWindow* main, const CString& caption) {
  const bool on_screen = main && main->IsShownOnScreen();
  // A wait window that does not come enables the main window again as the
  // object goes.
  auto wait = std::make_unique<CExportWaitWindow>(main);
  if (on_screen && !wait->Show(caption)) return nullptr;
  return wait;
}

}  // namespace kelo::dialogs
