#include "platform/corelib/storage_client/kelo_property.h"

#include "platform/atl/ccombstr.h"
#include "platform/com/guid_text.h"
#include "platform/corelib/storage_client/choice_table.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/wrapper_support.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace kelo::corelib {

using kelo::corelib::AdoptAs;
using kelo::corelib::AnsiOf;
using kelo::corelib::QueryAs;
using kelo::corelib::TextArgument;

namespace {

// Typed reads are independent of the user's locale: "1.5" is one and a half.
constexpr LCID kNeutralEnglish = 9;

constexpr VARIANT_BOOL Flag(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

bool Converted(const VARIANT& value, VARTYPE vt, CComVariant& out) {
  if (value.vt == vt) return SUCCEEDED(out.Copy(&value));
  return SUCCEEDED(VariantChangeTypeEx(&out, &value, kNeutralEnglish, 0, vt));
}

ULONG ToULong(const VARIANT& v) {
  CComVariant out;
  return Converted(v, VT_UI4, out) ? out.ulVal : 0;
}
LONG ToLong(const VARIANT& v) {
  CComVariant out;
  return Converted(v, VT_I4, out) ? out.lVal : 0;
}
double ToDouble(const VARIANT& v) {
  CComVariant out;
  return Converted(v, VT_R8, out) ? out.dblVal : 0.0;
}
float ToFloat(const VARIANT& v) {
  CComVariant out;
  return Converted(v, VT_R4, out) ? out.fltVal : 0.0f;
}
bool ToBool(const VARIANT& v) {
  CComVariant out;
  return Converted(v, VT_BOOL, out) && out.boolVal == VARIANT_TRUE;
}

CComVariant TextVariant(const CComBSTR& text) {
  CComVariant value(text);
  return value;
}

CComVariant DoubleVariant(double value, VARTYPE vt) { return CComVariant(value, vt == VT_DATE ? VT_DATE : VT_R8); }

bool NumericOf(const VARIANT& v, double& out) {
  switch (v.vt) {
    case VT_I2: out = v.iVal; return true;
    case VT_I4: out = v.lVal; return true;
    case VT_R4: out = v.fltVal; return true;
    case VT_R8: out = v.dblVal; return true;
    case VT_DATE: out = v.date; return true;
    default: return false;
  }
}

}  // namespace

CKeloProperty::CKeloProperty(kelo::storage::IKeloProperty3* property) : property_(property) {}

CKeloProperty::CKeloProperty(IUnknown* object) : property_(QueryAs<kelo::storage::IKeloProperty3>(object)) {}

CKeloProperty::CKeloProperty(const VARIANT& value) {
  if (value.vt == VT_DISPATCH && value.pdispVal != nullptr) property_ = QueryAs<kelo::storage::IKeloProperty3>(value.pdispVal);
}

CKeloProperty& CKeloProperty::operator=(kelo::storage::IKeloProperty3* property) {
  property_ = property;
  return *this;
}

CKeloProperty& CKeloProperty::operator=(IUnknown* object) {
  property_ = QueryAs<kelo::storage::IKeloProperty3>(object);
  return *this;
}

bool CKeloProperty::IsKeloProperty(IUnknown* object) { return static_cast<bool>(QueryAs<kelo::storage::IKeloProperty3>(object)); }

ULONG CKeloProperty::GetId() const {
  ULONG id = 0;
  if (!property_ || FAILED(property_->GetId(&id))) return 0;
  return id;
}

CKeloStorage CKeloProperty::GetParent() const {
  if (!property_) return CKeloStorage();
  CComPtr<IDispatch> parent;
  HRESULT hr = property_->GetParent(&parent);
  return CKeloStorage(AdoptAs<kelo::storage::IKeloStorage>(hr, parent).Get());
}

CString CKeloProperty::GetPath() const { return GetText(&kelo::storage::IKeloProperty::GetPath); }

void CKeloProperty::NotifyClients(ULONG type) const {
  if (property_) property_->NotifyClients(type);
}

CString CKeloProperty::GetKey(bool byName) const {
  CKeloStorage parent = GetParent();
  if (!parent.IsValid()) return CString();
  CString parentClass = parent.GetClass();
  if (byName) return MakeKey(parentClass.GetString(), 0xFFFFFFFF, GetName().GetString());
  return MakeKey(parentClass.GetString(), GetId(), nullptr);
}

// Value.

bool CKeloProperty::SetValue(const VARIANT& value, bool notify, bool force) const {
  if (!property_) return false;
  if (!force && HasValue()) return true;
  return SUCCEEDED(property_->SetValue(value, Flag(notify)));
}

bool CKeloProperty::SetValueULong(ULONG value, bool notify, bool force) const {
  return SetValue(CComVariant(static_cast<unsigned int>(value)), notify, force);
}
bool CKeloProperty::SetValueLong(LONG value, bool notify, bool force) const {
  return SetValue(CComVariant(static_cast<int>(value)), notify, force);
}
bool CKeloProperty::SetValueBool(bool value, bool notify, bool force) const {
  return SetValue(CComVariant(value), notify, force);
}
bool CKeloProperty::SetValueByte(BYTE value, bool notify, bool force) const {
  return SetValue(CComVariant(value), notify, force);
}
bool CKeloProperty::SetValueDouble(double value, VARTYPE vt, bool notify, bool force) const {
  return SetValue(DoubleVariant(value, vt), notify, force);
}
bool CKeloProperty::SetValueDate(const COleDateTime& value, bool notify, bool force) const {
  return SetValue(CComVariant(static_cast<DATE>(value), VT_DATE), notify, force);
}
bool CKeloProperty::SetValueFileTime(const FILETIME* value, bool notify, bool force) const {
  if (value == nullptr) return false;
  return SetValueDate(COleDateTime(*value), notify, force);
}
bool CKeloProperty::SetValueString(LPCSTR text, bool notify, bool force) const {
  return SetValue(TextVariant(TextArgument(text)), notify, force);
}
bool CKeloProperty::SetValueWide(LPCOLESTR text, bool notify, bool force) const {
  return SetValue(TextVariant(TextArgument(text)), notify, force);
}
bool CKeloProperty::SetValueGuid(const GUID& value, bool notify, bool force) const {
  OLECHAR text[64] = {};
  if (StringFromGUID2(value, text, 64) == 0) text[0] = 0;
  return SetValue(CComVariant(static_cast<LPCOLESTR>(text)), notify, force);
}

CComVariant CKeloProperty::GetValue() const {
  CComVariant value;
  if (property_ && FAILED(property_->GetValue(&value))) value.Clear();
  return value;
}

ULONG CKeloProperty::GetValueULong() const { return property_ ? ToULong(GetValue()) : 0; }
LONG CKeloProperty::GetValueLong() const { return property_ ? ToLong(GetValue()) : 0; }
double CKeloProperty::GetValueDouble() const { return property_ ? ToDouble(GetValue()) : 0.0; }
float CKeloProperty::GetValueFloat() const { return property_ ? ToFloat(GetValue()) : 0.0f; }
bool CKeloProperty::GetValueBool() const { return property_ && ToBool(GetValue()); }

bool CKeloProperty::HasValue() const { return Has(&kelo::storage::IKeloProperty::HasValue); }

bool CKeloProperty::IsEmpty() const {
  if (!property_) return true;
  VARIANT_BOOL empty = VARIANT_TRUE;
  return FAILED(property_->IsEmpty(&empty)) || empty != VARIANT_FALSE;
}

bool CKeloProperty::Parse(LPCSTR text, bool notify) const {
  if (text == nullptr) return false;
  return Parse(CComBSTR(text).m_str, notify);
}

bool CKeloProperty::Parse(LPCOLESTR text, bool notify) const {
  if (!property_) return false;
  CComBSTR bstrText(text);
  return SUCCEEDED(property_->Parse(bstrText, Flag(notify)));
}

CString CKeloProperty::Build() const {
  if (!property_) return CString();
  CComBSTR text;
  if (FAILED(property_->Build(VARIANT_FALSE, &text))) return CString();
  return AnsiOf(text);
}

bool CKeloProperty::BuildFrom(const VARIANT& value, CString& text) const {
  text.Empty();
  if (!property_) return false;
  CComBSTR built;
  if (FAILED(property_->BuildFrom(value, &built))) return false;
  text = AnsiOf(built);
  return true;
}

bool CKeloProperty::ParseTo(LPCSTR text, CComVariant& value) const {
  if (text == nullptr) {
    value.Clear();
    return false;
  }
  return ParseTo(CComBSTR(text).m_str, value);
}

bool CKeloProperty::ParseTo(LPCOLESTR text, CComVariant& value) const {
  value.Clear();
  if (!property_) return false;
  CComBSTR bstrText(text);
  CComVariant parsed;
  if (FAILED(property_->ParseTo(bstrText, &parsed))) return false;
  value = parsed;
  return true;
}

bool CKeloProperty::CopyValue(const CKeloProperty& source, bool notify, bool force) const {
  if (!property_ || !source.IsValid()) return false;
  if (!force && IsVolatile()) return false;
  return SetValue(source.GetValue(), notify, true);
}

bool CKeloProperty::CopyDefinition(const CKeloProperty& source, bool notify) const {
  if (!property_ || !source.IsValid()) return false;
  // The name travels as the wide text: an ANSI detour would lose characters.
  CComBSTR name;
  if (FAILED(source.property_->GetName(&name))) name.Empty();
  SetText(&kelo::storage::IKeloProperty::SetName, name.m_str ? name.m_str : CComBSTR(u"").m_str);
  SetDisplay(source.GetDisplay());
  SetControl(source.GetControl());
  SetType(source.GetType());
  SetChoices(source.GetChoices());
  SetUi(source.GetUi());
  SetValue(source.GetValue(), notify, true);
  return true;
}

// Metadata.

bool CKeloProperty::Has(HRESULT (kelo::storage::IKeloProperty::*has)(VARIANT_BOOL*)) const {
  if (!property_) return false;
  VARIANT_BOOL present = VARIANT_FALSE;
  return SUCCEEDED((property_.Get()->*has)(&present)) && present == VARIANT_TRUE;
}

ULONG CKeloProperty::GetNumber(HRESULT (kelo::storage::IKeloProperty::*get)(ULONG*)) const {
  ULONG value = 0;
  if (!property_ || FAILED((property_.Get()->*get)(&value))) return 0;
  return value;
}

bool CKeloProperty::SetNumber(HRESULT (kelo::storage::IKeloProperty::*set)(ULONG), ULONG value) const {
  return property_ && SUCCEEDED((property_.Get()->*set)(value));
}

CString CKeloProperty::GetText(HRESULT (kelo::storage::IKeloProperty::*get)(BSTR*)) const {
  if (!property_) return CString();
  CComBSTR text;
  if (FAILED((property_.Get()->*get)(&text))) return CString();
  return AnsiOf(text);
}

bool CKeloProperty::SetText(HRESULT (kelo::storage::IKeloProperty::*set)(BSTR), BSTR text) const {
  return property_ && SUCCEEDED((property_.Get()->*set)(text));
}

bool CKeloProperty::SetName(LPCSTR text) const { return SetText(&kelo::storage::IKeloProperty::SetName, TextArgument(text)); }
bool CKeloProperty::SetName(LPCOLESTR text) const { return SetText(&kelo::storage::IKeloProperty::SetName, TextArgument(text)); }
bool CKeloProperty::SetFormat(LPCSTR text) const { return SetText(&kelo::storage::IKeloProperty::SetFormat, TextArgument(text)); }
bool CKeloProperty::SetFormat(LPCOLESTR text) const {
  return SetText(&kelo::storage::IKeloProperty::SetFormat, TextArgument(text));
}
bool CKeloProperty::SetMask(LPCSTR text) const { return SetText(&kelo::storage::IKeloProperty::SetMask, TextArgument(text)); }
bool CKeloProperty::SetMask(LPCOLESTR text) const { return SetText(&kelo::storage::IKeloProperty::SetMask, TextArgument(text)); }
bool CKeloProperty::SetInfo(LPCSTR text) const {
  return property_ && SUCCEEDED(property_->SetInfo(TextArgument(text)));
}
bool CKeloProperty::SetInfo(LPCOLESTR text) const {
  return property_ && SUCCEEDED(property_->SetInfo(TextArgument(text)));
}

CString CKeloProperty::GetName() const { return GetText(&kelo::storage::IKeloProperty::GetName); }
CString CKeloProperty::GetFormat() const { return GetText(&kelo::storage::IKeloProperty::GetFormat); }
CString CKeloProperty::GetMask() const { return GetText(&kelo::storage::IKeloProperty::GetMask); }
CString CKeloProperty::GetInfo() const {
  if (!property_) return CString();
  CComBSTR text;
  if (FAILED(property_->GetInfo(&text))) return CString();
  return AnsiOf(text);
}

bool CKeloProperty::SetFlags(ULONG value) const { return SetNumber(&kelo::storage::IKeloProperty::SetFlags, value); }
bool CKeloProperty::SetDisplay(ULONG value) const { return SetNumber(&kelo::storage::IKeloProperty::SetDisplay, value); }
bool CKeloProperty::SetControl(ULONG value) const { return SetNumber(&kelo::storage::IKeloProperty::SetControl, value); }
bool CKeloProperty::SetType(ULONG value) const { return SetNumber(&kelo::storage::IKeloProperty::SetType, value); }
bool CKeloProperty::SetUi(ULONG value) const { return SetNumber(&kelo::storage::IKeloProperty::SetUi, value); }
bool CKeloProperty::SetEdit(ULONG value) const { return SetNumber(&kelo::storage::IKeloProperty::SetEdit, value); }
ULONG CKeloProperty::GetFlags() const { return GetNumber(&kelo::storage::IKeloProperty::GetFlags); }
ULONG CKeloProperty::GetDisplay() const { return GetNumber(&kelo::storage::IKeloProperty::GetDisplay); }
ULONG CKeloProperty::GetControl() const { return GetNumber(&kelo::storage::IKeloProperty::GetControl); }
ULONG CKeloProperty::GetType() const { return GetNumber(&kelo::storage::IKeloProperty::GetType); }
ULONG CKeloProperty::GetUi() const { return GetNumber(&kelo::storage::IKeloProperty::GetUi); }
ULONG CKeloProperty::GetEdit() const { return GetNumber(&kelo::storage::IKeloProperty::GetEdit); }

bool CKeloProperty::SetChoices(const VARIANT& choices) const {
  if (!property_) return false;
  const CComVariant stored = CChoiceTable::ToLines(choices);
  return SUCCEEDED(property_->SetChoices(stored));
}

bool CKeloProperty::SetChoiceList(const CStringArray& choices) const {
  if (!property_ || choices.GetSize() == 0) return false;
  SAFEARRAY* array = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(choices.GetSize()));
  if (array == nullptr) return false;
  for (LONG i = 0; i < static_cast<LONG>(choices.GetSize()); ++i) {
    CComBSTR text(choices[i].GetString());
    if (FAILED(SafeArrayPutElement(array, &i, text.m_str))) {
      SafeArrayDestroy(array);
      return false;
    }
  }
  CComVariant value;
  value.vt = VT_ARRAY | VT_BSTR;
  value.parray = array;
  return SetChoices(value);
}

CComVariant CKeloProperty::GetChoices() const {
  CComVariant choices;
  if (property_ && FAILED(property_->GetChoices(&choices))) choices.Clear();
  return CChoiceTable::ToRows(choices);
}

bool CKeloProperty::SetDefault(const VARIANT& value) const {
  return property_ && SUCCEEDED(property_->SetDefault(value));
}
bool CKeloProperty::SetDefaultULong(ULONG value) const {
  return SetDefault(CComVariant(static_cast<unsigned int>(value)));
}
bool CKeloProperty::SetDefaultLong(LONG value) const { return SetDefault(CComVariant(static_cast<int>(value))); }
bool CKeloProperty::SetDefaultBool(bool value) const { return SetDefault(CComVariant(value)); }
bool CKeloProperty::SetDefaultByte(BYTE value) const { return SetDefault(CComVariant(value)); }
bool CKeloProperty::SetDefaultDouble(double value, VARTYPE vt) const { return SetDefault(DoubleVariant(value, vt)); }
bool CKeloProperty::SetDefaultString(LPCSTR text) const { return SetDefault(TextVariant(TextArgument(text))); }
bool CKeloProperty::SetDefaultString(LPCOLESTR text) const { return SetDefault(TextVariant(TextArgument(text))); }

CComVariant CKeloProperty::GetDefault() const {
  CComVariant value;
  if (property_ && FAILED(property_->GetDefault(&value))) value.Clear();
  return value;
}
ULONG CKeloProperty::GetDefaultULong() const { return property_ ? ToULong(GetDefault()) : 0; }
LONG CKeloProperty::GetDefaultLong() const { return property_ ? ToLong(GetDefault()) : 0; }
double CKeloProperty::GetDefaultDouble() const { return property_ ? ToDouble(GetDefault()) : 0.0; }
float CKeloProperty::GetDefaultFloat() const { return property_ ? ToFloat(GetDefault()) : 0.0f; }
bool CKeloProperty::GetDefaultBool() const { return property_ && ToBool(GetDefault()); }

bool CKeloProperty::SetRange(const VARIANT& from, const VARIANT& to) const {
  return property_ && SUCCEEDED(property_->SetRange(from, to));
}

bool CKeloProperty::SetRangeDouble(double from, double to, VARTYPE vt) const {
  return SetRange(DoubleVariant(from, vt), DoubleVariant(to, vt));
}

bool CKeloProperty::GetRange(CComVariant& from, CComVariant& to) const {
  from.Clear();
  to.Clear();
  if (!property_) return false;
  if (SUCCEEDED(property_->GetRange(&from, &to))) return true;
  from.Clear();
  to.Clear();
  return false;
}

bool CKeloProperty::GetRangeDouble(double& from, double& to) const {
  CComVariant low;
  CComVariant high;
  if (!GetRange(low, high)) return false;
  // Each bound is read by its own type: a range of a number and a text
  // must not read the text's pointer as a number.
  double a = 0;
  double b = 0;
  if (!NumericOf(low, a) || !NumericOf(high, b)) return false;
  from = a;
  to = b;
  return true;
}

bool CKeloProperty::HasName() const { return Has(&kelo::storage::IKeloProperty::HasName); }
bool CKeloProperty::HasFlags() const { return Has(&kelo::storage::IKeloProperty::HasFlags); }
bool CKeloProperty::HasFormat() const { return Has(&kelo::storage::IKeloProperty::HasFormat); }
bool CKeloProperty::HasMask() const { return Has(&kelo::storage::IKeloProperty::HasMask); }
bool CKeloProperty::HasChoices() const { return Has(&kelo::storage::IKeloProperty::HasChoices); }
bool CKeloProperty::HasDefault() const { return Has(&kelo::storage::IKeloProperty::HasDefault); }
bool CKeloProperty::HasRange() const { return Has(&kelo::storage::IKeloProperty::HasRange); }
bool CKeloProperty::HasControl() const { return Has(&kelo::storage::IKeloProperty::HasControl); }
bool CKeloProperty::HasType() const { return Has(&kelo::storage::IKeloProperty::HasType); }
bool CKeloProperty::HasDisplay() const { return Has(&kelo::storage::IKeloProperty::HasDisplay); }
bool CKeloProperty::HasUi() const { return Has(&kelo::storage::IKeloProperty::HasUi); }
bool CKeloProperty::HasEdit() const { return Has(&kelo::storage::IKeloProperty::HasEdit); }
bool CKeloProperty::HasInfo() const {
  if (!property_) return false;
  VARIANT_BOOL present = VARIANT_FALSE;
  return SUCCEEDED(property_->HasInfo(&present)) && present == VARIANT_TRUE;
}

bool CKeloProperty::IsLocked() const {
  if ((GetFlags() & kelo::storage::spfReadOnly) != 0) return true;
  if ((GetUi() & kelo::storage::spuOnce) == 0) return false;
  switch (GetControl() & kelo::storage::spcControlsMask) {
    case kelo::storage::spcNone:
    case kelo::storage::spcStatic: return true;
    case kelo::storage::spcEdit: return !Build().IsEmpty();
    case kelo::storage::spcBox: return GetValueBool();
    default: return false;
  }
}

}  // namespace kelo::corelib
