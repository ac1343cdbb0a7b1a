/*
 * Writes single entries of a measurement section as numbered properties, giving a property a
 * value, a look (label, display places, control, type, format) or both. Create makes the entry's
 * own storage in the section and keeps it in entry_. The setters then open a property of that
 * storage through Property and use typed helpers, which write the value first and describe it
 * after. The force argument decides whether a rerun replaces a stored value: sensors derive it
 * from their update flag, the other entries pass a constant. Property numbers belong to the entry
 * class, so one number can stand for different things in two classes.
 */
#include "devices/framework/prop_describers.h"

#include "record_format/calculated_values.h"
#include "record_format/section_table.h"
#include "devices/framework/describe.h"

namespace kelo::devices {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::storage::spcBox;
using kelo::storage::spcCombo;
using kelo::storage::spcDialog;
using kelo::storage::spcEdit;
using kelo::storage::spcStatic;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::speDevice;
using kelo::storage::speNone;
using kelo::storage::spfVolatile;
using kelo::storage::sptBoolean;
using kelo::storage::sptColor;
using kelo::storage::sptEnum;
using kelo::storage::sptNumber;
using kelo::storage::sptText;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace zero = kelo::record_format::zero_value;

namespace {

constexpr ULONG kShown = spdDevice | spdRecord | spdPrint;
// Has the title bit on top of kShown; each entry class describes its property 3, the entry's name,
// with it.
constexpr ULONG kTitle = spdTitle | spdDevice | spdRecord | spdPrint;

// Joins the parts without a separator: prefix L"Line" and index L"02" give "Line02". In the Create
// methods the returned temporary lives until CreateEntry has returned, so the narrow pointer taken
// from it stays valid for the whole call.
CString Joined(LPCOLESTR prefix, LPCOLESTR index) {
  CString name(prefix);
  name += CString(index);
  return name;
}

}  // namespace

// --- Shared shapes -----------------------------------------------------------------

bool CPropEntry::CreateEntry(LPCSTR name, const CKeloStorage& section, LPCSTR entryClass) {
  // A missing or empty name is refused before anything is created. entry_ is set only once the new
  // storage has proved valid, so after a failed call the describer still points at the entry it
  // had, and later setters write there.
  if (!section.IsValid() || name == nullptr || name[0] == 0) return false;
  CKeloStorage entry = CreateSection(section, name, entryClass);
  if (!entry.IsValid()) return false;
  entry_ = entry;
  return true;
}

// The typed helpers test the returned wrapper with IsValid before writing, which is how a setter
// called too early ends in false.
CKeloProperty CPropEntry::Property(ULONG id) const {
  return entry_.IsValid() ? entry_.CreateProperty(id) : CKeloProperty();
}

// A null text answers false and leaves the stored value alone, while an empty text is written like
// any other. The false passed to SetValueWide holds back the notification; force false keeps a
// value the property already has.
bool CPropEntry::Key(ULONG id, LPCOLESTR text, bool force) {
  CKeloProperty p = Property(id);
  return p.IsValid() && text != nullptr && p.SetValueWide(text, false, force);
}

// With withDefault the same number also becomes the property's default, but only after the value
// write reported success. SetDefaultULong takes no force, so the default is handed over even in a
// run that keeps stored values.
bool CPropEntry::Number(ULONG id, ULONG value, bool force, bool withDefault) {
  CKeloProperty p = Property(id);
  if (!p.IsValid() || !p.SetValueULong(value, false, force)) return false;
  return !withDefault || p.SetDefaultULong(value);
}

bool CPropEntry::Flag(ULONG id, bool value, bool force) {
  CKeloProperty p = Property(id);
  return p.IsValid() && p.SetValueBool(value, false, force);
}

bool CPropEntry::Double(ULONG id, double value, bool force) {
  CKeloProperty p = Property(id);
  return p.IsValid() && p.SetValueDouble(value, VT_R8, false, force);
}

// Stores the loaded text and not its id, so the wording is settled at the moment of writing. The
// labels, by contrast, go to Describe as resource ids.
bool CPropEntry::TextId(ULONG id, UINT textId, bool force) {
  CKeloProperty p = Property(id);
  return p.IsValid() && p.SetValueString(LoadText(textId), false, force);
}

// The colour is its own default. When it can't be written the property gets no look either. The
// display places leave out spdPrint, so kShown can't stand in for them.
bool CPropEntry::Color(ULONG id, UINT name, ULONG rgb, bool force) {
  if (!Number(id, rgb, force, true)) return false;
  return Describe(Property(id), {.name = name, .display = spdDevice | spdRecord, .control = spcDialog, .type = sptColor});
}

// The list id travels in the format field, in the same way as the lists of the enumerations.
bool CPropEntry::Show(ULONG id, UINT name, bool show, UINT list, ULONG display, bool force) {
  if (!Flag(id, show, force)) return false;
  return Describe(Property(id), {.name = name, .display = display, .control = spcBox, .type = sptBoolean, .format = list});
}

// Writes the number without a default, then uses one wrapper for the format and the limits. The
// look names the format alone, so no label or control is passed. The answer rests on the number
// and the limits.
bool CPropEntry::Range(ULONG id, ULONG n, UINT format, double min, double max, bool force) {
  if (!Number(id, n, force)) return false;
  CKeloProperty p = Property(id);
  Describe(p, {.format = format});
  return p.SetRangeDouble(min, max, VT_R8);
}

// --- Sensor ------------------------------------------------------------------------

bool CPropSensor::Create(LPCSTR name, const CKeloStorage& section) {
  return CreateEntry(name, section, SectionClass(Section::Sensor));
}

// Gives property 3 a look but no value. Sensors and evaluations mark it spfVolatile; calculated
// values and lines pass no such flag.
bool CPropSensor::SetNameId(UINT name) {
  return Describe(Property(3), {.name = name, .display = kTitle, .control = spcStatic, .type = sptText, .flags = spfVolatile});
}
// Force() comes from the update flag: a CPropSensor built with 0 replaces the key, one built with
// 1 keeps a key that is already stored.
bool CPropSensor::SetKey(LPCOLESTR text) { return Key(4, text, Force()); }
bool CPropSensor::SetIndex(ULONG n) { return Number(5, n, Force()); }
// CPropEntry has no helper for bytes, so the validity check and the write flags are spelled out
// here and again in CPropEvaluation::SetFlags. A change to one usually belongs in the other, apart
// from the force argument.
bool CPropSensor::SetFlags(BYTE b) {
  CKeloProperty p = Property(6);
  return p.IsValid() && p.SetValueByte(b, false, Force());
}
// No display places are named, so that field keeps the default of the look instead of kShown. The
// look is skipped when the text can't be written.
bool CPropSensor::SetId(UINT name, LPCOLESTR text) {
  return Key(7, text, Force()) && Describe(Property(7), {.name = name, .control = spcEdit, .type = sptText});
}
bool CPropSensor::SetDisplayName(UINT name, UINT textId) {
  return TextId(8, textId, Force()) &&
         Describe(Property(8), {.name = name, .display = kShown, .control = spcEdit, .type = sptText});
}
bool CPropSensor::SetType(UINT name, UINT textId) {
  return TextId(9, textId, Force()) &&
         Describe(Property(9), {.name = name, .display = kShown, .control = spcStatic, .type = sptText});
}
// The unit is property 11 in a sensor, 10 in an evaluation and 9 in a calculated value, so a
// setter copied from one class to another needs its number changed.
bool CPropSensor::SetUnit(UINT name, ULONG index, UINT list) {
  return Number(11, index, Force(), true) &&
         Describe(Property(11), {.name = name, .display = kShown, .control = spcStatic, .type = sptEnum, .format = list});
}
// A bare value: no label, control or format goes with it. Key, index and reference are written the
// same way.
bool CPropSensor::SetScale(double x) { return Double(12, x, Force()); }
// Common to gradient and offset. A hidden figure is still written and described in full; visible
// false only adds a bit, giving spdInvisible | spdDevice | spdPrint. Neither form has spdRecord,
// so this is not kShown with a switch.
bool CPropSensor::Edit(ULONG id, UINT name, double x, UINT format, UINT mask, bool visible) {
  if (!Double(id, x, Force())) return false;
  ULONG display = visible ? (spdDevice | spdPrint) : (spdInvisible | spdDevice | spdPrint);
  return Describe(Property(id),
                  {.name = name, .display = display, .control = spcEdit, .type = sptNumber, .format = format, .mask = mask});
}
bool CPropSensor::SetGradient(UINT name, double x, UINT format, UINT mask, bool visible) {
  return Edit(13, name, x, format, mask, visible);
}
bool CPropSensor::SetOffset(UINT name, double x, UINT format, UINT mask, bool visible) {
  return Edit(14, name, x, format, mask, visible);
}
bool CPropSensor::SetColor(UINT name, ULONG rgb) { return Color(16, name, rgb, Force()); }
bool CPropSensor::SetShow(UINT name, bool b, UINT list) { return Show(17, name, b, list, kShown, Force()); }
bool CPropSensor::SetRange(ULONG n, UINT format, double min, double max) {
  return Range(18, n, format, min, max, Force());
}
bool CPropSensor::SetReference(ULONG n) { return Number(20, n, Force()); }

// --- Evaluation --------------------------------------------------------------------

bool CPropEvaluation::Create(LPCOLESTR prefix, LPCOLESTR index, const CKeloStorage& section) {
  // Prefix and index are joined before the check, so an empty index alone is accepted; the name is
  // refused only when both parts are empty.
  return CreateEntry(Joined(prefix, index), section, SectionClass(Section::Evaluation));
}
bool CPropEvaluation::SetNameId(UINT name) {
  return Describe(Property(3), {.name = name, .display = kTitle, .control = spcStatic, .type = sptText, .flags = spfVolatile});
}
// Evaluations have no keep mode: force is true throughout the class, so a rerun replaces what an
// earlier run stored.
bool CPropEvaluation::SetKey(LPCOLESTR text) { return Key(4, text, true); }
bool CPropEvaluation::SetIndex(ULONG n) { return Number(5, n, true); }
bool CPropEvaluation::SetFlags(BYTE b) {
  CKeloProperty p = Property(6);
  return p.IsValid() && p.SetValueByte(b, false, true);
}
bool CPropEvaluation::SetId(UINT name, LPCOLESTR text) {
  return Key(7, text, true) && Describe(Property(7), {.name = name, .control = spcEdit, .type = sptText});
}
bool CPropEvaluation::SetDisplayName(UINT name, UINT textId) {
  return TextId(8, textId, true) &&
         Describe(Property(8), {.name = name, .display = kShown, .control = spcEdit, .type = sptText});
}
bool CPropEvaluation::SetTypeText(UINT name, UINT textId) {
  return TextId(9, textId, true) &&
         Describe(Property(9), {.name = name, .display = kShown, .control = spcStatic, .type = sptText});
}
bool CPropEvaluation::SetUnit(UINT name, ULONG index, UINT list) {
  return Number(10, index, true, true) &&
         Describe(Property(10), {.name = name, .display = kShown, .control = spcStatic, .type = sptEnum, .format = list});
}
bool CPropEvaluation::SetColor(UINT name, ULONG rgb) { return Color(11, name, rgb, true); }
bool CPropEvaluation::SetShow(UINT name, bool b, UINT list) { return Show(12, name, b, list, kShown, true); }
bool CPropEvaluation::SetRange(ULONG n, UINT format, double min, double max) {
  return Range(13, n, format, min, max, true);
}
bool CPropEvaluation::SetReference(ULONG n) { return Number(15, n, true); }

// Numbers from 4096 up lie well above the common ones of an evaluation, which run from 3 to 15, so
// both ranges can grow without meeting. The type is a combo box, where the unit is static text.
bool CPropEvaluationSaturatedSteam::SetType(UINT name, ULONG index, UINT list) {
  return Number(4096, index, true, true) &&
         Describe(Property(4096), {.name = name, .display = kShown, .control = spcCombo, .type = sptEnum, .format = list});
}
// The link to the sensor is stored as text. A null key writes nothing and answers false, so an
// earlier link stays in place.
bool CPropEvaluationSaturatedSteam::SetSourceSensor(LPCOLESTR key) { return Key(4097, key, true); }

// --- Calculated value --------------------------------------------------------------

bool CPropCalculatedValue::Create(LPCOLESTR prefix, LPCOLESTR index, const CKeloStorage& section) {
  return CreateEntry(Joined(prefix, index), section, SectionClass(Section::CalculatedValue));
}
// Takes a ui value from the caller, which the names of the other entry classes don't have.
bool CPropCalculatedValue::SetNameId(UINT name, ULONG ui) {
  return Describe(Property(3), {.name = name, .display = kTitle, .control = spcStatic, .type = sptText, .ui = ui});
}
bool CPropCalculatedValue::SetKey(LPCOLESTR text) { return Key(4, text, true); }
bool CPropCalculatedValue::SetIndex(ULONG n) { return Number(5, n, true); }
// Property 6 is a text here, but a byte of flags in sensors and evaluations.
bool CPropCalculatedValue::SetLabel(UINT name, UINT textId) {
  return TextId(6, textId, true) &&
         Describe(Property(6), {.name = name, .display = kShown, .control = spcStatic, .type = sptText});
}
// Writes value and default without a look, whereas sensors and evaluations describe their unit as
// an enumeration with a list.
bool CPropCalculatedValue::SetUnit(ULONG n) { return Number(9, n, true, true); }
bool CPropCalculatedValue::SetColor(UINT name, ULONG rgb) { return Color(10, name, rgb, true); }
bool CPropCalculatedValue::SetShow(UINT name, bool b, UINT list) { return Show(11, name, b, list, kShown, true); }
// There are no limits to set, so this doesn't go through CPropEntry::Range. Unlike there, the
// result of Describe counts in the answer.
bool CPropCalculatedValue::SetRange(ULONG n, UINT format) {
  return Number(12, n, true) && Describe(Property(12), {.format = format});
}
bool CPropCalculatedValue::SetReference(ULONG n) { return Number(14, n, true); }

// The write is unforced: if 5.0 is stored and the model passes 3.0, 5.0 stays, and when the write
// reports success the label, format and mask are described again.
bool CPropCalculatedValueZero::Figure(ULONG id, UINT name, double x, UINT format, UINT mask) {
  if (!Double(id, x, false)) return false;
  return Describe(Property(id), {.name = name, .display = kShown, .control = spcEdit, .type = sptNumber,
                                 .format = format, .mask = mask, .edit = speDevice});
}
// Figure has no parameters for ui and flags, so a second Describe on the same property hands them
// over. It runs only when Figure succeeded.
bool CPropCalculatedValueZero::SetHeatResistance(UINT name, double x, UINT format, UINT mask, ULONG ui, ULONG flags) {
  return Figure(zero::kHeatResistance.id, name, x, format, mask) && Describe(Property(zero::kHeatResistance.id), {.ui = ui, .flags = flags});
}
// Doesn't use Figure, which would make it an edit field with speDevice. This one is static text
// with speNone and takes no mask, yet a stored value is kept here too.
bool CPropCalculatedValueZero::SetReferenceTemperature(UINT name, double x, UINT format) {
  if (!Double(zero::kReferenceTemperature.id, x, false)) return false;
  return Describe(Property(zero::kReferenceTemperature.id), {.name = name, .display = kShown, .control = spcStatic, .type = sptNumber,
                                   .format = format, .edit = speNone});
}
bool CPropCalculatedValueZero::SetStartTemperature(UINT name, double x, UINT format, UINT mask) {
  return Figure(zero::kStartTemperature.id, name, x, format, mask);
}
bool CPropCalculatedValueZero::SetTolerance(UINT name, double x, UINT format, UINT mask) {
  return Figure(zero::kTolerance.id, name, x, format, mask);
}
bool CPropCalculatedValueZero::SetTemperatureSpread(UINT name, double x, UINT format, UINT mask) {
  return Figure(zero::kTemperatureSpread.id, name, x, format, mask);
}
// Forced, unlike the figures, so a changed key reaches an entry that already exists.
bool CPropCalculatedValueZero::SetSensor(LPCOLESTR key) { return Key(zero::kSourceSensor.id, key, true); }

// --- Characteristic line -----------------------------------------------------------

bool CPropCharacteristicLine::Create(LPCOLESTR prefix, LPCOLESTR index, const CKeloStorage& section) {
  return CreateEntry(Joined(prefix, index), section, SectionClass(Section::Line));
}
bool CPropCharacteristicLine::SetNameId(UINT name) {
  return Describe(Property(3), {.name = name, .display = kTitle, .control = spcStatic, .type = sptText});
}
bool CPropCharacteristicLine::SetKey(LPCOLESTR text) { return Key(4, text, true); }
bool CPropCharacteristicLine::SetIndex(ULONG n) { return Number(5, n, true); }
// The label is an edit field here and static text in a calculated value.
bool CPropCharacteristicLine::SetLabel(UINT name, UINT textId) {
  return TextId(6, textId, true) &&
         Describe(Property(6), {.name = name, .display = kShown, .control = spcEdit, .type = sptText});
}
// The number is also set as the default, and no look goes with it.
bool CPropCharacteristicLine::SetValue(ULONG n) { return Number(7, n, true, true); }
bool CPropCharacteristicLine::SetColor(UINT name, ULONG rgb) { return Color(8, name, rgb, true); }
bool CPropCharacteristicLine::SetShow(UINT name, bool b, UINT list) { return Show(9, name, b, list, kShown, true); }
bool CPropCharacteristicLine::SetFormat(ULONG n, UINT format) {
  return Number(10, n, true) && Describe(Property(10), {.format = format});
}
// Same look as a z-value figure, but forced: each successful call puts x in place of the stored
// set point.
bool CPropCharacteristicLine::SetSetPoint(UINT name, double x, UINT format, UINT mask) {
  if (!Double(12, x, true)) return false;
  return Describe(Property(12), {.name = name, .display = kShown, .control = spcEdit, .type = sptNumber,
                                 .format = format, .mask = mask, .edit = speDevice});
}

}  // namespace kelo::devices
