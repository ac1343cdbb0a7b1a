#include "store/kelo_store_user_defined.h"

#include <set>

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "record_format/section_table.h"
#include "store/kelo_store_manager.h"

namespace kelo::store {

using kelo::store::FindModuleStringId;
using kelo::record_format::Section;
using kelo::store::TextId;
using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNone;
using kelo::storage::spcCombo;
using kelo::storage::spcEdit;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::sptText;
using kelo::storage::spuClearing;
using kelo::storage::spuRequired;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CPropertyMap;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

constexpr ULONG kCaptionDisplay = spdTitle | spdDevice | spdRecord | spdPrint;
constexpr ULONG kNoId = 0xFFFFFFFF;

bool IsTextArray(const VARIANT& value) { return value.vt == (VT_ARRAY | VT_BSTR) && value.parray != nullptr; }

// The texts of a one-dimensional array of BSTRs.
std::vector<CString> ArrayTexts(const VARIANT& value) {
  std::vector<CString> texts;
  if (!IsTextArray(value) || SafeArrayGetDim(value.parray) != 1) return texts;
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetLBound(value.parray, 1, &lower)) || FAILED(SafeArrayGetUBound(value.parray, 1, &upper))) {
    return texts;
  }
  for (LONG i = lower; i <= upper; ++i) {
    BSTR text = nullptr;
    if (FAILED(SafeArrayGetElement(value.parray, &i, &text))) continue;
    texts.emplace_back(text);
    SysFreeString(text);
  }
  return texts;
}

CComVariant TextArray(const std::vector<CString>& texts) {
  CComVariant result;
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
  if (array == nullptr) return result;
  for (LONG i = 0; i < static_cast<LONG>(texts.size()); ++i) {
    CComBSTR text(texts[static_cast<std::size_t>(i)].GetString());
    SafeArrayPutElement(array, &i, text.m_str);
  }
  result.vt = VT_ARRAY | VT_BSTR;
  result.parray = array;
  return result;
}

}  // namespace

LPCSTR CKeloStoreUserFields::GetClassId() { return kelo::record_format::SectionClass(Section::UserFields); }
LPCSTR CKeloStoreUserFields::GetStorageName() { return kelo::record_format::SectionName(Section::UserFields); }
LPCSTR CKeloStoreRoutineTest::GetClassId() { return kelo::record_format::SectionClass(Section::RoutineTest); }
LPCSTR CKeloStoreRoutineTest::GetStorageName() { return kelo::record_format::SectionName(Section::RoutineTest); }

bool CKeloStoreUserDefined::SetDefaultsOf(LPCSTR classId) {
  if (!HasNode()) return false;
  CKeloProperty caption = storage_.CreateProperty(CAPTION, sofNone);
  if (!caption.IsValid()) return false;
  caption.SetName(TextId(FindModuleStringId(classId, CAPTION, STORE_TEXT_CAPTION)));
  caption.SetDisplay(kCaptionDisplay);
  return true;
}

CKeloProperty CKeloStoreUserDefined::SetCaption(LPCSTR nameOrId, ULONG display, bool notify) {
  if (!HasNode()) return CKeloProperty();
  CKeloProperty caption = storage_.CreateProperty(CAPTION, sofNone);
  if (!caption.IsValid()) return caption;
  caption.SetName(nameOrId);
  caption.SetDisplay(display);
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, caption);
  return caption;
}

ULONG CKeloStoreUserDefined::GetFreeFieldId() const {
  if (!HasNode()) return kNoId;
  std::set<ULONG> used;
  CKeloPropertyEnumerator enumerator(storage_.GetPropertyEnumerator());
  for (CKeloProperty property = enumerator.GetFirst(); property.IsValid(); property = enumerator.GetNext()) {
    used.insert(property.GetId());
  }
  for (ULONG id = CAPTION; id != kNoId; ++id) {
    if (used.count(id) == 0) return id;
  }
  return kNoId;
}

CKeloProperty CKeloStoreUserDefined::NewField(LPCSTR nameOrId, ULONG display, ULONG control, bool required,
                                              bool clearing) {
  if (nameOrId == nullptr || !HasNode()) return CKeloProperty();
  CPropertyMap visible;
  if (!CollectProperties(visible, display, false, false)) return CKeloProperty();
  const ULONG id = GetFreeFieldId();
  if (id == kNoId) return CKeloProperty();
  CKeloProperty field = storage_.CreateProperty(id, sofNone);
  if (!field.IsValid()) return field;
  field.SetName(nameOrId);
  field.SetDisplay(display);
  field.SetControl(control);
  field.SetType(sptText);
  const ULONG ui = (required ? ULONG{spuRequired} : 0) | (clearing ? ULONG{spuClearing} : 0);
  if (ui != 0) field.SetUi(ui);
  return field;
}

CKeloProperty CKeloStoreUserDefined::AddField(LPCSTR nameOrId, LPCSTR value, ULONG display, bool required,
                                              bool clearing, bool notify) {
  CKeloProperty field = NewField(nameOrId, display, spcEdit, required, clearing);
  if (!field.IsValid()) return field;
  if (value != nullptr && *value != '\0') field.SetValueString(value, false, true);
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, field);
  return field;
}

CKeloProperty CKeloStoreUserDefined::AddChoiceField(LPCSTR nameOrId, const CStringArray& choices, ULONG display,
                                                    bool required, bool clearing, bool notify) {
  if (choices.GetSize() == 0) return CKeloProperty();
  CKeloProperty field = NewField(nameOrId, display, spcCombo, required, clearing);
  if (!field.IsValid()) return field;
  std::vector<CString> texts;
  for (INT_PTR i = 0; i < choices.GetSize(); ++i) texts.push_back(choices[i]);
  field.SetChoices(TextArray(texts));
  field.SetValueString(texts.front(), false, true);
  if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, field);
  return field;
}

bool CKeloStoreUserDefined::RemoveField(const CKeloProperty& field, bool notify) {
  if (!HasNode() || !field.IsValid()) return false;
  if (!storage_.RemoveProperty(field.GetId())) return false;
  if (notify) NotifyClients(STORE_CHANGE_TYPE_DELETE, field);
  CKeloPropertyEnumerator enumerator(storage_.GetPropertyEnumerator());
  for (CKeloProperty property = enumerator.GetFirst(); property.IsValid(); property = enumerator.GetNext()) {
    if (property.GetId() != CAPTION) return true;
  }
  CKeloStorage parent = storage_.GetParent();
  const CString name = GetName();
  if (parent.IsValid() && !name.IsEmpty() && parent.RemoveStorage(name)) {
    if (notify) parent.NotifyClients(STORE_CHANGE_TYPE_DELETE, storage_.GetInterface());
    storage_ = CKeloStorage();
  }
  return true;
}

CKeloProperty CKeloStoreUserDefined::FindFieldByName(LPCSTR name) const {
  if (name == nullptr || !HasNode()) return CKeloProperty();
  CKeloPropertyEnumerator enumerator(storage_.GetPropertyEnumerator());
  for (CKeloProperty property = enumerator.GetFirst(); property.IsValid(); property = enumerator.GetNext()) {
    if (property.GetName() == name) return property;
  }
  return CKeloProperty();
}

void CKeloStoreUserDefined::AddValueToChoices(CKeloProperty& field) {
  if (!field.IsValid() || field.GetControl() != spcCombo) return;
  const CComVariant choices = field.GetChoices();
  if (!IsTextArray(choices)) return;
  const CString text = field.Build();
  if (text.IsEmpty()) return;
  std::vector<CString> texts = ArrayTexts(choices);
  for (const CString& choice : texts) {
    if (choice == text) return;
  }
  texts.push_back(text);
  field.SetChoices(TextArray(texts));
}

bool CKeloStoreUserDefined::CopyFrom(const CKeloStoreUserDefined* source, bool notify) {
  if (source == nullptr || !source->HasNode() || !HasNode()) return false;
  CPropertyMap fields;
  if (!source->CollectProperties(fields, 0xFFFFFFFF, false, false)) return false;
  bool handled = false;
  for (CKeloProperty* sourceField = fields.GetFirst(); sourceField != nullptr; sourceField = fields.GetNext()) {
    CKeloProperty field = FindFieldByName(sourceField->GetName());
    if (field.IsValid()) {
      field.CopyDefinition(*sourceField, notify);
      AddValueToChoices(field);
      handled = true;
      continue;
    }
    const ULONG id = GetFreeFieldId();
    if (id == kNoId) break;
    field = storage_.CreateProperty(id, sofNone);
    if (!field.IsValid()) continue;
    field.CopyDefinition(*sourceField, false);
    AddValueToChoices(field);
    if (notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, field);
    handled = true;
  }
  return handled;
}

CManagedObjectPtr<CKeloStoreUserDefined> CKeloStoreUserDefined::FromProperty(const CKeloProperty& property) {
  CKeloStorage parent = property.GetParent();
  if (CKeloStoreUserFields::IsKindOf(parent)) return MakeManagedAs<CKeloStoreUserDefined, CKeloStoreUserFields>(parent);
  if (CKeloStoreRoutineTest::IsKindOf(parent)) {
    return MakeManagedAs<CKeloStoreUserDefined, CKeloStoreRoutineTest>(parent);
  }
  return nullptr;
}

}  // namespace kelo::store
