// The only writers of the entries of the measurement sections: one entry
// per sensor ("0200.Sensors"), evaluation ("0201.Evaluations"), calculated
// value ("0202.CalculatedValues") and characteristic line ("0203.Lines").
// A model's hook creates the section; a describer creates one entry and
// its setters write the entry's numbered properties, values without
// notification. Every setter answers false before Create.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::devices {

// Base of the describers: it holds the storage of one entry and turns setter calls into property
// writes. CreateEntry is protected, so outside code makes an entry through the Create of a derived
// class, which fixes the section class and how the name is formed.
class CPropEntry {
 public:
  // Virtual, so that deleting a describer through a CPropEntry pointer destroys the derived part
  // as well.
  virtual ~CPropEntry() = default;
  // Refers to the member itself, so the reference must not outlive the describer. Until Create
  // succeeds the storage is an empty one.
  const kelo::corelib::CKeloStorage& GetStorage() const { return entry_; }

 protected:
  // A second successful call moves the describer on to the new entry; what was written to the
  // earlier one stays there.
  bool CreateEntry(LPCSTR name, const kelo::corelib::CKeloStorage& section, LPCSTR entryClass);
  // The entry's property, or an empty wrapper before Create.
  kelo::corelib::CKeloProperty Property(ULONG id) const;
  // In this and the following helpers, force true replaces a stored value and force false keeps
  // it.
  bool Key(ULONG id, LPCOLESTR text, bool force);
  // withDefault makes value the property's default too.
  bool Number(ULONG id, ULONG value, bool force, bool withDefault = false);
  bool Flag(ULONG id, bool value, bool force);
  bool Double(ULONG id, double value, bool force);
  bool TextId(ULONG id, UINT textId, bool force);
  bool Color(ULONG id, UINT name, ULONG rgb, bool force);
  bool Show(ULONG id, UINT name, bool show, UINT list, ULONG display, bool force);
  // n is the stored number; min and max are set as its limits, as doubles.
  bool Range(ULONG id, ULONG n, UINT format, double min, double max, bool force);

  // Assigned by CreateEntry alone, and tested by Property on each call.
  kelo::corelib::CKeloStorage entry_;
};

// Its forcing is chosen once, at construction, and holds for all its value setters; the other
// describers fix it inside each setter.
class CPropSensor : public CPropEntry {
 public:
  // Bit 0 of the update flag: the setters keep a value a property has.
  explicit CPropSensor(ULONG update = 0) : update_(update) {}
  // Takes the complete narrow name, not a prefix and an index like the other describers.
  bool Create(LPCSTR name, const kelo::corelib::CKeloStorage& section);

  bool SetNameId(UINT name);
  bool SetKey(LPCOLESTR text);
  bool SetIndex(ULONG n);
  bool SetFlags(BYTE b);
  bool SetId(UINT name, LPCOLESTR text);
  bool SetDisplayName(UINT name, UINT textId);
  bool SetType(UINT name, UINT textId);
  bool SetUnit(UINT name, ULONG index, UINT list);
  bool SetScale(double x);
  // visible affects the display places only; the value is written in both cases.
  bool SetGradient(UINT name, double x, UINT format, UINT mask, bool visible);
  bool SetOffset(UINT name, double x, UINT format, UINT mask, bool visible);
  bool SetColor(UINT name, ULONG rgb);
  bool SetShow(UINT name, bool b, UINT list);
  bool SetRange(ULONG n, UINT format, double min, double max);
  bool SetReference(ULONG n);

 private:
  // Bit 0 alone counts: update 0 and 2 give true, 1 and 3 give false.
  bool Force() const { return (update_ & 1) == 0; }
  bool Edit(ULONG id, UINT name, double x, UINT format, UINT mask, bool visible);
  ULONG update_;
};

// Numbered much like a sensor up to property 9, then differently: the colour is 11 here and 16
// there.
class CPropEvaluation : public CPropEntry {
 public:
  bool Create(LPCOLESTR prefix, LPCOLESTR index, const kelo::corelib::CKeloStorage& section);

  bool SetNameId(UINT name);
  bool SetKey(LPCOLESTR text);
  bool SetIndex(ULONG n);
  bool SetFlags(BYTE b);
  bool SetId(UINT name, LPCOLESTR text);
  bool SetDisplayName(UINT name, UINT textId);
  bool SetTypeText(UINT name, UINT textId);
  bool SetUnit(UINT name, ULONG index, UINT list);
  bool SetColor(UINT name, ULONG rgb);
  bool SetShow(UINT name, bool b, UINT list);
  bool SetRange(ULONG n, UINT format, double min, double max);
  bool SetReference(ULONG n);
};

// Adds two properties to an evaluation. Create is inherited, so the entry gets the same section
// class as a plain evaluation, and the common setters still have to be called for the common
// properties.
class CPropEvaluationSaturatedSteam : public CPropEvaluation {
 public:
  bool SetType(UINT name, ULONG index, UINT list);
  bool SetSourceSensor(LPCOLESTR key);
};

// Shares only the name, key and index numbers (3 to 5) with sensors and evaluations; from 6 on the
// numbering is its own.
class CPropCalculatedValue : public CPropEntry {
 public:
  bool Create(LPCOLESTR prefix, LPCOLESTR index, const kelo::corelib::CKeloStorage& section);

  bool SetNameId(UINT name, ULONG ui);
  bool SetKey(LPCOLESTR text);
  bool SetIndex(ULONG n);
  bool SetLabel(UINT name, UINT textId);
  bool SetUnit(ULONG n);
  bool SetColor(UINT name, ULONG rgb);
  bool SetShow(UINT name, bool b, UINT list);
  bool SetRange(ULONG n, UINT format);
  bool SetReference(ULONG n);
};

// The z-value: its figures stay once written, the sensor follows the model.
class CPropCalculatedValueZero : public CPropCalculatedValue {
 public:
  bool SetHeatResistance(UINT name, double x, UINT format, UINT mask, ULONG ui, ULONG flags);
  bool SetReferenceTemperature(UINT name, double x, UINT format);
  bool SetStartTemperature(UINT name, double x, UINT format, UINT mask);
  bool SetTolerance(UINT name, double x, UINT format, UINT mask);
  bool SetTemperatureSpread(UINT name, double x, UINT format, UINT mask);
  bool SetSensor(LPCOLESTR key);

 private:
  // Serves the four editable figures; the reference temperature and the sensor key take their own
  // paths.
  bool Figure(ULONG id, UINT name, double x, UINT format, UINT mask);
};

// The set point is property 12, a number that holds the range in a calculated value and the
// visibility in an evaluation.
class CPropCharacteristicLine : public CPropEntry {
 public:
  bool Create(LPCOLESTR prefix, LPCOLESTR index, const kelo::corelib::CKeloStorage& section);

  bool SetNameId(UINT name);
  bool SetKey(LPCOLESTR text);
  bool SetIndex(ULONG n);
  bool SetLabel(UINT name, UINT textId);
  bool SetValue(ULONG n);
  bool SetColor(UINT name, ULONG rgb);
  bool SetShow(UINT name, bool b, UINT list);
  bool SetFormat(ULONG n, UINT format);
  bool SetSetPoint(UINT name, double x, UINT format, UINT mask);
};

}  // namespace kelo::devices
