// How many pieces of a collective instrument lie in a container: the old
// count shown, a new one taken, and the containment links changed to it in
// one transaction. A refused or failed change keeps the dialog open with
// its message, so the input is not lost.
#pragma once

#include <wx/dialog.h>

#include <cstdint>

#include "programs/orlan/core/dataset.h"

class wxPropertyGrid;

namespace kelo::orlan::editor {

class InstrumentTree;

inline constexpr int kCountSave = 5100;
inline constexpr int kCountCancel = 5101;

class InstrCountDlg : public wxDialog {
 public:
  // `container` is the tree's root row, `instrument` the item's joined row
  // with its "Anzahl"; the tree is rebuilt after a change.
  InstrCountDlg(wxWindow* parent, InstrumentTree& tree, const DbRow& container, const DbRow& instrument);

  // The save: true when the count stands as entered (written or unchanged).
  bool Save();
  wxPropertyGrid& grid() const { return *grid_; }

 private:
  void Fill();
  void OnButton(wxCommandEvent& event);
  bool Refuse(const char* text);

  InstrumentTree& tree_;
  DbRow container_;
  DbRow instrument_;
  wxPropertyGrid* grid_ = nullptr;
};

}  // namespace kelo::orlan::editor
