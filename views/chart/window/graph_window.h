// CXGraphWindow: the window that shows a chart (CXGraph) and hands it the
// user's mouse, wheel and keys. It paints double-buffered: the chart is
// drawn into a bitmap of the window's size and copied in one go, so a
// cursor, a zoom rectangle or a dragged line is drawn anew with each
// picture and nothing on the screen needs undoing.
//
// The graph is the caller's and must outlive the window; the window sets
// itself as the graph's measuring canvas's owner and forwards the graph's
// messages to the handler given (the chart control). GUI thread only.
#pragma once

#include <functional>
#include <memory>

#include <wx/window.h>

class wxMenu;
class wxTextCtrl;

#include "views/chart/canvas_wx/wx_bitmap_canvas.h"
#include "views/chart/model/xgraph.h"

namespace kelo::chart {

class CXGraphWindow : public wxWindow, private IXGraphParent {
 public:
  // The window control id the chart control gives its graph.
  static constexpr int kControlId = 4711;
  using MessageHandler = std::function<void(UINT message, LONG argument)>;

  CXGraphWindow(wxWindow* parent, CXGraph& graph, int id = kControlId);
  ~CXGraphWindow() override;

  // The window id of the in-place editor of a label.
  static const int kEditorId;
  // Shows an object's context menu at a point of the window and answers
  // the command chosen, 0 for none; tests answer in place of the user.
  using MenuChooser = std::function<int(wxMenu& menu, wxPoint at)>;

  void SetMessageHandler(MessageHandler handler) { handler_ = std::move(handler); }
  void SetMenuChooser(MenuChooser chooser) { menu_chooser_ = std::move(chooser); }
  // A graph command (40000 ...); printing (40007) asks for a printer and
  // prints the chart on one page.
  bool RunCommand(UINT command);
  // Repaints when the graph asked for it since the last picture.
  void RefreshIfInvalidated();
  CXGraph& Graph() { return graph_; }
  // The editor over the label being edited in place, or null. The edit
  // ends when the editor loses the focus: its text becomes the label's.
  wxTextCtrl* GetLabelEditor() const { return editor_; }
  void EndLabelEdit();

 private:
  void OnGraphMessage(UINT message, LONG argument) override;
  // The settings dialog, modal, on what the double click hit.
  void OpenSettings(int x_axis, int y_axis, int curve) override;
  // A label opens its editor in place, its menu offers its properties.
  void OpenObject(int object, bool menu) override;
  CXGraphLabel* LabelAt(int object);
  void BeginLabelEdit(int object);
  void OnObjectCommand(wxCommandEvent& event);
  void OnEditorFocusLost(wxFocusEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnLeftDoubleClick(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnRightUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnWheel(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnKeyUp(wxKeyEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void UpdateCursorShape(CPoint point);

  CXGraph& graph_;
  MessageHandler handler_;
  // Measures texts for the graph between pictures.
  CWxBitmapCanvas measuring_{CSize{1, 1}};
  std::unique_ptr<CWxBitmapCanvas> buffer_;
  unsigned painted_invalidations_ = 0;
  MenuChooser menu_chooser_;
  // The object whose menu was shown last, for its commands.
  int menu_object_ = -1;
  wxTextCtrl* editor_ = nullptr;
  // The label under the editor: its place in the object list and itself,
  // so an edit that outlives its label is dropped.
  int edited_object_ = -1;
  const CXGraphObjectBase* edited_label_ = nullptr;
};

}  // namespace kelo::chart
