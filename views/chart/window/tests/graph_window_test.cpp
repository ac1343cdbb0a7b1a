// The chart's window under a virtual display: input reaches the graph
// through the window's handlers, and what it shows is left in the build
// tree's screenshots.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/dcps.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <fstream>

#include <cmath>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "platform/ui/testing/gui_test_support.h"
#include "views/chart/dialogs/chart_page.h"
#include "views/chart/dialogs/chart_pages.h"
#include "views/chart/dialogs/label_dlg.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "views/chart/model/chart_view_operations.h"
#include "views/chart/model/xgraph_data_notation.h"
#include "views/chart/model/xgraph_data_points_memory.h"
#include "platform/sys/testing/temp_folder.h"
#include "views/chart/window/chart_printout.h"
#include "views/chart/window/graph_window.h"

namespace kelo::chart {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Dates count in days: the fraction .41667 times 24 is 10 hours, and 1/1440 is one minute.
const double kStart = 45372.4166666667;  // 21 March 2024, 10:00

// One sample a minute along a damped sine. With 180 samples, base 100 and swing 34, the series
// runs from 10:00 to 12:59; sample 45 (t = 0.25) lies near 126.5 and sample 135 (t = 0.75) near
// 84.
CXGraphDataPointsPtr Temperatures(int count, double base, double swing) {
  auto* memory = new CXGraphDataPointsMemory(count);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    memory->Points()[static_cast<std::size_t>(i)] = {kStart + i / 1440.0,
                                                     base + swing * std::sin(6.28 * t) * std::exp(-t)};
  }
  return CXGraphDataPointsPtr(memory);
}

// A frame with the chart of two sensors on a time axis.
class GraphWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    graph_.SetCurveData(chamber_.Get(), 0, 0, 0, 0, true)->SetName("Chamber");
    graph_.SetCurveData(pressure_.Get(), 1, 0, 1, 0, true)->SetName("Pressure");
    graph_.GetXAxis(0).SetDateTime(true);
    graph_.GetXAxis(0).SetFormat("%H:%M");
    // The literal is split because a hex escape takes every hex digit that follows, and C is one.
    graph_.GetYAxis(0).SetTitle("\xB0" "C");
    graph_.GetYAxis(1).SetTitle("bar");
    frame_ = new wxFrame(nullptr, wxID_ANY, "chart", wxDefaultPosition, wxSize(700, 460));
    window_ = new CXGraphWindow(frame_, graph_);
    window_->SetMessageHandler([this](UINT message, LONG argument) { messages_.push_back(message); });
    frame_->Show();
    ASSERT_TRUE(WaitUntil([&] { return window_->IsShownOnScreen() && window_->GetClientSize().x > 100; }));
    // The tests take their coordinates from the plot rectangle, which stays empty until the chart
    // has been laid out.
    ASSERT_TRUE(WaitUntil([&] { return !graph_.GetPlotRect().IsRectEmpty(); }));
    Settle();
  }

  void TearDown() override {
    // Destroying a top-level window is deferred, so the events must run here, while graph_ still
    // exists for the window's destructor to detach from.
    frame_->Destroy();
    Settle();
  }

  // Sends the event straight to the window's handlers, which finish before this returns, so a test
  // can check the graph on the next line without waiting. The flags are what LeftIsDown and
  // RightIsDown report during a motion.
  void Mouse(wxEventType type, CPoint at, bool left = false, bool right = false) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(at.x, at.y));
    event.m_leftDown = left;
    event.m_rightDown = right;
    event.SetEventObject(window_);
    window_->GetEventHandler()->ProcessEvent(event);
  }

  void Drag(CPoint from, CPoint to) {
    Mouse(wxEVT_LEFT_DOWN, from, true);
    // A stop halfway gives the graph a real movement before the end point; the release carries no
    // held button.
    Mouse(wxEVT_MOTION, {(from.x + to.x) / 2, (from.y + to.y) / 2}, true);
    Mouse(wxEVT_MOTION, to, true);
    Mouse(wxEVT_LEFT_UP, to);
  }

  void Key(int code) {
    // Only the release is sent, since that is where the window passes keys on.
    wxKeyEvent event(wxEVT_KEY_UP);
    event.m_keyCode = code;
    event.SetEventObject(window_);
    window_->GetEventHandler()->ProcessEvent(event);
  }

  // Searches everything heard since SetUp. The list is not emptied during a test, so a check that
  // a message did not come must stand before the step that causes it.
  bool Heard(UINT message) const {
    for (UINT m : messages_) {
      if (m == message) return true;
    }
    return false;
  }

  // Paints now and waits until the picture shows the graph's last change.
  void Repainted() {
    window_->Update();
    Settle();
  }

  CXGraph graph_;
  CXGraphDataPointsPtr chamber_ = Temperatures(180, 100, 34);
  CXGraphDataPointsPtr pressure_ = Temperatures(180, 2, 1);
  wxFrame* frame_ = nullptr;
  CXGraphWindow* window_ = nullptr;
  std::vector<UINT> messages_;
};

TEST_F(GraphWindow, ADraggedRectangleZoomsAndTheCommandStepsBack) {
  ASSERT_TRUE(window_->RunCommand(kCommandZoomMode));
  const CRect plot = graph_.GetPlotRect();
  const double full_min = graph_.GetXAxis(0).GetDisplayMin();
  const double full_max = graph_.GetXAxis(0).GetDisplayMax();
  // The rectangle covers the second quarter of the plot in both directions, so the zoomed range
  // must lie strictly inside the full one at both ends.
  const CPoint from{plot.left + plot.Width() / 4, plot.top + plot.Height() / 4};
  const CPoint to{plot.left + plot.Width() / 2, plot.top + plot.Height() / 2};
  Mouse(wxEVT_LEFT_DOWN, from, true);
  Mouse(wxEVT_MOTION, to, true);
  // Painted before the release, while the zoom rectangle is still being dragged.
  Repainted();
  ASSERT_TRUE(Screenshot(frame_, "chart-zoom-rectangle"));
  Mouse(wxEVT_LEFT_UP, to);
  EXPECT_TRUE(Heard(kMessageZoomed));
  EXPECT_GT(graph_.GetXAxis(0).GetDisplayMin(), full_min);
  EXPECT_LT(graph_.GetXAxis(0).GetDisplayMax(), full_max);
  Repainted();
  ASSERT_TRUE(Screenshot(frame_, "chart-zoomed"));
  window_->RunCommand(kCommandZoomBack);
  EXPECT_DOUBLE_EQ(graph_.GetXAxis(0).GetDisplayMin(), full_min);
}

TEST_F(GraphWindow, TheCursorReadsOutAndAClickPinsANotation) {
  graph_.SetCursorCurve(0);
  window_->RunCommand(kCommandCursorMode);
  const CXGraphAxis& time = graph_.GetXAxis(0);
  // Sample 40, at 10:40, with the pointer at mid-height and not on the curve: the readout has to
  // follow from the time alone.
  const CPoint at{time.PixelOf(kStart + 40 / 1440.0), graph_.GetPlotRect().CenterPoint().y};
  Mouse(wxEVT_MOTION, at);
  EXPECT_TRUE(Heard(kMessageCursorMoved));
  EXPECT_TRUE(graph_.GetCursorLabel().IsVisible());
  EXPECT_NE(graph_.GetCursorLabel().GetText().Find("Chamber"), -1);
  Mouse(wxEVT_LEFT_DOWN, at, true);
  Mouse(wxEVT_LEFT_UP, at);
  // The cursor label is object 0, so the pinned notation makes two and stands at index 1.
  ASSERT_EQ(graph_.GetObjectCount(), 2);
  EXPECT_NE(dynamic_cast<CXGraphDataNotation*>(&graph_.GetObject(1)), nullptr);
  Repainted();
  ASSERT_TRUE(Screenshot(frame_, "chart-cursor-notation"));
}

TEST_F(GraphWindow, AMeasurementDraggedAcrossTheCurveStaysOnTheChart) {
  window_->RunCommand(kCommandMeasure);
  const CXGraphAxis& time = graph_.GetXAxis(0);
  const CXGraphAxis& y = graph_.GetYAxis(0);
  const auto pixel = [&](int index) {
    const CXGraphPoint& p = *chamber_->GetPoint(index);
    // One pixel beside the sample, so the ends have to snap to the curve and are not simply hit.
    return CPoint{time.PixelOf(p.x) + 1, y.PixelOf(p.y)};
  };
  Drag(pixel(20), pixel(120));
  ASSERT_EQ(graph_.GetMeasurementItemCount(), 1);
  EXPECT_EQ(graph_.GetMeasurementItem(0).GetStart().curve, 0);
  // The release hands over the item and also ends the measuring operation.
  EXPECT_EQ(CChartViewOperations::GetOperation(graph_), CChartViewOperations::kNone);
  Repainted();
  ASSERT_TRUE(Screenshot(frame_, "chart-measurement"));
}

TEST_F(GraphWindow, KeysWalkTheCurvesAndMonochromeRepaintsInBlack) {
  graph_.SelectCurve(1);
  // With curves 0 and 1, one Page Down from curve 1 must select curve 0.
  Key(WXK_PAGEDOWN);
  EXPECT_EQ(graph_.GetSelectedCurve(), 0);
  CChartViewOperations::SetColorMode(graph_, CChartViewOperations::kMonochrome);
  graph_.SetLegendShown(true);
  // These changes were made on the graph itself and not through a window handler, so the repaint
  // has to be asked for.
  window_->RefreshIfInvalidated();
  Repainted();
  ASSERT_TRUE(Screenshot(frame_, "chart-monochrome"));
  EXPECT_EQ(graph_.GetCurve(1).GetColour(), kBlack);
}

TEST_F(GraphWindow, RealInputThroughTheDisplayReachesTheGraph) {
  window_->RunCommand(kCommandPanMode);
  const CRect plot = graph_.GetPlotRect();
  const double before = graph_.GetXAxis(0).GetDisplayMin();
  const wxPoint start = window_->ClientToScreen(wxPoint(plot.CenterPoint().x, plot.CenterPoint().y));
  // Unlike Mouse, the simulator moves the real pointer, so events arrive through the display and
  // the event loop must run between steps.
  wxUIActionSimulator input;
  input.MouseMove(start);
  Settle();
  input.MouseDown();
  Settle();
  for (int step = 1; step <= 5; ++step) {
    // Five steps of 20 pixels drag the chart 100 pixels to the left, which brings later times into
    // view and raises the axis minimum.
    input.MouseMove(start.x - 20 * step, start.y);
    Settle();
  }
  input.MouseUp();
  // The release arrives some time after the call, hence the wait instead of a direct check.
  EXPECT_TRUE(WaitUntil([&] { return graph_.GetXAxis(0).GetDisplayMin() > before; }));
}

TEST_F(GraphWindow, ThePrintoutDrawsTheChartOnOnePage) {
  kelo::sys::testing::TempFolder folder;
  const std::string path = (folder / "chart.ps").string();
  wxPrintData data;
  data.SetFilename(path);
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetOrientation(wxLANDSCAPE);
  {
    // The block closes the DC before the file is read, so that its contents are complete on disk.
    wxPostScriptDC dc(data);
    ASSERT_TRUE(dc.IsOk());
    CChartPrintout printout(graph_);
    // wxPrinter would set the DC and the resolution; without it the test must, as OnPrintPage
    // refuses a page with no DC or a resolution of 0.
    printout.SetDC(&dc);
    printout.SetPPIPrinter(dc.GetPPI().x, dc.GetPPI().y);
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    ASSERT_TRUE(dc.StartDoc("Graph"));
    dc.StartPage();
    EXPECT_TRUE(printout.OnPrintPage(1));
    dc.EndPage();
    dc.EndDoc();
  }
  std::ifstream file(path, std::ios::binary);
  std::string head(4, '\0');
  file.read(head.data(), 4);
  // A PostScript file begins with these four characters.
  EXPECT_EQ(head, "%!PS");
  // The size tells a page with a picture from an empty one, which would also have the right
  // header.
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
}

TEST_F(GraphWindow, ALabelIsEditedInPlaceWithTheKeyboard) {
  CXGraphLabel* label = graph_.AddLabel(CRect{200, 120, 360, 170}, "Draft");
  ASSERT_NE(label, nullptr);
  Repainted();
  wxUIActionSimulator input;
  // A point inside the label's rectangle of 200,120 to 360,170.
  input.MouseMove(window_->ClientToScreen(wxPoint(260, 140)));
  Settle();
  input.MouseDblClick();
  ASSERT_TRUE(WaitUntil([&] { return window_->GetLabelEditor() != nullptr; }));
  wxTextCtrl* editor = window_->GetLabelEditor();
  EXPECT_EQ(editor->GetId(), CXGraphWindow::kEditorId);
  EXPECT_TRUE(label->IsEditing());
  EXPECT_EQ(editor->GetValue(), "Draft");
  // Simulated keys go to whichever window has the focus, so typing must wait for the editor. Its
  // text is selected when it opens, so the first key replaces "Draft".
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == editor; }));
  input.Text("Sterile");
  input.Char(WXK_RETURN);
  input.Text("ok");
  ASSERT_TRUE(WaitUntil([&] { return editor->GetValue() == "Sterile\nok"; }));
  Repainted();
  ASSERT_TRUE(Screenshot(frame_, "chart-label-editing"));
  // A click on the chart ends the edit.
  Mouse(wxEVT_LEFT_DOWN, {40, 40}, true);
  Mouse(wxEVT_LEFT_UP, {40, 40});
  // No wait is needed: the left-button handler ends the edit before it passes the click on.
  EXPECT_EQ(window_->GetLabelEditor(), nullptr);
  EXPECT_FALSE(label->IsEditing());
  // The editor held "\n"; the label stores the break as "\r\n".
  EXPECT_STREQ(label->GetText().GetString(), "Sterile\r\nok");
  Repainted();
  ASSERT_TRUE(Screenshot(frame_, "chart-label-edited"));
  // The cursor readout is never edited.
  const CRect readout = graph_.GetCursorLabel().GetRect();
  // Made visible so that the double click has a label to hit and the refusal is really tested.
  graph_.GetCursorLabel().SetVisible(true);
  Mouse(wxEVT_LEFT_DCLICK, readout.CenterPoint(), true);
  EXPECT_EQ(window_->GetLabelEditor(), nullptr);
}

TEST_F(GraphWindow, ALabelsMenuOpensItsPropertiesDialog) {
  CXGraphLabel* label = graph_.AddLabel(CRect{200, 120, 360, 170}, "Batch 12");
  Repainted();
  std::vector<int> offered;
  // Stands in for the user: records the ids offered and picks the properties command, so no popup
  // blocks the test.
  window_->SetMenuChooser([&](wxMenu& menu, wxPoint) {
    for (const wxMenuItem* item : menu.GetMenuItems()) offered.push_back(item->GetId());
    return WindowIdOf(kCommandLabelProperties);
  });
  kelo::ui::testing::modal::CModalAnswer<CLabelDlg> answer([&](CLabelDlg& dialog) {
    dynamic_cast<wxCheckBox*>(dialog.FindWindow(CLabelDlg::kIdTransparent))->SetValue(true);
    auto* curve = dynamic_cast<wxChoice*>(dialog.FindWindow(CLabelDlg::kIdCurve));
    // One entry per curve, numbered from 1 in the text but from 0 in the selection: entry 1 reads
    // "02 Pressure" and becomes curve 1 on the label.
    EXPECT_EQ(curve->GetCount(), 2u);
    EXPECT_EQ(curve->GetString(1), "02 Pressure");
    curve->SetSelection(1);
    ASSERT_TRUE(Screenshot(&dialog, "chart-label-dialog"));
    dialog.Accept();
  });
  const CPoint inside{260, 140};
  Mouse(wxEVT_LEFT_DOWN, inside, true);
  Mouse(wxEVT_LEFT_UP, inside);
  Mouse(wxEVT_RIGHT_DOWN, inside, false, true);
  Mouse(wxEVT_RIGHT_UP, inside);
  EXPECT_EQ(offered, std::vector<int>{WindowIdOf(kCommandLabelProperties)});
  // Checked before the click outside below, which does send this message.
  EXPECT_FALSE(Heard(kMessageRightClick));
  // The menu command is queued and not run at once, so the dialog opens only when the event loop
  // turns.
  ASSERT_TRUE(WaitUntil([&] { return answer.Answered() && label->IsTransparent(); }));
  EXPECT_EQ(label->GetCurve(), 1);
  Repainted();
  ASSERT_TRUE(Screenshot(frame_, "chart-label-pointing"));

  // Outside any object the parent hears the right click and no menu shows.
  offered.clear();
  Mouse(wxEVT_RIGHT_DOWN, {40, 40}, false, true);
  Mouse(wxEVT_RIGHT_UP, {40, 40});
  EXPECT_TRUE(offered.empty());
  EXPECT_TRUE(Heard(kMessageRightClick));
}

// With dialogs allowed a double click on a curve opens the settings dialog
// modally on that curve; what it applies stays after it closes.
TEST_F(GraphWindow, ADoubleClickOnACurveOpensItsSettingsModally) {
  graph_.SetPropertyDialogsAllowed(true);
  const CXGraphAxis& time = graph_.GetXAxis(0);
  const CXGraphPoint& p = *chamber_->GetPoint(60);
  // Exactly on sample 60 of the first curve, so the double click hits the curve and not the empty
  // plot.
  const CPoint on_curve{time.PixelOf(p.x), graph_.GetYAxis(0).PixelOf(p.y)};
  int shown_tab = -1;
  kelo::ui::testing::modal::CModalAnswer<CChartPage> answer([&](CChartPage& dialog) {
    shown_tab = dialog.Tabs()->GetSelection();
    auto* name = dynamic_cast<wxTextCtrl*>(dialog.CurveTab()->FindWindow(6010));
    name->SetValue("Chamber (top)");
    dialog.Accept();
  });
  Mouse(wxEVT_LEFT_DCLICK, on_curve, true);
  // The dialog runs modally inside the double-click handler, so it has been answered by the time
  // Mouse returns.
  EXPECT_TRUE(answer.Answered());
  EXPECT_EQ(shown_tab, CChartPage::kTabCurve);
  // The message is sent even though the dialog opens as well.
  EXPECT_TRUE(Heard(kMessageCurveOpened));
  EXPECT_STREQ(graph_.GetCurve(0).GetName().GetString(), "Chamber (top)");
}

}  // namespace
}  // namespace kelo::chart
