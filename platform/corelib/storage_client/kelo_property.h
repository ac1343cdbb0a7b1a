// CKeloProperty: the value-type client of one property object.
//
// A property is addressed by a 32-bit id inside its storage and carries a
// VARIANT value plus optional metadata items, each present or absent. No
// operation raises: failures give false, 0, an empty text, an empty VARIANT
// or an empty wrapper.
//
// Text arguments are either a text or a string resource id (a value up to
// 0xFFFF, as MAKEINTRESOURCE writes it), loaded from the calling module's
// current resources; a null text is id 0, the empty text.
//
// A value once present stays unless the writer forces it: store classes
// force, defaults written during maintenance do not.
#pragma once

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/atl/cstring.h"
#include "platform/atl/cstringarray.h"
#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/property_key.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::corelib {

class CKeloStorage;

class CKeloProperty : public CPropertyKey {
 public:
  CKeloProperty() = default;
  CKeloProperty(kelo::storage::IKeloProperty3* property);
  CKeloProperty(IUnknown* object);  // queried for IKeloProperty3
  CKeloProperty(IDispatch* object) : CKeloProperty(static_cast<IUnknown*>(object)) {}
  explicit CKeloProperty(const VARIANT& value);  // only a VT_DISPATCH is queried
  CKeloProperty(const CKeloProperty&) = default;
  CKeloProperty(CKeloProperty&&) noexcept = default;
  virtual ~CKeloProperty() = default;

  CKeloProperty& operator=(const CKeloProperty&) = default;
  CKeloProperty& operator=(CKeloProperty&&) noexcept = default;
  CKeloProperty& operator=(kelo::storage::IKeloProperty3* property);
  CKeloProperty& operator=(IUnknown* object);
  CKeloProperty& operator=(IDispatch* object) { return *this = static_cast<IUnknown*>(object); }

  bool IsValid() const { return static_cast<bool>(property_); }
  kelo::storage::IKeloProperty3* GetInterface() const { return property_.Get(); }
  static bool IsKeloProperty(IUnknown* object);

  ULONG GetId() const;
  CKeloStorage GetParent() const;
  CString GetPath() const;
  void NotifyClients(ULONG type) const;
  // The key under the parent's class: by the name's hash or by the id.
  CString GetKey(bool byName) const;

  // Value. Without force a present value is kept and the answer is true.
  bool SetValue(const VARIANT& value, bool notify, bool force) const;
  bool SetValueULong(ULONG value, bool notify, bool force) const;
  bool SetValueLong(LONG value, bool notify, bool force) const;
  bool SetValueBool(bool value, bool notify, bool force) const;
  bool SetValueByte(BYTE value, bool notify, bool force) const;
  // VT_DATE when vt is VT_DATE, else VT_R8.
  bool SetValueDouble(double value, VARTYPE vt, bool notify, bool force) const;
  bool SetValueDate(const COleDateTime& value, bool notify, bool force) const;
  bool SetValueFileTime(const FILETIME* value, bool notify, bool force) const;
  bool SetValueString(LPCSTR text, bool notify, bool force) const;
  bool SetValueWide(LPCOLESTR text, bool notify, bool force) const;
  bool SetValueGuid(const GUID& value, bool notify, bool force) const;

  CComVariant GetValue() const;
  // Converted under the neutral English locale; 0 on any failure.
  ULONG GetValueULong() const;
  LONG GetValueLong() const;
  double GetValueDouble() const;
  float GetValueFloat() const;
  bool GetValueBool() const;

  bool HasValue() const;
  bool IsEmpty() const;

  bool Parse(LPCSTR text, bool notify) const;
  bool Parse(LPCOLESTR text, bool notify) const;
  CString Build() const;
  bool BuildFrom(const VARIANT& value, CString& text) const;
  bool ParseTo(LPCSTR text, CComVariant& value) const;
  bool ParseTo(LPCOLESTR text, CComVariant& value) const;

  // Copies the source's value; a volatile target keeps its own unless forced.
  bool CopyValue(const CKeloProperty& source, bool notify, bool force) const;
  // Name, display, control, type, choices, ui, then the value (forced).
  bool CopyDefinition(const CKeloProperty& source, bool notify) const;

  // Texts.
  bool SetName(LPCSTR text) const;
  bool SetName(LPCOLESTR text) const;
  bool SetFormat(LPCSTR text) const;
  bool SetFormat(LPCOLESTR text) const;
  bool SetMask(LPCSTR text) const;
  bool SetMask(LPCOLESTR text) const;
  bool SetInfo(LPCSTR text) const;
  bool SetInfo(LPCOLESTR text) const;
  CString GetName() const;
  CString GetFormat() const;
  CString GetMask() const;
  CString GetInfo() const;

  // Numbers.
  bool SetFlags(ULONG value) const;
  bool SetDisplay(ULONG value) const;
  bool SetControl(ULONG value) const;
  bool SetType(ULONG value) const;
  bool SetUi(ULONG value) const;
  bool SetEdit(ULONG value) const;
  ULONG GetFlags() const;
  ULONG GetDisplay() const;
  ULONG GetControl() const;
  ULONG GetType() const;
  ULONG GetUi() const;
  ULONG GetEdit() const;

  // Choices: any VARIANT, or a one-dimensional array of texts; a table of
  // (text, number) rows is kept as its "number|text" lines and read back as
  // rows (CChoiceTable).
  bool SetChoices(const VARIANT& choices) const;
  bool SetChoiceList(const CStringArray& choices) const;
  CComVariant GetChoices() const;

  // Default.
  bool SetDefault(const VARIANT& value) const;
  bool SetDefaultULong(ULONG value) const;
  bool SetDefaultLong(LONG value) const;
  bool SetDefaultBool(bool value) const;
  bool SetDefaultByte(BYTE value) const;
  bool SetDefaultDouble(double value, VARTYPE vt) const;
  bool SetDefaultString(LPCSTR text) const;
  bool SetDefaultString(LPCOLESTR text) const;
  CComVariant GetDefault() const;
  ULONG GetDefaultULong() const;
  LONG GetDefaultLong() const;
  double GetDefaultDouble() const;
  float GetDefaultFloat() const;
  bool GetDefaultBool() const;

  // Range.
  bool SetRange(const VARIANT& from, const VARIANT& to) const;
  bool SetRangeDouble(double from, double to, VARTYPE vt) const;
  bool GetRange(CComVariant& from, CComVariant& to) const;
  // False unless the range is numeric (VT_I2, VT_I4, VT_R4, VT_R8, VT_DATE).
  bool GetRangeDouble(double& from, double& to) const;

  // Presence of the metadata items.
  bool HasName() const;
  bool HasFlags() const;
  bool HasFormat() const;
  bool HasMask() const;
  bool HasChoices() const;
  bool HasDefault() const;
  bool HasRange() const;
  bool HasControl() const;
  bool HasType() const;
  bool HasDisplay() const;
  bool HasUi() const;
  bool HasEdit() const;
  bool HasInfo() const;

  bool IsVolatile() const { return (GetFlags() & kelo::storage::spfVolatile) != 0; }
  bool IsTitle() const { return (GetDisplay() & kelo::storage::spdTitle) != 0; }
  bool IsSatisfied() const { return (GetUi() & kelo::storage::spuRequired) == 0 || !IsEmpty(); }
  // Read-only, or edit-once with a value the control already shows.
  bool IsLocked() const;

 private:
  bool Has(HRESULT (kelo::storage::IKeloProperty::*has)(VARIANT_BOOL*)) const;
  ULONG GetNumber(HRESULT (kelo::storage::IKeloProperty::*get)(ULONG*)) const;
  bool SetNumber(HRESULT (kelo::storage::IKeloProperty::*set)(ULONG), ULONG value) const;
  CString GetText(HRESULT (kelo::storage::IKeloProperty::*get)(BSTR*)) const;
  bool SetText(HRESULT (kelo::storage::IKeloProperty::*set)(BSTR), BSTR text) const;

  CComPtr<kelo::storage::IKeloProperty3> property_;
};

}  // namespace kelo::corelib
