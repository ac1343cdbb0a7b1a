// The Zared models read over a serial line, from files on a drive or in a
// folder, or through the Dot server.
#pragma once

#include <span>

#include "devices/zared/device_zared.h"
#include "devices/zared/sensor_table.h"
#include "devices/zared/zared_ids.h"
#include "devices/zared/zared_strings.h"

namespace kelo::devices::zared {

// What differs between the families of this file, as data.
struct ZaredLocalFamily {
  // Separate bits, so the methods test them with & and a row could combine them; the present rows
  // set one each. kSerialSocket covers two transports, because serial line and socket are offered
  // together.
  enum Transports : ULONG { kSerialSocket = 1, kFile = 2, kDot = 4 };
  // Copied into n_category_ by the constructor, while the other fields are read from the row
  // whenever they are needed.
  ULONG category;
  ULONG transports;
  const char* parser;
  const char16_t* a0Source;  // none: no lines and no A0 value
  // Becomes the section flag of the display description. The two bool fields further down have the
  // same type, so a value put in the wrong column would not be noticed by the compiler.
  bool display;
  UINT prefix;
  bool cycleCounter;
  bool alarm;
  ULONG variant;  // kNoVariant: information 15 not shown
  // Null when the row has no table of its own: WriteSensors then writes nothing, unless the class
  // overrides it as CDeviceZaredProfitronicPlus does.
  std::span<const SensorTableRow> (*sensors)();
  // All bits set, so that small numbers including 0 are free for real variants.
  static constexpr ULONG kNoVariant = 0xFFFFFFFF;
};

// One class serves the families by reading a ZaredLocalFamily row instead of having an override
// per value. Subclasses are needed only for model ids and names and for behaviour a row cannot
// express, such as connection defaults.
class CDeviceZaredLocal : public CDeviceZared {
 public:
  // Keeps a reference and not a copy, so the row has to outlive the device. The rows at namespace
  // scope do; a temporary passed here would leave family_ dangling.
  explicit CDeviceZaredLocal(const ZaredLocalFamily& family) : family_(family) { n_category_ = family.category; }

  // The four transport methods return false for a transport the row does not list and then leave
  // clsid unchanged.
  bool GetSerialClsid(GUID& clsid) override;
  bool GetSocketClsid(GUID& clsid) override;
  bool GetFileClsid(GUID& clsid) override;
  bool GetDotClsid(GUID& clsid) override;
  // Has no transport test: a family has one parser whatever the transport.
  bool GetParserClsid(GUID& clsid) override { return ClsidOf(family_.parser, clsid); }
  // Null also switches off WriteLines and WriteCalculatedValues in this class, so filling in a
  // source for a family turns on both.
  const char16_t* GetA0SourceSensor() override { return family_.a0Source; }
  UINT GetDeviceNamePrefixId() const override { return family_.prefix; }
  // Shows the device name and type, and what the family row asks for.
  void DescribeInformation(InfoDescription& description) override;
  // The row's value is set after the base has run and so overrides whatever the base chose for the
  // section flag.
  void DescribeDisplay(DisplayDescription& description) override {
    CDeviceZared::DescribeDisplay(description);
    description.section = family_.display;
  }
  HRESULT WriteSensors(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT WriteLines(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT WriteCalculatedValues(const kelo::corelib::CKeloStorage& storage) override;

 protected:
  // The parameter section of that class in the device's connection, and the connection.
  static kelo::corelib::CKeloStorage ConnectionSection(const kelo::corelib::CKeloStorage& device, LPCSTR classId);
  // Both lookups return an empty storage for an invalid device, and the section lookup does so
  // without a connection too, so their results need an IsValid check before direct use.
  static kelo::corelib::CKeloStorage Connection(const kelo::corelib::CKeloStorage& device);
  // Writes an existing parameter property only: the transport decides which exist.
  static void SetExisting(const kelo::corelib::CKeloStorage& section, ULONG id, ULONG value);

  // Being a reference, it is bound once in the constructor and makes the class impossible to
  // assign.
  const ZaredLocalFamily& family_;
};

// Needed by the constructors below, which pass the rows by reference, and by the definitions,
// which get external linkage from this declaration.
extern const ZaredLocalFamily kFamilyNovotronic, kFamilyMcu, kFamilySensorModule, kFamilyNovotronicUsb,
    kFamilyProfitronic, kFamilyProfitronicPlus, kFamilySteelCo, kFamilySterilizer, kFamilySterilizerUsb,
    kFamilyCube, kFamilyKsPrinter, kFamilyKsUsb;

// Shares row, serial defaults and the common maintenance bits among the Novotronic models. It
// stays abstract, since a leaf has to supply its own bits, model id and name.
class CDeviceZaredNovotronic : public CDeviceZaredLocal {
 public:
  CDeviceZaredNovotronic() : CDeviceZaredLocal(kFamilyNovotronic) {}
  // Combines the bits common to the family with those of the leaf, so a leaf lists only what it
  // adds and cannot remove a common bit this way.
  ULONG GetMaintenanceFlags() override { return kHoursAndLoads | GetLeafMaintenanceFlags(); }
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;

 protected:
  // Pure, so that a new model cannot be added without deciding on its maintenance bits.
  virtual ULONG GetLeafMaintenanceFlags() const = 0;
};

// Takes the two numbers of a model as template arguments. Models with equal bits still get
// different base classes through their name ids, as with <0x2, 2011> and <0x2, 2019>.
template <ULONG Bits, UINT NameId>
class CDeviceZaredNovotronicLeaf : public CDeviceZaredNovotronic {
 public:
  UINT GetModelNameId() const override { return NameId; }

 protected:
  ULONG GetLeafMaintenanceFlags() const override { return Bits; }
};

// Adds the model id, which each leaf holds as a static constant so that it can be read without
// creating a device.
#define KELO_ZARED_NOVOTRONIC(Leaf, Id, Bits, NameId)                          \
  class Leaf : public CDeviceZaredNovotronicLeaf<Bits, NameId> {              \
   public:                                                                     \
    static constexpr const char* kModelTypeId = Id;                            \
    const char* GetModelTypeId() const override { return kModelTypeId; }       \
  }

// The same bits occur in several rows: 00 equals 08, 03 equals 09 and 04 equals 10. Such pairs
// differ only in id and name, so changing the bits of one does not change its partner.
KELO_ZARED_NOVOTRONIC(CDeviceZaredNovotronic00, "{967DDD99-9395-4E87-AA8A-9F942BEB4818}", 0x2, 2011);
KELO_ZARED_NOVOTRONIC(CDeviceZaredNovotronic01, "{94EBBCE2-5588-4789-8BA8-E573BFDA3292}", 0x3E, 2012);
KELO_ZARED_NOVOTRONIC(CDeviceZaredNovotronic02, "{56AAF0FF-23F6-409E-AE9C-30CABBCFA21C}", 0x7E, 2013);
KELO_ZARED_NOVOTRONIC(CDeviceZaredNovotronic03, "{5F5C388F-9676-4215-A985-AD0DEE89F9F5}", 0x80A, 2014);
KELO_ZARED_NOVOTRONIC(CDeviceZaredNovotronic04, "{C0E83BFE-E5A1-4918-AC46-D87AFA7D859D}", 0x84A, 2015);
KELO_ZARED_NOVOTRONIC(CDeviceZaredNovotronic05, "{4A429CDC-599E-4D92-9029-B641CC073F53}", 0xA8A, 2016);
KELO_ZARED_NOVOTRONIC(CDeviceZaredNovotronic06, "{4A6D76EE-84C7-422D-8FF6-3011550DFF4A}", 0x42, 2017);
KELO_ZARED_NOVOTRONIC(CDeviceZaredNovotronic07, "{48FCCF00-DB65-4AA0-860B-BB7B9B1DDD1F}", 0x282, 2018);
KELO_ZARED_NOVOTRONIC(CDeviceZaredNovotronic08, "{8D833AA1-AB22-490B-9F0D-06BC6B79041E}", 0x2, 2019);
KELO_ZARED_NOVOTRONIC(CDeviceZaredNovotronic09, "{3E675271-95FC-46AA-93EE-95157454A266}", 0x80A, 2020);
KELO_ZARED_NOVOTRONIC(CDeviceZaredNovotronic10, "{0E0B4A45-1131-4C38-8F87-144E72BA9A4C}", 0x84A, 2021);
// The only row with bit 0x1 set and bit 0x2 clear: 0xC89 is 0x800 + 0x400 + 0x80 + 0x8 + 0x1.
KELO_ZARED_NOVOTRONIC(CDeviceZaredNovotronic11, "{CCC60BCB-C7F2-423D-8E73-861E4502FB25}", 0xC89, 2022);
#undef KELO_ZARED_NOVOTRONIC

// Derives from the family directly and not from the leaf template, because it has its own name
// text in place of a name id.
class CDeviceZaredNovotronicDebug : public CDeviceZaredNovotronic {
 public:
  static constexpr const char* kModelTypeId = "{3E143421-9854-4828-BAAF-D91AC77A2B67}";
  const char* GetModelTypeId() const override { return kModelTypeId; }
  // There is no name id; GetModelName below supplies the text itself.
  UINT GetModelNameId() const override { return 0; }
  CString GetModelName() const override { return "Novotronic (Debug) "; }
  // Returns all bits without the OR of the base. GetLeafMaintenanceFlags has to be defined all the
  // same, as it is pure in the base.
  ULONG GetMaintenanceFlags() override { return 0xFFFFFFFF; }

 protected:
  ULONG GetLeafMaintenanceFlags() const override { return 0xFFFFFFFF; }
};

// A leaf that is its own family.
#define KELO_ZARED_LOCAL_LEAF(Leaf, Family, Id, NameId, Extra)               \
  class Leaf : public CDeviceZaredLocal {                                    \
   public:                                                                   \
    static constexpr const char* kModelTypeId = Id;                          \
    Leaf() : CDeviceZaredLocal(Family) {}                                    \
    const char* GetModelTypeId() const override { return kModelTypeId; }     \
    UINT GetModelNameId() const override { return NameId; }                  \
    Extra                                                                    \
  }

#define KELO_NOTHING
// KELO_NOTHING expands to nothing and fills the Extra argument of a leaf that adds no members.
KELO_ZARED_LOCAL_LEAF(CDeviceZaredMcu, kFamilyMcu, "{B2036921-59C7-4471-9FD2-9B634709D60F}", 2026, KELO_NOTHING);
KELO_ZARED_LOCAL_LEAF(CDeviceZaredSensorModule, kFamilySensorModule, "{99E1C6FA-3CCB-43FF-8368-8CD1C812FFE2}", 2052,
                      KELO_NOTHING);
// Extra is one macro argument, so the declarations in it must have no comma outside parentheses.
// The protected label comes last, since it applies to whatever follows it.
KELO_ZARED_LOCAL_LEAF(CDeviceZaredNovotronicUsb, kFamilyNovotronicUsb, "{6F69F13A-FA99-4657-966C-7F4F3E4B73D9}",
                      2032, HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;
                      protected : void UpdateExtras(const kelo::corelib::CKeloStorage& storage) override;);
// UpdateExtras repeats the protocol setting of the connection defaults but leaves baud rate and
// parity alone, so an update does not disturb those two.
KELO_ZARED_LOCAL_LEAF(CDeviceZaredProfitronic, kFamilyProfitronic, "{B60E3FB0-8D27-4B59-A69C-C143E6E1FBD1}", 2002,
                      HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;
                      protected : void UpdateExtras(const kelo::corelib::CKeloStorage& storage) override;);
// Replaces the maintenance flags entirely with kSterilizerSet and is the one class here that
// overrides WriteEvaluations.
KELO_ZARED_LOCAL_LEAF(CDeviceZaredSterilizer, kFamilySterilizer, "{6170DCFB-C1E9-47C5-ACDA-9B81811B6218}", 2062,
                      ULONG GetMaintenanceFlags() override { return kSterilizerSet; }
                      HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;
                      HRESULT WriteEvaluations(const kelo::corelib::CKeloStorage& storage) override;);
KELO_ZARED_LOCAL_LEAF(CDeviceZaredSterilizerUsb, kFamilySterilizerUsb, "{C93FAB50-1B36-4FD5-98FA-B0AC64845975}",
                      2072, HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;);
KELO_ZARED_LOCAL_LEAF(CDeviceZaredKsPrinter, kFamilyKsPrinter, "{7FE8A294-CB2C-4751-8295-364EECA2D33C}", 2082,
                      HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;);
// Overrides SetFileDefaults, which is handed the file parameters, where the other two USB classes
// look up the section in the device storage.
KELO_ZARED_LOCAL_LEAF(CDeviceZaredKsUsb, kFamilyKsUsb, "{A2A97E39-5D61-47CB-9288-2BC962B8DE7C}", 2084,
                      HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) override;);
#undef KELO_ZARED_LOCAL_LEAF
#undef KELO_NOTHING

// Families with several leaves.
class CDeviceZaredProfitronicPlus : public CDeviceZaredLocal {
 public:
  // Binds the row for the leaves, whose macro therefore declares no constructor.
  CDeviceZaredProfitronicPlus() : CDeviceZaredLocal(kFamilyProfitronicPlus) {}
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT WriteSensors(const kelo::corelib::CKeloStorage& storage) override;

 protected:
  // The number is written to the machine type property of the Dot parameters when the connection
  // defaults are applied, so it has to agree with the sensor table returned by GetSensors.
  virtual ULONG GetMachineType() const = 0;
  virtual std::span<const SensorTableRow> GetSensors() const = 0;
};

// Overrides the A0 value because the family row names no source sensor. The three leaves add only
// id and name.
class CDeviceZaredSteelCo : public CDeviceZaredLocal {
 public:
  CDeviceZaredSteelCo() : CDeviceZaredLocal(kFamilySteelCo) {}
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;
  HRESULT WriteCalculatedValues(const kelo::corelib::CKeloStorage& storage) override;
};

// Its defaults apply to the file parameters only: it sets the mask to *.htm and leaves path, type
// and encryption as they are.
class CDeviceZaredCube : public CDeviceZaredLocal {
 public:
  CDeviceZaredCube() : CDeviceZaredLocal(kFamilyCube) {}
  HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) override;
};

// Differs from the local leaf macro in its base: Family already has a default constructor that
// binds the row, so none is generated here.
#define KELO_ZARED_SUB_LEAF(Leaf, Family, Id, NameId, Extra)             \
  class Leaf : public Family {                                           \
   public:                                                               \
    static constexpr const char* kModelTypeId = Id;                      \
    const char* GetModelTypeId() const override { return kModelTypeId; } \
    UINT GetModelNameId() const override { return NameId; }              \
    Extra                                                                \
  }
#define KELO_NOTHING
// Starts with a protected label, which is possible because the leaf macro places Extra after its
// public members. GetSensors is only declared, so each leaf needs a definition in the source file.
#define KELO_PLUS(Type, Sensors)                                 \
 protected:                                                      \
  ULONG GetMachineType() const override { return Type; }         \
  std::span<const SensorTableRow> GetSensors() const override;

// A further leaf needs a type number of its own, its sensor table and a GetSensors definition; the
// family row stays as it is.
KELO_ZARED_SUB_LEAF(CDeviceZaredProfitronicPlus852x, CDeviceZaredProfitronicPlus,
                    "{45E320C5-A955-4CA9-9707-1DEBD464C181}", 2042, KELO_PLUS(0, 852x));
KELO_ZARED_SUB_LEAF(CDeviceZaredProfitronicPlus8535, CDeviceZaredProfitronicPlus,
                    "{1A336F26-4D0D-414C-8CA6-EA4DB3699016}", 2043, KELO_PLUS(1, 8535));
KELO_ZARED_SUB_LEAF(CDeviceZaredProfitronicPlus8536, CDeviceZaredProfitronicPlus,
                    "{022F88F0-7109-4DD0-AC72-F521809A5CA6}", 2044, KELO_PLUS(2, 8536));
// The three leaves behave alike, so a change meant for one of them needs an override in that leaf
// and not in CDeviceZaredSteelCo.
KELO_ZARED_SUB_LEAF(CDeviceZaredSteelCo01, CDeviceZaredSteelCo, "{7EE45825-9BE9-48A3-81AC-3ED37D5E5584}", 2101,
                    KELO_NOTHING);
KELO_ZARED_SUB_LEAF(CDeviceZaredSteelCo02, CDeviceZaredSteelCo, "{264DFDB7-FAF5-49BC-B3CF-3F6A6324CAAD}", 2102,
                    KELO_NOTHING);
KELO_ZARED_SUB_LEAF(CDeviceZaredSteelCo03, CDeviceZaredSteelCo, "{5F467666-CC63-490B-AAD2-A0CD8CE9B109}", 2103,
                    KELO_NOTHING);
// Both Cube leaves take sensors, parser and file defaults from the family and are told apart by id
// and name alone.
KELO_ZARED_SUB_LEAF(CDeviceZaredCube01, CDeviceZaredCube, "{73917293-ADBC-4901-B882-B120D2401AEB}", 2111,
                    KELO_NOTHING);
KELO_ZARED_SUB_LEAF(CDeviceZaredCube02, CDeviceZaredCube, "{29393334-F8A0-45B1-BDC5-DFC973F4F4AC}", 2112,
                    KELO_NOTHING);
#undef KELO_PLUS
#undef KELO_NOTHING
#undef KELO_ZARED_SUB_LEAF

}  // namespace kelo::devices::zared
