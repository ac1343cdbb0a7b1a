// CPropertySheetRecord: the tabbed sheet below a record view's own
// controls, with up to three pages about the open record: its chart, its
// cycle report and the device's log (property_page_record.h). It is a
// child window of the view, not a dialog: it has no buttons, hands the
// frame's commands to its active page first and passes the focus on to it.
//
// Each page is made at most once; a page whose control is not installed
// is not added and the others stay. The sheet window owns its pages and
// the view owns the sheet window. GUI thread only.
#pragma once

#include <wx/notebook.h>

#include <memory>

#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::dialogs {

class CPropertyPageChart;
class CPropertyPageRecord;

inline constexpr int ID_CMD_NEXT_PAGE = 32802;
inline constexpr int ID_CMD_PREVIOUS_PAGE = 32803;

class CPropertySheetRecord : public wxNotebook {
 public:
  explicit CPropertySheetRecord(wxWindow* view);

  // Each makes its page when there is none yet; false when there was one
  // or the page could not be made. The chart page becomes the active one.
  bool AddChartPage();
  bool AddReportPage();
  bool AddLogPage();

  // Hands the record root to every page: chart, report, log.
  void SetRecord(const kelo::corelib::CKeloStorage& record);
  // The chart's layout into the stream "Chart" of the storage, so that a
  // printout shows the chart as the screen does; false without a chart page.
  bool SaveChartSettings(const kelo::corelib::CKeloStorage& storage);
  // The chart control, none without a chart page.
  IUnknown* GetChartControl() const;
  CPropertyPageChart* GetChartPage() const { return chart_; }
  CPropertyPageRecord* GetReportPage() const { return report_; }
  CPropertyPageRecord* GetLogPage() const { return log_; }

  // The commands the sheet answers itself: the next and the previous page,
  // round the end; the chart page's commands go to it. False for others.
  bool RunCommand(int command);

 private:
  bool Add(std::unique_ptr<CPropertyPageRecord> page, CPropertyPageRecord*& slot, bool activate);

  CPropertyPageChart* chart_ = nullptr;   // owned by this window
  CPropertyPageRecord* report_ = nullptr;  // owned by this window
  CPropertyPageRecord* log_ = nullptr;     // owned by this window
};

}  // namespace kelo::dialogs
