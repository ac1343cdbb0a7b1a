// The instrument tree list of the choice panes: instruments with their
// sets and containers as rows, each row carrying the instrument's fields.
// A top-level instrument can be taken out of the list again (the database
// keeps it); the instruments of a parent go only with their parent.
#pragma once

#include <wx/event.h>
#include <wx/panel.h>
#include <wx/treelist.h>

#include <string>

#include "programs/orlan/core/dataset.h"

namespace kelo::orlan {

// The list's requests to its owner: the string says what ("DEL"), the int
// the instrument's id.
wxDECLARE_EVENT(wxEVT_STDTREE_COMMAND, wxCommandEvent);

inline constexpr int kRemoveInstrumentCommand = 6000;

class StdTreeList : public wxTreeListCtrl {
 public:
  // Mode 1: the instrument only; mode 2 also its serial number.
  StdTreeList(wxWindow* parent, wxEvtHandler* owner, int mode, const wxSize& size, long style);

  wxTreeListItem AddRootItem(const wxString& text);
  // An instrument row under `parent` with the row's InstrName (and
  // InstrSerial in mode 2).
  wxTreeListItem AddInstrument(wxTreeListItem parent, DbRow row);
  // The row the list's user works on; its instrument is never removed.
  void SetReferenceRow(DbRow row) { reference_ = std::move(row); }
  // False when the id is no row of the list; true (and nothing removed)
  // for the reference row's instrument.
  bool RemoveInstrument(std::int64_t instrument_id);
  const DbRow* RowOf(wxTreeListItem item) const;
  wxTreeListItem list_root() const { return root_; }
  wxTreeListItem FindInstrument(std::int64_t instrument_id) const;

 private:
  void OnItemMenu(wxTreeListEvent& event);
  void OnRemove(wxCommandEvent& event);

  wxEvtHandler* owner_;
  int mode_;
  wxTreeListItem root_;
  wxTreeListItem menu_item_;
  DbRow reference_;
};

class StdTreePanel : public wxPanel {
 public:
  StdTreePanel(wxWindow* parent, const std::string& name);
  StdTreeList& list() { return *list_; }

 private:
  void OnTreeCommand(wxCommandEvent& event);

  StdTreeList* list_ = nullptr;
};

}  // namespace kelo::orlan
