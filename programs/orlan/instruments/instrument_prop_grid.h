// The left half of the instrument editor: the record's core columns, the
// rules that tie the collective flag, the packaging and the states
// together, the checks before a save, and the values handed to the store.
#pragma once

#include <wx/dnd.h>
#include <wx/propgrid/propgrid.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "programs/orlan/core/dataset.h"
#include "programs/orlan/core/instrument_files.h"
#include "programs/orlan/instruments/drop_text.h"
#include "programs/orlan/instruments/grid_owner.h"
#include "programs/orlan/instruments/instrument_store.h"
#include "programs/orlan/instruments/resource_image.h"

namespace kelo::orlan::instruments {

inline constexpr char kCloneContents[] = "__ChildrenClone";
inline constexpr char kWorkingPrefix[] = "__";

struct GridChoices {
  std::vector<DomainChoice> risk_classes;
  std::vector<DomainChoice> packagings;
  std::vector<DomainChoice> states;
  std::vector<DomainChoice> external_states;
  ChoiceIconSource icons;
};

struct CollectedValues {
  ColumnValues values;
  int quantity = 0;
  bool clone_contents = false;
};

// The text every help prompt carries before it.
wxString HelpText(const char* prompt);
// Whether a property of the grid's top level takes part in a save.
bool IsTopLevel(const wxPGProperty& property);
// A property's value as the store takes it: the text, the integer, 1 or 0.
std::string ValueText(const wxPGProperty& property);

class InstrumentPropGrid : public wxPropertyGrid {
 public:
  InstrumentPropGrid(wxWindow* parent, EditorMode mode, GridOwner& owner, ImageFolders image_folders);

  void Build(const GridChoices& choices, bool erp_active);
  void LoadInstrument(const DbRow& row);
  bool Validate();
  CollectedValues CollectValues() const;
  void DisableAll();
  // What a drop does: a text naming an instrument shows it.
  void DropText(const std::string& text);

  EditorMode mode() const { return mode_; }
  std::int64_t instrument_id() const { return instrument_id_; }
  // The record shown last; for a record made from a template, the template.
  const DbRow& loaded_row() const { return row_; }

 private:
  class DnDText;

  void AppendProperties(const GridChoices& choices, bool erp_active);
  void ApplyLoadRules();
  void OnPropertyChanged(wxPropertyGridEvent& event);
  void ApplyCollective(bool collective);
  bool Collective() const;
  void Alarm(const char* text, const char* property);

  EditorMode mode_;
  GridOwner& owner_;
  ImageFolders image_folders_;
  DbRow row_;
  std::int64_t instrument_id_ = 0;
};

}  // namespace kelo::orlan::instruments
