/*
 * Derives the offered buttons from the page's place in the wizard, then withdraws them while a
 * required page is incomplete.
 */
#include "kits/dialog_kit/wizard_buttons.h"

namespace kelo::dialogs {

WizardButtons ComputeWizardButtons(const WizardPageState& page, UINT sheet_options) {
  WizardButtons buttons;
  if (page.is_finish_page) {
    buttons.flags |= PSWIZB_FINISH;
  } else if (page.has_next) {
    buttons.flags |= PSWIZB_NEXT;
  }
  if (page.has_previous) buttons.flags |= PSWIZB_BACK;
  if (page.must_be_complete && !page.is_complete) {
    // Finish stays in sight but cannot be pressed; nothing leads away.
    if (buttons.flags & PSWIZB_FINISH) buttons.flags = PSWIZB_DISABLEDFINISH;
    else buttons.flags = 0;
  }
  // Tested on the final flags: an incomplete finish page falls from 5 to 8, so Back is hidden too.
  buttons.show_back = (sheet_options & kSheetBackOnlyWithPrevious) == 0 || (buttons.flags & PSWIZB_BACK) != 0;
  return buttons;
}

}  // namespace kelo::dialogs
