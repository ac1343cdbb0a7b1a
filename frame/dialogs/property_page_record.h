// The pages of the record sheet: each hosts one view control, created by
// its class id with the page, sized to the whole page, and bound to its
// section of the record. A control that is not installed makes no page.
//
//   CPropertyPageChart   the chart view (control 1030) over the record
//   CPropertyPageReport  the report view (1038) over the device's
//                        "StreamData" section, the cycle report
//   CPropertyPageLog     the report view (1038) over "StreamLog", the
//                        device's log of the cycle
//
// A page binds again only when it is handed another record or section; it
// lets go of the record before its window is destroyed. The window (a
// child of the sheet) owns the page object. GUI thread only.
#pragma once

#include <wx/panel.h>

#include <cstdint>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "kits/dialog_kit/event_sink.h"
#include "frame/menus/dynamic_menu.h"
#include "platform/ui/view_control.h"

namespace kelo::dialogs {

// The stream of a settings storage that holds the chart's layout.
inline constexpr char kChartStream[] = "Chart";

class CPropertyPageRecord : public wxPanel {
 public:
  ~CPropertyPageRecord() override;

  // Makes the page window with its control; false when the window or the
  // control cannot be made (the window, when made, is then the caller's to
  // destroy).
  bool Create(wxWindow* sheet);
  virtual void SetRecord(const kelo::corelib::CKeloStorage& record) = 0;
  virtual CString GetTitle() const = 0;

  IUnknown* GetControl() const { return host_.GetControl(); }
  // How often the control was bound to another storage.
  int GetBindCount() const { return binds_; }

 protected:
  // `with_initialise`: the control's SetStorage takes a second argument,
  // whether to initialise from the storage.
  CPropertyPageRecord(const char* class_id, int control_id, bool with_initialise)
      : class_id_(class_id), control_id_(control_id), with_initialise_(with_initialise) {}
  // Hands the storage to the control unless it holds it already.
  void Bind(const kelo::corelib::CKeloStorage& storage);
  // After the window and its control were made.
  virtual void OnCreated() {}

 private:
  // The control's SetStorage (none: let go).
  HRESULT SetControlStorage(IDispatch* storage);

  const char* class_id_;
  int control_id_;
  bool with_initialise_;
  kelo::ui::CViewControlHost host_;
  std::uintptr_t bound_ = 0;
  int binds_ = 0;
};

// The chart page's context menu, on the chart's right click, is the first
// popup of menu 147 reduced to the commands that someone answers: the page
// its chart commands, the windows above it the rest. The page runs the
// chart commands it is given and hands the others up.
class CPropertyPageChart : public CPropertyPageRecord {
 public:
  static constexpr int kIdControl = 1030;
  static constexpr UINT kMenuContext = 147;
  CPropertyPageChart();
  ~CPropertyPageChart() override;
  void SetRecord(const kelo::corelib::CKeloStorage& record) override;
  CString GetTitle() const override;
  // The chart's layout into the stream "Chart" of the storage.
  bool SaveChartSettings(const kelo::corelib::CKeloStorage& storage);
  // The chart commands: 32784, 32785, 32786, 32783, 32812 switch the
  // interaction mode, 32811 and 32813 to 32816 run a chart action. False
  // for another command.
  bool RunCommand(int command);
  // Whether the command is one of those chart commands.
  static bool IsChartCommand(int command);
  // Whether the command's menu item shows the radio mark.
  bool IsCommandChecked(int command) const;
  // The context menu as it would show now; empty without menu 147 or when
  // nothing in it is answered.
  kelo::menus::Menu BuildContextMenu();
  // Whether this page or a window above it answers the command.
  bool IsCommandClaimed(UINT command);

 protected:
  void OnCreated() override;

 private:
  void ShowContextMenu();
  void OnMenuCommand(wxCommandEvent& event);
  void OnUpdateCommand(wxUpdateUIEvent& event);

  CComPtr<CEventSink> chart_events_;
};

class CPropertyPageReport : public CPropertyPageRecord {
 public:
  static constexpr int kIdControl = 1038;
  CPropertyPageReport();
  void SetRecord(const kelo::corelib::CKeloStorage& record) override;
  CString GetTitle() const override;

 protected:
  explicit CPropertyPageReport(const char* section_class);

 private:
  const char* section_class_;
};

class CPropertyPageLog : public CPropertyPageReport {
 public:
  CPropertyPageLog();
  CString GetTitle() const override;
};

}  // namespace kelo::dialogs
