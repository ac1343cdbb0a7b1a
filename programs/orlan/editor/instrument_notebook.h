// The instrument editor as the main window holds it: the record's panel
// as page 0 and, while a container or set is shown, its contents as the
// page "Content". One notebook is docked as the permanent instrument view
// (mode 0); the others float, one per open create, edit or display.
#pragma once

#include <wx/aui/auibook.h>

#include <cstdint>
#include <string>

#include "programs/orlan/core/dataset.h"
#include "programs/orlan/editor/editor_services.h"
#include "programs/orlan/editor/instrument_panel.h"

namespace kelo::orlan::editor {

class InstrumentTree;

// Tabs on top, split, move and scroll buttons.
inline constexpr long kNotebookStyle = wxAUI_NB_TOP | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS;

class IntrumentAuiNotebook : public wxAuiNotebook {
 public:
  IntrumentAuiNotebook(wxWindow* parent, EditorMode mode, EditorServices services, long style = kNotebookStyle);

  // The docked view builds its panel's controls when the main window is
  // ready for them.
  void CreateControls() { panel_->CreateControls(); }
  // Remembers the id; with `show`, the panel shows it unless it is shown
  // already (`force` shows it again).
  void SelectInstrument(std::int64_t id, bool show, bool force);
  void RefreshContent();
  void CreateContentPage();
  void RemoveContentPage();
  void SetUserFieldCaption(int kind, const std::string& caption) { panel_->SetUserFieldCaption(kind, caption); }
  void SetErpActive(bool active) { panel_->SetErpActive(active); }

  EditorMode GetMode() const { return mode_; }
  int mode() const { return static_cast<int>(mode_); }
  InstrumentPanel& panel() const { return *panel_; }
  // Null while no content page is there.
  InstrumentTree* content_tree() const { return tree_; }
  std::int64_t selected_id() const { return selected_id_; }

 private:
  void OnInstrumentShown(const DbRow& row);
  void OnPageChanged(wxAuiNotebookEvent& event);

  EditorMode mode_;
  EditorServices services_;
  InstrumentPanel* panel_ = nullptr;
  wxWindow* content_page_ = nullptr;
  InstrumentTree* tree_ = nullptr;
  DbRow row_;
  std::int64_t selected_id_ = 0;
};

}  // namespace kelo::orlan::editor
