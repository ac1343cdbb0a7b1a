// A list control whose rows each carry the instrument row they show, and
// from which a row is dragged as the program's drag text of a database row
// ("tblInstruments:<InstrID>") onto any control that takes instrument
// references. A drop that a target took (copy) removes exactly the dragged
// row; any other end of the drag leaves the list as it was.
//
// Ownership: the list owns every record handed to AppendRow; the row's item
// data points at it (never owning). A record is freed once: when its row is
// dragged away, by ClearRows, or with the list.
#pragma once

#include <wx/dnd.h>
#include <wx/listctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "programs/orlan/core/dataset.h"

namespace kelo::orlan::warnings {

inline constexpr char kInstrumentDragTable[] = "tblInstruments";

// "tblInstruments:<InstrID>".
std::string InstrumentDragText(const DbRow& record);

class MyListCtrl : public wxListCtrl {
 public:
  // Runs a drag of the data from this list and answers how it ended. The
  // toolkit's drop source by default; a test's runner drops on a target.
  using DragRunner = std::function<wxDragResult(MyListCtrl& source, wxDataObject& data)>;

  MyListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
             const wxString& name = wxListCtrlNameStr);
  ~MyListCtrl() override;
  MyListCtrl(const MyListCtrl&) = delete;
  MyListCtrl& operator=(const MyListCtrl&) = delete;

  void SetDragAllowed(bool allowed) { drag_allowed_ = allowed; }
  bool drag_allowed() const { return drag_allowed_; }
  void SetDragRunner(DragRunner runner) { drag_runner_ = std::move(runner); }

  // A row at the end with its text and icon; null record: a row that is
  // never dragged.
  long AppendRow(const wxString& text, int image, std::unique_ptr<DbRow> record);
  // The row's record, null for none.
  const DbRow* RecordOf(long row) const;
  // Every row and its record.
  void ClearRows();

  // The begin-drag handling, also reached without a pointer drag.
  void BeginRowDrag();

 private:
  void OnBeginDrag(wxListEvent& event);
  long LastSelectedRow() const;
  void RemoveRecord(const DbRow* record);

  bool drag_allowed_ = false;
  DragRunner drag_runner_;
  std::unordered_map<const DbRow*, std::unique_ptr<DbRow>> records_;
};

}  // namespace kelo::orlan::warnings
