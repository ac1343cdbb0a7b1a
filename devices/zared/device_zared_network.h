// The Zared models read over the network: washer-disinfectors with a web
// interface, TouchControl washers over HTTP and the PS5000 steriliser.
// Each names the TCP transport, its HTTP protocol object and its parser.
#pragma once

#include <span>

#include "devices/zared/device_zared.h"
#include "devices/zared/sensor_table.h"
#include "devices/zared/zared_ids.h"
#include "devices/zared/zared_strings.h"

namespace kelo::devices::zared {

// Base of the network models, which vary it through the small virtual getters below. The parser
// and protocol getters are pure, so the class stays abstract until a subclass names both; the
// other getters have defaults that a model overrides only where it differs. Steps that do not
// apply to these models answer S_OK, so a caller sees success and not an error.
class CDeviceZaredNetwork : public CDeviceZared {
 public:
  // The base constructor runs before the body of a subclass constructor, so a subclass changes the
  // category by assigning it again, as CDeviceZaredDgs does with 2.
  CDeviceZaredNetwork() { n_category_ = 3; }

  // False means that there is no serial transport; the caller's clsid is left as it was.
  bool GetSerialClsid(GUID&) override { return false; }
  // The virtual GetParserText is asked at call time, so a subclass only supplies text and inherits
  // the conversion to a GUID. A false result of ClsidOf is passed on.
  bool GetParserClsid(GUID& clsid) override { return ClsidOf(GetParserText(), clsid); }
  // Shows the device name, type, cycle counter and the variant.
  void DescribeInformation(InfoDescription& description) override;
  // No sensor feeds an A0 value here. WriteLines and WriteCalculatedValues below match this: they
  // write nothing and report success.
  const char16_t* GetA0SourceSensor() override { return nullptr; }
  HRESULT WriteLines(const kelo::corelib::CKeloStorage&) override { return S_OK; }
  HRESULT WriteCalculatedValues(const kelo::corelib::CKeloStorage&) override { return S_OK; }
  HRESULT WriteSensors(const kelo::corelib::CKeloStorage& storage) override;

  HRESULT ApplyConnectionDefaults(kelo::store::CKeloStoreDeviceConnection* connection) override;
  HRESULT SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) override;
  bool WriteSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters, bool forced);

  virtual const char* GetParserText() const = 0;
  virtual const char* GetProtocolClsid() const = 0;
  // Mode 6, no flags and port 443, the usual HTTPS port, are the defaults. CDeviceZaredKsHttp
  // changes mode and port together, to 3 and 80, so check one when changing the other.
  virtual ULONG GetSocketMode() const { return 6; }
  virtual ULONG GetSocketFlags() const { return 0; }
  // CDeviceZared8xxx answers true, and the family template does not override that, so it holds for
  // each of the 8xxx families.
  virtual bool OrsSocketFlags() const { return false; }
  // A set of bits, none by default. CDeviceZaredXkm gives 29 (16 + 8 + 4 + 1) and
  // CDeviceZaredKsHttp gives 5 (4 + 1), which is a subset of it.
  virtual ULONG GetProtocolParameterMask() const { return 0; }
  virtual const char* GetSocketPort() const { return "443"; }
  // A span does not own its rows, so an override must return a view of a table that outlives the
  // call, not of a local array. The default is an empty span.
  virtual std::span<const SensorTableRow> GetSensorTable() const { return {}; }

 protected:
  // The socket parameter section of the device's connection, or none.
  static kelo::corelib::CKeloStorage SocketSection(const kelo::corelib::CKeloStorage& storage);
  virtual ULONG GetVariant() const { return 0; }
};

// Common ground of the 8xxx families. It fixes the parser for them, while CDeviceZared8xxxFamily
// replaces the protocol and socket getters with the values of a family row.
class CDeviceZared8xxx : public CDeviceZaredNetwork {
 public:
  // A plain assignment, not an OR: feature bits set by a base constructor would be replaced here.
  CDeviceZared8xxx() { n_features_ = kFeatureMessage; }
  const char* GetParserText() const override { return kelo::devices::zared::kParserXkm; }
  const char* GetProtocolClsid() const override { return kelo::devices::zared::kProtocolNone; }
  bool OrsSocketFlags() const override { return true; }
  // The base fills the description first and the alarm is switched on afterwards; in the other
  // order the base could overwrite the change.
  void DescribeInformation(InfoDescription& description) override {
    CDeviceZaredNetwork::DescribeInformation(description);
    description[Info::kAlarm].shown = true;
  }
};

// Uses the same parser as the 8xxx models but has its own protocol object, and it keeps the
// default socket mode 6 and port 443.
class CDeviceZaredXkm : public CDeviceZaredNetwork {
 public:
  const char* GetParserText() const override { return kelo::devices::zared::kParserXkm; }
  const char* GetProtocolClsid() const override { return kelo::devices::zared::kProtocolXkm; }
  UINT GetDeviceNamePrefixId() const override { return kelo::devices::zared::IDS_PREFIX_XKM; }
  ULONG GetProtocolParameterMask() const override { return 29; }

 protected:
  void UpdateExtras(const kelo::corelib::CKeloStorage& storage) override;
};

// Plain HTTP variant: port 80, mode 3 and an XML parser. The class hides the variant entry, and
// CDeviceZaredKsHttpSpecial shows it again.
class CDeviceZaredKsHttp : public CDeviceZaredNetwork {
 public:
  const char* GetParserText() const override { return kelo::devices::zared::kParserXmlKs; }
  const char* GetProtocolClsid() const override { return kelo::devices::zared::kProtocolKs; }
  UINT GetDeviceNamePrefixId() const override { return kelo::devices::zared::IDS_PREFIX_KS; }
  UINT GetModelNameId() const override { return kelo::devices::zared::IDS_MODEL_KS_HTTP; }
  ULONG GetSocketMode() const override { return 3; }
  ULONG GetProtocolParameterMask() const override { return 5; }
  const char* GetSocketPort() const override { return "80"; }
  std::span<const SensorTableRow> GetSensorTable() const override;
  // Must run after the base call, which describes the variant entry that is hidden here.
  void DescribeInformation(InfoDescription& description) override {
    CDeviceZaredNetwork::DescribeInformation(description);
    description[Info::kVariant].shown = false;
  }

 protected:
  void UpdateExtras(const kelo::corelib::CKeloStorage& storage) override;
};

// Unlike the other classes derived straight from the network base, this one carries its own model
// id, so it is used without a leaf macro.
class CDeviceZaredDgs : public CDeviceZaredNetwork {
 public:
  static constexpr const char* kModelTypeId = "{4D11DE99-D4D3-49D8-AD0D-C19D674002C3}";
  // Replaces the 3 that the base constructor has just stored.
  CDeviceZaredDgs() { n_category_ = 2; }
  const char* GetModelTypeId() const override { return kModelTypeId; }
  UINT GetModelNameId() const override { return kelo::devices::zared::IDS_MODEL_DGS; }
  UINT GetDeviceNamePrefixId() const override { return kelo::devices::zared::IDS_PREFIX_DGS; }
  const char* GetParserText() const override { return kelo::devices::zared::kParserXmlDgs; }
  const char* GetProtocolClsid() const override { return kelo::devices::zared::kProtocolDgs; }
  std::span<const SensorTableRow> GetSensorTable() const override;
  HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage) override;
  void DescribeInformation(InfoDescription& description) override {
    CDeviceZaredNetwork::DescribeInformation(description);
    description[Info::kVariant].shown = false;
  }
};

// A family of the 8xxx models: its device-name default, variant, protocol
// object, socket mode and flags, protocol parameters, port and sensors.
struct Zared8xxxFamily {
  // The rows are plain aggregates. If they are filled by position, the order of these fields
  // matters: variant, mode, flags and mask share the type ULONG, so two swapped values would still
  // compile.
  UINT prefix;
  ULONG variant;
  const char* protocol;
  ULONG mode;
  ULONG flags;
  ULONG mask;
  const char* port;
  // May be null for a family without sensors; GetSensorTable then returns an empty span and makes
  // no call.
  std::span<const SensorTableRow> (*sensors)();
};

// Turns a family row into a class. The row is a template argument, so objects need no pointer to
// it and each family is a distinct type with its own set of leaves.
template <const Zared8xxxFamily& F>
class CDeviceZared8xxxFamily : public CDeviceZared8xxx {
 public:
  UINT GetDeviceNamePrefixId() const override { return F.prefix; }
  // Overrides the kProtocolNone of CDeviceZared8xxx in all cases, so a row without a protocol
  // object has to name that constant itself. A null in the row would be handed on as null.
  const char* GetProtocolClsid() const override { return F.protocol; }
  ULONG GetSocketMode() const override { return F.mode; }
  ULONG GetSocketFlags() const override { return F.flags; }
  ULONG GetProtocolParameterMask() const override { return F.mask; }
  const char* GetSocketPort() const override { return F.port; }
  std::span<const SensorTableRow> GetSensorTable() const override {
    // The function is called on each request and nothing is cached here, so the table behind the
    // span has to stay alive on its own.
    return F.sensors ? F.sensors() : std::span<const SensorTableRow>();
  }

 protected:
  ULONG GetVariant() const override { return F.variant; }
};

// A reference template argument needs an object with linkage, which these declarations provide.
// The values are not visible in this header, so the getters read them when they run.
extern const Zared8xxxFamily kFamily71xx;
extern const Zared8xxxFamily kFamily85xx30;
extern const Zared8xxxFamily kFamily85xx32;
extern const Zared8xxxFamily kFamily862x;
extern const Zared8xxxFamily kFamily863x;
extern const Zared8xxxFamily kFamily868x;

using CDeviceZared71xx = CDeviceZared8xxxFamily<kFamily71xx>;
using CDeviceZared85xx30 = CDeviceZared8xxxFamily<kFamily85xx30>;
using CDeviceZared85xx32 = CDeviceZared8xxxFamily<kFamily85xx32>;
using CDeviceZared862x = CDeviceZared8xxxFamily<kFamily862x>;
using CDeviceZared863x = CDeviceZared8xxxFamily<kFamily863x>;
using CDeviceZared868x = CDeviceZared8xxxFamily<kFamily868x>;

// A leaf: a family with the id and model name of its row.
#define KELO_ZARED_LEAF(Leaf, Family, Id, NameId)                                  \
  class Leaf : public Family {                                                     \
   public:                                                                         \
    static constexpr const char* kModelTypeId = Id;                                \
    const char* GetModelTypeId() const override { return kModelTypeId; }           \
    UINT GetModelNameId() const override { return NameId; }                        \
    Leaf##_BODY                                                                    \
  }

#define CDeviceZared7111_BODY
#define CDeviceZared712x_BODY
#define CDeviceZared85xx3201_BODY
#define CDeviceZared862x01_BODY
#define CDeviceZared863x01_BODY
// KELO_ZARED_LEAF pastes the leaf name and _BODY together, so each leaf needs such a macro, even
// an empty one. Without it the pasted name would remain in the class as an unknown identifier and
// fail to compile.
#define CDeviceZaredXkm01_BODY \
  std::span<const SensorTableRow> GetSensorTable() const override;
#define CDeviceZaredXkm02_BODY \
  std::span<const SensorTableRow> GetSensorTable() const override;
#define CDeviceZaredKsHttpDefault_BODY
// The body is the last thing in the leaf class, so the protected label does not reach the id and
// name getters above it.
#define CDeviceZared85xx3001_BODY \
 protected:                       \
  void UpdateExtras(const kelo::corelib::CKeloStorage& storage) override;
#define CDeviceZared868x01_BODY \
 protected:                     \
  void UpdateExtras(const kelo::corelib::CKeloStorage& storage) override;
// Calls the base first, which hides the variant, and then shows it again; its GetVariant replaces
// the default 0 with 666.
#define CDeviceZaredKsHttpSpecial_BODY                                   \
  CString GetModelName() const override;                                 \
  void DescribeInformation(InfoDescription& description) override {      \
    CDeviceZaredKsHttp::DescribeInformation(description);                \
    description[Info::kVariant].shown = true;                            \
  }                                                                      \
                                                                         \
 protected:                                                              \
  ULONG GetVariant() const override { return 666; }

// Leaves of one family differ in id and name only, unless their _BODY macro adds members. The
// macro ends without a semicolon, so each use supplies it.
KELO_ZARED_LEAF(CDeviceZared7111, CDeviceZared71xx, "{0E4B923C-111C-4CBD-82C0-E411AED2B4A3}", 2124);
KELO_ZARED_LEAF(CDeviceZared712x, CDeviceZared71xx, "{4F836285-2AFA-49DA-9071-57E290DEC1A5}", 2126);
KELO_ZARED_LEAF(CDeviceZared85xx3001, CDeviceZared85xx30, "{B602D8B0-DDDF-45F0-9E98-7FD5A6163A35}", 2085);
KELO_ZARED_LEAF(CDeviceZared85xx3201, CDeviceZared85xx32, "{2C233DF2-C416-4D0A-8C26-2D2D0E6B6A7F}", 2123);
KELO_ZARED_LEAF(CDeviceZared862x01, CDeviceZared862x, "{A5C764F0-9940-40B4-9AB9-D1B836C0057B}", 2131);
KELO_ZARED_LEAF(CDeviceZared863x01, CDeviceZared863x, "{C9544C17-3E40-46A3-BA49-0BCD4B3563DD}", 2125);
KELO_ZARED_LEAF(CDeviceZared868x01, CDeviceZared868x, "{B0319C7C-44AD-42C8-B71F-17F1062DE875}", 2141);
KELO_ZARED_LEAF(CDeviceZaredXkm01, CDeviceZaredXkm, "{BB57A090-EFD1-4591-8793-D58F27D99C1C}", 2121);
KELO_ZARED_LEAF(CDeviceZaredXkm02, CDeviceZaredXkm, "{06557FF4-D46D-4BA3-9D9A-4B0DCFAD2448}", 2122);
KELO_ZARED_LEAF(CDeviceZaredKsHttpDefault, CDeviceZaredKsHttp, "{6A227684-3047-4271-B19B-53506D392572}", 2083);
// Has the same model name id, 2083, as the default leaf above; the two are told apart by the model
// id, the GetModelName override and the variant.
KELO_ZARED_LEAF(CDeviceZaredKsHttpSpecial, CDeviceZaredKsHttp, "{E03C95C5-6DF5-4B5B-AEE0-7481DAAF946C}", 2083);

}  // namespace kelo::devices::zared
