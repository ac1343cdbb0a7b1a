/*
 * Moves settings between the graph and the controls of the three pages. Fill loads a page from the
 * graph, change events enable its Apply button and refresh which controls are usable, and Apply
 * writes the controls back and repaints. The axis and curve pages remember only an index, set
 * through SetAxis or SetCurve, and look the object up again on each use. The chart page drives
 * both of them from its lists. List choices, fonts and trend commands act on the graph at once,
 * without waiting for Apply.
 */
#include "views/chart/dialogs/chart_pages.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/dateevt.h>
#include <wx/datectrl.h>
#include <wx/timectrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/ui/child_window.h"
#include "views/chart/dialogs/axis_page_values.h"
#include "views/chart/dialogs/chart_page.h"
#include "views/chart/dialogs/dialog_controls.h"
#include "views/chart/dialogs/line_style_combo.h"
#include "views/chart/dialogs/trend_dialogs.h"
#include "platform/ui/message_box.h"

#include <iterator>

namespace kelo::chart {
namespace {

// The fill styles in the order of their buttons; the index is the style.
const struct {
  int id;
  const char* text;
} kFillStyles[] = {{6045, "Horizontal"}, {6027, "Vertical"},   {6028, "Falling"}, {6042, "Rising"},
                   {6043, "Crossed"},    {6031, "Diagonal cross"}, {6032, "Solid"}};
// Ties the table to the style numbers: kFillSolid must be its last index, 6, so a row added or
// removed on its own stops the build.
static_assert(std::size(kFillStyles) == kFillSolid + 1);

// The names of the moving averages, by kind.
const char* const kMovingAverageNames[] = {"simple", "linear", "exponential", "triangular", "sine weighted"};

// Derived curves join their origin's axes in a group of their own.
constexpr BYTE kDerivedGroup = 1;
// Where the formula of a polynomial trend is placed before it is sized.
constexpr CRect kFormulaRect{200, 200, 210, 210};
constexpr const char* kPolynomialFailedText =
    "The polynomial trend cannot be computed for this curve: its points give no solution for that many "
    "coefficients.";

// The whole text must read as a number with a decimal point, whatever the locale. Empty text or
// "1.5x" gives the fallback, which lets Apply keep the axis's present value.
double NumberOf(wxTextCtrl* edit, double fallback) {
  double value = 0.0;
  return edit->GetValue().ToCDouble(&value) ? value : fallback;
}

// Writes with a decimal point in any locale, the form NumberOf reads back.
wxString NumberText(double value) { return wxString::FromCDouble(value); }

}  // namespace

// ---- common ------------------------------------------------------------------

CPageBase::CPageBase(wxWindow* parent, CXGraph& graph) : wxPanel(parent), graph_(graph) {
  // Enter and Escape stay on the page: only OK and Cancel close.
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
    // Returning without Skip ends the handling here, so the key does not reach the dialog, which
    // would take it for OK or Cancel.
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER ||
        event.GetKeyCode() == WXK_ESCAPE) {
      return;
    }
    event.Skip();
  });
}

// The button does not exist until the page's constructor has called AddApply; until then the
// answer is false.
bool CPageBase::IsApplyEnabled() const { return apply_ && apply_->IsEnabled(); }

// Runs for each watched event. A page that is not on screen, such as one still being built, skips
// the refresh of its controls; Fill does that refresh itself when it loads values.
void CPageBase::Changed() {
  if (apply_) apply_->Enable();
  if (IsShownOnScreen()) UpdateEnabled();
}

void CPageBase::WatchChanges() {
  // One handler on the panel serves all its controls, because their events travel up from child to
  // parent. A control's own handler runs first, and if it does not Skip, the event ends there and
  // does not count as a change.
  const auto changed = [this](wxEvent& event) {
    Changed();
    event.Skip();
  };
  Bind(wxEVT_CHECKBOX, changed);
  Bind(wxEVT_CHOICE, changed);
  Bind(wxEVT_TEXT, changed);
  Bind(wxEVT_SPINCTRL, changed);
  Bind(wxEVT_RADIOBUTTON, changed);
  Bind(wxEVT_COLOURPICKER_CHANGED, changed);
  Bind(wxEVT_COMBOBOX, changed);
  Bind(wxEVT_DATE_CHANGED, changed);
  Bind(wxEVT_TIME_CHANGED, changed);
}

// Creates the button disabled, as there is nothing to apply yet. Every page calls this once, near
// the end of its constructor, to place the button below its controls.
wxButton* CPageBase::AddApply(wxSizer* sizer) {
  apply_ = new wxButton(this, kIdApply, "Apply");
  apply_->Disable();
  apply_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    Apply();
    // Comes after Apply, so that the button stays disabled until the next change event even if
    // applying set one off.
    apply_->Disable();
  });
  sizer->Add(apply_, 0, wxALIGN_RIGHT | wxALL, 6);
  return apply_;
}

// ---- Chart -------------------------------------------------------------------

CChartDlg::CChartDlg(wxWindow* parent, CXGraph& graph, CAxisDlg* axis_page, CCurveDlg* curve_page)
    : CPageBase(parent, graph), axis_page_(axis_page), curve_page_(curve_page) {
  auto* grid = ControlGrid();
  window_colour_ = Row(this, grid, "Window colour", new wxColourPickerCtrl(this, 6047));
  frame_colour_ = Row(this, grid, "Frame colour", new wxColourPickerCtrl(this, 6048));
  plot_colour_ = Row(this, grid, "Plot colour", new wxColourPickerCtrl(this, 6049));
  legend_ = CheckRow(this, grid, 6050, "Show the legend");
  legend_side_ = ChoiceRow(this, grid, 6051, "Legend side", {"Left", "Right"});
  double_buffered_ = CheckRow(this, grid, 6052, "Double buffering");
  snap_ = CheckRow(this, grid, 6076, "Cursor snaps to any curve");
  snap_distance_ = SpinRow(this, grid, 6075, "Snap distance (pixels)", 0, 100);
  curves_ = ChoiceRow(this, grid, 6057, "Curve", {});
  x_axes_ = ChoiceRow(this, grid, 6055, "X axis", {});
  y_axes_ = ChoiceRow(this, grid, 6070, "Y axis", {});
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 1, wxEXPAND | wxALL, 6);
  AddApply(sizer);
  SetSizer(sizer);
  curves_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnCurveChosen(); });
  x_axes_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnAxisChosen(true); });
  y_axes_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnAxisChosen(false); });
  // Filling before WatchChanges keeps the initial values from counting as changes.
  Fill();
  // The lists' handlers above take their events: picking what the other
  // pages show changes nothing of this page.
  WatchChanges();
}

// Rebuilds the lists in the graph's order, so an entry's position is the index of its curve or
// axis; the two choice handlers rely on that. Clearing the lists drops their selections, which is
// why SelectShown has to follow.
void CChartDlg::Fill() {
  window_colour_->SetColour(ToWx(graph_.GetWindowColour()));
  frame_colour_->SetColour(ToWx(graph_.GetFrameColour()));
  plot_colour_->SetColour(ToWx(graph_.GetPlotColour()));
  legend_->SetValue(graph_.IsLegendShown());
  legend_side_->SetSelection(graph_.GetLegendSide() == CXGraph::kLegendLeft ? 0 : 1);
  double_buffered_->SetValue(graph_.IsDoubleBuffered());
  snap_->SetValue(graph_.IsSnappingToAnyCurve());
  snap_distance_->SetValue(graph_.GetSnapDistance());
  curves_->Clear();
  for (int i = 0; i < graph_.GetCurveCount(); ++i) curves_->Append(NumberedEntry(i, graph_.GetCurve(i).GetName()));
  x_axes_->Clear();
  for (int i = 0; i < graph_.GetXAxisCount(); ++i) x_axes_->Append(NumberedEntry(i, graph_.GetXAxis(i).GetTitle()));
  y_axes_->Clear();
  for (int i = 0; i < graph_.GetYAxisCount(); ++i) y_axes_->Append(NumberedEntry(i, graph_.GetYAxis(i).GetTitle()));
  legend_side_->Enable(legend_->GetValue());
}

// An index outside its list, -1 included, clears the selection. Setting a selection from code
// sends no choice event, so the other pages are not redirected here; the dialog calls SetCurve and
// SetAxis itself.
void CChartDlg::SelectShown(int curve, int x_axis, int y_axis) {
  curves_->SetSelection(curve >= 0 && curve < static_cast<int>(curves_->GetCount()) ? curve : wxNOT_FOUND);
  x_axes_->SetSelection(x_axis >= 0 && x_axis < static_cast<int>(x_axes_->GetCount()) ? x_axis : wxNOT_FOUND);
  y_axes_->SetSelection(y_axis >= 0 && y_axis < static_cast<int>(y_axes_->GetCount()) ? y_axis : wxNOT_FOUND);
}

void CChartDlg::UpdateEnabled() { legend_side_->Enable(legend_->GetValue()); }

// Turns the curve page to the chosen curve and selects that curve in the graph. The curve page is
// filled anew, so edits on it that were not applied are dropped.
void CChartDlg::OnCurveChosen() {
  const int curve = curves_->GetSelection();
  if (curve == wxNOT_FOUND) return;
  curve_page_->SetCurve(curve);
  graph_.SelectCurve(curve);
}

// The two axis lists act as one choice: picking in one clears the other, and the axis page then
// shows the picked axis.
void CChartDlg::OnAxisChosen(bool x) {
  wxChoice* chosen = x ? x_axes_ : y_axes_;
  const int index = chosen->GetSelection();
  if (index == wxNOT_FOUND) return;
  (x ? y_axes_ : x_axes_)->SetSelection(wxNOT_FOUND);
  axis_page_->SetAxis(x, index);
  // Visits the axes of both kinds, so that the mark is taken from the old axis as well as given to
  // the new one. With x axis 1 chosen, only kind 0 with i 1 is set to true.
  for (int kind = 0; kind < 2; ++kind) {
    const int count = kind == 0 ? graph_.GetXAxisCount() : graph_.GetYAxisCount();
    for (int i = 0; i < count; ++i) {
      CXGraphAxis& axis = kind == 0 ? graph_.GetXAxis(i) : graph_.GetYAxis(i);
      axis.SetSelected((kind == 0) == x && i == index);
    }
  }
  graph_.Invalidate();
}

void CChartDlg::Apply() {
  graph_.SetWindowColour(FromWx(window_colour_->GetColour()));
  graph_.SetFrameColour(FromWx(frame_colour_->GetColour()));
  graph_.SetPlotColour(FromWx(plot_colour_->GetColour()));
  graph_.SetLegendShown(legend_->GetValue());
  // Anything but the first entry counts as right, a missing selection included.
  graph_.SetLegendSide(legend_side_->GetSelection() == 0 ? CXGraph::kLegendLeft : CXGraph::kLegendRight);
  graph_.SetDoubleBuffered(double_buffered_->GetValue());
  graph_.SetSnappingToAnyCurve(snap_->GetValue());
  graph_.SetSnapDistance(snap_distance_->GetValue());
  graph_.Invalidate();
}

// ---- Axis --------------------------------------------------------------------

CAxisDlg::CAxisDlg(wxWindow* parent, CXGraph& graph) : CPageBase(parent, graph) {
  // The controls are created without an axis's values; the page shows none until SetAxis has been
  // called.
  auto* grid = ControlGrid();
  caption_ = Row(this, grid, "Caption", new wxTextCtrl(this, 6010));
  auto_scale_ = CheckRow(this, grid, 6039, "Automatic scale");
  visible_ = CheckRow(this, grid, 6009, "Visible");
  grid_ = CheckRow(this, grid, 6014, "Grid lines");
  date_time_ = CheckRow(this, grid, 6015, "Date and time");
  curve_marks_ = CheckRow(this, grid, 6058, "Show the curves' boxes");
  minimum_ = Row(this, grid, "Minimum", new wxTextCtrl(this, 6040));
  maximum_ = Row(this, grid, "Maximum", new wxTextCtrl(this, 6013));
  step_ = Row(this, grid, "Step", new wxTextCtrl(this, 6024));
  step_count_ = SpinRow(this, grid, 6081, "Step count", 1, 22118400);
  // The entries stand in the order of CAxisStepCount::Unit, because Fill and Apply use the
  // selection directly as the unit.
  step_unit_ = ChoiceRow(this, grid, 6083, "Step unit", {"Seconds", "Minutes", "Hours", "Days"});
  decimals_ = SpinRow(this, grid, 6016, "Decimals", 0, 6);
  format_ = Row(this, grid, "Time format", new wxTextCtrl(this, 6046));
  // The styles, sizes, range pickers and fonts stand beside the rest.
  auto* right = ControlGrid();
  label_side_ = ChoiceRow(this, right, 6077, "Labels", {"Left", "Right", "Alternating"});
  grid_style_ = Row(this, right, "Grid style", kelo::ui::MakeChildWindow<CLineStyleCombo>(this, 6072));
  colour_ = Row(this, right, "Axis colour", new wxColourPickerCtrl(this, 6007));
  grid_colour_ = Row(this, right, "Grid colour", new wxColourPickerCtrl(this, 6033));
  arrow_size_ = SpinRow(this, right, 6018, "Arrow size", 1, 10);
  tick_length_ = SpinRow(this, right, 6020, "Tick length", 1, 10);
  marker_box_size_ = SpinRow(this, right, 6022, "Curve box size", 1, 20);
  // Creates a date and a time picker side by side as one row and hands them back through the two
  // pointers, so that both ends of the range are built alike.
  const auto moment = [&](const char* caption, int date_id, int time_id, wxDatePickerCtrl** date,
                          wxTimePickerCtrl** time) {
    auto* pickers = new wxBoxSizer(wxHORIZONTAL);
    *date = new wxDatePickerCtrl(this, date_id);
    *time = new wxTimePickerCtrl(this, time_id);
    pickers->Add(*date, 1, wxRIGHT, 4);
    pickers->Add(*time, 1);
    right->Add(new wxStaticText(this, wxID_ANY, caption), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    right->Add(pickers, 1, wxEXPAND | wxALL, 3);
  };
  moment("From", 6025, 6026, &minimum_date_, &minimum_time_);
  moment("To", 6029, 6030, &maximum_date_, &maximum_time_);
  auto* fonts = new wxBoxSizer(wxHORIZONTAL);
  auto* label_font = new wxButton(this, 6001, "Label font...");
  auto* caption_font = new wxButton(this, 6002, "Caption font...");
  fonts->Add(label_font, 0, wxRIGHT, 4);
  fonts->Add(caption_font);
  right->Add(new wxStaticText(this, wxID_ANY, "Fonts"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
  right->Add(fonts, 1, wxEXPAND | wxALL, 3);
  label_font->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseAxisFont(false); });
  caption_font->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseAxisFont(true); });
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(grid, 1, wxEXPAND | wxRIGHT, 12);
  columns->Add(right, 1, wxEXPAND);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(columns, 1, wxEXPAND | wxALL, 6);
  AddApply(sizer);
  SetSizer(sizer);
  WatchChanges();
}

// Works on a copy of the font, so leaving the font dialog without a choice changes nothing. A
// chosen font goes to the axis at once and does not wait for Apply.
void CAxisDlg::ChooseAxisFont(bool caption) {
  CXGraphAxis* axis = Axis();
  if (!axis) return;
  LOGFONT font = caption ? axis->GetTitleFont() : axis->GetLabelFont();
  if (!ChooseFont(this, font, nullptr)) return;
  if (caption) {
    axis->SetTitleFont(font);
  } else {
    axis->SetLabelFont(font);
  }
  graph_.Invalidate();
}

void CAxisDlg::ShowMoment(double date, wxDatePickerCtrl* date_picker, wxTimePickerCtrl* time_picker) {
  const CDateTimeParts parts = CAxisPageValues::PartsOf(date);
  // The toolkit counts months from 0 and the parts from 1, so December goes in as 11; MomentOf
  // adds the 1 back.
  date_picker->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(parts.day),
                                   static_cast<wxDateTime::Month>(parts.month - 1), parts.year));
  time_picker->SetTime(parts.hour, parts.minute, parts.second);
}

// The reverse of ShowMoment. The pickers hold whole seconds, so a fraction of a second in the
// axis's range does not survive being shown and applied.
double CAxisDlg::MomentOf(const wxDatePickerCtrl* date_picker, const wxTimePickerCtrl* time_picker) {
  const wxDateTime day = date_picker->GetValue();
  CDateTimeParts parts;
  parts.year = day.GetYear();
  parts.month = static_cast<int>(day.GetMonth()) + 1;
  parts.day = day.GetDay();
  time_picker->GetTime(&parts.hour, &parts.minute, &parts.second);
  return CAxisPageValues::DateOf(parts);
}

// Finds the axis from its kind and index at each call instead of keeping a pointer. An index
// outside the present count gives null, which callers check before doing anything.
CXGraphAxis* CAxisDlg::Axis() const {
  const int count = x_ ? graph_.GetXAxisCount() : graph_.GetYAxisCount();
  if (index_ < 0 || index_ >= count) return nullptr;
  return x_ ? &graph_.GetXAxis(index_) : &graph_.GetYAxis(index_);
}

// Redirects the page and reloads it; values on it that were not applied are replaced by those of
// the new axis.
void CAxisDlg::SetAxis(bool x, int index) {
  x_ = x;
  index_ = index;
  Fill();
}

// Loads the controls from the axis; without one they stay as they were. Values outside a list's
// range fall back to its first entry.
void CAxisDlg::Fill() {
  const CXGraphAxis* axis = Axis();
  if (!axis) return;
  // ChangeValue sets the text without sending a text event, which WatchChanges would take for an
  // edit by the user.
  caption_->ChangeValue(ToWx(axis->GetTitle()));
  auto_scale_->SetValue(axis->IsAutoScale());
  visible_->SetValue(axis->IsVisible());
  grid_->SetValue(axis->IsGrid());
  date_time_->SetValue(axis->IsDateTime());
  curve_marks_->SetValue(axis->IsShowCurveMarkers());
  minimum_->ChangeValue(NumberText(axis->GetDisplayMin()));
  maximum_->ChangeValue(NumberText(axis->GetDisplayMax()));
  step_->ChangeValue(NumberText(axis->GetStep()));
  colour_->SetColour(ToWx(axis->GetColour()));
  grid_colour_->SetColour(ToWx(axis->GetGridColour()));
  const int side = axis->GetLabelSide();
  label_side_->SetSelection(side >= 0 && side < static_cast<int>(label_side_->GetCount()) ? side : 0);
  const int grid_style = axis->GetGridStyle();
  grid_style_->SetSelection(grid_style >= 0 && grid_style < CLineStyleCombo::kStyleCount ? grid_style : 0);
  arrow_size_->SetValue(axis->GetArrowSize());
  tick_length_->SetValue(axis->GetTickLength());
  marker_box_size_->SetValue(axis->GetMarkerBoxSize());
  if (axis->IsDateTime()) {
    ShowMoment(axis->GetDisplayMin(), minimum_date_, minimum_time_);
    ShowMoment(axis->GetDisplayMax(), maximum_date_, maximum_time_);
  } else {
    // A numeric range cannot be read as dates, so the pickers start from the present moment.
    const wxDateTime now = wxDateTime::Now();
    for (wxDatePickerCtrl* date : {minimum_date_, maximum_date_}) date->SetValue(now);
    for (wxTimePickerCtrl* time : {minimum_time_, maximum_time_}) time->SetValue(now);
  }
  // Only the controls that fit the kind of axis get its format and step. For a date/time axis the
  // decimals are left alone, since its format is a time pattern and not a number format.
  if (axis->IsDateTime()) {
    format_->ChangeValue(ToWx(CAxisPageValues::ShownFormat(axis->GetFormat())));
    // A stored step of 0.0625 days appears as 90 with the unit Minutes.
    const CAxisStepCount step = CAxisPageValues::StepCountOf(axis->GetStep());
    step_count_->SetValue(static_cast<int>(step.count));
    step_unit_->SetSelection(step.unit);
  } else {
    format_->ChangeValue("");
    decimals_->SetValue(CAxisPageValues::DecimalsOf(axis->GetFormat()));
    step_count_->SetValue(1);
    step_unit_->SetSelection(CAxisStepCount::kSeconds);
  }
  UpdateEnabled();
  // Comes last, because setting the controls above may have enabled the button through Changed,
  // and freshly loaded values are nothing to apply.
  if (apply_) apply_->Disable();
}

// Derives what can be edited from two check boxes alone, so it can run after any change. The
// number fields and the pickers exclude each other, and automatic scale turns both off; decimals,
// label side and time format depend only on the date and time box.
void CAxisDlg::UpdateEnabled() {
  const bool automatic = auto_scale_->GetValue();
  const bool time = date_time_->GetValue();
  for (wxWindow* numeric : std::initializer_list<wxWindow*>{minimum_, maximum_, step_}) numeric->Enable(!automatic && !time);
  for (wxWindow* timed : std::initializer_list<wxWindow*>{step_count_, step_unit_, minimum_date_, minimum_time_,
                                                          maximum_date_, maximum_time_}) {
    timed->Enable(time && !automatic);
  }
  decimals_->Enable(!time);
  label_side_->Enable(!time);
  format_->Enable(time);
}

// Writes the page into the axis. The order matters for the range, which has to be set before the
// label format is built from it.
void CAxisDlg::Apply() {
  CXGraphAxis* axis = Axis();
  if (!axis) return;
  axis->SetGridStyle(grid_style_->GetSelection() == wxNOT_FOUND ? 0 : grid_style_->GetSelection());
  axis->SetTitle(FromWx(caption_->GetValue()));
  axis->SetAutoScale(auto_scale_->GetValue());
  axis->SetVisible(visible_->GetValue());
  // Taken from the check box and not from the axis, which learns its new kind only near the end of
  // this method.
  const bool time = date_time_->GetValue();
  // With automatic scale the range and step fields are ignored, and the axis keeps what it has.
  if (!auto_scale_->GetValue()) {
    if (time) {
      const CAxisStepCount step{static_cast<ULONG>(step_count_->GetValue()), step_unit_->GetSelection()};
      axis->SetRangeEx(MomentOf(minimum_date_, minimum_time_), MomentOf(maximum_date_, maximum_time_),
                       CAxisPageValues::StepOf(step));
    } else {
      // Each field falls back on its own: an unreadable maximum keeps the old maximum while a
      // valid minimum is still taken.
      axis->SetRangeEx(NumberOf(minimum_, axis->GetDisplayMin()), NumberOf(maximum_, axis->GetDisplayMax()),
                       NumberOf(step_, axis->GetStep()));
    }
  }
  axis->SetGrid(grid_->GetValue());
  // No selection leaves the axis's label side as it is.
  if (label_side_->GetSelection() != wxNOT_FOUND) axis->SetLabelSide(label_side_->GetSelection());
  if (time) {
    axis->SetFormat(CAxisPageValues::StoredFormat(FromWx(format_->GetValue())));
  } else {
    // Reads the range back from the axis, so the format follows the limits just set. A range of 0
    // to 2000000 with 2 decimals gives "%5.2e", one of 0 to 100 gives "%5.2f".
    axis->SetFormat(
        CAxisPageValues::NumericLabelFormat(axis->GetDisplayMin(), axis->GetDisplayMax(), decimals_->GetValue()));
  }
  axis->SetColour(FromWx(colour_->GetColour()));
  axis->SetGridColour(FromWx(grid_colour_->GetColour()));
  axis->SetArrowSize(arrow_size_->GetValue());
  axis->SetTickLength(tick_length_->GetValue());
  axis->SetMarkerBoxSize(marker_box_size_->GetValue());
  axis->SetDateTime(time);
  axis->SetShowCurveMarkers(curve_marks_->GetValue());
  graph_.Invalidate();
}

// ---- Curve -------------------------------------------------------------------

CCurveDlg::CCurveDlg(wxWindow* parent, CXGraph& graph) : CPageBase(parent, graph) {
  auto* grid = ControlGrid();
  name_ = Row(this, grid, "Name", new wxTextCtrl(this, 6010));
  visible_ = CheckRow(this, grid, 6009, "Visible");
  colour_ = Row(this, grid, "Colour", new wxColourPickerCtrl(this, 6007));
  draw_style_ = ChoiceRow(this, grid, 6034, "Drawn as", {"Line", "Circles"});
  line_width_ = SpinRow(this, grid, 6035, "Line width", 1, 5);
  line_style_ = Row(this, grid, "Line style", kelo::ui::MakeChildWindow<CLineStyleCombo>(this, 6008));
  markers_ = CheckRow(this, grid, 6038, "Markers on the curve");
  // wxRB_GROUP opens a new group, and the symbol button created right after joins it, so exactly
  // one of the two can be on. A radio button created between them would join as well.
  numbered_ = Row(this, grid, "Marker", new wxRadioButton(this, 6062, "Numbered box", wxDefaultPosition,
                                                          wxDefaultSize, wxRB_GROUP));
  symbol_ = Row(this, grid, "", new wxRadioButton(this, 6059, "Symbol"));
  // The position in this list is the symbol's number; Fill checks against a count of 8, which has
  // to change together with the entries.
  marker_symbol_ = ChoiceRow(this, grid, 6060, "Symbol",
                          {"Square", "Circle", "Triangle", "Diamond", "Cross", "Star", "Plus", "Triangle down"});
  marker_size_ = SpinRow(this, grid, 6022, "Marker size", 1, 20);
  // The fill stands beside the line and its markers.
  auto* right = ControlGrid();
  fill_ = CheckRow(this, right, 6011, "Fill");
  fill_transparent_ = CheckRow(this, right, 6012, "Fill transparent");
  fill_partner_ = ChoiceRow(this, right, 6085, "Fill down to", {});
  auto* styles = new wxGridSizer(2, wxSize(4, 2));
  // The first button opens a group of its own; without that, choosing a fill style would release
  // the choice between numbered box and symbol.
  for (std::size_t i = 0; i < std::size(kFillStyles); ++i) {
    auto* style = new wxRadioButton(this, kFillStyles[i].id, kFillStyles[i].text, wxDefaultPosition, wxDefaultSize,
                                    i == 0 ? wxRB_GROUP : 0);
    // Kept in table order, so that a button's position is the fill style that Fill selects and
    // Apply stores.
    fill_styles_.push_back(style);
    styles->Add(style, 0, wxALL, 2);
  }
  right->Add(new wxStaticText(this, wxID_ANY, "Fill style"), 0, wxALL, 3);
  right->Add(styles, 1, wxEXPAND | wxALL, 3);
  auto* trends = new wxBoxSizer(wxHORIZONTAL);
  // Pairs each trend button with the method it runs, which keeps creation and binding in a single
  // loop.
  const struct {
    int id;
    const char* text;
    void (CCurveDlg::*command)();
  } commands[] = {{6065, "Moving average...", &CCurveDlg::AddMovingAverage},
                  {6066, "Linear trend...", &CCurveDlg::AddLinearTrend},
                  {6067, "Cubic trend...", &CCurveDlg::AddCubicTrend},
                  {6080, "Polynomial trend...", &CCurveDlg::AddPolynomialTrend}};
  for (const auto& command : commands) {
    auto* button = new wxButton(this, command.id, command.text);
    trends->Add(button, 0, wxALL, 3);
    // The method pointer is copied into the handler, because the table and the loop variable are
    // gone by the time the button is pressed.
    button->Bind(wxEVT_BUTTON, [this, run = command.command](wxCommandEvent&) { (this->*run)(); });
  }
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  columns->Add(grid, 1, wxEXPAND | wxRIGHT, 12);
  columns->Add(right, 1, wxEXPAND);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(columns, 1, wxEXPAND | wxALL, 6);
  sizer->Add(trends, 0, wxALL, 3);
  AddApply(sizer);
  SetSizer(sizer);
  WatchChanges();
}

// Redirects the page and reloads it. An index without a curve is stored too, but Fill, Apply and
// the trend commands then do nothing.
void CCurveDlg::SetCurve(int index) {
  index_ = index;
  Fill();
}

void CCurveDlg::Fill() {
  if (index_ < 0 || index_ >= graph_.GetCurveCount()) return;
  const CXGraphDataSerie& curve = graph_.GetCurve(index_);
  name_->ChangeValue(ToWx(curve.GetName()));
  visible_->SetValue(curve.IsVisible());
  colour_->SetColour(ToWx(curve.GetColour()));
  draw_style_->SetSelection(curve.GetDrawStyle() == CXGraphDataSerie::kDrawCircles ? 1 : 0);
  line_width_->SetValue(curve.GetLineWidth());
  const int line_style = curve.GetLineStyle();
  line_style_->SetSelection(line_style >= 0 && line_style < CLineStyleCombo::kStyleCount ? line_style : 0);
  markers_->SetValue(curve.IsShowMarkers());
  (curve.GetMarkerStyle() == CXGraphDataSerie::kMarkerSymbol ? symbol_ : numbered_)->SetValue(true);
  // A number outside the eight symbols shows as the first one, Square.
  marker_symbol_->SetSelection(curve.GetMarkerSymbol() >= 0 && curve.GetMarkerSymbol() < 8 ? curve.GetMarkerSymbol() : 0);
  marker_size_->SetValue(curve.GetMarkerSize());
  fill_->SetValue(curve.IsFill());
  fill_transparent_->SetValue(curve.IsFillTransparent());
  const int style = curve.GetFillStyle();
  // An unknown style shows as solid. Turning one button on turns the rest of its group off, so the
  // others need no reset.
  fill_styles_[static_cast<std::size_t>(style >= 0 && style < static_cast<int>(fill_styles_.size()) ? style : kFillSolid)]
      ->SetValue(true);
  fill_partner_->Clear();
  // The list leaves out the curve itself, so positions and curve indices differ and partners_
  // translates between them. For curve 1 of four it holds 0, 2, 3, and partner 3 stands at
  // position 2. Both must be cleared and extended together.
  partners_.clear();
  for (int i = 0; i < graph_.GetCurveCount(); ++i) {
    if (i == index_) continue;
    fill_partner_->Append(NumberedEntry(i, graph_.GetCurve(i).GetName()));
    partners_.push_back(i);
    // If the stored partner matches no listed curve, nothing is selected, which Apply reads as
    // filling to the bottom.
    if (i == curve.GetFillPartner()) fill_partner_->SetSelection(static_cast<int>(partners_.size()) - 1);
  }
  UpdateEnabled();
  if (apply_) apply_->Disable();
}

// The fill settings follow the fill box and the marker kind follows the marker box. The symbol
// list needs both markers on and the symbol kind chosen, so it changes with the radio buttons too.
void CCurveDlg::UpdateEnabled() {
  for (wxRadioButton* style : fill_styles_) style->Enable(fill_->GetValue());
  fill_transparent_->Enable(fill_->GetValue());
  fill_partner_->Enable(fill_->GetValue());
  numbered_->Enable(markers_->GetValue());
  symbol_->Enable(markers_->GetValue());
  marker_symbol_->Enable(markers_->GetValue() && symbol_->GetValue());
}

void CCurveDlg::Apply() {
  if (index_ < 0 || index_ >= graph_.GetCurveCount()) return;
  // The reference holds for the whole method because nothing here adds a curve.
  CXGraphDataSerie& curve = graph_.GetCurve(index_);
  curve.SetDrawStyle(draw_style_->GetSelection() == 1 ? CXGraphDataSerie::kDrawCircles : CXGraphDataSerie::kDrawLine);
  curve.SetLineWidth(line_width_->GetValue());
  curve.SetColour(FromWx(colour_->GetColour()));
  curve.SetLineStyle(line_style_->GetSelection() == wxNOT_FOUND ? 0 : line_style_->GetSelection());
  curve.SetVisible(visible_->GetValue());
  curve.SetShowMarkers(markers_->GetValue());
  curve.SetFillTransparent(fill_transparent_->GetValue());
  // The buttons form one group, so at most one position is stored; if none is on, the curve keeps
  // its style.
  for (std::size_t i = 0; i < fill_styles_.size(); ++i) {
    if (fill_styles_[i]->GetValue()) curve.SetFillStyle(static_cast<int>(i));
  }
  curve.SetName(FromWx(name_->GetValue()));
  curve.SetMarkerStyle(symbol_->GetValue() ? CXGraphDataSerie::kMarkerSymbol : CXGraphDataSerie::kMarkerBox);
  curve.SetMarkerSize(marker_size_->GetValue());
  curve.SetMarkerSymbol(marker_symbol_->GetSelection());
  const int chosen = fill_partner_->GetSelection();
  // Translates the list position back into a curve index: with partners_ holding 0, 2, 3, position
  // 1 means curve 2.
  const int partner = chosen == wxNOT_FOUND ? CXGraphDataSerie::kFillToBottom : partners_[static_cast<std::size_t>(chosen)];
  curve.SetFill(fill_->GetValue(), static_cast<SHORT>(partner));
  graph_.Invalidate();
}

// The trend commands ask this first, because they go on to fetch the curve by index_ without
// another check.
bool CCurveDlg::HasCurve() const { return index_ >= 0 && index_ < graph_.GetCurveCount(); }

// Adds computed points as a new curve on the origin's axes, named after the origin plus the
// suffix. Without points nothing is added. The index passed is the present curve count, one past
// the last curve, so it names no existing one. The caller must have checked HasCurve.
void CCurveDlg::AddDerivedCurve(const CXGraphDataPointsPtr& points, const CString& suffix) {
  if (!points) return;
  const CXGraphDataSerie& origin = graph_.GetCurve(index_);
  const CString name = origin.GetName() + suffix;
  const int x_axis = origin.GetXAxis();
  const int y_axis = origin.GetYAxis();
  // Adding may move the curves: the origin is not used after this.
  if (CXGraphDataSerie* derived =
          graph_.SetCurveData(points.Get(), graph_.GetCurveCount(), x_axis, y_axis, kDerivedGroup, false)) {
    derived->SetName(name);
  }
  graph_.Invalidate();
}

void CCurveDlg::AddMovingAverage() {
  if (!HasCurve()) return;
  // Only the count is kept across the dialog; the curve is fetched again afterwards.
  const int count = graph_.GetCurve(index_).GetCount();
  // Half a point gives no period to average over.
  if (count / 2 < 1) return;
  // Half the number of points, rounded down: 5 points pass 2, while a curve of one point has
  // already returned above.
  CMovingAvgDlg dialog(this, count / 2);
  if (dialog.ShowModal() != wxID_OK) return;
  const CXGraphDataSerie::MovingAverage kind = dialog.GetKind();
  // The kind's number picks its name from the table, so kind 0 gives the suffix " AVG, simple".
  // The table's order must stay that of the MovingAverage values.
  AddDerivedCurve(graph_.GetCurve(index_).ComputeMovingAverage(kind, dialog.GetPeriod()),
                  CString(" AVG, ") + kMovingAverageNames[static_cast<int>(kind)]);
}

void CCurveDlg::AddLinearTrend() {
  if (!HasCurve()) return;
  // The linear and cubic commands read only the number of extra points from this dialog; the
  // polynomial command passes true and also reads the number of coefficients.
  CTrendDlg dialog(this, false);
  if (dialog.ShowModal() != wxID_OK) return;
  AddDerivedCurve(graph_.GetCurve(index_).TrendLinear(dialog.GetExtraPoints()), " Trend (lin.)");
}

void CCurveDlg::AddCubicTrend() {
  if (!HasCurve()) return;
  CTrendDlg dialog(this, false);
  if (dialog.ShowModal() != wxID_OK) return;
  AddDerivedCurve(graph_.GetCurve(index_).TrendCubic(dialog.GetExtraPoints()), " Trend (cub.)");
}

// Adds the trend curve together with a label showing its formula. If no points come back, a
// message is shown and the graph is left without a new curve or label.
void CCurveDlg::AddPolynomialTrend() {
  if (!HasCurve()) return;
  CTrendDlg dialog(this, true);
  if (dialog.ShowModal() != wxID_OK) return;
  const int coefficients = dialog.GetCoefficients();
  CXGraphDataPointsPtr points = graph_.GetCurve(index_).TrendPolynomial(coefficients, dialog.GetExtraPoints());
  if (!points) {
    kelo::ui::ShowMessageBox(this, kPolynomialFailedText, "", kelo::ui::MB_OK);
    return;
  }
  // The formula has to be read before the new curve is added: the solver belongs to the origin
  // curve, and adding may move the curves.
  const CString formula = PolynomialFormula(graph_.GetCurve(index_).GetSolver(), coefficients);
  AddDerivedCurve(points, " Trend (poly.) ");
  if (CXGraphLabel* label = graph_.AddLabel(kFormulaRect, formula)) {
    // Sizing needs a canvas to measure the text on; without one the label keeps the small
    // rectangle it was created with.
    if (CCanvas* canvas = graph_.GetMeasuringCanvas()) {
      CDCEx dc(*canvas);
      label->AutoSize(dc);
    }
  }
  // AddDerivedCurve repainted before the label existed, so the graph is invalidated once more to
  // show it.
  graph_.Invalidate();
}

// Writes one term per line, lowest power first, with the power serving as the coefficient's index.
// Coefficients 2, 0 and 0.5 give "f(x)=2.0000e+00*X^0+" and, on the next line, "5.0000e-01*X^2".
CString CCurveDlg::PolynomialFormula(const CPolynomialSolver& solver, int coefficients) {
  CString formula = "f(x)=";
  CString term;
  for (int power = 0; power < coefficients; ++power) {
    const double coefficient = solver.GetCoefficient(power);
    // Only an exact zero leaves out its term; a tiny remainder from the computation is still
    // written.
    if (coefficient == 0.0) continue;
    term.Format("%5.4e*X^%d", coefficient, power);
    formula += term;
    if (power < coefficients - 1) formula += "+\n";
  }
  return formula;
}

}  // namespace kelo::chart
