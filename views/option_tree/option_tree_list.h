// COptionTreeList: the option tree's list window. It paints every visible
// row into one buffer, scrolls vertically, lets the user drag the column
// splitter (drawn from the buffer: no inverted drawing on the screen),
// shows tool tips for shortened labels and values, and turns mouse and
// keyboard input into selection, expansion, activation and commit of rows.
// The rows' editors are its children and hand it Tab and Enter.
#pragma once

#include <wx/window.h>
#include <wx/weakref.h>

#include "views/option_tree/option_tree.h"

namespace kelo::views::option_tree {

class COptionTreeWindow;

class COptionTreeList : public wxWindow {
 public:
  static constexpr int kLineStep = 18;

  COptionTreeList(COptionTreeWindow& window, COptionTree& tree);

  // The key as the list handles it (also for the keys editors forward);
  // true when it was handled.
  bool HandleKey(int key_code, bool shift, bool control);
  void UpdateScrollRange();
  void AutoSizeColumn();
  // Moves the column right until no row's label, drawn in the rows' font,
  // is cut, rows under collapsed parents included: never left of `least`,
  // and while the list has a width, never beyond its middle, so that the
  // values keep half of it.
  void FitColumnToLabels(int least);
  void StartTracking();
  void StopTracking(bool accept);
  bool IsTracking() const { return tracking_; }
  int GetTrackingX() const { return tracking_x_; }
  // Moves the tracked splitter, as the pointer or the arrow keys do.
  void SetTrackingX(int x);
  void ScrollBy(int delta);
  // Expands or collapses a row as the user does: asks the owner (-1108),
  // records the state in the binding, releases a hidden selection.
  bool ToggleExpanded(COptionTreeItem& item, bool expand);
  // The tool tip decided for the pointer at that point (empty: none).
  wxString TipAt(OptionPoint point) const;
  // Selects the row as a press does: deselect all, select, tell.
  void SelectByPointer(COptionTreeItem* item);

 private:
  void Paint(wxDC& dc);
  void DrawRow(wxDC& dc, COptionTreeItem& item, bool focused);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnButtonDown(wxMouseEvent& event);
  void OnDoubleClick(wxMouseEvent& event);
  void OnButtonUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  // Hands the release that ends a click to the editor its press opened
  // when the pointer is over that editor now.
  void ReleaseIntoOpenedEditor(const wxMouseEvent& event);
  void RepositionEditors();

  COptionTreeWindow& window_;
  COptionTree& tree_;
  bool tracking_ = false;
  int tracking_x_ = -1;
  wxPoint press_point_ = wxDefaultPosition;
  bool pressed_ = false;
  // The editor the last left press opened. Its window came up under the
  // pointer after the press, so the toolkit gives the release to the list
  // that was pressed; the release belongs to the editor all the same, and
  // a click on a check box's box ticks it at once.
  wxWeakRef<wxWindow> opened_by_press_;
};

}  // namespace kelo::views::option_tree
