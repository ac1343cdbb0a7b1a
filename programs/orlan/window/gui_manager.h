// The main window's pane manager: every view of the program is a named
// pane, and a view switch hides all registered panes before it shows its
// own. A name nobody registered (a view not built yet) is simply not shown.
#pragma once

#include <wx/aui/framemanager.h>

#include <string>
#include <vector>

namespace kelo::orlan {

class CGuiManager : public wxAuiManager {
 public:
  CGuiManager() = default;
  CGuiManager(const CGuiManager&) = delete;
  CGuiManager& operator=(const CGuiManager&) = delete;

  // Adds the window as a pane and registers its name for view switches.
  bool AddNamedPane(wxWindow* window, const wxAuiPaneInfo& info);
  void AddPaneName(const std::string& name);
  void HideAllPanes();
  // Shows the registered panes among the names (empty ones skipped), after
  // hiding all; no Update, so the caller can adjust the panes first.
  void ShowPanes(const std::vector<std::string>& names);
  bool IsPaneShown(const std::string& name);
  void SetPaneShown(const std::string& name, bool shown);
  bool IsRegistered(const std::string& name) const;

  // Where the caption button of the pane is, in the managed window's
  // client coordinates; empty when the pane shows no such button. The
  // window tests click it as a person would.
  wxRect PaneButtonRect(const std::string& name, int button_id) const;

 private:
  std::vector<std::string> names_;
};

}  // namespace kelo::orlan
