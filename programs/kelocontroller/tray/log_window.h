// CLogWindow: the hidden frame with the controller's log text; shown from
// the tray, hidden again by its close button. At 500 lines the text begins
// anew under a header.
//
// Its menus: unless in web-portal mode a File menu with "Manual sync" and,
// while the ERP switch is on, "Import/Export data from Rovu" (the switch is
// read again each time a menu opens); and a "?" menu with Help and About.
// Each item calls the command the owner gave, on the GUI thread.
#pragma once

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>

namespace kelo::controller {

struct LogWindowCommands {
  bool web_portal_mode = false;
  // The registry's ERP switch (RovuEnabled non-zero); none: off.
  std::function<bool()> erp_enabled;
  std::function<void()> manual_sync;
  std::function<void()> import_export;
  std::function<void()> show_manual;
  std::function<void()> show_about;
};

class CLogWindow : public wxFrame {
 public:
  static constexpr int kMaxLines = 500;
  enum MenuId { kManualSyncId = 124, kImportExportId = 123, kHelpId = wxID_HELP_CONTENTS, kAboutId = wxID_ABOUT };

  explicit CLogWindow(LogWindowCommands commands = {});
  void Append(const std::string& text);
  void SetClientCount(int count);
  int line_count() const { return text_->GetNumberOfLines(); }

 private:
  void BuildMenus();
  // The ERP item put into the File menu or taken out to match the switch.
  void RefreshFileMenu();
  void Run(const std::function<void()>& command) const;

  LogWindowCommands commands_;
  wxTextCtrl* text_;
  wxMenu* file_menu_ = nullptr;  // owned by the menu bar; none in web-portal mode
  // The ERP item while it is out of the File menu.
  std::unique_ptr<wxMenuItem> erp_item_;
};

}  // namespace kelo::controller
