/*
 * Draws the tree's rows and turns scrolling, mouse and key input into calls on the shared
 * COptionTree, which holds the scroll offset, the column and the selection. A change to the offset
 * or the column goes to the tree first; then the rows' editors are moved and the window is
 * repainted. Painting also stores each drawn row's value rectangle, label rectangle and truncation
 * bits, and the tool tips rely on those bits. A press can start one of three things that a later
 * event ends: a splitter drag, a row drag, or a click that opens an editor.
 */
#include "views/option_tree/option_tree_list.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

#include "views/option_tree/option_tree_metrics.h"
#include "views/option_tree/option_tree_window.h"
#include "views/option_tree/option_tree_wx.h"

namespace kelo::views::option_tree {

namespace {

// Width of the strip at the left edge. Labels, category bands and row lines start to the right of
// it.
constexpr int kMarginColumn = 16;
// Between a label's cell and its text, on either side.
constexpr int kLabelPadding = 3;
// Least room AutoSizeColumn leaves between the splitter and the right edge of the list.
constexpr int kTrackMargin = 25;

OptionPoint ToPoint(const wxPoint& point) { return {point.x, point.y}; }

// A filled rectangle gives the line its exact thickness. The call leaves its own pen and brush
// selected in the DC, so code after it has to set what it needs.
void Line(wxDC& dc, int x, int y, int width, int height) {
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(SystemWx(SystemColour::kBtnShadow)));
  dc.DrawRectangle(x, y, width, height);
}

}  // namespace

COptionTreeList::COptionTreeList(COptionTreeWindow& window, COptionTree& tree)
    : wxWindow(&window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      window_(window),
      tree_(tree) {
  // wxAutoBufferedPaintDC requires this style; it also keeps the background from being erased
  // before OnPaint, which would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &COptionTreeList::OnPaint, this);
  Bind(wxEVT_SIZE, &COptionTreeList::OnSize, this);
  // The eight scroll events share one handler, which tells them apart by event type.
  Bind(wxEVT_SCROLLWIN_TOP, &COptionTreeList::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_BOTTOM, &COptionTreeList::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEUP, &COptionTreeList::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_LINEDOWN, &COptionTreeList::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEUP, &COptionTreeList::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_PAGEDOWN, &COptionTreeList::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBTRACK, &COptionTreeList::OnScroll, this);
  Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &COptionTreeList::OnScroll, this);
  Bind(wxEVT_MOUSEWHEEL, &COptionTreeList::OnWheel, this);
  Bind(wxEVT_LEFT_DOWN, &COptionTreeList::OnButtonDown, this);
  Bind(wxEVT_RIGHT_DOWN, &COptionTreeList::OnButtonDown, this);
  Bind(wxEVT_LEFT_DCLICK, &COptionTreeList::OnDoubleClick, this);
  Bind(wxEVT_LEFT_UP, &COptionTreeList::OnButtonUp, this);
  Bind(wxEVT_MOTION, &COptionTreeList::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &COptionTreeList::OnLeave, this);
  Bind(wxEVT_KEY_DOWN, &COptionTreeList::OnKeyDown, this);
  // wxWidgets demands a handler for lost capture from a window that captures the mouse, as
  // StartTracking does.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &COptionTreeList::OnCaptureLost, this);
  // The selected row's colours depend on the focus, so gaining or losing it repaints the rows.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
    Refresh(false);
    e.Skip();
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
    Refresh(false);
    e.Skip();
  });
}

// ---- painting ----

void COptionTreeList::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Paint(dc);
}

// Paints from back to front: frame, background, margin strip, rows, then the lines that must lie
// over them and last the splitter bar. The visible rows are rebuilt first, so that the loop does
// not draw from an outdated list.
void COptionTreeList::Paint(wxDC& dc) {
  tree_.RebuildVisible();
  const wxRect client = GetClientRect();
  const bool enabled = tree_.IsEnabled();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(SystemWx(SystemColour::kBtnFace)));
  dc.DrawRectangle(client);
  dc.SetBrush(wxBrush(SystemWx(enabled ? SystemColour::kWindow : SystemColour::kBtnFace)));
  dc.DrawRectangle(wxRect(client).Deflate(2));
  const bool shade_margin = (tree_.GetOptions() & kOptionShadeMargin) || !enabled;
  dc.SetBrush(wxBrush(SystemWx(shade_margin ? SystemColour::kBtnFace : SystemColour::kWindow)));
  dc.DrawRectangle(0, 0, kMarginColumn, client.height);
  const bool focused = window_.HasFocusWithin();
  for (COptionTreeItem* row : tree_.GetVisible()) DrawRow(dc, *row, focused);
  // Drawn after the rows, because a category band starts at this same x and would cover the line.
  Line(dc, kMarginColumn, 0, 1, client.height);
  dc.SetPen(wxPen(SystemWx(SystemColour::kBtnShadow)));
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(client);
  if (tracking_) {
    // The splitter bar as a checkerboard of the text colour, drawn into
    // the buffer with the rest.
    dc.SetPen(wxPen(SystemWx(SystemColour::kBtnText)));
    // The bar is 4 pixels wide around the tracked position: at 120 it covers 118 to 121.
    const int left = tracking_x_ - 2;
    for (int y = 0; y < client.height; ++y)
      for (int x = left; x < left + 4; ++x)
        if (((x - left) + y) % 2 == 0) dc.DrawPoint(x, y);
  }
}

// Draws one row and records where its parts ended up. Row locations are in unscrolled coordinates,
// so the scroll offset is taken off before drawing.
void COptionTreeList::DrawRow(wxDC& dc, COptionTreeItem& item, bool focused) {
  const int scroll = tree_.GetScrollOffset();
  const int column = tree_.GetColumn();
  const int height = item.GetRowHeight();
  const wxRect client = GetClientRect();
  const OptionPoint location = item.GetLocation();
  const int top = location.y - scroll;
  const int bottom = top + height;
  // Rows wholly outside the client area are skipped and keep the rectangles of their last drawing.
  // With offset 100, a row at y 70 and 18 high spans -30 to -12 and is skipped.
  if (bottom < 0 || top > client.height) return;
  const bool category = item.IsCategory();
  // The value starts 3 pixels right of the splitter and stops 3 short of the client's right edge;
  // its bottom leaves out the row's separator line.
  item.SetValueRect({column + 3, top, client.GetRight() + 1 - 3, top + height - 1});
  // The label ends at the splitter, or at the client's width for a category, which has no value
  // cell. With column 120 and location.x 16 it starts at 32 and is 88 wide.
  const wxRect label(location.x + kMarginColumn, top, (category ? client.width : column) - location.x - kMarginColumn,
                     height);
  dc.SetPen(*wxTRANSPARENT_PEN);
  if (category) {
    const bool shaded = (tree_.GetOptions() & kOptionShadeCategories) || !tree_.IsEnabled();
    dc.SetBrush(wxBrush(shaded ? ToWxColour(item.GetColor(1)) : SystemWx(SystemColour::kWindow)));
    dc.DrawRectangle(kMarginColumn, top, client.width + 1, height);
  } else {
    dc.SetBrush(wxBrush(ToWxColour(item.GetColor(0))));
    dc.DrawRectangle(column, top, client.width - 2 - column, height - 1);
  }
  if (item.HasChildren()) {
    // The expand box also comes in unscrolled coordinates, hence the subtraction for its y only.
    const OptionRect box = item.GetExpandBox();
    const int bx = box.left;
    const int by = box.top - scroll;
    dc.SetPen(wxPen(SystemWx(SystemColour::kBtnShadow)));
    dc.SetBrush(category ? *wxTRANSPARENT_BRUSH : wxBrush(SystemWx(SystemColour::kWindow)));
    dc.DrawRectangle(bx, by, 9, 9);
    dc.SetPen(*wxBLACK_PEN);
    // wxDC leaves out a line's end point, so this stroke covers bx + 2 to bx + 6 and is centred in
    // the 9-pixel box. The vertical stroke turns the minus into a plus for a collapsed row.
    dc.DrawLine(bx + 2, by + 4, bx + 7, by + 4);
    if (!item.IsExpanded()) dc.DrawLine(bx + 4, by + 2, bx + 4, by + 7);
  }
  wxString text = FromUtf8(item.GetLabel());
  // A category's value has no cell of its own and follows the label: "Size" with the value "large"
  // is shown as "Size large".
  if (category) {
    const std::string value = item.GetValueText();
    if (!value.empty()) text += " " + FromUtf8(value);
  }
  if (!category) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWxColour(item.GetColor(2))));
    dc.DrawRectangle(label);
  }
  // A row whose text is blank gets no selection bar either.
  if (!text.Strip(wxString::both).empty()) {
    // The font must be set before ShortenText and GetTextExtent measure with it.
    dc.SetFont(OptionTreeFont(category ? kFontBold : item.IsValueModified() ? kFontUnderlined : kFontNormal));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (item.IsSelected()) {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(ToWxColour(item.GetColor(focused ? 3 : 4))));
      // The bar runs from the margin to 5 pixels past the label's end: with column 120 it covers
      // 16 to 124. It is painted before the separators, which therefore stay visible on top of it.
      dc.DrawRectangle(kMarginColumn, top, label.GetRight() + 1 + 5 - kMarginColumn, height);
    }
    dc.SetTextForeground(ToWxColour(item.GetLabelColor(tree_.IsEnabled(), focused)));
    wxRect area = label;
    area.x += kLabelPadding;
    area.width -= kLabelPadding;
    const wxString shown = ShortenText(dc, text, area.width);
    dc.SetClippingRegion(label);
    // A multi-line row is taller than its label needs, so the label stays near the top instead of
    // being centred.
    if (item.IsMultiLine()) {
      dc.DrawText(shown, area.x, area.y + 3);
    } else {
      dc.DrawLabel(shown, area, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    }
    dc.DestroyClippingRegion();
    // Measures the full text, not the shortened one, so the stored rectangle can reach beyond the
    // splitter.
    const wxSize full = dc.GetTextExtent(text);
    item.SetLabelTextRect({area.x, top, area.x + full.x, bottom});
    // Changes the label's bit alone; the value's truncation bit shares the same word and has to
    // survive.
    item.SetTruncation(shown != text ? item.GetTruncation() | kLabelTruncated
                                     : item.GetTruncation() & ~kLabelTruncated);
  }
  Line(dc, kMarginColumn, bottom - 1, client.width, 1);
  // A category's upper line falls on the bottom line of the row above, so the two do not add up to
  // a double line.
  if (category) Line(dc, kMarginColumn, top - 1, client.width, 1);
  if (!category) Line(dc, column, top, 1, height);
  if (!category) {
    const OptionRect value = item.GetValueRect();
    // The clip keeps a row's DrawValue from painting over the splitter, the label or neighbouring
    // rows.
    dc.SetClippingRegion(ToWxRect(value));
    item.DrawValue(dc, value);
    dc.DestroyClippingRegion();
  }
}

// ---- scrolling and size ----

void COptionTreeList::UpdateScrollRange() {
  // Page and range both carry 3 extra pixels, which cancel out in the last thumb position. With
  // 500 pixels of rows in a client 200 high, the page is 203, the range 503 and the last position
  // 300.
  const int total = tree_.GetTotalHeight();
  const int page = GetClientSize().y + 3;
  // Rows that fit entirely must not stay scrolled, as there would be no way to scroll them back.
  if (total + 3 < page) tree_.ScrollTo(0);
  SetScrollbar(wxVERTICAL, tree_.GetScrollOffset(), page, total + 3, true);
  // Comes after SetScrollbar, because a bar that appears or goes can change the client width.
  tree_.RefitColumn();
}

void COptionTreeList::OnSize(wxSizeEvent& event) {
  const wxSize size = GetClientSize();
  // The tree needs the new size before the editors are placed by it.
  tree_.SetClientSize(size.x, size.y);
  RepositionEditors();
  Refresh(false);
  event.Skip();
}

void COptionTreeList::RepositionEditors() {
  tree_.ForEachItem(nullptr, [](COptionTreeItem& row) {
    row.RepositionEditor();
    return true;
  });
}

void COptionTreeList::ScrollBy(int delta) {
  tree_.ScrollTo(tree_.GetScrollOffset() + delta);
  // Reads the offset back from the tree, so that the bar shows the offset the tree settled on, not
  // the one asked for.
  SetScrollPos(wxVERTICAL, tree_.GetScrollOffset());
  RepositionEditors();
  Refresh(false);
}

void COptionTreeList::OnScroll(wxScrollWinEvent& event) {
  // The selected row commits before its editor is moved by the scrolling.
  if (COptionTreeItem* selected = tree_.GetSelection()) selected->Commit();
  const int page = GetClientSize().y + 1;
  const wxEventType type = event.GetEventType();
  int position = tree_.GetScrollOffset();
  if (type == wxEVT_SCROLLWIN_LINEUP) position -= kLineStep;
  else if (type == wxEVT_SCROLLWIN_LINEDOWN) position += kLineStep;
  else if (type == wxEVT_SCROLLWIN_PAGEUP) position -= page;
  else if (type == wxEVT_SCROLLWIN_PAGEDOWN) position += page;
  else if (type == wxEVT_SCROLLWIN_THUMBTRACK || type == wxEVT_SCROLLWIN_THUMBRELEASE) position = event.GetPosition();
  else if (type == wxEVT_SCROLLWIN_TOP) position = 0;
  else if (type == wxEVT_SCROLLWIN_BOTTOM) position = tree_.GetScrollMaximum();
  // The branches above work out an absolute position; ScrollBy wants the difference. From offset
  // 90, a line down gives 108 and so a delta of 18.
  ScrollBy(position - tree_.GetScrollOffset());
}

void COptionTreeList::OnWheel(wxMouseEvent& event) {
  if (tree_.GetScrollMaximum() < GetClientSize().y) return;
  if (COptionTreeItem* selected = tree_.GetSelection()) selected->Commit();
  // One line a notch, however large its delta.
  ScrollBy(event.GetWheelRotation() > 0 ? -kLineStep : kLineStep);
}

// ---- splitter ----

void COptionTreeList::StartTracking() {
  // A second start during a drag would reset the bar to the column, so it is ignored.
  if (tracking_) return;
  tracking_ = true;
  if (!HasCapture()) CaptureMouse();
  tracking_x_ = tree_.GetColumn();
  // Puts the pointer onto the splitter; otherwise the first move would make the bar jump by the
  // distance between press and column.
  WarpPointer(tracking_x_, ScreenToClient(wxGetMousePosition()).y);
  Refresh(false);
}

void COptionTreeList::SetTrackingX(int x) {
  tracking_x_ = x;
  Refresh(false);
}

// Ends the drag. The tree's column is untouched until here, so a cancelled drag has nothing to
// restore.
void COptionTreeList::StopTracking(bool accept) {
  if (!tracking_) return;
  // Cleared before the capture is released, so that a nested call returns at once.
  tracking_ = false;
  if (HasCapture()) ReleaseMouse();
  if (accept) {
    tree_.SetColumn(tree_.ClampTrackedColumn(tracking_x_));
    RepositionEditors();
  }
  Refresh(false);
}

// Losing the capture counts as a cancel: the column stays where it was.
void COptionTreeList::OnCaptureLost(wxMouseCaptureLostEvent&) { StopTracking(false); }

// Finds the widest label among non-category rows, then limits it. With `least` 100 and a client
// 400 wide, a label needing 250 gives 200 and one needing 80 gives 100.
void COptionTreeList::FitColumnToLabels(int least) {
  wxClientDC dc(this);
  dc.SetFont(OptionTreeFont(kFontNormal));
  const int indent = GetOptionMetricPixels(kMetricIndent);
  int widest = 0;
  tree_.ForEachItem(nullptr, [&](COptionTreeItem& row) {
    if (row.IsCategory()) return true;
    // The row's indent as the visible chain gives it, which a collapsed
    // parent has not laid out yet.
    int left = 0;
    // The walk stops before the topmost ancestor, and categories add no indent. A row below one
    // ordinary row inside a category gets 16; with 60 pixels of text it needs 16 + 16 + 3 + 60 + 3
    // = 98.
    for (const COptionTreeItem* above = row.GetParent(); above && above->GetParent(); above = above->GetParent())
      if (!above->IsCategory()) left += indent;
    const int text = dc.GetMultiLineTextExtent(FromUtf8(row.GetLabel())).x;
    widest = std::max(widest, left + kMarginColumn + kLabelPadding + text + kLabelPadding);
    return true;
  });
  const int width = GetClientSize().x;
  // Without a width yet there is no middle to respect, so the widest label sets the limit. The
  // inner std::max in the next line keeps std::clamp's bounds in order.
  const int most = width > 0 ? std::max(least, width / 2) : widest;
  tree_.SetColumn(std::clamp(widest, least, std::max(least, most)));
  RepositionEditors();
  Refresh(false);
}

void COptionTreeList::AutoSizeColumn() {
  const OptionRect widest = tree_.GetLabelExtent();
  // Takes the labels' recorded extent, capped near the right edge: in a client 300 wide, an extent
  // ending at 320 gives 275.
  tree_.SetColumn(std::min(GetClientSize().x - kTrackMargin, widest.right + 3));
  RepositionEditors();
  Refresh(false);
}

// ---- mouse ----

bool COptionTreeList::ToggleExpanded(COptionTreeItem& item, bool expand) {
  // Any non-zero answer from the owner is a veto. It is asked before anything changes, so a
  // refusal leaves no trace.
  if (tree_.Notify(kNotifyItemExpanding, &item) != 0) return false;
  item.Expand(expand);
  if (COptionTreeItemContainer* binding = item.GetBinding()) binding->OnExpandChanged(expand);
  // The rows are brought up to date first, since UpdateScrollRange reads their total height.
  tree_.UpdatedItems();
  UpdateScrollRange();
  tree_.ReleaseHiddenSelection();
  Refresh(false);
  return true;
}

void COptionTreeList::SelectByPointer(COptionTreeItem* item) {
  // Fetched before the loop deselects the rows, because the owner is told only when the selection
  // really changes. A null item clears the selection.
  COptionTreeItem* previous = tree_.GetSelection();
  tree_.ForEachItem(nullptr, [](COptionTreeItem& row) {
    row.Select(false);
    return true;
  });
  if (item) item->Select(true);
  if (item != previous) tree_.Notify(kNotifySelectionChanged, item);
  tree_.SetSelection(item);
}

// Sorts a press by what it hits. A label or value selects its row, and a value may open the
// editor; the splitter starts a drag, the expand box toggles, and empty space clears the
// selection.
void COptionTreeList::OnButtonDown(wxMouseEvent& event) {
  pressed_ = false;
  opened_by_press_ = nullptr;
  if (tree_.IsInputDisabled() || !window_.IsEnabled()) {
    event.Skip();
    return;
  }
  const OptionTreeHitResult hit = tree_.HitTest(ToPoint(event.GetPosition()));
  if (hit.item && hit.code != kHitSplitter && hit.code != kHitExpandBox) {
    // Remembered so that OnMotion can tell a drag from a click.
    press_point_ = event.GetPosition();
    pressed_ = true;
    SelectByPointer(hit.item);
    // The owner is asked only for values of ordinary rows, and a non-zero answer keeps the editor
    // closed. The press then goes on below like one on a label.
    if (hit.code == kHitValue && !hit.item->IsCategory() && tree_.Notify(kNotifyPropClick, hit.item) == 0 &&
        !hit.item->IsReadOnly()) {
      // The editor keeps the focus it takes: the list taking it after the
      // press (as the toolkit does for a window clicked) would close the
      // editor again, and what the user types next would be lost.
      hit.item->Activate();
      // A right press opens the editor too, but only a left release is handed on, so only a left
      // press is remembered.
      if (event.LeftDown()) opened_by_press_ = hit.item->GetEditorWindow();
      Refresh(false);
      return;
    }
  }
  event.Skip();
  SetFocus();
  if (hit.code == kHitSplitter) {
    if (tree_.Notify(kNotifyColumnClick, hit.item) == 0) StartTracking();
    return;
  }
  if (hit.code == kHitExpandBox && hit.item && hit.item->HasChildren()) {
    ToggleExpanded(*hit.item, !hit.item->IsExpanded());
    return;
  }
  if (!hit.item) SelectByPointer(nullptr);
  Refresh(false);
}

// The second press of a quick pair arrives as this event and not as a button-down. Two fast clicks
// on an expand box therefore still toggle twice.
void COptionTreeList::OnDoubleClick(wxMouseEvent& event) {
  event.Skip();
  if (tree_.IsInputDisabled() || !window_.IsEnabled()) return;
  const OptionTreeHitResult hit = tree_.HitTest(ToPoint(event.GetPosition()));
  if (!hit.item) return;
  if (hit.code == kHitSplitter) {
    AutoSizeColumn();
    return;
  }
  if (!hit.item->HasChildren()) return;
  // A value cell belongs to its editor, so a double click there does not expand the row.
  if (hit.code == kHitValue && !hit.item->IsCategory()) return;
  if (hit.code != kHitExpandBox) SelectByPointer(hit.item);
  ToggleExpanded(*hit.item, !hit.item->IsExpanded());
}

void COptionTreeList::OnButtonUp(wxMouseEvent& event) {
  event.Skip();
  pressed_ = false;
  ReleaseIntoOpenedEditor(event);
  if (tracking_ && !tree_.IsInputDisabled() && window_.IsEnabled()) {
    // The raw pointer position is enough here; StopTracking clamps it before it becomes the
    // column.
    tracking_x_ = event.GetPosition().x;
    StopTracking(true);
  }
}

void COptionTreeList::ReleaseIntoOpenedEditor(const wxMouseEvent& event) {
  wxWindow* editor = opened_by_press_;
  // Cleared first, so one press hands over one release at most. The weak reference is already null
  // if the editor was destroyed in between.
  opened_by_press_ = nullptr;
  if (!editor || !editor->IsShown() || !editor->GetRect().Contains(event.GetPosition())) return;
  wxMouseEvent release(event);
  release.SetEventObject(editor);
  release.SetId(editor->GetId());
  // Both positions are relative to the list: a release at (150, 40) over an editor at (123, 36)
  // reaches it as (27, 4).
  release.SetPosition(event.GetPosition() - editor->GetPosition());
  editor->GetEventHandler()->ProcessEvent(release);
}

// Answers from the truncation bits, and the label's bit is set while drawing, so a label's tip
// reflects the last paint.
wxString COptionTreeList::TipAt(OptionPoint point) const {
  const OptionTreeHitResult hit = tree_.HitTest(point);
  if (!hit.item) return {};
  if (hit.code == kHitLabel && (hit.item->GetTruncation() & kLabelTruncated)) return FromUtf8(hit.item->GetLabel());
  if (hit.code == kHitValue && (hit.item->GetTruncation() & kValueTruncated))
    return FromUtf8(hit.item->GetValueText());
  return {};
}

void COptionTreeList::OnMotion(wxMouseEvent& event) {
  event.Skip();
  if (tracking_) {
    SetTrackingX(event.GetPosition().x);
    return;
  }
  if (pressed_) {
    const wxPoint moved = event.GetPosition() - press_point_;
    // Movement within the system's drag threshold still counts as a click.
    if (std::abs(moved.x) > wxSystemSettings::GetMetric(wxSYS_DRAG_X) ||
        std::abs(moved.y) > wxSystemSettings::GetMetric(wxSYS_DRAG_Y)) {
      // Tests the point of the press, not the current one, so the owner hears of the row that was
      // grabbed. Clearing `pressed_` limits this to one notice a press.
      const OptionTreeHitResult hit = tree_.HitTest(ToPoint(press_point_));
      if (hit.item) tree_.Notify(kNotifyBeginDrag, hit.item);
      pressed_ = false;
    }
  }
  const wxString tip = TipAt(ToPoint(event.GetPosition()));
  if (tip.empty()) {
    UnsetToolTip();
  } else if (!GetToolTip() || GetToolTipText() != tip) {
    SetToolTip(tip);
  }
}

void COptionTreeList::OnLeave(wxMouseEvent& event) {
  UnsetToolTip();
  event.Skip();
}

// ---- keyboard ----

void COptionTreeList::OnKeyDown(wxKeyEvent& event) {
  if (!HandleKey(event.GetKeyCode(), event.ShiftDown(), event.ControlDown())) event.Skip();
}

// While the splitter is tracked, the keys steer it and no row: arrows move it 16 pixels, or 1 with
// Control, Enter accepts and Escape cancels.
bool COptionTreeList::HandleKey(int key, bool shift, bool control) {
  if (tree_.IsInputDisabled() || !window_.IsEnabled()) return false;
  if (tracking_) {
    const int step = control ? 1 : 16;
    switch (key) {
      case WXK_RETURN:
      case WXK_NUMPAD_ENTER: StopTracking(true); return true;
      case WXK_ESCAPE: StopTracking(false); return true;
      case WXK_LEFT: SetTrackingX(tree_.ClampTrackedColumn(tracking_x_ - step)); return true;
      case WXK_RIGHT: SetTrackingX(tree_.ClampTrackedColumn(tracking_x_ + step)); return true;
      default: return false;
    }
  }
  COptionTreeItem* selected = tree_.GetSelection();
  // Noted before the selection moves or the row commits, as either may close the editor.
  const bool was_active = selected && selected->IsActive();
  switch (key) {
    case WXK_TAB: {
      if (!selected) {
        window_.NextControl(!shift);
        return true;
      }
      // Tab moves the selection and opens the next row's editor when it is editable. Past the last
      // or first row the focus leaves the tree.
      COptionTreeItem* next = shift ? tree_.SelectPrevious() : tree_.SelectNext();
      if (!next) {
        window_.NextControl(!shift);
      } else if (!next->IsCategory() && !next->IsReadOnly()) {
        next->Activate();
      }
      Refresh(false);
      return true;
    }
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: {
      if (!selected) return false;
      // Enter alternates: on a closed editable row it opens the editor, and the next Enter commits
      // and moves on. Rows that cannot be edited are just passed.
      if (selected->IsActive() || selected->IsCategory() || !selected->CanEdit()) {
        if (selected->CanEdit()) selected->Commit();
        // The editor that held the keys is hidden now, which leaves the
        // keyboard nowhere: the rows take it back, so that the next Enter
        // opens the next row's editor and what is typed then goes there.
        if (was_active) SetFocus();
        // After the last row, Enter leaves the tree and is passed to the parent as a key press.
        if (!tree_.SelectNext()) {
          window_.NextControl(true);
          window_.PostEnterToParent();
        }
      } else {
        selected->Activate();
      }
      Refresh(false);
      return true;
    }
    case WXK_PAGEUP: ScrollBy(-(GetClientSize().y + 1)); return true;
    case WXK_PAGEDOWN: ScrollBy(GetClientSize().y + 1); return true;
    case WXK_HOME:
      if (tree_.SelectFirst()) Refresh(false);
      return true;
    case WXK_END:
      if (tree_.SelectLast()) Refresh(false);
      return true;
    case WXK_UP:
    case WXK_DOWN: {
      COptionTreeItem* next = key == WXK_UP ? tree_.SelectPrevious() : tree_.SelectNext();
      // Editing carries over: the next row's editor opens only if the previous row's was open.
      if (next && was_active) next->Activate();
      Refresh(false);
      return true;
    }
    case WXK_LEFT:
    case WXK_RIGHT:
      // Left acts only on an expanded row and Right only on a collapsed one. The key counts as
      // handled even when nothing changes.
      if (selected && selected->HasChildren() && selected->IsExpanded() == (key == WXK_LEFT))
        ToggleExpanded(*selected, key == WXK_RIGHT);
      return true;
    case WXK_MULTIPLY:
    case WXK_NUMPAD_MULTIPLY:
      if (selected) tree_.ExpandAll(selected, true);
      return true;
    default:
      return false;
  }
}

}  // namespace kelo::views::option_tree
