/*
 * Connects a graph to the toolkit: mouse, wheel and key events are translated and passed to the
 * graph, and after each the window repaints if the graph's invalidation count has moved on since
 * the last picture. The graph calls back through the parent interface to send messages, open the
 * settings, edit a label in place or show its menu. A label is remembered by its place in the
 * object list and looked up again before use, because the list can change in between. The
 * constructor registers the window and its measuring canvas with the graph, and the destructor
 * takes both back.
 */
#include "views/chart/window/graph_window.h"

#include "views/chart/dialogs/chart_page.h"
#include "views/chart/dialogs/dialog_controls.h"
#include "views/chart/dialogs/label_dlg.h"
#include "views/chart/window/chart_printout.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace kelo::chart {
namespace {

CPoint PointOf(const wxMouseEvent& event) { return {event.GetX(), event.GetY()}; }

// The keys the graph acts on, as virtual-key codes; 0 for the others.
UINT VirtualKeyOf(int key) {
  switch (key) {
    case WXK_ESCAPE: return VK_ESCAPE;
    case WXK_PAGEUP: return VK_PRIOR;
    case WXK_PAGEDOWN: return VK_NEXT;
    case WXK_HOME: return VK_HOME;
    case WXK_LEFT: return VK_LEFT;
    case WXK_RIGHT: return VK_RIGHT;
    case WXK_UP: return VK_UP;
    case WXK_DOWN: return VK_DOWN;
    case WXK_NUMPAD_ADD: return VK_ADD;
    case WXK_NUMPAD_SUBTRACT: return VK_SUBTRACT;
    case WXK_DELETE: return VK_DELETE;
    default: return 0;
  }
}

// The entries of a label's context menu.
struct CObjectMenuEntry {
  UINT command;
  const char* text;
};
constexpr CObjectMenuEntry kLabelMenu[] = {{kCommandLabelProperties, "Properties"}};

// Labels keep line breaks as "\r\n"; the toolkit's editor takes "\n".
wxString EditorText(const CString& text) {
  wxString shown = ToWx(text);
  shown.Replace("\r\n", "\n");
  return shown;
}
CString LabelText(wxString edited) {
  // Folding to "\n" first keeps an existing "\r\n" from turning into "\r\r\n" in the second step.
  edited.Replace("\r\n", "\n");
  edited.Replace("\n", "\r\n");
  return FromWx(edited);
}

// DT_LEFT is 0 and cannot be tested as a bit, so left is what remains when neither other flag is
// set.
long EditorAlignment(int alignment) {
  if (alignment & DT_CENTER) return wxTE_CENTRE;
  if (alignment & DT_RIGHT) return wxTE_RIGHT;
  return wxTE_LEFT;
}

}  // namespace

const int CXGraphWindow::kEditorId = WindowIdOf(0xFFFE);

CXGraphWindow::CXGraphWindow(wxWindow* parent, CXGraph& graph, int id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      graph_(graph) {
  // Painting covers every pixel: no background is erased first.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  graph_.SetParent(this);
  graph_.SetMeasuringCanvas(&measuring_);
  Bind(wxEVT_PAINT, &CXGraphWindow::OnPaint, this);
  Bind(wxEVT_SIZE, &CXGraphWindow::OnSize, this);
  Bind(wxEVT_LEFT_DOWN, &CXGraphWindow::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CXGraphWindow::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &CXGraphWindow::OnLeftDoubleClick, this);
  Bind(wxEVT_RIGHT_DOWN, &CXGraphWindow::OnRightDown, this);
  Bind(wxEVT_RIGHT_UP, &CXGraphWindow::OnRightUp, this);
  Bind(wxEVT_MOTION, &CXGraphWindow::OnMotion, this);
  Bind(wxEVT_MOUSEWHEEL, &CXGraphWindow::OnWheel, this);
  Bind(wxEVT_KEY_DOWN, &CXGraphWindow::OnKeyDown, this);
  Bind(wxEVT_KEY_UP, &CXGraphWindow::OnKeyUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CXGraphWindow::OnCaptureLost, this);
  Bind(wxEVT_MENU, &CXGraphWindow::OnObjectCommand, this, WindowIdOf(kCommandLabelProperties));
  // The default chooser shows the real popup and turns wxID_NONE, a negative id, into the 0 that
  // stands for no choice.
  menu_chooser_ = [this](wxMenu& menu, wxPoint at) {
    const int chosen = GetPopupMenuSelectionFromUser(menu, at);
    return chosen == wxID_NONE ? 0 : chosen;
  };
}

CXGraphWindow::~CXGraphWindow() {
  if (HasCapture()) ReleaseMouse();
  if (editor_) {
    // The label keeps its text: a window that goes takes no edit along.
    editor_->Unbind(wxEVT_KILL_FOCUS, &CXGraphWindow::OnEditorFocusLost, this);
    if (CXGraphLabel* label = LabelAt(edited_object_)) label->EndEdit();
  }
  // The graph outlives the window, so both pointers into it must be cleared here or they would
  // dangle.
  graph_.SetParent(nullptr);
  graph_.SetMeasuringCanvas(nullptr);
}

// Answers whether the command is known. Printing answers true even if the user cancels the printer
// dialog.
bool CXGraphWindow::RunCommand(UINT command) {
  if (command == kCommandPrint) {
    CChartPrintout printout(graph_);
    wxPrinter printer;
    printer.Print(this, &printout, true);
    return true;
  }
  const bool known = graph_.OnCommand(command);
  RefreshIfInvalidated();
  return known;
}

void CXGraphWindow::RefreshIfInvalidated() {
  // Compares counts instead of clearing a flag, so any number of changes between two pictures
  // costs one repaint.
  if (graph_.GetInvalidationCount() != painted_invalidations_) Refresh(false);
}

void CXGraphWindow::OnGraphMessage(UINT message, LONG argument) {
  if (handler_) handler_(message, argument);
}

void CXGraphWindow::OpenSettings(int x_axis, int y_axis, int curve) {
  // A captured mouse would keep its events coming to this window and away from the dialog.
  if (HasCapture()) ReleaseMouse();
  CChartPage dialog(this, graph_, x_axis, y_axis, curve);
  dialog.ShowModal();
  RefreshIfInvalidated();
}

// Null for an index out of range, including the -1 of "no object", and for an object that is not a
// label.
CXGraphLabel* CXGraphWindow::LabelAt(int object) {
  if (object < 0 || object >= graph_.GetObjectCount()) return nullptr;
  return dynamic_cast<CXGraphLabel*>(&graph_.GetObject(object));
}

void CXGraphWindow::OpenObject(int object, bool menu) {
  CXGraphLabel* label = LabelAt(object);
  if (!label) return;
  if (!menu) {
    // The cursor label's text is the readout, written anew with each move.
    if (object > 0) BeginLabelEdit(object);
    return;
  }
  if (HasCapture()) ReleaseMouse();
  wxMenu popup;
  for (const CObjectMenuEntry& entry : kLabelMenu) popup.Append(WindowIdOf(static_cast<int>(entry.command)), entry.text);
  const int chosen = menu_chooser_ ? menu_chooser_(popup, ScreenToClient(wxGetMousePosition())) : 0;
  if (chosen <= 0) return;
  // Noted before the event is queued, since OnObjectCommand gets only the command and finds its
  // label through this. Queuing lets the graph's mouse handler return before the dialog opens.
  menu_object_ = object;
  wxCommandEvent command(wxEVT_MENU, chosen);
  command.SetEventObject(this);
  GetEventHandler()->AddPendingEvent(command);
}

void CXGraphWindow::OnObjectCommand(wxCommandEvent&) {
  CXGraphLabel* label = LabelAt(menu_object_);
  if (!label) return;
  CLabelDlg dialog(this, graph_, *label);
  dialog.ShowModal();
  RefreshIfInvalidated();
}

void CXGraphWindow::BeginLabelEdit(int object) {
  if (editor_) EndLabelEdit();
  CXGraphLabel* label = LabelAt(object);
  // The label can refuse the edit; no editor is made then.
  if (!label || !label->BeginEdit()) return;
  if (HasCapture()) ReleaseMouse();
  CRect inner = label->GetRect();
  inner.DeflateRect(1, 1);
  // A label at 200,120 to 360,170 gets an editor at 201,121 of 158 by 48 pixels. The minimum of 20
  // keeps a tiny label editable.
  editor_ = new wxTextCtrl(this, kEditorId, EditorText(label->GetText()), wxPoint(inner.left, inner.top),
                           wxSize(std::max<LONG>(inner.Width(), 20), std::max<LONG>(inner.Height(), 20)),
                           wxTE_MULTILINE | EditorAlignment(label->GetAlignment()));
  editor_->SetFont(ToWx(label->GetFont()));
  editor_->Bind(wxEVT_KILL_FOCUS, &CXGraphWindow::OnEditorFocusLost, this);
  edited_object_ = object;
  edited_label_ = label;
  RefreshIfInvalidated();
  editor_->SetFocus();
  editor_->SelectAll();
}

void CXGraphWindow::OnEditorFocusLost(wxFocusEvent& event) {
  event.Skip();
  // The editor may not go inside its own focus handling.
  CallAfter([this] { EndLabelEdit(); });
}

void CXGraphWindow::EndLabelEdit() {
  if (!editor_) return;
  wxTextCtrl* editor = editor_;
  // Cleared first, so that a nested call returns at once instead of ending the same edit twice.
  editor_ = nullptr;
  editor->Unbind(wxEVT_KILL_FOCUS, &CXGraphWindow::OnEditorFocusLost, this);
  CXGraphLabel* label = LabelAt(edited_object_);
  // The index alone is not enough: after a removal another label may stand at that place. The
  // stored pointer is only compared, never followed.
  if (label && label == edited_label_) label->EndEdit(LabelText(editor->GetValue()));
  edited_object_ = -1;
  edited_label_ = nullptr;
  editor->Destroy();
  RefreshIfInvalidated();
}

void CXGraphWindow::OnPaint(wxPaintEvent&) {
  // Made before the size check because a paint handler must create its paint DC even when it draws
  // nothing.
  wxPaintDC screen(this);
  const wxSize size = GetClientSize();
  if (size.x <= 0 || size.y <= 0) return;
  if (!buffer_ || buffer_->GetSize() != CSize{size.x, size.y}) {
    buffer_ = std::make_unique<CWxBitmapCanvas>(CSize{size.x, size.y});
  }
  {
    // The inner block ends the drawing context before the bitmap is copied to the screen.
    CDCEx dc(*buffer_);
    graph_.Draw(dc, CRect{0, 0, size.x, size.y});
  }
  // Taken after drawing, so an invalidation raised by Draw itself does not cause another repaint.
  painted_invalidations_ = graph_.GetInvalidationCount();
  buffer_->CopyTo(screen, wxPoint(0, 0));
}

void CXGraphWindow::OnSize(wxSizeEvent& event) {
  Refresh(false);
  event.Skip();
}

void CXGraphWindow::OnLeftDown(wxMouseEvent& event) {
  // Ended here directly, as the editor's own focus loss only ends the edit later; the graph then
  // handles the click with the new text in place.
  EndLabelEdit();
  SetFocus();
  if (!HasCapture()) CaptureMouse();
  graph_.OnLeftButtonDown(PointOf(event));
  RefreshIfInvalidated();
}

void CXGraphWindow::OnLeftUp(wxMouseEvent& event) {
  if (HasCapture()) ReleaseMouse();
  graph_.OnLeftButtonUp(PointOf(event), event.ControlDown());
  RefreshIfInvalidated();
}

void CXGraphWindow::OnLeftDoubleClick(wxMouseEvent& event) {
  graph_.OnLeftDoubleClick(PointOf(event));
  RefreshIfInvalidated();
}

void CXGraphWindow::OnRightDown(wxMouseEvent& event) {
  graph_.OnRightButtonDown(PointOf(event));
  RefreshIfInvalidated();
}

void CXGraphWindow::OnRightUp(wxMouseEvent& event) {
  graph_.OnRightButtonUp(PointOf(event));
  RefreshIfInvalidated();
}

void CXGraphWindow::OnMotion(wxMouseEvent& event) {
  graph_.OnMouseMove(PointOf(event), event.LeftIsDown(), event.RightIsDown(), event.ControlDown());
  UpdateCursorShape(PointOf(event));
  RefreshIfInvalidated();
}

void CXGraphWindow::OnWheel(wxMouseEvent& event) {
  graph_.OnMouseWheel(event.GetWheelRotation(), event.ShiftDown(), event.ControlDown());
  RefreshIfInvalidated();
}

void CXGraphWindow::OnKeyDown(wxKeyEvent& event) {
  // Delete counts at both ends of the key stroke.
  if (event.GetKeyCode() == WXK_DELETE) {
    // The graph has only a key-up entry, so the press is handed to it as one. Other keys are
    // skipped on to the toolkit and count on release.
    graph_.OnKeyUp(VK_DELETE, event.ControlDown());
    RefreshIfInvalidated();
    return;
  }
  event.Skip();
}

void CXGraphWindow::OnKeyUp(wxKeyEvent& event) {
  const UINT key = VirtualKeyOf(event.GetKeyCode());
  if (key == 0) {
    event.Skip();
    return;
  }
  graph_.OnKeyUp(key, event.ControlDown());
  RefreshIfInvalidated();
}

// wxWidgets raises an assertion when a window loses the capture without handling this event, so
// the empty handler must stay bound.
void CXGraphWindow::OnCaptureLost(wxMouseCaptureLostEvent&) {}

void CXGraphWindow::UpdateCursorShape(CPoint point) {
  wxStockCursor shape = wxCURSOR_ARROW;
  switch (graph_.GetMode()) {
    case CXGraph::kModeZoom:
    case CXGraph::kModeCursor: shape = wxCURSOR_CROSS; break;
    case CXGraph::kModePan: shape = wxCURSOR_SIZING; break;
    case CXGraph::kModePointEdit: shape = wxCURSOR_SIZENS; break;
    default:
      // Only outside the special modes does the shape depend on what lies under the pointer.
      if (graph_.IsOverSomething(point)) shape = wxCURSOR_HAND;
      break;
  }
  SetCursor(wxCursor(shape));
}

}  // namespace kelo::chart
