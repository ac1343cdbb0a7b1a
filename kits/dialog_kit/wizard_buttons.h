// Which of Back, Next and Finish a wizard offers for a page: the flags of
// the set-wizard-buttons request (Back 1, Next 2, Finish 4, disabled
// Finish 8) and whether the Back button is shown at all.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::dialogs {

inline constexpr UINT PSWIZB_BACK = 0x1;
inline constexpr UINT PSWIZB_NEXT = 0x2;
inline constexpr UINT PSWIZB_FINISH = 0x4;
inline constexpr UINT PSWIZB_DISABLEDFINISH = 0x8;

// Options of a dynamic sheet.
inline constexpr UINT kSheetFinishReadsOk = 0x1;        // Finish reads string 8001 instead of 8005
inline constexpr UINT kSheetBackOnlyWithPrevious = 0x2;  // Back is shown only when there is a previous page
inline constexpr UINT kSheetPagesMustBeComplete = 0x4;   // every page must report itself complete
inline constexpr UINT kSheetDefaultOptions = kSheetBackOnlyWithPrevious;

// Option of a dynamic page: it must report itself complete.
inline constexpr UINT kPageMustBeComplete = 0x1;

struct WizardPageState {
  bool is_finish_page = false;
  bool has_next = false;
  bool has_previous = false;
  bool must_be_complete = false;  // sheet option 4 or page option 1
  bool is_complete = true;
};

struct WizardButtons {
  UINT flags = 0;
  bool show_back = true;
  friend bool operator==(const WizardButtons&, const WizardButtons&) = default;
};

WizardButtons ComputeWizardButtons(const WizardPageState& page, UINT sheet_options);

}  // namespace kelo::dialogs
