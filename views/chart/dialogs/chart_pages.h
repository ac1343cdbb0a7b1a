// The three pages of the chart settings dialog (CChartPage). Each keeps
// the object it edits, fills its controls from it, enables Apply on any
// change and takes the values back on Apply. Enter and Escape on a page
// do not close the dialog.
#pragma once

#include <wx/panel.h>

#include "views/chart/model/xgraph.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxColourPickerCtrl;
class wxDatePickerCtrl;
class wxTimePickerCtrl;
class wxRadioButton;
class wxSpinCtrl;
class wxTextCtrl;

namespace kelo::chart {

class CAxisDlg;
class CLineStyleCombo;
struct CDateTimeParts;
class CCurveDlg;

class CPageBase : public wxPanel {
 public:
  CPageBase(wxWindow* parent, CXGraph& graph);
  // Takes the page's values into the graph and repaints it.
  virtual void Apply() = 0;
  bool IsApplyEnabled() const;

 protected:
  // Every change of the page's controls enables Apply and updates which
  // controls are enabled.
  void Changed();
  virtual void UpdateEnabled() {}
  void WatchChanges();
  wxButton* AddApply(wxSizer* sizer);

  CXGraph& graph_;
  wxButton* apply_ = nullptr;
};

class CChartDlg : public CPageBase {
 public:
  CChartDlg(wxWindow* parent, CXGraph& graph, CAxisDlg* axis_page, CCurveDlg* curve_page);
  void Fill();
  void Apply() override;
  // Selects the entries of the curve and axis the other pages show.
  void SelectShown(int curve, int x_axis, int y_axis);
  wxChoice* Curves() const { return curves_; }
  wxChoice* XAxes() const { return x_axes_; }
  wxChoice* YAxes() const { return y_axes_; }

 private:
  void UpdateEnabled() override;
  void OnCurveChosen();
  void OnAxisChosen(bool x);

  CAxisDlg* axis_page_;
  CCurveDlg* curve_page_;
  wxColourPickerCtrl* window_colour_;
  wxColourPickerCtrl* frame_colour_;
  wxColourPickerCtrl* plot_colour_;
  wxCheckBox* legend_;
  wxChoice* legend_side_;
  wxCheckBox* double_buffered_;
  wxCheckBox* snap_;
  wxSpinCtrl* snap_distance_;
  wxChoice* curves_;
  wxChoice* x_axes_;
  wxChoice* y_axes_;
};

class CAxisDlg : public CPageBase {
 public:
  CAxisDlg(wxWindow* parent, CXGraph& graph);
  // The axis to edit (an x axis when `x`); the page is filled again.
  void SetAxis(bool x, int index);
  bool IsXAxis() const { return x_; }
  int GetIndex() const { return index_; }
  void Apply() override;
  wxWindow* Control(int id) const { return FindWindow(id); }

 private:
  CXGraphAxis* Axis() const;
  void Fill();
  // The label or caption font, chosen in the font dialog and applied at once.
  void ChooseAxisFont(bool caption);
  void ShowMoment(double date, wxDatePickerCtrl* date_picker, wxTimePickerCtrl* time_picker);
  static double MomentOf(const wxDatePickerCtrl* date_picker, const wxTimePickerCtrl* time_picker);
  void UpdateEnabled() override;

  bool x_ = false;
  int index_ = 0;
  wxTextCtrl* caption_;
  wxCheckBox* auto_scale_;
  wxCheckBox* visible_;
  wxCheckBox* grid_;
  wxCheckBox* date_time_;
  wxCheckBox* curve_marks_;
  wxTextCtrl* minimum_;
  wxTextCtrl* maximum_;
  wxTextCtrl* step_;
  wxSpinCtrl* step_count_;
  wxChoice* step_unit_;
  wxSpinCtrl* decimals_;
  wxTextCtrl* format_;
  wxChoice* label_side_;
  CLineStyleCombo* grid_style_;
  wxColourPickerCtrl* colour_;
  wxColourPickerCtrl* grid_colour_;
  wxSpinCtrl* arrow_size_;
  wxSpinCtrl* tick_length_;
  wxSpinCtrl* marker_box_size_;
  // The minimum's and the maximum's date and time of day.
  wxDatePickerCtrl* minimum_date_;
  wxTimePickerCtrl* minimum_time_;
  wxDatePickerCtrl* maximum_date_;
  wxTimePickerCtrl* maximum_time_;
};

class CCurveDlg : public CPageBase {
 public:
  CCurveDlg(wxWindow* parent, CXGraph& graph);
  void SetCurve(int index);
  int GetIndex() const { return index_; }
  // "f(x)=" and the fit's non-zero terms, one a line.
  static CString PolynomialFormula(const CPolynomialSolver& solver, int coefficients);
  void Apply() override;
  wxWindow* Control(int id) const { return FindWindow(id); }

 private:
  void Fill();
  void UpdateEnabled() override;
  bool HasCurve() const;
  // The moving average and trends of the page's curve: each asks for its
  // values and adds a curve on the origin's axes named after it.
  void AddMovingAverage();
  void AddLinearTrend();
  void AddCubicTrend();
  void AddPolynomialTrend();
  void AddDerivedCurve(const CXGraphDataPointsPtr& points, const CString& suffix);

  int index_ = 0;
  // The curve of each entry of the fill partner list.
  std::vector<int> partners_;
  wxTextCtrl* name_;
  wxCheckBox* visible_;
  wxColourPickerCtrl* colour_;
  wxChoice* draw_style_;
  wxSpinCtrl* line_width_;
  CLineStyleCombo* line_style_;
  wxCheckBox* markers_;
  wxRadioButton* numbered_;
  wxRadioButton* symbol_;
  wxChoice* marker_symbol_;
  wxSpinCtrl* marker_size_;
  wxCheckBox* fill_;
  wxCheckBox* fill_transparent_;
  std::vector<wxRadioButton*> fill_styles_;
  wxChoice* fill_partner_;
};

}  // namespace kelo::chart
