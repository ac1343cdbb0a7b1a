#include "record_format/field.h"

#include "platform/oleaut/variant.h"

namespace kelo::record_format {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

// The property when it holds a value; an empty wrapper otherwise.
CKeloProperty Valued(const CKeloStorage& node, ULONG id) {
  if (!node.IsValid()) return {};
  CKeloProperty property = node.GetProperty(id, sofNoCreate);
  return property.IsValid() && property.HasValue() ? property : CKeloProperty();
}

COleDateTime NullDate() {
  COleDateTime date;
  date.SetStatus(COleDateTime::null);
  return date;
}

}  // namespace

CString Read(const CKeloStorage& node, TextField field) { return DisplayText(node, field.id); }

ULONG Read(const CKeloStorage& node, UnsignedField field) {
  CKeloProperty property = Valued(node, field.id);
  return property.IsValid() ? property.GetValueULong() : field.absent;
}

LONG Read(const CKeloStorage& node, SignedField field) {
  CKeloProperty property = Valued(node, field.id);
  return property.IsValid() ? property.GetValueLong() : field.absent;
}

double Read(const CKeloStorage& node, RealField field) {
  CKeloProperty property = Valued(node, field.id);
  return property.IsValid() ? property.GetValueDouble() : field.absent;
}

COleDateTimeSpan Read(const CKeloStorage& node, SpanField field) {
  CKeloProperty property = Valued(node, field.id);
  if (property.IsValid()) return COleDateTimeSpan(property.GetValueDouble());
  COleDateTimeSpan none;
  none.SetStatus(COleDateTimeSpan::invalid);
  return none;
}

COleDateTime Read(const CKeloStorage& node, DateField field) {
  CKeloProperty property = Valued(node, field.id);
  return property.IsValid() ? DateOf(property.GetValue()) : NullDate();
}

bool Read(const CKeloStorage& node, FlagField field) {
  CKeloProperty property = Valued(node, field.id);
  return property.IsValid() && property.GetValueBool();
}

CComVariant Read(const CKeloStorage& node, AnyField field) {
  CKeloProperty property = Valued(node, field.id);
  return property.IsValid() ? property.GetValue() : CComVariant();
}

CString DisplayText(const CKeloStorage& node, ULONG id) {
  if (!node.IsValid()) return {};
  return node.GetProperty(id, sofNoCreate).Build();
}

bool Store(const CKeloProperty& property, TextField, LPCSTR text, bool notify, bool force) {
  return text != nullptr && property.SetValueString(text, notify, force);
}

bool Store(const CKeloProperty& property, UnsignedField, ULONG value, bool notify, bool force) {
  return property.SetValueULong(value, notify, force);
}

bool Store(const CKeloProperty& property, SignedField, LONG value, bool notify, bool force) {
  return property.SetValueLong(value, notify, force);
}

bool Store(const CKeloProperty& property, RealField, double value, bool notify, bool force) {
  return property.SetValueDouble(value, VT_R8, notify, force);
}

bool Store(const CKeloProperty& property, SpanField, double days, bool notify, bool force) {
  return property.SetValueDouble(days, VT_R8, notify, force);
}

bool Store(const CKeloProperty& property, DateField, const COleDateTime& date, bool notify, bool force) {
  return property.SetValueDate(date, notify, force);
}

bool Store(const CKeloProperty& property, FlagField, bool value, bool notify, bool force) {
  return property.SetValueBool(value, notify, force);
}

bool Store(const CKeloProperty& property, AnyField, const VARIANT& value, bool notify, bool force) {
  return property.SetValue(value, notify, force);
}

COleDateTime DateOf(const VARIANT& value) {
  if (value.vt == VT_DATE) return COleDateTime(value.date);
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return NullDate();
  CComVariant converted;
  if (FAILED(VariantChangeTypeEx(&converted, &value, 9, 0, VT_DATE))) return NullDate();
  return COleDateTime(converted.date);
}

}  // namespace kelo::record_format
