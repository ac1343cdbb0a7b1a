/*
 * Fills, checks and stores the controls that edit one service note condition. SetCondition has to
 * run before the dialog opens, because OnInitControls reads the kinds and the starting texts from
 * the working copy. From then on a change of kind or counter goes through UpdateCopy, which puts
 * the typed texts into cache_, moves the copy to the new kind and refills the edits and their
 * masks_. Typed text stays in the edits and cache_ and is not written to the copy, so
 * CanCloseWithOk takes kind and formats from the copy but the texts from the enabled edits.
 */
#include "frame/dialogs/service_notes/dialog_service_note_condition.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <regex>

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/service_notes/service_note_texts.h"
#include "kits/dialog_kit/window_styles.h"
#include "platform/com/com_ptr.h"

namespace kelo::dialogs {

using kelo::dialogs::FromWx;
using kelo::dialogs::IDOK;
using kelo::dialogs::ToWx;
using kelo::store::CKeloStoreCounter;
using kelo::store::CKeloStoreCounters;
using kelo::store::CKeloStoreServiceNoteCondition;
using kelo::storage::sptNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using Condition = CKeloStoreServiceNoteCondition;

constexpr UINT kTextCaption = 14460;
constexpr UINT kTextKind = 14461;
constexpr UINT kTextCounter = 14466;
constexpr UINT kTextValue = 14463;
constexpr UINT kTextCurrent = 14464;
constexpr UINT kTextStart = 14465;
constexpr USHORT kFormatNumber = 10130;
constexpr USHORT kMaskNumber = 10141;
constexpr USHORT kFormatDateTime = 10102;
constexpr USHORT kMaskDateTime = 10122;
// Stands in the field position of a cache key when the key means a kind and counter as a whole,
// not one of the edits. It has to differ from the real field numbers.
constexpr ULONG kWholeCondition = 4294967295u;
constexpr const char* kAnything = ".*";
constexpr ULONG kNoKind = 0xFFFFFFFFu;

// The five row labels count up from here, 1130 to 1134, which keeps them clear of the field ids
// 1038 to 1044.
constexpr int kIdLabels = 1130;
constexpr int kLabelWidth = 60;
constexpr int kFieldWidth = 140;
constexpr int kRowHeight = 14;

// The number itself is kept in the pointer-sized client data. Nothing is allocated, so nothing has
// to be freed, and the pointer must not be dereferenced; DataOf turns it back.
void* ItemData(std::intptr_t value) { return reinterpret_cast<void*>(value); }
std::intptr_t DataOf(wxChoice* combo, int index) {
  return reinterpret_cast<std::intptr_t>(combo->GetClientData(static_cast<unsigned>(index)));
}

}  // namespace

// stored_ is kept even when the copy cannot be made. copy_ is then null, the dialog offers no
// kinds, and OK closes it without writing.
void CDialogServiceNoteCondition::SetCondition(CKeloStoreServiceNoteCondition* condition) {
  stored_ = condition;
  copy_ = nullptr;
  if (!condition || !condition->HasNode()) return;
  CKeloStorage copy = CKeloStorage::CreateTemporary(1);
  if (!copy.IsValid() || !copy.SetClass(condition->GetStorage().GetClass()) ||
      FAILED(copy.GetInterface()->CopyExt(condition->GetStorage().GetDispatch(), 0)))
    return;
  copy_storage_ = copy;
  copy_ = MakeManaged<CKeloStoreServiceNoteCondition>(copy_storage_);
}

wxChoice* CDialogServiceNoteCondition::GetKindCombo() const { return GetControlAs<wxChoice>(kIdKind); }
wxChoice* CDialogServiceNoteCondition::GetCounterCombo() const { return GetControlAs<wxChoice>(kIdCounter); }
wxTextCtrl* CDialogServiceNoteCondition::GetEdit(int id) const { return GetControlAs<wxTextCtrl>(id); }

// Reads the kind from the entry's client data and not from its position: OnInitControls may leave
// out the counter kind, and the entries after it then sit one position lower than their kind.
ULONG CDialogServiceNoteCondition::GetSelectedKind() const {
  wxChoice* kinds = GetKindCombo();
  if (!kinds || kinds->GetSelection() == wxNOT_FOUND) return kNoKind;
  return static_cast<ULONG>(DataOf(kinds, kinds->GetSelection()));
}

// Kind 2, field 5 and reference "abc" give "00000002|00000005|abc". The numbers hold no bar and
// the reference comes last, so two different inputs cannot give the same key.
CString CDialogServiceNoteCondition::CacheKey(ULONG kind, ULONG field, const CString& reference) {
  CString key;
  key.Format("%.08lu|%.08lu|%s", static_cast<unsigned long>(kind), static_cast<unsigned long>(field),
             reference.GetString());
  return key;
}

bool CDialogServiceNoteCondition::BuildTemplate() {
  const int u = CDynamicDialogTemplateExt::GetMetric(0);
  // With a metric of 4 the fields start at x = 4 + 60 + 4 = 68, the rows at y = 4, 22, 40, 58 and
  // 76, and the buttons are shifted to x = 68 + 140 + 8 = 216.
  const int field_x = u + kLabelWidth + u;
  CControlDefinitions list;
  const struct {
    UINT label;
    int id;
    ControlClass control_class;
    DWORD style;
  } rows[] = {
      {kTextKind, kIdKind, kClassComboBox, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
      {kTextCounter, kIdCounter, kClassComboBox, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
      {kTextValue, kIdValue, kClassEdit, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
      {kTextStart, kIdStart, kClassEdit, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL},
      {kTextCurrent, kIdCurrent, kClassEdit, WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY},
  };
  int y = u;
  int label_id = kIdLabels;
  for (const auto& row : rows) {
    list.Add(LoadServiceNoteText(row.label), WS_VISIBLE | SS_NOPREFIX, u, y + 2, kLabelWidth, 8, label_id++,
             kClassStatic);
    list.Add("", row.style, field_x, y, kFieldWidth, kRowHeight, row.id, row.control_class);
    y += kRowHeight + u;
  }
  CControlDefinitions buttons;
  AddStandardButtons(buttons, kButtonOk | kButtonCancel | kButtonsUnanchored);
  buttons.Offset(field_x + kFieldWidth + 2 * u, u);
  list.Append(buttons);
  return GetTemplateBuilder().AddModalControls(LoadServiceNoteText(kTextCaption), list, u);
}

bool CDialogServiceNoteCondition::OnInitControls() {
  // Starts each edit with a mask that accepts any single line, which stays in force when there is
  // no copy to take a mask from.
  for (int id : {kIdValue, kIdStart, kIdCurrent}) masks_[id] = kAnything;
  if (wxTextCtrl* current = GetEdit(kIdCurrent)) current->Disable();
  counters_.clear();
  // The counter combo's client data are indexes into counters_, so the vector must not change
  // later without a new FillCounters.
  if (device_) {
    if (CManagedObjectPtr<CKeloStoreCounters> counters = device_->GetCounters(false, false))
      for (CManagedObjectPtr<CKeloStoreCounter> counter = counters->GetFirst(); counter; counter = counters->GetNext())
        counters_.push_back(counter);
  }
  const Condition* source = copy_ ? copy_.Get() : nullptr;
  // Has to be taken before UpdateCopy changes the copy: it records the kind and counter the
  // condition came with, and SetUpEdit compares with it to decide whether the copy's own texts may
  // be shown.
  if (source) initial_key_ = CacheKey(source->GetInterval(), kWholeCondition, source->GetCounterName());
  if (wxChoice* kinds = GetKindCombo(); kinds && source) {
    // The position of an entry in the format is its kind number, so a skipped entry must still be
    // counted.
    const std::vector<CString> names = FormatEntries(source->GetProperty(Condition::INTERVAL).GetFormat());
    for (std::size_t kind = 0; kind < names.size(); ++kind) {
      if (kind == Condition::INTERVAL_COUNTER && counters_.empty()) continue;
      kinds->Append(ToWx(names[kind]), ItemData(static_cast<std::intptr_t>(kind)));
    }
    for (unsigned i = 0; i < kinds->GetCount(); ++i)
      if (static_cast<ULONG>(DataOf(kinds, static_cast<int>(i))) == source->GetInterval()) kinds->SetSelection(i);
    // A kind that is not offered (a counter without counters): the first
    // offered one is applied to the copy.
    if (kinds->GetSelection() == wxNOT_FOUND && kinds->GetCount() > 0) kinds->SetSelection(0);
    // A fixed condition keeps its kind, and FillCounters locks the counter in the same way. Value
    // and start stay editable as far as their masks allow.
    if ((source->GetOptions() & Condition::OPTION_FIXED) != 0) kinds->Disable();
  }
  // The order matters: FillCounters needs the selected kind, UpdateCopy needs the selected
  // counter, and UpdateOk needs the masks that UpdateCopy sets.
  FillCounters(source ? source->GetCounterName() : CString());
  UpdateCopy();
  UpdateOk();
  return true;
}

// Empties and disables the combo first, so that it stays that way for each kind other than the
// counter kind. An empty or unknown preselect falls back to the first counter.
void CDialogServiceNoteCondition::FillCounters(const CString& preselect) {
  wxChoice* combo = GetCounterCombo();
  if (!combo) return;
  combo->Clear();
  combo->Disable();
  if (GetSelectedKind() != Condition::INTERVAL_COUNTER) return;
  int selected = 0;
  for (std::size_t i = 0; i < counters_.size(); ++i) {
    combo->Append(ToWx(counters_[i]->GetValueName()), ItemData(static_cast<std::intptr_t>(i)));
    // The combo shows the value name, but a condition refers to its counter by GetName, so that is
    // what is compared. Of several equal names the last one wins.
    if (!preselect.IsEmpty() && counters_[i]->GetName() == preselect) selected = static_cast<int>(i);
  }
  if (!counters_.empty()) combo->SetSelection(selected);
  const bool fixed = copy_ && (copy_->GetOptions() & Condition::OPTION_FIXED) != 0;
  combo->Enable(!fixed && !counters_.empty());
}

CManagedObjectPtr<CKeloStoreCounter> CDialogServiceNoteCondition::SelectedCounter() const {
  wxChoice* combo = GetCounterCombo();
  if (!combo || combo->GetSelection() == wxNOT_FOUND) return nullptr;
  const auto index = static_cast<std::size_t>(DataOf(combo, combo->GetSelection()));
  return index < counters_.size() ? counters_[index] : nullptr;
}

// Finds the counter by the reference held in the copy, independent of what the combo shows; null
// for an empty or unknown name.
CManagedObjectPtr<CKeloStoreCounter> CDialogServiceNoteCondition::CounterNamed(const CString& name) const {
  if (name.IsEmpty()) return nullptr;
  for (const CManagedObjectPtr<CKeloStoreCounter>& counter : counters_)
    if (counter->GetName() == name) return counter;
  return nullptr;
}

// Runs when the combos already show the new choice but the copy still holds the old one. The texts
// must therefore be cached before SetInterval: on a change from kind 3 to kind 4 they are filed
// under 3, and only then does the copy become 4.
void CDialogServiceNoteCondition::UpdateCopy() {
  if (!copy_) return;
  // What was typed for the kind and counter being left.
  const ULONG old_kind = copy_->GetInterval();
  const CString old_reference = copy_->GetCounterName();
  for (const auto& [id, field] : {std::pair{kIdValue, ULONG{Condition::VALUE}}, std::pair{kIdStart, ULONG{Condition::START_VALUE}},
                                  std::pair{kIdCurrent, ULONG{Condition::CURRENT_VALUE}}}) {
    wxTextCtrl* edit = GetEdit(id);
    if (!edit) continue;
    // A disabled edit is cached as empty. On the first call the enabled edits are still empty too,
    // which is why SetUpEdit ignores an empty cached text for the initial kind and counter.
    const bool typed_in = id != kIdCurrent && edit->IsEnabled();
    cache_[CacheKey(old_kind, field, old_reference)] = typed_in ? FromWx(edit->GetValue()) : CString();
  }
  const ULONG kind = GetSelectedKind();
  if (kind == kNoKind) return;
  CManagedObjectPtr<CKeloStoreCounter> counter = kind == Condition::INTERVAL_COUNTER ? SelectedCounter() : nullptr;
  copy_->SetInterval(kind, counter.Get());
  // A chosen counter brings its own formats. Cycles, and the counter kind with no counter
  // selected, use numbers throughout; the remaining kinds use a number for the first pair and date
  // and time for the other two.
  if (kind == Condition::INTERVAL_COUNTER && counter)
    copy_->CopyFormatsFrom(counter.Get());
  else if (kind == Condition::INTERVAL_COUNTER || kind == Condition::INTERVAL_CYCLE)
    copy_->SetFormatsAndMasks(kFormatNumber, kMaskNumber, kFormatNumber, kMaskNumber, kFormatNumber, kMaskNumber);
  else
    copy_->SetFormatsAndMasks(kFormatNumber, kMaskNumber, kFormatDateTime, kMaskDateTime, kFormatDateTime,
                              kMaskDateTime);
  // Comes before the SetUpEdit calls because they, and the fallback for an empty start, read their
  // texts from the copy.
  copy_->Reset(device_, Condition::RESET_CURRENT);
  SetUpEdit(kIdValue, Condition::VALUE);
  SetUpEdit(kIdStart, Condition::START_VALUE);
  SetUpEdit(kIdCurrent, Condition::CURRENT_VALUE);
  // An empty start value shows the current one.
  if (wxTextCtrl* start = GetEdit(kIdStart); start && start->GetValue().empty())
    start->ChangeValue(ToWx(copy_->GetPropertyText(Condition::CURRENT_VALUE)));
}

// Prepares one edit for the copy's present kind. A field without a type is emptied and disabled;
// one that has a type but no mask shows its text but cannot be edited, and the current value is
// treated that way too.
void CDialogServiceNoteCondition::SetUpEdit(int id, ULONG field) {
  wxTextCtrl* edit = GetEdit(id);
  if (!edit) return;
  const bool typed = copy_->GetPropertyType(field) != sptNone;
  CString mask = id == kIdCurrent ? CString() : copy_->GetPropertyMask(field);
  if (!typed) {
    masks_[id] = kAnything;
    edit->Disable();
    edit->ChangeValue(wxString());
    return;
  }
  masks_[id] = mask.IsEmpty() ? CString(kAnything) : mask;
  edit->Enable(id != kIdCurrent && !mask.IsEmpty());
  CString text = copy_->GetPropertyText(field);
  if (id != kIdCurrent) {
    const CString key = CacheKey(copy_->GetInterval(), field, copy_->GetCounterName());
    const auto cached = cache_.find(key);
    // Only the initial kind and counter may show the copy's own text; others show what was typed
    // for them, or nothing. If "10" came with the condition and "12" was typed, switching away and
    // back shows "12"; had the edit been emptied, the copy's text would return.
    const bool same_as_initial =
        CacheKey(copy_->GetInterval(), kWholeCondition, copy_->GetCounterName()) == initial_key_;
    if (!same_as_initial) text = cached != cache_.end() ? cached->second : CString();
    else if (cached != cache_.end() && !cached->second.IsEmpty() && cached->second != text) text = cached->second;
  }
  // ChangeValue, unlike SetValue, sends no text event, so filling the edit is not taken for
  // typing.
  edit->ChangeValue(ToWx(text));
}

// A disabled edit passes, since the user could not correct it. Otherwise the whole text must
// match, leading blanks aside: a mask of "[0-9]+" would take " 12" but not "12a".
bool CDialogServiceNoteCondition::Matches(int id, ULONG) const {
  wxTextCtrl* edit = GetEdit(id);
  if (!edit || !edit->IsEnabled()) return true;
  CString text = FromWx(edit->GetValue());
  text.TrimLeft();
  const auto mask = masks_.find(id);
  if (mask == masks_.end()) return true;
  try {
    return std::regex_match(text.str(), std::regex(mask->second.str()));
  } catch (const std::regex_error&) {
    // A mask that is no expression cannot be met.
    return false;
  }
}

void CDialogServiceNoteCondition::UpdateOk() {
  if (wxWindow* ok = GetControl(IDOK))
    ok->Enable(Matches(kIdValue, Condition::VALUE) && Matches(kIdStart, Condition::START_VALUE));
}

void CDialogServiceNoteCondition::OnControlCommand(int id, ControlNotification notification) {
  if (id == kIdKind && notification == ControlNotification::kSelectionChanged) {
    // The counters are filled first because UpdateCopy reads the selected one. After a change of
    // kind no earlier reference applies, so the first counter is selected.
    FillCounters(CString());
    UpdateCopy();
  } else if (id == kIdCounter && notification == ControlNotification::kSelectionChanged) {
    UpdateCopy();
  }
  // Runs for other notifications too, so that OK follows the typing in the edits.
  UpdateOk();
}

// Does not refuse to close: UpdateOk has already held OK back while a text did not match. Without
// a device, a stored condition or a copy it closes and writes nothing.
bool CDialogServiceNoteCondition::CanCloseWithOk() {
  if (!device_ || !stored_ || !copy_) return true;
  const ULONG kind = copy_->GetInterval();
  CManagedObjectPtr<CKeloStoreCounter> counter =
      kind == Condition::INTERVAL_COUNTER ? CounterNamed(copy_->GetCounterName()) : nullptr;
  // Kind and formats go in before the texts, so the stored condition already has the new ones when
  // the texts are set.
  stored_->SetInterval(kind, counter.Get());
  for (ULONG field : {ULONG{Condition::VALUE}, ULONG{Condition::START_VALUE}, ULONG{Condition::CURRENT_VALUE}})
    stored_->SetFormatAndMask(field, copy_->GetPropertyFormat(field), copy_->GetPropertyMask(field));
  if (wxTextCtrl* start = GetEdit(kIdStart); start && start->IsEnabled())
    stored_->SetStartFromText(FromWx(start->GetValue()), false);
  if (wxTextCtrl* current = GetEdit(kIdCurrent); current && current->IsEnabled())
    stored_->SetCurrentFromText(FromWx(current->GetValue()), false);
  if (wxTextCtrl* value = GetEdit(kIdValue); value && value->IsEnabled())
    stored_->SetValueFromText(FromWx(value->GetValue()), false);
  return true;
}

}  // namespace kelo::dialogs
