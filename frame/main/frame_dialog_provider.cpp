#include "frame/main/frame_dialog_provider.h"

#include <memory>

#include "platform/text/code_page.h"
#include "platform/ui/message_box.h"
#include "frame/dialogs/dialog_login.h"
#include "frame/dialogs/dialog_password_change.h"
#include "frame/dialogs/dialog_texts.h"
#include "frame/dialogs/dialog_wait_export.h"

namespace kelo::frame {
namespace {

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
    if (wait_) wait_->Destroy();
    if (disabled_) main_->Enable();
  }
  // False when the window could not be made.
  bool Show(const CString& caption) {
    wait_ = new kelo::dialogs::CDialogWaitExport;
    wait_->SetInitialCaption(kelo::dialogs::ToWx(caption));
    if (wait_->Create(main_)) {
      // Drawn before the module takes the thread.
      wait_->Update();
      return true;
    }
    wait_->Destroy();
    wait_ = nullptr;
    return false;
  }

 private:
  wxWindow* main_;
  kelo::dialogs::CDialogWaitExport* wait_ = nullptr;
  bool disabled_ = false;
};

}  // namespace

int CFrameDialogProvider::ShowMessageBox(const CString& text, UINT style) {
  // The core's texts are in the ANSI code page, the toolkit's in UTF-8.
  return kelo::ui::ShowMessageBox(parent_, kelo::text::AnsiToUtf8(text.GetString()), std::string(), style);
}

bool CFrameDialogProvider::ShowLogin(CComPtr<IDispatch>& user) {
  auto* dialog = new kelo::dialogs::CDialogLogin;
  const bool chosen = dialog->DoModal(parent_) == 1;
  if (chosen) user = dialog->GetChosen();
  dialog->Destroy();
  return chosen;
}

bool CFrameDialogProvider::ShowPasswordChange(const CKeloStorage& user) {
  auto* dialog = new kelo::dialogs::CDialogPasswordChange;
  dialog->SetUser(user);
  const bool changed = dialog->DoModal(parent_) == 1;
  dialog->Destroy();
  return changed;
}

std::unique_ptr<kelo::app::IExportWait> CFrameDialogProvider::BeginExportWait(const CString& caption) {
  wxWindow* main = parent_ ? wxGetTopLevelParent(parent_) : nullptr;
  const bool on_screen = main && main->IsShownOnScreen();
  // A wait window that does not come enables the main window again as the
  // object goes.
  auto wait = std::make_unique<CExportWaitWindow>(main);
  if (on_screen && !wait->Show(caption)) return nullptr;
  return wait;
}

}  // namespace kelo::frame
