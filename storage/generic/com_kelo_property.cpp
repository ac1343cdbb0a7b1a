#include "storage/generic/com_kelo_property.h"

#include <string>

#include "platform/com/guard.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/stg/prop_variant.h"
#include "storage/generic/property_values.h"

namespace kelo::storage {

using kelo::com::Guard;
using kelo::corelib::IKeloPropertyRowSink;

namespace {

VARIANT TextVariant(BSTR text) {
  VARIANT v;
  VariantInit(&v);
  if (text) {
    v.vt = VT_BSTR;
    v.bstrVal = text;  // borrowed: the write copies what it keeps
  }
  return v;
}

VARIANT NumberVariant(VARTYPE vt, ULONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = vt;
  v.ulVal = value;
  return v;
}

}  // namespace

CComKeloProperty::CComKeloProperty() {
  for (VARIANT& slot : slots_) {
    PropVariantInit(&slot);
    slot.vt = kNotRead;
  }
  AddConnectionPoint(&events_);
}

CComKeloProperty::~CComKeloProperty() {
  for (std::size_t a = 0; a < kAttributeCount; ++a) ResetSlot(static_cast<Attribute>(a));
  events_.DisconnectAll();
}

void CComKeloProperty::Bind(ULONG id, std::shared_ptr<CComKeloStorage::Link> parent, ULONG flags) {
  id_ = id;
  parent_ = std::move(parent);
  flags_ = flags;
}

HRESULT CComKeloProperty::InterfaceSupportsErrorInfo(REFIID) { return S_FALSE; }

CComPtr<CComKeloStorage> CComKeloProperty::Parent() { return parent_ ? parent_->Get() : nullptr; }

void CComKeloProperty::ResetSlot(Attribute a) {
  VARIANT& slot = Slot(a);
  if (slot.vt != kNotRead && slot.vt != VT_ERROR) PropVariantClear(&slot);
  PropVariantInit(&slot);
}

HRESULT CComKeloProperty::ReadAttribute(Attribute a) {
  VARIANT& slot = Slot(a);
  if (id_ == kUnbound) {
    ResetSlot(a);
    return E_FAIL;
  }
  if (slot.vt != kNotRead && slot.vt != VT_ERROR) return S_OK;
  ResetSlot(a);
  CComPtr<CComKeloStorage> parent = Parent();
  if (!parent) return E_FAIL;
  PROPVARIANT value;
  PropVariantInit(&value);
  HRESULT hr = parent->ReadSetProperty(AttributeFmtid(a), flags_, id_, &value);
  if (FAILED(hr)) return hr;
  if (value.vt & VT_VECTOR) {
    HRESULT converted = VectorToArray(value, &slot);
    PropVariantClear(&value);
    if (FAILED(converted)) {
      PropVariantInit(&slot);
      return E_FAIL;
    }
    return hr;
  }
  slot = value;  // the read's value is owned by the slot from here
  return hr;
}

HRESULT CComKeloProperty::WriteAttribute(Attribute a, const VARIANT& value, bool* changed) {
  if (id_ == kUnbound || value.vt == kNotRead) return E_FAIL;
  CComPtr<CComKeloStorage> parent = Parent();
  if (!parent) return E_FAIL;
  VARIANT& slot = Slot(a);
  if (slot.vt != kNotRead && IsSameValue(slot, value)) return S_OK;

  ULONG flags = 0;
  GetFlags(&flags);
  if (!(flags & spfVolatile)) {
    PROPVARIANT stored;
    PropVariantInit(&stored);
    if (value.vt & VT_ARRAY) {
      if (FAILED(ArrayToVector(value, &stored))) return E_FAIL;
    } else if (HRESULT hr = PropVariantCopy(&stored, &value); FAILED(hr)) {
      return hr;
    }
    HRESULT hr = parent->WriteSetProperty(AttributeFmtid(a), flags_, id_, stored);
    PropVariantClear(&stored);
    if (FAILED(hr)) return hr;
  }
  PROPVARIANT copy;
  PropVariantInit(&copy);
  if (HRESULT hr = PropVariantCopy(&copy, &value); FAILED(hr)) {
    // Stored, but not remembered: the next use reads it again.
    ResetSlot(a);
    slot.vt = VT_ERROR;
    slot.scode = hr;
    return S_OK;
  }
  ResetSlot(a);
  slot = copy;
  if (changed) *changed = true;
  return S_OK;
}

void CComKeloProperty::Announce(ULONG type) {
  VARIANT args[2];
  args[0].vt = VT_I4;
  args[0].lVal = static_cast<LONG>(type);
  args[1].vt = VT_DISPATCH;
  args[1].pdispVal = static_cast<IDispatch*>(this);
  DISPPARAMS params{args, nullptr, 2, 0};
  events_.FireInvoke(DISPID_PROPERTY_EVENTS_ON_CHANGED, &params);
}

// ---- the attribute pattern ----------------------------------------------------

HRESULT CComKeloProperty::SetText(Attribute a, BSTR text) {
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    return WriteAttribute(a, TextVariant(text));
  });
}

HRESULT CComKeloProperty::GetText(Attribute a, BSTR* out) {
  if (!out) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    HRESULT hr = ReadAttribute(a);
    if (FAILED(hr)) return hr;
    const VARIANT& slot = Slot(a);
    *out = nullptr;
    if (slot.vt == VT_BSTR) {
      *out = SysAllocStringLen(slot.bstrVal, SysStringLen(slot.bstrVal));
      if (!*out) return E_OUTOFMEMORY;
    }
    return hr;
  });
}

HRESULT CComKeloProperty::SetNumber(Attribute a, ULONG value) {
  VARTYPE vt = a == Attribute::kSequence ? VT_I4 : VT_UI4;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    return WriteAttribute(a, NumberVariant(vt, value));
  });
}

HRESULT CComKeloProperty::GetNumber(Attribute a, ULONG* out) {
  if (!out) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    HRESULT hr = ReadAttribute(a);
    if (FAILED(hr)) return hr;
    const VARIANT& slot = Slot(a);
    VARTYPE vt = a == Attribute::kSequence ? VT_I4 : VT_UI4;
    *out = slot.vt == vt ? slot.ulVal : 0;
    return hr;
  });
}

ULONG CComKeloProperty::NumberOrZero(Attribute a) {
  if (FAILED(ReadAttribute(a))) return 0;
  const VARIANT& slot = Slot(a);
  const VARTYPE vt = a == Attribute::kSequence ? VT_I4 : VT_UI4;
  return slot.vt == vt ? slot.ulVal : 0;
}

HRESULT CComKeloProperty::ReadRow(IKeloPropertyRowSink& sink) {
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    const ULONG flags = NumberOrZero(Attribute::kFlags);
    const ULONG display = NumberOrZero(Attribute::kDisplay);
    // Where GetValue fails the row has no value.
    VARIANT none;
    VariantInit(&none);
    const bool valued =
        SUCCEEDED(ReadAttribute(Attribute::kValue)) && kelo::oleaut::IsVariantType(Slot(Attribute::kValue).vt);
    return sink.OnRow(id_, flags, display, valued ? Slot(Attribute::kValue) : none);
  });
}

HRESULT CComKeloProperty::SetVariant(Attribute a, const VARIANT& value) {
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    return WriteAttribute(a, value);
  });
}

HRESULT CComKeloProperty::GetVariant(Attribute a, VARIANT* out) {
  if (!out) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    HRESULT hr = ReadAttribute(a);
    if (FAILED(hr)) return hr;
    // A file may hold a type that only a property set knows (a class id, a
    // blob, a file time): no VARIANT carries it, and the caller's clear
    // would leave its memory behind.
    if (!kelo::oleaut::IsVariantType(Slot(a).vt)) return DISP_E_BADVARTYPE;
    VARIANT copy;
    PropVariantInit(&copy);
    if (HRESULT c = PropVariantCopy(&copy, &Slot(a)); FAILED(c)) return c;
    *out = copy;
    return S_OK;
  });
}

HRESULT CComKeloProperty::Has(Attribute a, VARIANT_BOOL* out) {
  if (!out) return E_INVALIDARG;
  *out = VARIANT_FALSE;
  Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    if (SUCCEEDED(ReadAttribute(a)) && Slot(a).vt != VT_EMPTY) *out = VARIANT_TRUE;
  });
  return S_OK;
}

// ---- IKeloProperty --------------------------------------------------------------

HRESULT CComKeloProperty::GetId(ULONG* Id) {
  if (!Id) return E_INVALIDARG;
  kelo::RecursiveMutexLock lock(lock_);
  *Id = id_;
  return S_OK;
}

HRESULT CComKeloProperty::SetValue(VARIANT Value, VARIANT_BOOL Notify) {
  bool changed = false;
  HRESULT hr = Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    return WriteAttribute(Attribute::kValue, Value, &changed);
  });
  // Announced after the lock is let go: a sink may wait on a thread that
  // uses this property.
  if (changed && Notify == VARIANT_TRUE) Announce(STORE_CHANGE_TYPE_UPDATE);
  return hr;
}

HRESULT CComKeloProperty::GetValue(VARIANT* Value) { return GetVariant(Attribute::kValue, Value); }
HRESULT CComKeloProperty::HasValue(VARIANT_BOOL* Has) { return this->Has(Attribute::kValue, Has); }
HRESULT CComKeloProperty::SetName(BSTR Name) { return SetText(Attribute::kName, Name); }
HRESULT CComKeloProperty::GetName(BSTR* Name) { return GetText(Attribute::kName, Name); }
HRESULT CComKeloProperty::HasName(VARIANT_BOOL* Has) { return this->Has(Attribute::kName, Has); }
HRESULT CComKeloProperty::SetFlags(ULONG Flags) { return SetNumber(Attribute::kFlags, Flags); }
HRESULT CComKeloProperty::GetFlags(ULONG* Flags) { return GetNumber(Attribute::kFlags, Flags); }
HRESULT CComKeloProperty::HasFlags(VARIANT_BOOL* Has) { return this->Has(Attribute::kFlags, Has); }
HRESULT CComKeloProperty::SetFormat(BSTR Format) { return SetText(Attribute::kFormat, Format); }
HRESULT CComKeloProperty::GetFormat(BSTR* Format) { return GetText(Attribute::kFormat, Format); }
HRESULT CComKeloProperty::HasFormat(VARIANT_BOOL* Has) { return this->Has(Attribute::kFormat, Has); }
HRESULT CComKeloProperty::SetMask(BSTR Mask) { return SetText(Attribute::kMask, Mask); }
HRESULT CComKeloProperty::GetMask(BSTR* Mask) { return GetText(Attribute::kMask, Mask); }
HRESULT CComKeloProperty::HasMask(VARIANT_BOOL* Has) { return this->Has(Attribute::kMask, Has); }
HRESULT CComKeloProperty::SetChoices(VARIANT Choices) { return SetVariant(Attribute::kChoices, Choices); }
HRESULT CComKeloProperty::HasChoices(VARIANT_BOOL* Has) { return this->Has(Attribute::kChoices, Has); }
HRESULT CComKeloProperty::SetDefault(VARIANT Default) { return SetVariant(Attribute::kDefault, Default); }
HRESULT CComKeloProperty::GetDefault(VARIANT* Default) { return GetVariant(Attribute::kDefault, Default); }
HRESULT CComKeloProperty::HasDefault(VARIANT_BOOL* Has) { return this->Has(Attribute::kDefault, Has); }
HRESULT CComKeloProperty::HasRange(VARIANT_BOOL* Has) { return this->Has(Attribute::kRange, Has); }
HRESULT CComKeloProperty::SetControl(ULONG Control) { return SetNumber(Attribute::kControl, Control); }
HRESULT CComKeloProperty::GetControl(ULONG* Control) { return GetNumber(Attribute::kControl, Control); }
HRESULT CComKeloProperty::HasControl(VARIANT_BOOL* Has) { return this->Has(Attribute::kControl, Has); }
HRESULT CComKeloProperty::SetType(ULONG Type) { return SetNumber(Attribute::kType, Type); }
HRESULT CComKeloProperty::GetType(ULONG* Type) { return GetNumber(Attribute::kType, Type); }
HRESULT CComKeloProperty::HasType(VARIANT_BOOL* Has) { return this->Has(Attribute::kType, Has); }
HRESULT CComKeloProperty::SetDisplay(ULONG Display) { return SetNumber(Attribute::kDisplay, Display); }
HRESULT CComKeloProperty::GetDisplay(ULONG* Display) { return GetNumber(Attribute::kDisplay, Display); }
HRESULT CComKeloProperty::HasDisplay(VARIANT_BOOL* Has) { return this->Has(Attribute::kDisplay, Has); }
HRESULT CComKeloProperty::SetUi(ULONG Ui) { return SetNumber(Attribute::kUi, Ui); }
HRESULT CComKeloProperty::GetUi(ULONG* Ui) { return GetNumber(Attribute::kUi, Ui); }
HRESULT CComKeloProperty::HasUi(VARIANT_BOOL* Has) { return this->Has(Attribute::kUi, Has); }
HRESULT CComKeloProperty::SetEdit(ULONG Edit) { return SetNumber(Attribute::kEdit, Edit); }
HRESULT CComKeloProperty::GetEdit(ULONG* Edit) { return GetNumber(Attribute::kEdit, Edit); }
HRESULT CComKeloProperty::HasEdit(VARIANT_BOOL* Has) { return this->Has(Attribute::kEdit, Has); }
HRESULT CComKeloProperty::SetSequence(LONG Sequence) {
  return SetNumber(Attribute::kSequence, static_cast<ULONG>(Sequence));
}
HRESULT CComKeloProperty::GetSequence(LONG* Sequence) {
  return GetNumber(Attribute::kSequence, reinterpret_cast<ULONG*>(Sequence));
}
HRESULT CComKeloProperty::HasSequence(VARIANT_BOOL* Has) { return this->Has(Attribute::kSequence, Has); }
HRESULT CComKeloProperty::SetInfo(BSTR Info) { return SetText(Attribute::kInfo, Info); }
HRESULT CComKeloProperty::GetInfo(BSTR* Info) { return GetText(Attribute::kInfo, Info); }
HRESULT CComKeloProperty::HasInfo(VARIANT_BOOL* Has) { return this->Has(Attribute::kInfo, Has); }

HRESULT CComKeloProperty::SetRange(VARIANT RangeFrom, VARIANT RangeTo) {
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    SAFEARRAY* ends = SafeArrayCreateVector(VT_VARIANT, 0, 2);
    if (!ends) return E_OUTOFMEMORY;
    VARIANT range;
    VariantInit(&range);
    range.vt = VT_ARRAY | VT_VARIANT;
    range.parray = ends;
    LONG at = 0;
    HRESULT hr = SafeArrayPutElement(ends, &at, &RangeFrom);
    at = 1;
    if (SUCCEEDED(hr)) hr = SafeArrayPutElement(ends, &at, &RangeTo);
    if (SUCCEEDED(hr)) hr = WriteAttribute(Attribute::kRange, range);
    VariantClear(&range);
    return hr;
  });
}

HRESULT CComKeloProperty::GetRange(VARIANT* RangeFrom, VARIANT* RangeTo) {
  if (!RangeFrom && !RangeTo) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    HRESULT hr = ReadAttribute(Attribute::kRange);
    if (FAILED(hr)) return hr;
    const VARIANT& slot = Slot(Attribute::kRange);
    if (!(slot.vt & VT_ARRAY) || !slot.parray) return hr;
    LONG lower = 0, upper = -1;
    SafeArrayGetLBound(slot.parray, 1, &lower);
    SafeArrayGetUBound(slot.parray, 1, &upper);
    LONG count = upper - lower + 1;
    VARIANT* ends[2] = {RangeFrom, RangeTo};
    for (LONG i = 0; i < 2; ++i) {
      if (!ends[i]) continue;
      VariantInit(ends[i]);
      if (count > i && slot.vt == (VT_ARRAY | VT_VARIANT)) {
        LONG at = lower + i;
        SafeArrayGetElement(slot.parray, &at, ends[i]);
      }
    }
    return hr;
  });
}

HRESULT CComKeloProperty::GetChoices(VARIANT* Choices) {
  if (!Choices) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    ULONG type = 0;
    if (FAILED(GetType(&type))) type = 0;
    if (type == sptEnum) return BuildChoices(Choices);
    return GetVariant(Attribute::kChoices, Choices);
  });
}

HRESULT CComKeloProperty::BuildChoices(VARIANT* out) {
  BSTR format = nullptr;
  GetFormat(&format);
  std::u16string text(BstrView(format));
  SysFreeString(format);
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t cut = text.find(u'\n', start);
    parts.push_back(text.substr(start, cut == std::u16string::npos ? std::u16string::npos : cut - start));
    if (cut == std::u16string::npos) break;
    start = cut + 1;
  }
  if (text.empty() || parts.size() < 2) return E_FAIL;
  // The last part is the text of values without one of their own, not a choice.
  SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(parts.size() - 1), 0}, {2, 0}};
  SAFEARRAY* rows = SafeArrayCreate(VT_VARIANT, 2, bounds);
  if (!rows) return E_FAIL;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    VARIANT cell;
    VariantInit(&cell);
    cell.vt = VT_BSTR;
    cell.bstrVal = SysAllocStringLen(parts[i].data(), static_cast<UINT>(parts[i].size()));
    LONG at[2] = {static_cast<LONG>(i), 0};
    HRESULT hr = cell.bstrVal ? SafeArrayPutElement(rows, at, &cell) : E_OUTOFMEMORY;
    VariantClear(&cell);
    VARIANT number;
    VariantInit(&number);
    number.vt = VT_UI4;
    number.ulVal = static_cast<ULONG>(i);
    at[1] = 1;
    if (SUCCEEDED(hr)) hr = SafeArrayPutElement(rows, at, &number);
    if (FAILED(hr)) {
      SafeArrayDestroy(rows);
      return E_FAIL;
    }
  }
  out->vt = VT_ARRAY | VT_VARIANT;
  out->parray = rows;
  return S_OK;
}

HRESULT CComKeloProperty::GetPath(BSTR* Path) {
  if (!Path) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    std::u16string last;
    if (SUCCEEDED(ReadAttribute(Attribute::kName)) && Slot(Attribute::kName).vt == VT_BSTR) {
      last = std::u16string(BstrView(Slot(Attribute::kName).bstrVal));
    } else {
      std::string digits = std::to_string(id_);
      last.assign(digits.begin(), digits.end());
    }
    CComPtr<CComKeloStorage> parent = Parent();
    std::u16string path = parent ? parent->PathText() : std::u16string();
    return MakeBstr(path.empty() ? last : path + u'\\' + last, Path);
  });
}

HRESULT CComKeloProperty::GetParent(IDispatch** Parent) {
  if (!Parent) return E_INVALIDARG;
  *Parent = nullptr;
  CComPtr<CComKeloStorage> parent = this->Parent();
  if (!parent) return E_FAIL;
  *Parent = static_cast<IKeloStorage*>(parent.Detach());
  return S_OK;
}

HRESULT CComKeloProperty::NotifyClients(ULONG Type) {
  Guard([&] { Announce(Type); });
  return S_OK;
}

}  // namespace kelo::storage
