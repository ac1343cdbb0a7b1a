/*
 * Each constructor builds its dialog as a grid of input rows with OK and Cancel beneath, laid out
 * by one shared helper. Nothing is copied out when a dialog closes. The getters query the controls
 * themselves, so a caller has to ask while the dialog object still exists.
 */
#include "views/chart/dialogs/trend_dialogs.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>

#include "views/chart/dialogs/dialog_controls.h"

namespace kelo::chart {
namespace {

wxSizer* WithButtons(wxDialog& dialog, wxFlexGridSizer* grid) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(grid, 1, wxEXPAND | wxALL, 6);
  sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
  return sizer;
}

}  // namespace

CMovingAvgDlg::CMovingAvgDlg(wxWindow* parent, int maximum_period)
    : wxDialog(parent, wxID_ANY, "Moving average") {
  // Keeps the range from turning upside down: a maximum_period of 0 gives 1..1, and the preset
  // below becomes min(10, 1) = 1.
  const int maximum = std::max(1, maximum_period);
  auto* grid = ControlGrid();
  kind_ = ChoiceRow(this, grid, kIdKind, "Kind", {"Simple", "Linear", "Exponential", "Triangular", "Sine weighted"});
  kind_->SetSelection(0);
  period_ = SpinRow(this, grid, kIdPeriod, "Period", 1, maximum);
  period_->SetValue(std::min(kDefaultPeriod, maximum));
  SetSizerAndFit(WithButtons(*this, grid));
}

CXGraphDataSerie::MovingAverage CMovingAvgDlg::GetKind() const {
  const int kind = kind_->GetSelection();
  // The list index is the enumerator's value, so the strings in the constructor must stay in the
  // order of the enumeration.
  return static_cast<CXGraphDataSerie::MovingAverage>(kind == wxNOT_FOUND ? 0 : kind);
}

int CMovingAvgDlg::GetPeriod() const { return period_->GetValue(); }

CTrendDlg::CTrendDlg(wxWindow* parent, bool polynomial) : wxDialog(parent, wxID_ANY, "Trend") {
  auto* grid = ControlGrid();
  extra_ = SpinRow(this, grid, kIdExtraPoints, "Points beyond the data", 0, kMaxExtraPoints);
  extra_->SetValue(0);
  coefficients_ = SpinRow(this, grid, kIdCoefficients, "Coefficients", kMinCoefficients, kMaxCoefficients);
  coefficients_->SetValue(kDefaultCoefficients);
  // A disabled control keeps its value, so GetCoefficients still answers 5 when polynomial is
  // false.
  coefficients_->Enable(polynomial);
  SetSizerAndFit(WithButtons(*this, grid));
}

int CTrendDlg::GetExtraPoints() const { return extra_->GetValue(); }
int CTrendDlg::GetCoefficients() const { return coefficients_->GetValue(); }

}  // namespace kelo::chart
