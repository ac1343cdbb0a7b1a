// CViewValidator: the validation test programs of a steriliser in a list,
// and two buttons that start (hint 1) and stop (hint 0) a test on the
// device through the devices engine. Controlling a device needs the modify
// right on the devices: a user without it is asked to log in as one who
// has it, and nothing is sent when that fails.
//
// GUI thread only.
#pragma once

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>

#include "frame/views/document.h"
#include "frame/views/view_command_ids.h"

namespace kelo::views {

inline constexpr int kIdValidatorStart = 1046;
inline constexpr int kIdValidatorStop = 1048;
inline constexpr const char* kDeviceObjectName = "U6r3zuapAjmqqmm5Pz177tjxFi";
inline constexpr ULONG kRightModify = 5;

class CViewValidator : public CView {
 public:
  CViewValidator(wxWindow* parent, CDocument& document);
  void OnInitialUpdate() override;
  bool OnCommand(UINT command) override;
  std::optional<bool> GetCommandState(UINT command) override;

  wxListCtrl* GetList() const { return list_; }
  // Sends the control request with the hint (1 start, 0 stop) to the
  // document's device; false when nothing was sent.
  bool SendControl(LONG hint);

 private:
  void AddTestRow(const char* type, const char* name, const char* remark);

  wxListCtrl* list_ = nullptr;
  int widths_[3] = {};
};

}  // namespace kelo::views
