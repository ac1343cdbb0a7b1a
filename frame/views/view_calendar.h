// CViewCalendar: records and service dates in the calendar view control,
// fed by the data-stock engine. Without the control (or the engine) the
// window shows what is missing and still closes cleanly: the control's
// storage is reset before it goes.
//
// GUI thread only.
#pragma once

#include <string>

#include "frame/views/document.h"
#include "frame/views/hosted_control.h"

namespace kelo::views {

inline constexpr int kIdCalendarView = 100;
inline constexpr const char* kClassCalendarView = "{1343BB2C-93A8-43B8-99C7-8043E42C412B}";

// True for a file of `extension` (".vsf") inside `records_folder` or a
// folder below it: a calendar entry may name any path, and only a record
// file is opened.
bool IsRecordFileIn(const std::string& path, const std::string& records_folder, const std::string& extension);

class CViewCalendar : public CView {
 public:
  CViewCalendar(wxWindow* parent, CDocument& document);
  ~CViewCalendar() override;
  void OnInitialUpdate() override;
  const CHostedControl& GetControl() const { return control_; }
  const CHostedControl* GetHostedControl() const override { return &control_; }

 private:
  void SetControlStorage(const VARIANT& storage);

  CHostedControl control_;
};

}  // namespace kelo::views
