/*
 * Shows the due service notes of a device and, on OK, postpones them until tomorrow or
 * indefinitely. OnInitControls evaluates the notes, gathers the due ones in due_ and lists them;
 * ShowDescription and CanCloseWithOk then work from due_. Without a device or its service notes
 * the list stays empty and OK has nothing to postpone.
 */
#include "frame/dialogs/service_notes/dialog_service_note_advice.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/service_notes/service_note_texts.h"
#include "kits/dialog_kit/window_styles.h"
#include "store/kelo_store_device_information.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreServiceNote;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreServiceNotes;
namespace {

using Note = CKeloStoreServiceNote;

constexpr UINT kTextCaption = 14415;
constexpr UINT kTextNeverAgain = 14416;
constexpr UINT kTextDue = 14417;
constexpr UINT kTextDescription = 14424;

constexpr int kIdLabels = 1150;
constexpr int kWidth = 240;
constexpr int kListHeight = 50;
constexpr int kBoxHeight = 40;

}  // namespace

wxListBox* CDialogServiceNoteAdvice::GetNoteList() const { return GetControlAs<wxListBox>(kIdNotes); }

// y runs down the column and u is the spacing. If u were 6, the list would start at 6 + 8 + 3 =
// 17, the second label at 17 + 50 + 6 = 73, its text at 84 and the tick box at 130.
bool CDialogServiceNoteAdvice::BuildTemplate() {
  const int u = CDynamicDialogTemplateExt::GetMetric(0);
  CControlDefinitions list;
  int y = u;
  list.Add(LoadServiceNoteText(kTextDue), WS_VISIBLE | SS_NOPREFIX, u, y, kWidth, 8, kIdLabels, kClassStatic);
  y += 8 + u / 2;
  list.Add("", WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, u, y, kWidth, kListHeight,
           kIdNotes, kClassListBox);
  y += kListHeight + u;
  list.Add(LoadServiceNoteText(kTextDescription), WS_VISIBLE | SS_NOPREFIX, u, y, kWidth, 8, kIdLabels + 1,
           kClassStatic);
  y += 8 + u / 2;
  list.Add("", WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, u, y, kWidth,
           kBoxHeight, kIdDescription, kClassEdit);
  y += kBoxHeight + u;
  list.Add(LoadServiceNoteText(kTextNeverAgain), WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, u, y, kWidth, 10,
           kIdNeverAgain, kClassButton);
  // The buttons are collected apart so that the offset moves them alone, to the right of the
  // column: by 6 + 240 + 12 = 258 for a u of 6.
  CControlDefinitions buttons;
  AddStandardButtons(buttons, kButtonOk | kButtonsUnanchored);
  buttons.Offset(u + kWidth + 2 * u, u);
  list.Append(buttons);
  return GetTemplateBuilder().AddModalControls(LoadServiceNoteText(kTextCaption), list, u);
}

bool CDialogServiceNoteAdvice::OnInitControls() {
  CString caption = LoadServiceNoteText(kTextCaption);
  due_.clear();
  if (device_) {
    const CKeloStoreDeviceInformation information(
        device_->GetStorage().GetStorage(CKeloStoreDeviceInformation::GetClassId()));
    if (const CString name = information.GetDeviceName(); !name.IsEmpty()) caption += ": " + name;
    if (CManagedObjectPtr<CKeloStoreServiceNotes> notes = device_->GetServiceNotes(false, false)) {
      // Evaluating comes first, so that the loop below picks the notes by their newly determined
      // states.
      notes->Apply(device_, Note::UPDATE_EVALUATE);
      for (CManagedObjectPtr<Note> note = notes->GetFirst(); note; note = notes->GetNext())
        if (note->GetState() == Note::STATE_DUE) due_.push_back(note);
    }
  }
  SetTitle(ToWx(caption));
  if (wxListBox* list = GetNoteList()) {
    // Rows are appended in the order of due_, so a row number is also an index into due_; a
    // sorting list box would break ShowDescription.
    for (const CManagedObjectPtr<Note>& note : due_) list->Append(ToWx(note->GetName()));
    if (!due_.empty()) list->SetSelection(0);
  }
  // wxWidgets sends no selection event for SetSelection, so the first description has to be put in
  // by this call.
  ShowDescription();
  return true;
}

void CDialogServiceNoteAdvice::ShowDescription() {
  auto* description = GetControlAs<wxTextCtrl>(kIdDescription);
  wxListBox* list = GetNoteList();
  if (!description || !list) return;
  // Emptied first, so that no old text stays when nothing is selected.
  description->ChangeValue(wxString());
  const int selected = list->GetSelection();
  if (selected != wxNOT_FOUND && static_cast<std::size_t>(selected) < due_.size())
    description->ChangeValue(ToWx(due_[static_cast<std::size_t>(selected)]->GetDescription()));
}

void CDialogServiceNoteAdvice::OnControlCommand(int id, ControlNotification notification) {
  if (id == kIdNotes && notification == ControlNotification::kSelectionChanged) ShowDescription();
}

// Acts on the whole of due_, not just the selected note, and never holds the dialog open.
bool CDialogServiceNoteAdvice::CanCloseWithOk() {
  auto* never = GetControlAs<wxCheckBox>(kIdNeverAgain);
  const ULONG postpone = never && never->GetValue() ? ULONG{Note::UPDATE_POSTPONE_INDEFINITELY}
                                                    : ULONG{Note::UPDATE_POSTPONE_TOMORROW};
  // The state is asked again at this point, so a note that is no longer due is left alone.
  for (const CManagedObjectPtr<Note>& note : due_)
    if (note->GetState() == Note::STATE_DUE) note->Update(device_, postpone | Note::UPDATE_EVALUATE);
  return true;
}

}  // namespace kelo::dialogs
