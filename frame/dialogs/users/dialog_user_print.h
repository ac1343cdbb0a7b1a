// CDialogUserPrint: after users were stored, offers to print the data
// sheets of those that were added or changed: a check list of their full
// names, all ticked. OK prints the ticked ones in one job (PrintUsers) and
// closes, also when none is ticked (then nothing is printed). Removed
// users are never offered; the caller shows the dialog only when HasUsers.
// GUI thread only.
#pragma once

#include <vector>

#include "frame/app_windows/outputs/printer_user.h"
#include "frame/dialogs/dialog_check_listbox.h"
#include "frame/dialogs/users/user_file_working_set.h"

namespace kelo::dialogs {

class CDialogUserPrint : public CDialogCheckListbox {
 public:
  CDialogUserPrint() = default;

  void SetChanges(const std::vector<CUserFileWorkingSet::Change>& changes);
  bool HasUsers() const { return !offered_.empty(); }

 protected:
  CString GetCaption() const override;
  CString GetPrompt() const override;
  bool OnInitControls() override;
  bool CanCloseWithOk() override;
  // Runs the job with this dialog as owner.
  virtual bool PrintUsers(kelo::app::CPrinterUser& printer);

 private:
  std::vector<CUserFileWorkingSet::Change> changes_;
  std::vector<size_t> offered_;  // indices into changes_, ascending
};

}  // namespace kelo::dialogs
