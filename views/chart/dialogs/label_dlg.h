// CLabelDlg: the settings of one label of the chart: the curve it points
// at, its background colour, border, alignment, transparency and font.
// Any change enables Apply, which takes the values into the label and
// repaints the graph; OK applies and closes.
//
// The graph and the label are the caller's and outlive the dialog. GUI
// thread only.
#pragma once

#include <wx/dialog.h>

#include "views/chart/model/xgraph.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxColourPickerCtrl;

namespace kelo::chart {

class CLabelDlg : public wxDialog {
 public:
  static constexpr int kIdCurve = 6071;
  static constexpr int kIdBackground = 6007;
  static constexpr int kIdBorder = 6054;
  static constexpr int kIdAlignment = 6056;
  static constexpr int kIdTransparent = 6078;
  static constexpr int kIdFont = 6068;

  CLabelDlg(wxWindow* parent, CXGraph& graph, CXGraphLabel& label);

  void Apply();
  bool IsApplyEnabled() const;
  // Applies and ends the dialog with wxID_OK.
  void Accept();

 private:
  void Fill();
  void Changed();
  void OnFont();

  CXGraph& graph_;
  CXGraphLabel& label_;
  wxChoice* curve_;
  wxColourPickerCtrl* background_;
  wxCheckBox* border_;
  wxChoice* alignment_;
  wxCheckBox* transparent_;
  wxButton* apply_;
};

}  // namespace kelo::chart
