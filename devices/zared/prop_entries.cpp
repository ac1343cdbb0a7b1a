/*
 * Writes the properties of one storage entry at a time. A Create call opens the entry through
 * CPropEntry::Open, which stores it in the writer; the setters then fetch a property of that entry
 * by number, store a value and, where it is displayed, describe its caption, control and format.
 * The public setters choose the numbers, display flags and keep argument and hand the storing to
 * the shared helpers of CPropEntry. Create has to succeed first, while the setters do not depend
 * on one another's order.
 */
#include "devices/zared/prop_entries.h"

#include "atl/cstring.h"
#include "devices/framework/describe.h"
#include "devices/zared/zared_ids.h"

using kelo::devices::Describe;
using kelo::devices::TextOf;
using namespace kelo::devices::zared;

namespace {

constexpr ULONG kShown = spdDevice | spdRecord | spdPrint;

}  // namespace

// m_entry is replaced only once the new section is valid. A failed Open leaves an entry opened
// earlier in place, so on a reused writer the result of Create, not IsOpen, tells whether the
// switch took place.
bool CPropEntry::Open(const CKeloStorage& section, LPCSTR name, LPCSTR classId) {
  if (!section.IsValid() || name == nullptr) return false;
  CKeloStorage entry = kelo::devices::CreateSection(section, name, classId);
  if (!entry.IsValid()) return false;
  m_entry = entry;
  return true;
}

// The name is prefix and index joined without a separator: "Line" and "03" give "Line03". Both
// pointers are tested here because the joined CString is never null when it reaches the other
// overload, which checks the section.
bool CPropEntry::Open(const CKeloStorage& section, LPCOLESTR prefix, LPCOLESTR index, LPCSTR classId) {
  if (prefix == nullptr || index == nullptr) return false;
  CString name(prefix);
  name += CString(index);
  return Open(section, name, classId);
}

CKeloProperty CPropEntry::Property(ULONG id) const {
  return m_entry.IsValid() ? m_entry.CreateProperty(id) : CKeloProperty();
}

bool CPropEntry::Caption(ULONG id, UINT name, ULONG ui, bool isStatic) const {
  CKeloProperty p = Property(id);
  return Describe(p, {.name = name,
                      .display = spdTitle | kShown,
                      .control = isStatic ? ULONG(spcStatic) : ULONG(spcEdit),
                      .type = sptText,
                      .ui = ui,
                      .flags = ui == kelo::devices::kUnset ? ULONG(spfVolatile) : kelo::devices::kUnset});
}

// With keep, a refusal by SetValueWide still counts as success, so SetId goes on to renew the
// description of a kept value. Without keep the same refusal gives false, and a null text gives
// false either way.
bool CPropEntry::Wide(ULONG id, LPCOLESTR text, bool keep) const {
  CKeloProperty p = Property(id);
  return p.IsValid() && text != nullptr && (p.SetValueWide(text, false, !keep) || keep);
}

// True means the property was there to write to; the result of SetValueULong is not passed on. The
// default ignores keep and is renewed whenever withDefault asks for it.
bool CPropEntry::Number(ULONG id, ULONG value, bool keep, bool withDefault) const {
  CKeloProperty p = Property(id);
  if (!p.IsValid()) return false;
  p.SetValueULong(value, false, !keep);
  if (withDefault) p.SetDefaultULong(value);
  return true;
}

bool CPropEntry::Byte(ULONG id, BYTE value, bool keep) const {
  CKeloProperty p = Property(id);
  if (!p.IsValid()) return false;
  p.SetValueByte(value, false, !keep);
  return true;
}

bool CPropEntry::Real(ULONG id, double value, bool keep) const {
  CKeloProperty p = Property(id);
  if (!p.IsValid()) return false;
  p.SetValueDouble(value, VT_R8, false, !keep);
  return true;
}

// The two ids are treated differently: text is resolved through TextOf and stored as a string,
// while name goes into the description as an id. A kept string stays, but its description is
// renewed.
bool CPropEntry::TextOfId(ULONG id, UINT name, UINT text, ULONG display, ULONG control, bool keep) const {
  CKeloProperty p = Property(id);
  if (!p.IsValid()) return false;
  p.SetValueString(TextOf(text), false, !keep);
  return Describe(p, {.name = name, .display = display, .control = control, .type = sptText});
}

// Value and default both take rgb, but keep protects only the value: a property holding 255 that
// is written with 128 and keep stays at 255 and has 128 as its default.
bool CPropEntry::Color(ULONG id, UINT name, ULONG rgb, bool keep) const {
  CKeloProperty p = Property(id);
  if (!p.IsValid()) return false;
  p.SetValueULong(rgb, false, !keep);
  p.SetDefaultULong(rgb);
  return Describe(p, {.name = name, .display = spdDevice | spdRecord, .control = spcDialog, .type = sptColor});
}

bool CPropEntry::Show(ULONG id, UINT name, bool show, UINT list, bool keep) const {
  CKeloProperty p = Property(id);
  if (!p.IsValid()) return false;
  p.SetValueBool(show, false, !keep);
  return Describe(p, {.name = name, .display = kShown, .control = spcBox, .type = sptBoolean, .format = list});
}

bool CPropEntry::Enum(ULONG id, UINT name, ULONG index, UINT list, ULONG control, bool keep) const {
  CKeloProperty p = Property(id);
  if (!p.IsValid()) return false;
  p.SetValueULong(index, false, !keep);
  p.SetDefaultULong(index);
  return Describe(p, {.name = name, .display = kShown, .control = control, .type = sptEnum, .format = list});
}

// The value stored is the kind. The limits are set on the same property without regard to keep, so
// an update renews them even where the kind is kept.
bool CPropEntry::Range(ULONG id, ULONG kind, UINT format, double from, double to, bool keep) const {
  CKeloProperty p = Property(id);
  if (!p.IsValid()) return false;
  p.SetValueULong(kind, false, !keep);
  p.SetRangeDouble(from, to, VT_R8);
  return Describe(p, {.format = format});
}

bool CPropEntry::Edit(ULONG id, UINT name, double value, UINT format, UINT mask, ULONG display, ULONG control,
                      ULONG edit, bool keep) const {
  CKeloProperty p = Property(id);
  if (!p.IsValid()) return false;
  p.SetValueDouble(value, VT_R8, false, !keep);
  return Describe(p, {.name = name,
                      .display = display,
                      .control = control,
                      .type = sptNumber,
                      .format = format,
                      .mask = mask,
                      .edit = edit});
}

// --- Sensors ------------------------------------------------------------------

bool CPropSensor::Create(LPCOLESTR key, const CKeloStorage& section) {
  // Tested before the conversion, since a CString built from the key would reach Open as a
  // non-null pointer.
  return key != nullptr && Open(section, CString(key), kClassSensor);
}

bool CPropSensor::Create(LPCSTR key, const CKeloStorage& section) { return Open(section, key, kClassSensor); }

// The value goes first, so a null text ends the call before the description. Property is asked
// again because Wide does not hand back its wrapper.
bool CPropSensor::SetId(UINT name, LPCOLESTR text) const {
  if (!Wide(7, text, m_keep)) return false;
  return Describe(Property(7), {.name = name, .control = spcEdit, .type = sptText});
}

bool CPropSensor::SetDisplayName(UINT name, UINT text) const { return TextOfId(8, name, text, kShown, spcEdit, m_keep); }

bool CPropSensor::SetType(UINT name, UINT text) const { return TextOfId(9, name, text, kShown, spcStatic, m_keep); }

bool CPropSensor::SetUnit(UINT name, ULONG index, UINT list) const {
  return Enum(11, name, index, list, spcStatic, m_keep);
}

// Hiding adds spdInvisible and leaves the device and print bits set; the value is written either
// way.
bool CPropSensor::SetGradient(UINT name, double x, UINT format, UINT mask, bool visible) const {
  ULONG display = visible ? ULONG(spdDevice | spdPrint) : ULONG(spdInvisible | spdDevice | spdPrint);
  return Edit(13, name, x, format, mask, display, spcEdit, kelo::devices::kUnset, m_keep);
}

bool CPropSensor::SetOffset(UINT name, double x, UINT format, UINT mask, bool visible) const {
  ULONG display = visible ? ULONG(spdDevice | spdPrint) : ULONG(spdInvisible | spdDevice | spdPrint);
  return Edit(14, name, x, format, mask, display, spcEdit, kelo::devices::kUnset, m_keep);
}

// --- Evaluations -----------------------------------------------------------------

bool CPropEvaluation::Create(LPCOLESTR prefix, LPCOLESTR index, const CKeloStorage& section) {
  return Open(section, prefix, index, kClassEvaluation);
}

bool CPropEvaluation::SetDisplayName(UINT name, UINT text) const {
  return TextOfId(8, name, text, kShown, spcEdit, false);
}

bool CPropEvaluation::SetUnit(UINT name, ULONG index, UINT list) const {
  return Enum(10, name, index, list, spcStatic, false);
}

// Numbers from 4096 up hold what a derived class adds, clear of the low numbers its base class
// writes.
bool CPropEvaluationSaturatedSteam::SetType(UINT name, ULONG index, UINT list) const {
  return Enum(4096, name, index, list, spcCombo, false);
}

// --- Calculated values -------------------------------------------------------------

bool CPropCalculatedValue::Create(LPCOLESTR prefix, LPCOLESTR index, const CKeloStorage& section) {
  return Open(section, prefix, index, kClassCalculatedValue);
}

bool CPropCalculatedValue::SetValue12(ULONG n, UINT format) const {
  if (!Number(12, n, false)) return false;
  return Describe(Property(12), {.format = format});
}

// Edit has no parameters for ui and flags, so they follow in a second Describe on the same
// property. The literal true keeps a present value although the base constructor sets m_keep to
// false.
bool CPropCalculatedValueZero::SetHeatResistance(UINT name, double x, UINT format, UINT mask, ULONG ui,
                                                 ULONG flags) const {
  if (!Edit(4096, name, x, format, mask, kShown, spcEdit, speDevice, true)) return false;
  return Describe(Property(4096), {.ui = ui, .flags = flags});
}

bool CPropCalculatedValueZero::SetReferenceTemperature(UINT name, double x, UINT format) const {
  return Edit(4097, name, x, format, 0, kShown, spcStatic, speNone, true);
}

bool CPropCalculatedValueZero::SetStartTemperature(UINT name, double x, UINT format, UINT mask) const {
  return Edit(4098, name, x, format, mask, kShown, spcEdit, speDevice, true);
}

bool CPropCalculatedValueZero::SetTolerance(UINT name, double x, UINT format, UINT mask) const {
  return Edit(4099, name, x, format, mask, kShown, spcEdit, speDevice, true);
}

bool CPropCalculatedValueZero::SetTemperatureSpread(UINT name, double x, UINT format, UINT mask) const {
  return Edit(4100, name, x, format, mask, kShown, spcEdit, speDevice, true);
}

// --- Characteristic lines --------------------------------------------------------------

bool CPropCharacteristicLine::Create(LPCOLESTR prefix, LPCOLESTR index, const CKeloStorage& section) {
  return Open(section, prefix, index, kClassLine);
}

bool CPropCharacteristicLine::SetFormat(ULONG n, UINT format) const {
  if (!Number(10, n, false)) return false;
  return Describe(Property(10), {.format = format});
}

// Passes false for keep, so writing the line again replaces the set point, in contrast to the
// temperatures of CPropCalculatedValueZero.
bool CPropCharacteristicLine::SetSetPoint(UINT name, double x, UINT format, UINT mask) const {
  return Edit(12, name, x, format, mask, kShown, spcEdit, speDevice, false);
}
