// The chart settings dialog under a virtual display: which page it opens
// on, what each page shows of the graph and what Apply takes back; every
// page leaves a screenshot in the build tree.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include <wx/datectrl.h>
#include <wx/radiobut.h>
#include <wx/timectrl.h>

#include <cstring>

#include "platform/com/com_ptr.h"
#include "platform/stg/memory_stream.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "views/chart/canvas_wx/wx_bitmap_canvas.h"
#include "views/chart/dialogs/dialog_controls.h"
#include "views/chart/dialogs/label_dlg.h"
#include "views/chart/dialogs/line_style_combo.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "views/chart/dialogs/trend_dialogs.h"
#include "views/chart/dialogs/axis_page_values.h"
#include "views/chart/dialogs/chart_page.h"
#include "views/chart/dialogs/chart_pages.h"
#include "views/chart/model/quick_font.h"
#include "views/chart/model/xgraph_data_points_memory.h"

namespace kelo::chart {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Steps are kept in days, so 7200 s go in as 7200 / 86400 = 1/12. A unit is used only when the
// step is at least two whole ones of it: 120 s show as 2 minutes, but 60 s stay 60 seconds and
// 86400 s stay 24 hours. 90 s are no whole number of minutes and stay seconds.
TEST(ChartAxisPageValues, StepsShowInTheirLargestWholeUnit) {
  const struct {
    double seconds;
    CAxisStepCount shown;
  } cases[] = {{7200, {2, CAxisStepCount::kHours}},   {90, {90, CAxisStepCount::kSeconds}},
               {120, {2, CAxisStepCount::kMinutes}},  {60, {60, CAxisStepCount::kSeconds}},
               {86400, {24, CAxisStepCount::kHours}}, {172800, {2, CAxisStepCount::kDays}},
               {3600, {60, CAxisStepCount::kMinutes}}};
  for (const auto& c : cases) {
    const CAxisStepCount shown = CAxisPageValues::StepCountOf(c.seconds / 86400.0);
    EXPECT_EQ(shown, c.shown) << c.seconds;
    // And back without a change.
    EXPECT_NEAR(CAxisPageValues::StepOf(shown) * 86400.0, c.seconds, 1e-6) << c.seconds;
  }
}

// A range reaching 2e6 or starting at 5e-7 takes the exponent form, while 0 to 150 stays in fixed
// notation; the last argument becomes the number of decimals.
TEST(ChartAxisPageValues, LabelFormatsFollowTheRange) {
  EXPECT_STREQ(CAxisPageValues::NumericLabelFormat(0, 2e6, 2).GetString(), "%5.2e");
  EXPECT_STREQ(CAxisPageValues::NumericLabelFormat(5e-7, 1, 3).GetString(), "%5.3e");
  EXPECT_STREQ(CAxisPageValues::NumericLabelFormat(0, 150, 1).GetString(), "%5.1f");
  EXPECT_EQ(CAxisPageValues::DecimalsOf("%5.3f"), 3);
  EXPECT_EQ(CAxisPageValues::DecimalsOf("%d"), 0);
  // The stored format holds a real line break, the shown one a backslash and an n, so it can be
  // edited on one line; converting there and back must change nothing.
  EXPECT_STREQ(CAxisPageValues::StoredFormat(CAxisPageValues::ShownFormat("%H:%M\n%d.%m")).GetString(),
               "%H:%M\n%d.%m");
  EXPECT_STREQ(CAxisPageValues::ShownFormat("%H:%M\n%d.%m").GetString(), "%H:%M\\n%d.%m");
}

// Day 0 is 30 December 1899. For a negative date the whole part counts days back but the fraction
// still counts forward: -1.25 is one day back, 29 December, plus a quarter day, 06:00. The date
// 36526.99999 lies 86399.1 s into its day and must give 23:59:59 without rolling over to the next
// day.
TEST(ChartAxisPageValues, DatesSplitIntoTheirPartsAndBack) {
  const struct {
    double date;
    CDateTimeParts parts;
  } cases[] = {{45372.4166666667, {2024, 3, 21, 10, 0, 0}}, {0.0, {1899, 12, 30, 0, 0, 0}},
               {1.5, {1899, 12, 31, 12, 0, 0}},           {61.0, {1900, 3, 1, 0, 0, 0}},
               {-1.25, {1899, 12, 29, 6, 0, 0}},          {36526.99999, {2000, 1, 1, 23, 59, 59}}};
  for (const auto& c : cases) {
    EXPECT_EQ(CAxisPageValues::PartsOf(c.date), c.parts) << c.date;
    // The parts hold whole seconds, so up to one second may be lost on the way.
    EXPECT_NEAR(CAxisPageValues::DateOf(c.parts), c.date, 1.0 / 86400.0) << c.date;
  }
}

// 14 pixels are 10.5 points, so the height survives only if the half point is kept; rounded to 10
// or 11 points it would come back as 13 or 15 pixels.
TEST(ChartDialogFonts, AFontGoesToTheToolkitAndBackUnchanged) {
  LOGFONT font = CQuickFont::Describe("DejaVu Sans", -14, FW_BOLD);
  font.lfItalic = 1;
  const LOGFONT back = FromWx(ToWx(font));
  EXPECT_EQ(back.lfHeight, -14);
  EXPECT_EQ(back.lfWeight, FW_BOLD);
  EXPECT_EQ(back.lfItalic, 1);
  EXPECT_STREQ(back.lfFaceName, "DejaVu Sans");
}

// Gives each test a graph with two curves of 60 points on a common x axis, each with a y axis of
// its own, and a shown frame to own the dialogs. The tests change the graph through the dialog and
// then look at the graph itself.
class ChartSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int c = 0; c < 2; ++c) {
      auto* memory = new CXGraphDataPointsMemory(60);
      // One point a minute, as a day has 1440: the times run from 10:00 to 10:59 and the values
      // from 100 to 159 on the first curve, 101 to 160 on the second.
      for (int i = 0; i < 60; ++i) memory->Points()[static_cast<std::size_t>(i)] = {kStart + i / 1440.0, 100.0 + c + i};
      sources_.emplace_back(memory);
      graph_.SetCurveData(memory, c, 0, c, 0, true)->SetName(c == 0 ? "Chamber" : "Pressure");
    }
    CXGraphAxis& time = graph_.GetXAxis(0);
    time.SetDateTime(true);
    time.SetFormat("%H:%M");
    // With automatic scaling off, the present range is kept and the step is set to two hours, 7200
    // / 86400 of a day, which the axis tests expect to find on the page.
    time.SetAutoScale(false);
    time.SetRangeEx(time.GetDisplayMin(), time.GetDisplayMax(), 7200.0 / 86400.0);
    frame_ = new wxFrame(nullptr, wxID_ANY, "owner");
    frame_->Show();
  }
  void TearDown() override {
    // Destroy only queues a top-level window for deletion, so the event loop has to run once more
    // before the fixture goes.
    frame_->Destroy();
    Settle();
  }

  // Opens the dialog modelessly, so the test goes on while it is shown and has to destroy it
  // itself. An index of -1 names no axis or curve; with three of them the chart page opens first.
  // The wait matters for tests that take screenshots or send keys.
  CChartPage* Open(int x_axis, int y_axis, int curve) {
    auto* dialog = new CChartPage(frame_, graph_, x_axis, y_axis, curve);
    dialog->Show();
    EXPECT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
    Settle();
    return dialog;
  }

  template <class T>
  static T* Find(wxWindow* page, int id) {
    return dynamic_cast<T*>(page->FindWindow(id));
  }

  // Hands the click straight to the button's handler, so its page needn't be in front. The call
  // returns after the handler has finished, including the modal dialog the handler may run.
  static void Press(wxWindow* page, int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(page->FindWindow(id));
    page->FindWindow(id)->GetEventHandler()->ProcessEvent(click);
  }

  static std::vector<unsigned char> Picture(CXGraph& graph) {
    CWxBitmapCanvas canvas(CSize{640, 400});
    {
      // The drawing context ends with this block, before the image is read from the canvas.
      CDCEx dc(canvas);
      graph.Draw(dc, CRect{0, 0, 640, 400});
    }
    const wxImage image = canvas.GetImage();
    return std::vector<unsigned char>(image.GetData(), image.GetData() + 640 * 400 * 3);
  }

  // What the dialog changed survives the settings archive: the graph read
  // back draws the same picture.
  void ExpectTheSamePictureReadBack() {
    CComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    ASSERT_TRUE(graph_.Save(stream, CXGraph::kSaveAll));
    // Saving leaves the stream's position behind the last byte, so loading has to start with a
    // seek back.
    LARGE_INTEGER start{};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    CXGraph read;
    ASSERT_TRUE(read.Load(stream));
    EXPECT_TRUE(Picture(graph_) == Picture(read));
  }

  // 21 March 2024, 10:00, in days since 30 December 1899.
  static constexpr double kStart = 45372.4166666667;
  CXGraph graph_;
  std::vector<CXGraphDataPointsPtr> sources_;
  wxFrame* frame_ = nullptr;
};

TEST_F(ChartSettings, OpenedOnACurveTheCurvePageComesFirstAndTheChartPageListsIt) {
  CChartPage* dialog = Open(-1, -1, 1);
  EXPECT_EQ(dialog->Tabs()->GetSelection(), CChartPage::kTabCurve);
  EXPECT_EQ(dialog->ChartTab()->Curves()->GetSelection(), 1);
  EXPECT_EQ(Find<wxTextCtrl>(dialog->CurveTab(), 6010)->GetValue(), "Pressure");
  ASSERT_TRUE(Screenshot(dialog, "chart-settings-curve"));

  // The first entry of the fill partners of the second curve is the first curve.
  Find<wxCheckBox>(dialog->CurveTab(), 6011)->SetValue(true);
  Find<wxChoice>(dialog->CurveTab(), 6085)->SetSelection(0);
  // Unlike the check box and the list, a text control sends a change event when its value is set
  // from code, and this is what enables Apply here.
  Find<wxTextCtrl>(dialog->CurveTab(), 6010)->SetValue("Pressure (bar)");
  EXPECT_TRUE(dialog->CurveTab()->IsApplyEnabled());
  dialog->CurveTab()->Apply();
  EXPECT_TRUE(graph_.GetCurve(1).IsFill());
  EXPECT_EQ(graph_.GetCurve(1).GetFillPartner(), 0);
  EXPECT_STREQ(graph_.GetCurve(1).GetName().GetString(), "Pressure (bar)");
  dialog->Destroy();
}

TEST_F(ChartSettings, TheAxisPageShowsAStepOfTwoHoursAndKeepsItOnApply) {
  CChartPage* dialog = Open(0, -1, -1);
  EXPECT_EQ(dialog->Tabs()->GetSelection(), CChartPage::kTabAxis);
  EXPECT_EQ(Find<wxSpinCtrl>(dialog->AxisTab(), 6081)->GetValue(), 2);
  EXPECT_EQ(Find<wxChoice>(dialog->AxisTab(), 6083)->GetSelection(), CAxisStepCount::kHours);
  EXPECT_EQ(Find<wxTextCtrl>(dialog->AxisTab(), 6046)->GetValue(), "%H:%M");
  EXPECT_TRUE(Find<wxSpinCtrl>(dialog->AxisTab(), 6081)->IsEnabled());
  EXPECT_FALSE(Find<wxTextCtrl>(dialog->AxisTab(), 6040)->IsEnabled());
  ASSERT_TRUE(Screenshot(dialog, "chart-settings-axis"));
  // Nothing was edited, so this checks that 2 hours, read back from the count and the unit, give
  // the same step again.
  dialog->AxisTab()->Apply();
  EXPECT_NEAR(graph_.GetXAxis(0).GetStep() * 86400.0, 7200.0, 1e-6);
  dialog->Destroy();
}

TEST_F(ChartSettings, ChoosingAYAxisOnTheChartPageClearsTheXAxisAndRetargetsTheAxisPage) {
  CChartPage* dialog = Open(-1, -1, -1);
  EXPECT_EQ(dialog->Tabs()->GetSelection(), CChartPage::kTabChart);
  ASSERT_TRUE(Screenshot(dialog, "chart-settings-chart"));
  wxChoice* x_axes = dialog->ChartTab()->XAxes();
  wxChoice* y_axes = dialog->ChartTab()->YAxes();
  // An x axis is selected first so that its clearing can be seen. Setting a selection from code
  // sends no event, so the choice is sent by hand.
  x_axes->SetSelection(0);
  y_axes->SetSelection(1);
  wxCommandEvent chosen(wxEVT_CHOICE, y_axes->GetId());
  chosen.SetEventObject(y_axes);
  chosen.SetInt(1);
  y_axes->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(x_axes->GetSelection(), wxNOT_FOUND);
  EXPECT_FALSE(dialog->AxisTab()->IsXAxis());
  EXPECT_EQ(dialog->AxisTab()->GetIndex(), 1);
  EXPECT_TRUE(graph_.GetYAxis(1).IsSelected());
  EXPECT_FALSE(dialog->ChartTab()->IsApplyEnabled());
  dialog->Destroy();
}

TEST_F(ChartSettings, EnterStaysOnThePageAndOkAppliesAndCloses) {
  CChartPage* dialog = Open(-1, -1, -1);
  wxCheckBox* legend = Find<wxCheckBox>(dialog->ChartTab(), 6050);
  legend->SetFocus();
  Settle();
  wxUIActionSimulator input;
  input.Char(WXK_RETURN);
  Settle();
  EXPECT_TRUE(dialog->IsShown());
  // The opposite of the graph's state, so the last check passes only if Accept has applied the
  // page.
  legend->SetValue(!graph_.IsLegendShown());
  const bool wanted = legend->GetValue();
  dialog->Accept();
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(dialog->GetReturnCode(), wxID_OK);
  EXPECT_EQ(graph_.IsLegendShown(), wanted);
  dialog->Destroy();
}

// The curve page's commands ask for their values in a dialog of their own
// and add the derived curve on the origin's axes.
TEST_F(ChartSettings, TheCurvePageDerivesAveragesAndTrendsThroughTheirDialogs) {
  CChartPage* dialog = Open(-1, -1, 1);
  {
    // The answer has to be waiting before the press, because Press doesn't return until the dialog
    // has been ended.
    kelo::ui::testing::modal::CModalAnswer<CMovingAvgDlg> answer([](CMovingAvgDlg& average) {
      auto* period = Find<wxSpinCtrl>(&average, CMovingAvgDlg::kIdPeriod);
      EXPECT_EQ(period->GetValue(), 10);
      EXPECT_EQ(period->GetMax(), 30);  // half the curve's points
      Find<wxChoice>(&average, CMovingAvgDlg::kIdKind)->SetSelection(2);
      period->SetValue(4);
      ASSERT_TRUE(Screenshot(&average, "chart-moving-average"));
      average.EndModal(wxID_OK);
    });
    Press(dialog->CurveTab(), 6065);
    EXPECT_TRUE(answer.Answered());
  }
  ASSERT_EQ(graph_.GetCurveCount(), 3);
  EXPECT_STREQ(graph_.GetCurve(2).GetName().GetString(), "Pressure AVG, exponential");
  EXPECT_EQ(graph_.GetCurve(2).GetYAxis(), 1);
  EXPECT_EQ(graph_.GetCurve(2).GetCount(), 60);

  const struct {
    int button;
    int extra;
    const char* name;
  } trends[] = {{6066, 5, "Pressure Trend (lin.)"}, {6067, 0, "Pressure Trend (cub.)"}};
  for (const auto& trend : trends) {
    kelo::ui::testing::modal::CModalAnswer<CTrendDlg> answer([&](CTrendDlg& asked) {
      // Linear and cubic trends have a fixed form, so the number of coefficients can't be chosen.
      EXPECT_FALSE(Find<wxSpinCtrl>(&asked, CTrendDlg::kIdCoefficients)->IsEnabled());
      Find<wxSpinCtrl>(&asked, CTrendDlg::kIdExtraPoints)->SetValue(trend.extra);
      asked.EndModal(wxID_OK);
    });
    Press(dialog->CurveTab(), trend.button);
    EXPECT_TRUE(answer.Answered());
    const CXGraphDataSerie& added = graph_.GetCurve(graph_.GetCurveCount() - 1);
    EXPECT_STREQ(added.GetName().GetString(), trend.name);
    // Extra points continue the trend beyond the data: 60 + 5 = 65 for the linear one, 60 for the
    // cubic.
    EXPECT_EQ(added.GetCount(), 60 + trend.extra);
  }
  // Cancelled, nothing is added.
  {
    kelo::ui::testing::modal::CModalAnswer<CTrendDlg> answer([](CTrendDlg& asked) { asked.EndModal(wxID_CANCEL); });
    Press(dialog->CurveTab(), 6066);
  }
  EXPECT_EQ(graph_.GetCurveCount(), 5);
  dialog->Destroy();
  ExpectTheSamePictureReadBack();
}

// A trend continues beyond the data by no more points than a chart can
// show: what is typed above that is taken as the most there can be.
TEST_F(ChartSettings, ATrendTakesNoMoreExtraPointsThanAChartShows) {
  constexpr int kMostExtraPoints = 10000;
  CChartPage* dialog = Open(-1, -1, 1);
  kelo::ui::testing::modal::CModalAnswer<CTrendDlg> answer([&](CTrendDlg& asked) {
    auto* extra = Find<wxSpinCtrl>(&asked, CTrendDlg::kIdExtraPoints);
    extra->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() != nullptr && wxWindow::FindFocus()->GetParent() == &asked; }));
    wxUIActionSimulator keys;
    // Real keystrokes, as a user could type more than the maximum: the first selects the old value
    // so that the digits replace it, and Tab leaves the field so that the text is taken as its
    // value.
    keys.Char('a', wxMOD_CONTROL);
    for (char digit : std::string("100000000")) keys.Char(digit);
    keys.Char(WXK_TAB);
    EXPECT_TRUE(WaitUntil([&] { return extra->GetValue() != 0; }));
    EXPECT_EQ(extra->GetMax(), kMostExtraPoints);
    EXPECT_TRUE(Screenshot(&asked, "chart-trend-extra-points"));
    // Only a value within the bound is taken, so that a failure here costs
    // no gigabytes.
    asked.EndModal(extra->GetValue() == kMostExtraPoints ? wxID_OK : wxID_CANCEL);
  });
  Press(dialog->CurveTab(), 6066);
  EXPECT_TRUE(answer.Answered());
  ASSERT_EQ(graph_.GetCurveCount(), 3);
  EXPECT_EQ(graph_.GetCurve(2).GetCount(), 60 + kMostExtraPoints);
  // Nor does the curve's own computation make more.
  EXPECT_EQ(graph_.GetCurve(0).TrendLinear(kMostExtraPoints + 1), nullptr);
  dialog->Destroy();
}

TEST_F(ChartSettings, APolynomialTrendWritesItsFormulaAndAFitWithoutSolutionIsReported) {
  kelo::ui::testing::CAnsweringDialogs boxes;
  kelo::ui::SetDialogProvider(&boxes);
  CChartPage* dialog = Open(-1, -1, 0);
  const auto ask = [&](int coefficients) {
    kelo::ui::testing::modal::CModalAnswer<CTrendDlg> answer([&](CTrendDlg& asked) {
      EXPECT_EQ(Find<wxSpinCtrl>(&asked, CTrendDlg::kIdCoefficients)->GetValue(), 5);
      Find<wxSpinCtrl>(&asked, CTrendDlg::kIdCoefficients)->SetValue(coefficients);
      asked.EndModal(wxID_OK);
    });
    Press(dialog->CurveTab(), 6080);
    EXPECT_TRUE(answer.Answered());
  };
  ask(2);
  ASSERT_EQ(graph_.GetCurveCount(), 3);
  EXPECT_STREQ(graph_.GetCurve(2).GetName().GetString(), "Chamber Trend (poly.) ");
  ASSERT_EQ(graph_.GetObjectCount(), 2);
  const auto& formula = dynamic_cast<CXGraphLabel&>(graph_.GetObject(1));
  EXPECT_EQ(formula.GetText().Find("f(x)="), 0);
  EXPECT_NE(formula.GetText().Find("*X^1"), -1);
  EXPECT_EQ(formula.GetRect().left, 200);
  EXPECT_TRUE(boxes.texts.empty());

  // Two points cannot carry five coefficients.
  auto* two = new CXGraphDataPointsMemory(2);
  two->Points() = {{1.0, 1.0}, {2.0, 3.0}};
  sources_.emplace_back(two);
  // The index equal to the curve count, 3, adds a curve; the page is then pointed at it, as its
  // commands work on the page's curve.
  graph_.SetCurveData(two, graph_.GetCurveCount(), 0, 0, 0, false)->SetName("Short");
  dialog->CurveTab()->SetCurve(3);
  ask(5);
  EXPECT_EQ(graph_.GetCurveCount(), 4);
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_NE(boxes.texts[0].find("polynomial"), std::string::npos);
  // Has to come before boxes goes out of scope, as the provider is held by pointer.
  kelo::ui::SetDialogProvider(nullptr);
  dialog->Destroy();
  ExpectTheSamePictureReadBack();
}

// The points lie on 1 + 2x, so the fit gives 1 for X^0 and 2 for X^1. A position of 0 checks only
// how the formula begins, so what may follow the second term is left open.
TEST(ChartCurvePage, TheFormulaNamesEveryTermThatIsNotZero) {
  auto* line = new CXGraphDataPointsMemory(3);
  line->Points() = {{0.0, 1.0}, {1.0, 3.0}, {2.0, 5.0}};
  CXGraphDataPointsPtr owner(line);
  CPolynomialSolver solver;
  ASSERT_TRUE(solver.Fit(3, 3, *line));
  const CString formula = CCurveDlg::PolynomialFormula(solver, 3);
  EXPECT_EQ(formula.Find("f(x)=1.0000e+00*X^0+\n2.0000e+00*X^1"), 0) << formula.GetString();
}

TEST_F(ChartSettings, TheLineStyleIsTheDrawnEntryAndTheFillStyleTheCheckedButtonsPlace) {
  CChartPage* dialog = Open(-1, -1, 0);
  Find<CLineStyleCombo>(dialog->CurveTab(), 6008)->SetSelection(3);
  Find<wxCheckBox>(dialog->CurveTab(), 6011)->SetValue(true);
  Find<wxRadioButton>(dialog->CurveTab(), 6043)->SetValue(true);
  dialog->CurveTab()->Apply();
  EXPECT_TRUE(graph_.GetCurve(0).IsFill());
  EXPECT_EQ(graph_.GetCurve(0).GetFillStyle(), 4);
  EXPECT_EQ(graph_.GetCurve(0).GetLineStyle(), 3);
  // Pointing the page at the same curve again fills it from the graph, so the button now shows
  // what was stored.
  dialog->CurveTab()->SetCurve(0);
  EXPECT_TRUE(Find<wxRadioButton>(dialog->CurveTab(), 6043)->GetValue());
  dialog->Destroy();
  ExpectTheSamePictureReadBack();
}

TEST_F(ChartSettings, TheLabelDialogAppliesOnlyWhatChangedAndOkClosesIt) {
  CXGraphLabel* label = graph_.AddLabel(CRect{100, 80, 220, 120}, "Load 7");
  auto* dialog = new CLabelDlg(frame_, graph_, *label);
  dialog->Show();
  ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
  EXPECT_FALSE(dialog->IsApplyEnabled());
  // Setting the selection sends no event, so the choice is sent by hand to enable Apply. The label
  // keeps its old alignment until the button is pressed.
  Find<wxChoice>(dialog, CLabelDlg::kIdAlignment)->SetSelection(2);
  wxCommandEvent chosen(wxEVT_CHOICE, CLabelDlg::kIdAlignment);
  chosen.SetEventObject(dialog->FindWindow(CLabelDlg::kIdAlignment));
  dialog->FindWindow(CLabelDlg::kIdAlignment)->GetEventHandler()->ProcessEvent(chosen);
  EXPECT_TRUE(dialog->IsApplyEnabled());
  EXPECT_EQ(label->GetAlignment(), 0);
  Press(dialog, kIdApply);
  EXPECT_EQ(label->GetAlignment(), static_cast<int>(DT_RIGHT));
  EXPECT_FALSE(dialog->IsApplyEnabled());
  // No event is sent for this change and Apply stays disabled, yet Accept takes it, as it applies
  // whether or not a change was noticed.
  Find<wxCheckBox>(dialog, CLabelDlg::kIdBorder)->SetValue(false);
  dialog->Accept();
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_FALSE(label->HasBorder());
  dialog->Destroy();
  ExpectTheSamePictureReadBack();
}

// The pickers show the time axis's range; a new minimum, the sizes and the
// grid style are taken back on Apply and survive the settings archive.
TEST_F(ChartSettings, TheAxisPageEditsTheRangeByItsPickersAndTheSizesAndStyles) {
  CChartPage* dialog = Open(0, -1, -1);
  CAxisDlg* page = dialog->AxisTab();
  auto* from_date = Find<wxDatePickerCtrl>(page, 6025);
  auto* from_time = Find<wxTimePickerCtrl>(page, 6026);
  const CDateTimeParts shown = CAxisPageValues::PartsOf(graph_.GetXAxis(0).GetDisplayMin());
  EXPECT_EQ(from_date->GetValue().GetDay(), shown.day);
  int hour = 0, minute = 0, second = 0;
  from_time->GetTime(&hour, &minute, &second);
  EXPECT_EQ(hour * 60 + minute, shown.hour * 60 + shown.minute);
  EXPECT_TRUE(from_time->IsEnabled());
  EXPECT_FALSE(Find<wxChoice>(page, 6077)->IsEnabled());
  from_time->SetTime(10, 20, 0);
  Find<wxSpinCtrl>(page, 6018)->SetValue(7);
  Find<wxSpinCtrl>(page, 6020)->SetValue(3);
  Find<wxSpinCtrl>(page, 6022)->SetValue(12);
  Find<CLineStyleCombo>(page, 6072)->SetSelection(2);
  ASSERT_TRUE(Screenshot(dialog, "chart-settings-axis-pickers"));
  page->Apply();
  const CXGraphAxis& time = graph_.GetXAxis(0);
  // The day comes from the date picker, which was left alone, and the time from the other one. The
  // parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(CAxisPageValues::PartsOf(time.GetDisplayMin()), (CDateTimeParts{2024, 3, 21, 10, 20, 0}));
  EXPECT_NEAR(time.GetStep() * 86400.0, 7200.0, 1e-6);
  EXPECT_EQ(time.GetArrowSize(), 7);
  EXPECT_EQ(time.GetTickLength(), 3);
  EXPECT_EQ(time.GetMarkerBoxSize(), 12);
  EXPECT_EQ(time.GetGridStyle(), 2);

  // A numeric axis places its labels on the side chosen.
  page->SetAxis(false, 1);
  // The same page now edits a numeric axis: the pickers are disabled and the side of the labels
  // can be chosen, the reverse of the time axis.
  EXPECT_TRUE(Find<wxChoice>(page, 6077)->IsEnabled());
  EXPECT_FALSE(from_time->IsEnabled());
  Find<wxChoice>(page, 6077)->SetSelection(CXGraphAxis::kLabelsLeft);
  page->Apply();
  EXPECT_EQ(graph_.GetYAxis(1).GetLabelSide(), CXGraphAxis::kLabelsLeft);
  dialog->Destroy();
  ExpectTheSamePictureReadBack();
}

}  // namespace
}  // namespace kelo::chart
