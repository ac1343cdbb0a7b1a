/*
 * Edits one service note together with its conditions and stores it in a device. SetDevice and
 * SetServiceNote belong before the dialog opens: with a note set, OnInitControls offers just a
 * temporary copy of it, otherwise the notes the device's model predefines plus one added note.
 * notes_ runs parallel to the note combo and conditions_ to the rows of the condition list, so a
 * position in one is an index into the other. Changes to conditions go straight into the selected
 * working note, while name, description, type and result are written to it by CanCloseWithOk,
 * which then has StoreNote put it into the device.
 */
#include "frame/dialogs/service_notes/dialog_service_notes.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "platform/contracts/device_interfaces.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "frame/app/kelo_app.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/service_notes/dialog_service_note_condition.h"
#include "frame/dialogs/service_notes/service_note_texts.h"
#include "kits/dialog_kit/window_styles.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstringarray.h"
#include "platform/ui/message_box.h"
#include "store/kelo_store_counters.h"

namespace kelo::dialogs {

using kelo::devices_engine::IEngineDevices;
using kelo::devices_engine::IEngineDevices2;
using kelo::devices::IDevice2;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreServiceNoteCondition;

using kelo::store::CKeloStoreCounter;
using kelo::store::CKeloStoreCounters;
using kelo::store::CKeloStoreServiceNote;
using kelo::store::CKeloStoreServiceNoteConditions;
using kelo::store::CKeloStoreServiceNotes;
namespace {

using Condition = CKeloStoreServiceNoteCondition;

constexpr UINT kTextCaption = 14400;
constexpr UINT kTextNotes = 14410;
constexpr UINT kTextAdd = 14411;
constexpr UINT kTextEdit = 14412;
constexpr UINT kTextDelete = 14413;
constexpr UINT kTextNotStored = 14414;
constexpr UINT kTextName = 14421;
constexpr UINT kTextType = 14422;
constexpr UINT kTextDescription = 14424;
constexpr UINT kTextResult = 14425;
constexpr UINT kTextConditions = 14440;
constexpr UINT kTextUnnamed = 8200;
// Asks the model for the service notes it predefines.
constexpr LONG kHintServiceNotes = 1;

// The six row labels take 1140 to 1145.
constexpr int kIdLabels = 1140;
constexpr int kLabelWidth = 70;
constexpr int kFieldWidth = 170;
constexpr int kRowHeight = 14;
constexpr int kBoxHeight = 36;
constexpr int kListHeight = 64;
constexpr int kSideWidth = 50;

// Trimming the left side is enough: a text of nothing but blanks becomes empty by it. The trimming
// works on a copy because TrimLeft changes its string.
bool Blank(const CString& text) {
  CString trimmed = text;
  trimmed.TrimLeft();
  return trimmed.IsEmpty();
}

}  // namespace

// A storage of another class leaves device_ null. The dialog then still opens, but without
// predefined notes from a model, and OK closes it without storing.
void CDialogServiceNotes::SetDevice(const CKeloStorage& device) {
  device_ = CKeloStoreDevice::IsKindOf(device) ? MakeManaged<CKeloStoreDevice>(device) : nullptr;
}

// Clears the earlier state first, so an invalid note or a failed copy leaves the dialog in the
// mode for a new note. Because the copy is edited, cancelling leaves the given note as it was.
void CDialogServiceNotes::SetServiceNote(const CKeloStorage& note) {
  edited_ = CKeloStorage();
  edited_name_.Empty();
  if (!note.IsValid()) return;
  CKeloStorage copy = CKeloStorage::CreateTemporary(1);
  if (!copy.IsValid() || !copy.SetClass(note.GetClass()) ||
      FAILED(copy.GetInterface()->CopyExt(note.GetDispatch(), 0)))
    return;
  edited_ = copy;
  // Kept because the user may rename the note; StoreNote needs the name it came with to find the
  // note to replace.
  edited_name_ = note.GetName();
}

wxChoice* CDialogServiceNotes::GetNoteCombo() const { return GetControlAs<wxChoice>(kIdNotes); }
wxListCtrl* CDialogServiceNotes::GetConditionList() const { return GetControlAs<wxListCtrl>(kIdConditions); }

// The pointer belongs to notes_ and is good only until OnInitControls fills that vector again.
// Null when nothing is selected.
CKeloStoreServiceNote* CDialogServiceNotes::GetSelectedNote() const {
  wxChoice* combo = GetNoteCombo();
  if (!combo || combo->GetSelection() == wxNOT_FOUND) return nullptr;
  const auto index = static_cast<std::size_t>(combo->GetSelection());
  return index < notes_.size() ? notes_[index].Get() : nullptr;
}

bool CDialogServiceNotes::BuildTemplate() {
  const int u = CDynamicDialogTemplateExt::GetMetric(0);
  // With a metric of 4 the fields start at x = 4 + 70 + 4 = 78, and the rows at y = 4, 22, 40, 58,
  // 98 and 116, the fourth being the taller description box.
  const int field_x = u + kLabelWidth + u;
  CControlDefinitions list;
  const struct {
    UINT label;
    int id;
    int height;
    ControlClass control_class;
    DWORD style;
  } rows[] = {
      {kTextNotes, kIdNotes, kRowHeight, kClassComboBox, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
      {kTextName, kIdName, kRowHeight, kClassEdit, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
      {kTextType, kIdType, kRowHeight, kClassComboBox, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
      {kTextDescription, kIdDescription, kBoxHeight, kClassEdit,
       WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL},
      {kTextResult, kIdResult, kRowHeight, kClassComboBox, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN},
      {kTextConditions, kIdConditions, kListHeight, ControlClass("SysListView32"), WS_VISIBLE | WS_TABSTOP | WS_BORDER},
  };
  int y = u;
  int label_id = kIdLabels;
  for (const auto& row : rows) {
    list.Add(LoadServiceNoteText(row.label), WS_VISIBLE | SS_NOPREFIX, u, y + 2, kLabelWidth, 8, label_id++,
             kClassStatic);
    list.Add("", row.style, field_x, y, kFieldWidth, row.height, row.id, row.control_class);
    if (row.id == kIdConditions) {
      // The three buttons stand to the right of the list. With a metric of 4 they start 0, 18 and
      // 36 below its top, so the last ends at 50, within the list's height of 64.
      const int ids[] = {kIdAdd, kIdEdit, kIdDelete};
      const UINT texts[] = {kTextAdd, kTextEdit, kTextDelete};
      for (int i = 0; i < 3; ++i)
        list.Add(LoadServiceNoteText(texts[i]), WS_VISIBLE | WS_TABSTOP, field_x + kFieldWidth + u,
                 y + i * (kRowHeight + u), kSideWidth, kRowHeight, ids[i], kClassButton);
    }
    y += row.height + u;
  }
  CControlDefinitions buttons;
  AddStandardButtons(buttons, kButtonOk | kButtonCancel | kButtonsUnanchored);
  buttons.Offset(field_x + kFieldWidth + u, u);
  list.Append(buttons);
  return GetTemplateBuilder().AddModalControls(LoadServiceNoteText(kTextCaption), list, u);
}

// Has the model write its notes into a temporary storage classed as a device, then reads them back
// through the ordinary device wrapper. If the engine, the device or the model is not to be had,
// the refresh is skipped and the storage is read as it is.
CManagedObjectPtr<CKeloStoreServiceNotes> CDialogServiceNotes::LoadPredefinedNotes() {
  predefined_storage_ = CKeloStorage::CreateTemporary(1);
  if (!predefined_storage_.IsValid()) return nullptr;
  predefined_storage_.SetClass(CKeloStoreDevice::GetClassId());
  CComPtr<IEngineDevices> engine = device_ ? engines_.Devices() : nullptr;
  CComPtr<IEngineDevices2> devices;
  if (engine && SUCCEEDED(engine->QueryInterface(&devices)) && devices) {
    CComVariant module;
    CComVariant device(static_cast<IDispatch*>(device_->GetStorage().GetDispatch()));
    CComPtr<IDevice2> model;
    // The model may arrive as either interface type. punkVal serves for both, since IDispatch
    // derives from IUnknown and the two pointers share the variant's union; it can still be null
    // with either type.
    if (SUCCEEDED(devices->GetDevice(device, &module)) && (module.vt == VT_DISPATCH || module.vt == VT_UNKNOWN) &&
        module.punkVal && SUCCEEDED(module.punkVal->QueryInterface(&model)) && model) {
      // What a model does not predefine leaves the list empty.
      model->Refresh(CComVariant(kHintServiceNotes), predefined_storage_.GetDispatch());
    }
  }
  return CKeloStoreDevice(predefined_storage_).GetServiceNotes(true, false);
}

bool CDialogServiceNotes::OnInitControls() {
  if (wxListCtrl* list = GetConditionList()) {
    // Single selection is what lets GetSelectedRow take the first selected row as the only one.
    list->SetWindowStyleFlag(list->GetWindowStyleFlag() | wxLC_NO_HEADER | wxLC_HRULES | wxLC_VRULES |
                             wxLC_SINGLE_SEL);
    // Both columns have to exist before SetRow writes into them.
    list->InsertColumn(0, wxString());
    list->InsertColumn(1, wxString());
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
    list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
    // Double click or Enter on a row edits it, without passing through the Edit button and its
    // enabled state.
    list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditCondition(); });
  }
  notes_.clear();
  if (edited_.IsValid()) {
    notes_.push_back(MakeManaged<CKeloStoreServiceNote>(edited_));
  } else {
    predefined_ = LoadPredefinedNotes();
    if (predefined_) {
      // Added before the walk, so that notes_ and the combo pick it up along with the predefined
      // ones.
      predefined_->AddServiceNote(false);
      for (CManagedObjectPtr<CKeloStoreServiceNote> note = predefined_->GetFirst(); note; note = predefined_->GetNext())
        notes_.push_back(note);
    }
  }
  if (wxChoice* combo = GetNoteCombo()) {
    for (const CManagedObjectPtr<CKeloStoreServiceNote>& note : notes_) {
      // A note without a name still gets an entry: leaving it out would shift the positions by
      // which GetSelectedNote finds the notes after it.
      const CString name = note->GetName();
      combo->Append(ToWx(name.IsEmpty() ? LoadServiceNoteText(kTextUnnamed) : name));
    }
    if (!notes_.empty()) combo->SetSelection(0);
  }
  ShowNote();
  return true;
}

// Loads the selected note into the fields. It replaces whatever the fields held, since they are
// written to a note only on OK. If a control or the note is missing, nothing is changed.
void CDialogServiceNotes::ShowNote() {
  CKeloStoreServiceNote* note = GetSelectedNote();
  auto* name = GetControlAs<wxTextCtrl>(kIdName);
  auto* description = GetControlAs<wxTextCtrl>(kIdDescription);
  auto* type = GetControlAs<wxChoice>(kIdType);
  auto* result = GetControlAs<wxComboBox>(kIdResult);
  if (!note || !name || !description || !type || !result) return;
  name->ChangeValue(ToWx(note->GetName()));
  description->ChangeValue(ToWx(note->GetDescription()));
  type->Clear();
  for (const CString& entry : FormatEntries(note->GetTypeFormat())) type->Append(ToWx(entry));
  // The entry's position is the type number. With four entries, types 0 to 3 are selected; a type
  // of 4 selects nothing, and CanCloseWithOk then leaves the note's type alone.
  if (note->GetType() < type->GetCount()) type->SetSelection(static_cast<int>(note->GetType()));
  result->Clear();
  CStringArray choices;
  note->GetResultChoices(choices);
  for (INT_PTR i = 0; i < choices.GetSize(); ++i) result->Append(ToWx(choices[i]));
  // The combo takes free text, so the requested result is shown even if it is not among the
  // choices.
  result->ChangeValue(ToWx(note->GetResultRequest()));
  // A fixed note locks type and result; name and description can still be changed.
  const bool fixed = (note->GetOptions() & CKeloStoreServiceNote::OPTION_FIXED) != 0;
  type->Enable(!fixed);
  result->Enable(!fixed);
  FillConditions(0);
}

// Writes the texts of a row that must already exist. For a counter condition the interval text
// gives way to the counter's value name, if the device has that counter; otherwise the interval
// text stays.
void CDialogServiceNotes::SetRow(long row, CKeloStoreServiceNoteCondition& condition) {
  wxListCtrl* list = GetConditionList();
  if (!list) return;
  CString kind = condition.GetIntervalText();
  if (condition.GetInterval() == Condition::INTERVAL_COUNTER && device_) {
    if (CManagedObjectPtr<CKeloStoreCounters> counters = device_->GetCounters(false, false))
      if (CManagedObjectPtr<CKeloStoreCounter> counter = counters->GetCounter(condition.GetCounterName().GetString()))
        kind = counter->GetValueName();
  }
  list->SetItem(row, 0, ToWx(kind));
  list->SetItem(row, 1, ToWx(condition.GetValueText()));
  for (int column = 0; column < 2; ++column) list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
}

// Rebuilds rows and conditions_ together, so that row n stays conditions_[n]. Without a selected
// note both end up empty. A select outside the rows selects nothing.
void CDialogServiceNotes::FillConditions(int select) {
  wxListCtrl* list = GetConditionList();
  CKeloStoreServiceNote* note = GetSelectedNote();
  if (!list) return;
  list->DeleteAllItems();
  conditions_.clear();
  CManagedObjectPtr<CKeloStoreServiceNoteConditions> conditions = note ? note->GetConditions(false, false) : nullptr;
  if (conditions) {
    for (CManagedObjectPtr<Condition> condition = conditions->GetFirst(); condition; condition = conditions->GetNext()) {
      const long row = list->InsertItem(list->GetItemCount(), wxString());
      conditions_.push_back(condition);
      SetRow(row, *condition);
    }
  }
  if (select >= 0 && select < list->GetItemCount()) list->SetItemState(select, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  // Needed besides the selection events, because a list without rows sends none.
  UpdateButtons();
}

// The search starts before the first row; -1 means that no row is selected.
int CDialogServiceNotes::GetSelectedRow() const {
  wxListCtrl* list = GetConditionList();
  return list ? static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) : -1;
}

// Called after nearly every change and also from the list's own events, which can arrive while a
// row is being added and conditions_ is one shorter than the list. That is why the row is checked
// against the size.
void CDialogServiceNotes::UpdateButtons() {
  const int row = GetSelectedRow();
  const bool fixed = row >= 0 && static_cast<std::size_t>(row) < conditions_.size() &&
                     (conditions_[static_cast<std::size_t>(row)]->GetOptions() & Condition::OPTION_FIXED) != 0;
  // A selected fixed condition blocks adding and deleting but not editing, where the condition
  // dialog itself locks kind and counter. With no row selected, adding stays possible.
  if (wxWindow* add = GetControl(kIdAdd)) add->Enable(!fixed && GetSelectedNote());
  if (wxWindow* remove = GetControl(kIdDelete)) remove->Enable(!fixed && row >= 0);
  if (wxWindow* edit = GetControl(kIdEdit)) edit->Enable(row >= 0);
  // Name and description are text controls and the result is a combo box, so both types are tried.
  // A missing control counts as empty and keeps OK disabled.
  auto text_of = [this](int id) {
    if (auto* edit = GetControlAs<wxTextCtrl>(id)) return FromWx(edit->GetValue());
    if (auto* combo = GetControlAs<wxComboBox>(id)) return FromWx(combo->GetValue());
    return CString();
  };
  // A note with name, description and result filled in but no condition still cannot be confirmed.
  if (wxWindow* ok = GetControl(IDOK))
    ok->Enable(!Blank(text_of(kIdName)) && !Blank(text_of(kIdDescription)) && !Blank(text_of(kIdResult)) &&
               !conditions_.empty());
}

// The condition dialog writes into the condition it is given, so the new one is added to the note
// first and edited there. Any end other than OK must take it out again.
void CDialogServiceNotes::AddCondition() {
  CKeloStoreServiceNote* note = GetSelectedNote();
  if (!note) return;
  CManagedObjectPtr<CKeloStoreServiceNoteConditions> conditions = note->GetConditions(true, false);
  CManagedObjectPtr<Condition> condition = conditions ? conditions->AddCondition(false) : nullptr;
  if (!condition) return;
  CDialogServiceNoteCondition dialog;
  dialog.SetDevice(device_.Get());
  dialog.SetCondition(condition.Get());
  if (dialog.DoModal(this) != IDOK) {
    conditions->RemoveCondition(condition.Get(), false);
    return;
  }
  wxListCtrl* list = GetConditionList();
  const long row = list->InsertItem(list->GetItemCount(), wxString());
  // Has to come before the row is selected: the selection event runs UpdateButtons, which looks
  // the row up in conditions_.
  conditions_.push_back(condition);
  SetRow(row, *condition);
  list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  UpdateButtons();
}

// Checks the row itself because a double click gets here too. conditions_ holds the note's own
// condition, so after OK only the row's texts need refreshing.
void CDialogServiceNotes::EditCondition() {
  const int row = GetSelectedRow();
  if (row < 0 || static_cast<std::size_t>(row) >= conditions_.size()) return;
  CDialogServiceNoteCondition dialog;
  dialog.SetDevice(device_.Get());
  dialog.SetCondition(conditions_[static_cast<std::size_t>(row)].Get());
  if (dialog.DoModal(this) == IDOK) SetRow(row, *conditions_[static_cast<std::size_t>(row)]);
  UpdateButtons();
}

void CDialogServiceNotes::DeleteCondition() {
  const int row = GetSelectedRow();
  CKeloStoreServiceNote* note = GetSelectedNote();
  if (!note || row < 0 || static_cast<std::size_t>(row) >= conditions_.size()) return;
  CManagedObjectPtr<CKeloStoreServiceNoteConditions> conditions = note->GetConditions(false, false);
  // The note goes first: if it does not remove the condition, row and conditions_ stay as they are
  // and still agree with it.
  if (!conditions || !conditions->RemoveCondition(conditions_[static_cast<std::size_t>(row)].Get(), false)) return;
  wxListCtrl* list = GetConditionList();
  list->DeleteItem(row);
  conditions_.erase(conditions_.begin() + row);
  const int count = list->GetItemCount();
  // Selects the row that moved up, or the new last one. Of rows 0 to 2, deleting 1 leaves two and
  // selects 1, the former 2; deleting 2 selects 1 as well.
  if (count > 0) list->SetItemState(row < count ? row : count - 1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  UpdateButtons();
}

void CDialogServiceNotes::OnControlCommand(int id, ControlNotification notification) {
  switch (id) {
    case kIdNotes:
      if (notification == ControlNotification::kSelectionChanged) ShowNote();
      break;
    case kIdAdd:
      if (notification == ControlNotification::kClicked) AddCondition();
      break;
    case kIdEdit:
      if (notification == ControlNotification::kClicked) EditCondition();
      break;
    case kIdDelete:
      if (notification == ControlNotification::kClicked) DeleteCondition();
      break;
    default:
      break;
  }
  // Runs for each notification, whatever the control, so that OK follows the typing in name,
  // description and result.
  UpdateButtons();
}

// Writes the fields into the working note, then stores that in the device. If storing fails, a
// warning is shown and the dialog stays open with its contents, so the user can try again or
// cancel.
bool CDialogServiceNotes::CanCloseWithOk() {
  CKeloStoreServiceNote* note = GetSelectedNote();
  if (!note) return true;
  auto* name = GetControlAs<wxTextCtrl>(kIdName);
  auto* description = GetControlAs<wxTextCtrl>(kIdDescription);
  auto* type = GetControlAs<wxChoice>(kIdType);
  auto* result = GetControlAs<wxComboBox>(kIdResult);
  if (name) note->SetName(FromWx(name->GetValue()), false);
  if (description) note->SetDescription(FromWx(description->GetValue()), false);
  if (result) {
    const CString requested = FromWx(result->GetValue());
    CStringArray choices;
    // A result the note does not offer yet is added to its choices before it is requested: with
    // "A" and "B" offered, typing "C" adds "C", while typing "B" adds nothing.
    note->GetResultChoices(choices);
    bool offered = false;
    for (INT_PTR i = 0; i < choices.GetSize(); ++i) offered = offered || choices[i] == requested;
    if (!offered) note->AddResultChoice(requested);
    note->SetResultRequest(requested, false);
  }
  if (type && type->GetSelection() != wxNOT_FOUND) note->SetType(static_cast<ULONG>(type->GetSelection()), false);
  // The order of the test matters, since StoreNote uses device_ without checking it.
  if (!device_ || StoreNote(*note)) return true;
  kelo::ui::ShowMessageBox(this, ToWx(LoadServiceNoteText(kTextNotStored)).utf8_string(), std::string(),
                           kelo::ui::MB_OK | kelo::ui::MB_ICONWARNING);
  return false;
}

// Adds the new note before removing the one it replaces, so a failure in between does not leave
// the device without either. If the copy cannot be added, nothing has changed. device_ must not be
// null.
bool CDialogServiceNotes::StoreNote(CKeloStoreServiceNote& note) {
  CManagedObjectPtr<CKeloStoreServiceNotes> list = device_->GetServiceNotes(true, true);
  CManagedObjectPtr<CKeloStoreServiceNote> copy = list ? list->AddCopy(&note, true) : nullptr;
  if (!copy) return false;
  // No remembered name means there is nothing to replace, and the added copy is the whole result.
  if (edited_name_.IsEmpty()) return true;
  CManagedObjectPtr<CKeloStoreServiceNote> stored = list->GetByName(edited_name_);
  if (stored && list->RemoveNote(stored.Get(), nullptr, true)) return true;
  // The device keeps the note once, as it was.
  list->RemoveNote(copy.Get(), nullptr, true);
  return false;
}

}  // namespace kelo::dialogs
