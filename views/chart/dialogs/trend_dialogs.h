// The two small dialogs of the curve page's derived curves: the kind and
// period of a moving average (CMovingAvgDlg), and the extra points beyond
// the data and, for a polynomial, the number of coefficients of a trend
// (CTrendDlg). Each ends with wxID_OK or wxID_CANCEL; the values are read
// afterwards. GUI thread only.
#pragma once

#include <wx/dialog.h>

#include "views/chart/model/xgraph_data_serie.h"

class wxChoice;
class wxSpinCtrl;

namespace kelo::chart {

class CMovingAvgDlg : public wxDialog {
 public:
  static constexpr int kIdKind = 6034;
  static constexpr int kIdPeriod = 6063;
  static constexpr int kDefaultPeriod = 10;
  static constexpr int kDefaultMaximum = 100;

  // The period runs from 1 to the maximum (at least 1).
  explicit CMovingAvgDlg(wxWindow* parent, int maximum_period = kDefaultMaximum);

  CXGraphDataSerie::MovingAverage GetKind() const;
  int GetPeriod() const;

 private:
  wxChoice* kind_;
  wxSpinCtrl* period_;
};

class CTrendDlg : public wxDialog {
 public:
  static constexpr int kIdExtraPoints = 6079;
  static constexpr int kIdCoefficients = 6082;
  static constexpr int kMaxExtraPoints = CXGraphDataSerie::kMaxTrendExtraPoints;
  static constexpr int kDefaultCoefficients = 5;
  static constexpr int kMinCoefficients = 2;
  static constexpr int kMaxCoefficients = 20;

  // The number of coefficients is asked only for a polynomial.
  CTrendDlg(wxWindow* parent, bool polynomial);

  int GetExtraPoints() const;
  int GetCoefficients() const;

 private:
  wxSpinCtrl* extra_;
  wxSpinCtrl* coefficients_;
};

}  // namespace kelo::chart
