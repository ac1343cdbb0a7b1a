/*
 * Carries a field definition from the store into the dialog and back again. DoModal first runs
 * Prepare, which settles the section kind and, for an edit, loads the field; the dialog is shown
 * only when that succeeds. On OK the base class reads the controls back, then AddField or
 * EditField writes the result. Both write first and compare afterwards through Holds, and undo
 * their work when the field differs from what was asked. The kind, storage and field are shared by
 * these steps, so the caller has to set them before DoModal.
 */
#include "frame/dialogs/fields/dialog_property_edit_ext.h"

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/fields/field_texts.h"
#include "platform/atl/cstringarray.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/ui/message_box.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreRoutineTest;
using kelo::store::CKeloStoreUserFields;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::spcCombo;
using kelo::storage::spcEdit;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spuClearing;
using kelo::storage::spuRequired;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreUserDefined;
namespace {

constexpr UINT kTextNotStored = 16021;
// Shown with the device, in its records and on the printout.
constexpr ULONG kDisplayField = spdDevice | spdRecord | spdPrint;
constexpr ULONG kDisplaySection = spdTitle | kDisplayField;
constexpr ULONG kChangeChanged = 1;

ULONG UiOf(bool required, bool at_clearing) {
  // Neither box ticked gives 0, both give the two bits together. Holds compares the field's whole
  // value with this one, so a field with any further bit set does not count as stored.
  return (required ? ULONG{spuRequired} : 0) | (at_clearing ? ULONG{spuClearing} : 0);
}

std::vector<CString> ChoiceTexts(const CKeloProperty& field) {
  std::vector<CString> texts;
  const CComVariant choices = field.GetChoices();
  // Choices that are not an array of strings give an empty list rather than an error.
  if (choices.vt != (VT_ARRAY | VT_BSTR) || !choices.parray) return texts;
  LONG lower = 0, upper = -1;
  SafeArrayGetLBound(choices.parray, 1, &lower);
  SafeArrayGetUBound(choices.parray, 1, &upper);
  // The upper bound is inclusive: two choices counted from 0 have the bounds 0 and 1. With the
  // starting values 0 and -1 the loop does not run.
  for (LONG i = lower; i <= upper; ++i) {
    BSTR text = nullptr;
    if (FAILED(SafeArrayGetElement(choices.parray, &i, &text))) continue;
    texts.emplace_back(text);
    // SafeArrayGetElement hands out a copy of the string, which has to be freed here.
    SysFreeString(text);
  }
  return texts;
}

// Whether the field holds the definition as asked: a write the store
// refused shows here.
bool Holds(const CKeloProperty& field, const CString& name, const std::vector<CString>& values, ULONG ui) {
  if (!field.IsValid() || field.GetName() != name || field.GetUi() != ui) return false;
  // No value must read back as an empty text, one value as exactly that text.
  if (values.size() < 2) return field.GetControl() == spcEdit && field.Build() == (values.empty() ? CString() : values[0]);
  // Order counts too: "early", "late" must come back in this order, with "early" as the field's
  // value.
  return field.GetControl() == spcCombo && ChoiceTexts(field) == values && field.Build() == values[0];
}

CStringArray ArrayOf(const std::vector<CString>& values) {
  CStringArray array;
  for (const CString& value : values) array.Add(value);
  return array;
}

}  // namespace

int CDialogPropertyEditExt::DoModal(wxWindow* parent) {
  if (!Prepare()) return IDCANCEL;
  return CDialogPropertyEdit::DoModal(parent);
}

bool CDialogPropertyEditExt::Prepare() {
  // Only a valid field can settle the kind. If its parent is neither section, kind_ stays
  // kKindOfField and the check below refuses it.
  if (kind_ == kKindOfField && field_.IsValid()) {
    const CKeloStorage parent = field_.GetParent();
    if (CKeloStoreUserFields::IsKindOf(parent)) kind_ = kKindUserFields;
    else if (CKeloStoreRoutineTest::IsKindOf(parent)) kind_ = kKindRoutineTest;
  }
  if (kind_ != kKindUserFields && kind_ != kKindRoutineTest) return false;
  SetCaption(LoadFieldText(kind_ == kKindUserFields ? kTextUserFieldCaption : kTextRoutineTestCaption));
  // A new field needs only a place to go; name, values and boxes stay as the caller set them.
  if (!edit_) return storage_.IsValid();
  if (!field_.IsValid()) return false;
  SetFieldName(field_.GetName());
  const ULONG ui = field_.GetUi();
  SetRequired((ui & spuRequired) != 0);
  SetAtClearing((ui & spuClearing) != 0);
  switch (field_.GetControl()) {
    case spcCombo:
      SetValues(ChoiceTexts(field_));
      return true;
    case spcEdit:
      // An empty text becomes one blank entry, which the dialog leaves out of its list.
      SetValues({field_.Build()});
      return true;
    // EditField can write back only these two controls, so a field of another control would lose
    // its own.
    default:
      return false;
  }
}

bool CDialogPropertyEditExt::CanCloseWithOk() {
  // This has to come first: it reads the controls into the name, values and options that the store
  // step uses.
  if (!CDialogPropertyEdit::CanCloseWithOk()) return false;
  const bool stored = edit_ ? EditField() : AddField();
  if (!stored) {
    kelo::ui::ShowMessageBox(this, ToWx(LoadFieldText(kTextNotStored)).utf8_string(), std::string(),
                             kelo::ui::MB_OK | kelo::ui::MB_ICONWARNING);
  }
  return stored;
}

bool CDialogPropertyEditExt::AddField() {
  if (GetFieldName().IsEmpty()) return true;
  CKeloStoreDevice device(storage_);
  const bool user_fields = kind_ == kKindUserFields;
  CManagedObjectPtr<CKeloStoreUserDefined> section;
  if (user_fields) section = device.GetUserFields(false, false);
  else section = device.GetRoutineTest(false, false);
  // Remembered so that a failed write takes back only a section that this call made.
  const bool made = !section;
  if (made) {
    if (user_fields) section = device.GetUserFields(true, true);
    else section = device.GetRoutineTest(true, true);
    if (!section) return false;
    section->SetCaption(LoadFieldText(user_fields ? kTextUserFieldCaption : kTextRoutineTestCaption), kDisplaySection,
                        true);
  }
  const std::vector<CString>& values = GetValues();
  CKeloProperty field;
  if (values.size() >= 2)
    field = section->AddChoiceField(GetFieldName(), ArrayOf(values), kDisplayField, IsRequired(), IsAtClearing(), false);
  else
    field = section->AddField(GetFieldName(), values.empty() ? "" : values[0].GetString(), kDisplayField, IsRequired(),
                              IsAtClearing(), false);
  if (!Holds(field, GetFieldName(), values, UiOf(IsRequired(), IsAtClearing()))) {
    // Removing the only field removes the section made for it as well.
    if (field.IsValid()) section->RemoveField(field, made);
    else if (made) device.RemoveChild(section.Get(), true);
    return false;
  }
  // This comes after the check, so clients are not told here of a field that is then removed.
  section->NotifyClients(STORE_CHANGE_TYPE_INSERT, field);
  field_ = field;
  return true;
}

bool CDialogPropertyEditExt::EditField() {
  if (!field_.IsValid()) return true;
  // The former definition and value, to put back when a write fails.
  CKeloStorage scratch = CKeloStorage::CreateTemporary(1);
  // The copy is taken before the first write; if it cannot be made, the field is left untouched.
  CKeloProperty former = scratch.IsValid() ? scratch.CreateProperty(field_.GetId()) : CKeloProperty();
  if (!former.IsValid() || !former.CopyDefinition(field_, false)) return false;

  const std::vector<CString>& values = GetValues();
  const ULONG ui = UiOf(IsRequired(), IsAtClearing());
  field_.SetName(GetFieldName());
  field_.SetUi(ui);
  if (values.size() >= 2) {
    field_.SetControl(spcCombo);
    field_.SetChoiceList(ArrayOf(values));
    field_.SetValueString(values[0], false, true);
  } else {
    field_.SetControl(spcEdit);
    field_.Parse(values.empty() ? "" : values[0].GetString(), false);
  }
  // Reading everything back covers all the writes above, whose own results are not looked at.
  if (!Holds(field_, GetFieldName(), values, ui)) {
    field_.CopyDefinition(former, false);
    return false;
  }
  field_.NotifyClients(kChangeChanged);
  return true;
}

}  // namespace kelo::dialogs
