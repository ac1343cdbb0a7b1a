/*
 * Builds the notebook of settings pages around one graph, points them at the requested curve and
 * axis, and ends the dialog through Accept. The chart page is handed the other two so that a
 * choice in its lists can redirect them, which is why they are created before it although its tab
 * comes first.
 */
#include "views/chart/dialogs/chart_page.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include "platform/ui/child_window.h"
#include "views/chart/dialogs/chart_pages.h"
#include "views/chart/dialogs/dialog_controls.h"

namespace kelo::chart {

CChartPage::CChartPage(wxWindow* parent, CXGraph& graph, int x_axis, int y_axis, int curve)
    : wxDialog(parent, wxID_ANY, "Chart settings", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      graph_(graph) {
  tabs_ = new wxNotebook(this, kIdTabs);
  axis_ = kelo::ui::MakeChildWindow<CAxisDlg>(tabs_, graph_);
  curve_ = kelo::ui::MakeChildWindow<CCurveDlg>(tabs_, graph_);
  chart_ = kelo::ui::MakeChildWindow<CChartDlg>(tabs_, graph_, axis_, curve_);
  tabs_->AddPage(chart_, "Chart");
  tabs_->AddPage(axis_, "Axis");
  tabs_->AddPage(curve_, "Curve");
  const bool x = x_axis >= 0;
  axis_->SetAxis(x, x ? x_axis : std::max(y_axis, 0));
  curve_->SetCurve(std::max(curve, 0));
  // An x axis wins over a y axis; the other list gets -1, so at most one axis is marked.
  chart_->SelectShown(std::max(curve, 0), x ? x_axis : -1, x ? -1 : std::max(y_axis, 0));
  tabs_->SetSelection(curve >= 0 ? kTabCurve : (x_axis >= 0 || y_axis >= 0) ? kTabAxis : kTabChart);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(tabs_, 1, wxEXPAND | wxALL, 6);
  auto* buttons = new wxStdDialogButtonSizer();
  auto* ok = new wxButton(this, wxID_OK);
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL));
  buttons->Realize();
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 6);
  SetSizerAndFit(sizer);
  // The handler does not Skip, so the dialog's own OK handling does not run as well and Accept
  // alone closes it.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); });
}

void CChartPage::Accept() {
  if (auto* page = dynamic_cast<CPageBase*>(tabs_->GetCurrentPage())) page->Apply();
  CloseDialog(*this, wxID_OK);
}

}  // namespace kelo::chart
