/*
 * Turns a list of user file changes into a ticked check list and then into one print job.
 * SetChanges must come before the controls are made, because the rows are built from what it
 * keeps. Each row carries the position of its change as client data, and closing with OK uses that
 * to find the entry again.
 */
#include "frame/dialogs/users/dialog_user_print.h"

#include <wx/checklst.h>

#include <cstdint>

#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/users/user_administration_texts.h"
#include "frame/dialogs/users/user_sheet_printing.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreUser;
using kelo::corelib::CKeloStorage;

namespace {

constexpr UINT kTextCaption = 4202;
constexpr UINT kTextPrompt = 4750;

}  // namespace

void CDialogUserPrint::SetChanges(const std::vector<CUserFileWorkingSet::Change>& changes) {
  changes_ = changes;
  // The positions refer to the copy just taken, so both members have to be replaced together.
  // Kinds added, removed, changed give the positions 0 and 2.
  offered_.clear();
  // A changed entry is listed only because it differs from the stored one.
  for (size_t index = 0; index < changes_.size(); ++index)
    if (changes_[index].kind != CUserFileWorkingSet::kRemoved && changes_[index].entry.IsValid())
      offered_.push_back(index);
}

CString CDialogUserPrint::GetCaption() const { return LoadUserAdministrationText(kTextCaption); }

CString CDialogUserPrint::GetPrompt() const { return LoadUserAdministrationText(kTextPrompt); }

bool CDialogUserPrint::OnInitControls() {
  wxCheckListBox* list = GetList();
  if (!list) return false;
  for (size_t index : offered_) {
    const CKeloStorage& user = changes_[index].entry;
    // An entry that is no user gets no row, so row numbers and positions in the change list can
    // drift apart; only the row's data links them.
    if (!CKeloStoreUser::IsKindOf(user)) continue;
    // The data is the position itself in a pointer's clothing. It points at nothing and must not
    // be dereferenced or freed.
    const int item = list->Append(ToWx(CKeloStoreUser(user).GetFullName(true)),
                                  reinterpret_cast<void*>(static_cast<uintptr_t>(index)));
    list->Check(static_cast<unsigned int>(item), true);
  }
  return true;
}

bool CDialogUserPrint::CanCloseWithOk() {
  wxCheckListBox* list = GetList();
  if (!list || list->IsEmpty()) return true;
  kelo::app::CPrinterUser printer;
  for (unsigned int item = 0; item < list->GetCount(); ++item) {
    if (!list->IsChecked(item)) continue;
    const auto index = reinterpret_cast<uintptr_t>(list->GetClientData(item));
    if (index < changes_.size()) printer.AddUser(changes_[index].entry);
  }
  // The result is dropped on purpose: the dialog closes whether or not the job was printed.
  if (printer.GetUserCount() > 0) static_cast<void>(PrintUsers(printer));
  return true;
}

bool CDialogUserPrint::PrintUsers(kelo::app::CPrinterUser& printer) { return PrintUserSheets(this, printer); }

}  // namespace kelo::dialogs
