// The first page of the instrument editor: the record's two grids side by
// side, the buttons of the editor's mode below them and, while a record is
// being made or changed, the status line the grids' checks write into.
// The panel owns the store and the Save/Delete actions its grids use; it
// lives as a child of its notebook.
#pragma once

#include <wx/panel.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "programs/orlan/core/dataset.h"
#include "programs/orlan/editor/editor_services.h"
#include "programs/orlan/instruments/editor_actions.h"
#include "programs/orlan/instruments/grid_owner.h"
#include "programs/orlan/instruments/instrument_custom_prop_grid.h"
#include "programs/orlan/instruments/instrument_prop_grid.h"
#include "programs/orlan/instruments/instrument_store.h"

class wxButton;
class wxStaticText;

namespace kelo::orlan::editor {

using instruments::EditorMode;

class InstrumentPanel : public wxPanel, private instruments::GridOwner, private instruments::EditorHooks {
 public:
  // `shown` runs after every ShowInstrument with the row read (empty when
  // none), so that the notebook can follow the record shown.
  InstrumentPanel(wxWindow* parent, EditorMode mode, EditorServices services,
                  std::function<void(const DbRow& row)> shown);
  ~InstrumentPanel() override;
  InstrumentPanel(const InstrumentPanel&) = delete;
  InstrumentPanel& operator=(const InstrumentPanel&) = delete;

  // Builds grids and buttons; the constructor does it for every mode but
  // the docked view, which waits for the main window to be ready. A second
  // call does nothing.
  void CreateControls();
  bool controls_created() const { return left_ != nullptr; }

  // Reads the record and shows it in both grids; 0 or an id of no row
  // shows an empty record.
  void ShowInstrument(std::int64_t id) override;
  void ShowStatus(const std::string& text, const std::string& colour) override;
  void SetUserFieldCaption(int kind, const std::string& caption);
  // The material-management link came or went: New and Delete follow it.
  void SetErpActive(bool active);
  // The login opened for a pending Save or Delete ended.
  void OnLoginAnswered(const std::string& user, long status);

  EditorMode mode() const { return mode_; }
  std::int64_t shown_id() const { return shown_id_; }
  // The button of that id, null when the mode has none.
  wxButton* button(int id) const;
  std::string status_text() const;
  instruments::InstrumentPropGrid* left_grid() const { return left_; }
  instruments::InstrumentCustomPropGrid* right_grid() const { return right_; }

 private:
  // The grids' owner.
  void EnableSave() override;
  void ShowPicture(const std::string& path) override;
  // The actions' hooks.
  void RequestLogin(int pending_command) override;
  void Notify(int code, std::int64_t id, const std::string& text) override;
  void ClosePane() override;

  void BuildGrids();
  std::unique_ptr<wxSizer> BuildButtons();
  wxButton* AddButton(wxSizer& row, int id, const char* caption, bool enabled);
  void OnButton(wxCommandEvent& event);
  void OnNew();

  EditorMode mode_;
  EditorServices services_;
  std::function<void(const DbRow& row)> shown_;
  instruments::InstrumentStore store_;
  std::unique_ptr<AuthProvider> own_auth_;  // when the program gave none
  AuthProvider* auth_;
  std::unique_ptr<instruments::InstrumentEditorActions> actions_;
  instruments::InstrumentPropGrid* left_ = nullptr;
  instruments::InstrumentCustomPropGrid* right_ = nullptr;
  wxStaticText* status_ = nullptr;
  std::int64_t shown_id_ = 0;
  DbRow row_;
};

}  // namespace kelo::orlan::editor
