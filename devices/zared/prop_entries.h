// Writers of the entries of a device's measurement sections: sensors,
// evaluations, calculated values and characteristic lines. Each holds the
// entry it writes; setters answer false while no entry is open.
#pragma once

#include "corelib/kelo_property.h"
#include "corelib/kelo_storage.h"

// Base of the entry writers: it holds the open entry and the choice whether present values
// survive. The constructor and Open are protected, so an entry is opened through the Create of a
// derived class, which fixes the class id passed to the new section.
class CPropEntry {
 public:
  virtual ~CPropEntry() = default;
  bool IsOpen() const { return m_entry.IsValid(); }
  const CKeloStorage& Entry() const { return m_entry; }

 protected:
  explicit CPropEntry(bool keep) : m_keep(keep) {}
  bool Open(const CKeloStorage& section, LPCSTR name, LPCSTR classId);
  bool Open(const CKeloStorage& section, LPCOLESTR prefix, LPCOLESTR index, LPCSTR classId);
  // The property, or an empty wrapper while no entry is open.
  CKeloProperty Property(ULONG id) const;
  bool Caption(ULONG id, UINT name, ULONG ui = 0xFFFFFFFF, bool isStatic = true) const;
  bool Wide(ULONG id, LPCOLESTR text, bool keep) const;
  bool Number(ULONG id, ULONG value, bool keep, bool withDefault = false) const;
  bool Byte(ULONG id, BYTE value, bool keep) const;
  bool Real(ULONG id, double value, bool keep) const;
  bool TextOfId(ULONG id, UINT name, UINT text, ULONG display, ULONG control, bool keep) const;
  bool Color(ULONG id, UINT name, ULONG rgb, bool keep) const;
  bool Show(ULONG id, UINT name, bool show, UINT list, bool keep) const;
  bool Enum(ULONG id, UINT name, ULONG index, UINT list, ULONG control, bool keep) const;
  bool Range(ULONG id, ULONG kind, UINT format, double from, double to, bool keep) const;
  bool Edit(ULONG id, UINT name, double value, UINT format, UINT mask, ULONG display, ULONG control, ULONG edit,
            bool keep) const;

  // The helpers take keep as an argument instead of reading this field, so a setter can overrule
  // it for one property; CPropCalculatedValueZero does so by passing true.
  bool m_keep;

 private:
  // Set only by Open, and empty until the first one succeeds.
  CKeloStorage m_entry;
};

// A sensor entry; with update bit 0 the setters keep present values.
class CPropSensor : public CPropEntry {
 public:
  // Only bit 0 counts: 1 and 3 keep present values, 0 and 2 overwrite them. WriteSensorRow passes
  // 1 for an update and 0 otherwise.
  explicit CPropSensor(ULONG update = 0) : CPropEntry((update & 1) != 0) {}
  bool Create(LPCOLESTR key, const CKeloStorage& section);
  bool Create(LPCSTR key, const CKeloStorage& section);
  bool SetNameId(UINT name) const { return Caption(3, name); }
  bool SetKey(LPCOLESTR text) const { return Wide(4, text, m_keep); }
  bool SetIndex(ULONG n) const { return Number(5, n, m_keep); }
  bool SetFlags(BYTE b) const { return Byte(6, b, m_keep); }
  bool SetId(UINT name, LPCOLESTR text) const;
  bool SetDisplayName(UINT name, UINT text) const;
  bool SetType(UINT name, UINT text) const;
  bool SetUnit(UINT name, ULONG index, UINT list) const;
  bool SetScale(double x) const { return Real(12, x, m_keep); }
  bool SetGradient(UINT name, double x, UINT format, UINT mask, bool visible) const;
  bool SetOffset(UINT name, double x, UINT format, UINT mask, bool visible) const;
  bool SetColor(UINT name, ULONG rgb) const { return Color(16, name, rgb, m_keep); }
  bool SetShow(UINT name, bool b, UINT list) const { return Show(17, name, b, list, m_keep); }
  // n is stored as the property's value, and from and to become its limits; WriteSensorRow passes
  // the row's kind as n.
  bool SetRange(ULONG n, UINT format, double from, double to) const { return Range(18, n, format, from, to, m_keep); }
  // Optional: WriteSensorRow leaves this call out for a row whose reference is kUnset, and
  // property 20 is then not touched.
  bool SetReference(ULONG n) const { return Number(20, n, m_keep); }
};

// Passes false for keep throughout, so writing an evaluation again replaces its values, whereas
// CPropSensor can be told to keep them.
class CPropEvaluation : public CPropEntry {
 public:
  CPropEvaluation() : CPropEntry(false) {}
  bool Create(LPCOLESTR prefix, LPCOLESTR index, const CKeloStorage& section);
  bool SetNameId(UINT name) const { return Caption(3, name); }
  bool SetKey(LPCOLESTR text) const { return Wide(4, text, false); }
  bool SetIndex(ULONG n) const { return Number(5, n, false); }
  bool SetFlags(BYTE b) const { return Byte(6, b, false); }
  bool SetDisplayName(UINT name, UINT text) const;
  bool SetUnit(UINT name, ULONG index, UINT list) const;
  bool SetColor(UINT name, ULONG rgb) const { return Color(11, name, rgb, false); }
  bool SetShow(UINT name, bool b, UINT list) const { return Show(12, name, b, list, false); }
  bool SetRange(ULONG n, UINT format, double from, double to) const { return Range(13, n, format, from, to, false); }
};

// Adds two properties to an evaluation, both beyond the numbers of the base class. It has no
// Create of its own, so the entry is opened with the same class id as a plain evaluation.
class CPropEvaluationSaturatedSteam : public CPropEvaluation {
 public:
  bool SetType(UINT name, ULONG index, UINT list) const;
  // Stores the key text as given; whether a sensor with that key exists is not looked up.
  bool SetSourceSensor(LPCOLESTR key) const { return Wide(4097, key, false); }
};

class CPropCalculatedValue : public CPropEntry {
 public:
  CPropCalculatedValue() : CPropEntry(false) {}
  bool Create(LPCOLESTR prefix, LPCOLESTR index, const CKeloStorage& section);
  // The caller has to choose ui here, while the other writers rely on Caption's default.
  bool SetNameId(UINT name, ULONG ui) const { return Caption(3, name, ui); }
  bool SetKey(LPCOLESTR text) const { return Wide(4, text, false); }
  bool SetIndex(ULONG n) const { return Number(5, n, false); }
  bool SetValue9(ULONG n) const { return Number(9, n, false, true); }
  bool SetValue12(ULONG n, UINT format) const;
};

// The A0 value: its z-value parameters keep what a user set.
class CPropCalculatedValueZero : public CPropCalculatedValue {
 public:
  bool SetHeatResistance(UINT name, double x, UINT format, UINT mask, ULONG ui, ULONG flags) const;
  bool SetReferenceTemperature(UINT name, double x, UINT format) const;
  bool SetStartTemperature(UINT name, double x, UINT format, UINT mask) const;
  bool SetTolerance(UINT name, double x, UINT format, UINT mask) const;
  bool SetTemperatureSpread(UINT name, double x, UINT format, UINT mask) const;
  // Unlike the parameters above, the sensor key is replaced on each write, so it follows the
  // caller and not the stored entry.
  bool SetSensor(LPCOLESTR key) const { return Wide(4101, key, false); }
};

// Caption, key and index have the numbers 3, 4 and 5 as in the other entries, but later numbers
// differ by class: the colour is 8 here, 11 in an evaluation and 16 in a sensor.
class CPropCharacteristicLine : public CPropEntry {
 public:
  CPropCharacteristicLine() : CPropEntry(false) {}
  bool Create(LPCOLESTR prefix, LPCOLESTR index, const CKeloStorage& section);
  bool SetNameId(UINT name) const { return Caption(3, name); }
  bool SetKey(LPCOLESTR text) const { return Wide(4, text, false); }
  bool SetIndex(ULONG n) const { return Number(5, n, false); }
  bool SetValue(ULONG n) const { return Number(7, n, false, true); }
  bool SetColor(UINT name, ULONG rgb) const { return Color(8, name, rgb, false); }
  bool SetShow(UINT name, bool b, UINT list) const { return Show(9, name, b, list, false); }
  bool SetFormat(ULONG n, UINT format) const;
  bool SetSetPoint(UINT name, double x, UINT format, UINT mask) const;
};
