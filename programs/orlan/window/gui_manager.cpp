/*
 * Switches views by showing and hiding wxAUI panes by name. AddNamedPane records the name of each
 * pane it adds, and HideAllPanes and ShowPanes touch recorded names only. They just mark panes as
 * shown or hidden; the screen changes with the caller's next Update.
 */
#include "programs/orlan/window/gui_manager.h"

#include <algorithm>

namespace kelo::orlan {

bool CGuiManager::AddNamedPane(wxWindow* window, const wxAuiPaneInfo& info) {
  if (!AddPane(window, info)) return false;
  AddPaneName(info.name.ToStdString());
  return true;
}

void CGuiManager::AddPaneName(const std::string& name) {
  if (!IsRegistered(name)) names_.push_back(name);
}

bool CGuiManager::IsRegistered(const std::string& name) const {
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

void CGuiManager::HideAllPanes() {
  for (const std::string& name : names_) SetPaneShown(name, false);
}

void CGuiManager::ShowPanes(const std::vector<std::string>& names) {
  HideAllPanes();
  for (const std::string& name : names) {
    if (!name.empty() && IsRegistered(name)) SetPaneShown(name, true);
  }
}

bool CGuiManager::IsPaneShown(const std::string& name) {
  const wxAuiPaneInfo& pane = GetPane(name);
  return pane.IsOk() && pane.IsShown();
}

void CGuiManager::SetPaneShown(const std::string& name, bool shown) {
  wxAuiPaneInfo& pane = GetPane(name);
  // For an unknown name GetPane returns a shared invalid pane, which must not be changed.
  if (pane.IsOk()) pane.Show(shown);
}

wxRect CGuiManager::PaneButtonRect(const std::string& name, int button_id) const {
  // These parts date from the last layout, so a pane shown since then has no button here until
  // Update runs.
  for (size_t index = 0; index < m_uiParts.GetCount(); ++index) {
    const wxAuiDockUIPart& part = m_uiParts.Item(index);
    if (part.type != wxAuiDockUIPart::typePaneButton || part.pane == nullptr) continue;
    if (part.pane->name == name && part.button == button_id) return part.rect;
  }
  return {};
}

}  // namespace kelo::orlan
