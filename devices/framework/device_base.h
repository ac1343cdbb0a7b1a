// CDeviceBase: what a device of one model looks like in storage. A model
// class writes a complete new device storage (InitStorage), brings an old
// one up to date (UpdateStorage) and prepares the device copy of each new
// record. The base fixes the sections and their order; a model changes the
// layout only through its description of the information section (the
// entries of kInformationLayout, at the end) and the virtual hooks below.
//
// Writers keep a value a user may have changed (the folder identity, the
// activation, the chart colours, the user fields, the connection entries)
// and always rewrite metadata; values that belong to the model (its id, its
// category, its components) are forced.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/atl/cstringarray.h"
#include "platform/base/guid.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/device_ids.h"
#include "devices/framework/device_strings.h"
#include "devices/framework/display_description.h"
#include "devices/framework/info_description.h"

namespace kelo::store {
class CKeloStoreDevice;
class CKeloStoreDeviceConnection;
}

namespace kelo::devices {

class CKeloStoreDeviceConnectionParametersSocket;
class CKeloStoreDeviceConnectionParametersSerial;
class CKeloStoreDeviceConnectionParametersFile;
class CKeloStoreDeviceConnectionParametersDot;
class CKeloStoreDeviceConnectionParametersFtpClient;

class CDeviceBase {
 public:
  using Info = kelo::devices::Info;
  using InfoDescription = kelo::devices::InfoDescription;
  using InfoEntry = kelo::devices::InfoEntry;
  using InfoValue = kelo::devices::InfoValue;
  using DisplayDescription = kelo::devices::DisplayDescription;
  using DisplayPart = kelo::devices::DisplayPart;

  CDeviceBase() = default;
  CDeviceBase(const CDeviceBase&) = delete;
  CDeviceBase& operator=(const CDeviceBase&) = delete;
  virtual ~CDeviceBase() = default;

  // Hint 2 describes the information section again; other hints E_NOTIMPL.
  virtual HRESULT Refresh(const VARIANT& hint, const kelo::corelib::CKeloStorage& storage);
  // parameters: none, or texts whose first is the class id of the transport
  // to write straight into the device storage.
  virtual HRESULT InitStorage(const kelo::corelib::CKeloStorage& storage, const CStringArray* parameters);
  virtual HRESULT WriteIdentity(const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT WriteInformation(const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT WriteConnections(const kelo::corelib::CKeloStorage& storage, const CStringArray* parameters);
  virtual HRESULT WriteParser(const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT WriteComponents(const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT WriteDisplay(const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT WriteSensors(const kelo::corelib::CKeloStorage& storage) { return S_OK; }
  virtual HRESULT WriteLines(const kelo::corelib::CKeloStorage& storage) { return S_OK; }
  virtual HRESULT WriteCalculatedValues(const kelo::corelib::CKeloStorage& storage) { return S_OK; }
  virtual HRESULT WriteExtras(const kelo::corelib::CKeloStorage& storage) { return S_OK; }
  virtual HRESULT WriteClearing(const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT WriteEvaluations(const kelo::corelib::CKeloStorage& storage) { return S_OK; }
  virtual HRESULT WriteDeviceChildren(const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT WriteCounters(const kelo::corelib::CKeloStorage& storage);
  // The device's own setting sections (the limits and miscellaneous
  // settings of sealers and ovens).
  virtual HRESULT WriteSettingSections(const kelo::corelib::CKeloStorage& storage) { return S_OK; }
  virtual HRESULT WriteUserFields(const kelo::corelib::CKeloStorage& storage);
  virtual bool UpdateStorage(const kelo::corelib::CKeloStorage& storage);
  virtual bool CanUpdate() { return true; }
  virtual HRESULT Prepare(const VARIANT& hint, const kelo::corelib::CKeloStorage& storage) { return E_NOTIMPL; }
  // Hint 0 a complete storage, 1 identity, components and information only.
  virtual HRESULT InitSections(ULONG hint, const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT PrepareRecordDevice(const kelo::corelib::CKeloStorage& deviceCopy) { return S_OK; }
  virtual HRESULT CreateConnection(const GUID& transport, const kelo::corelib::CKeloStorage& storage, bool useStorage);
  virtual HRESULT CreateParserInfo(const GUID& parser, const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT WriteFinal(const kelo::corelib::CKeloStorage& storage) { return S_OK; }

  // Connection defaults, one hook per kind of parameter section.
  virtual HRESULT SetFtpClientDefaults(CKeloStoreDeviceConnectionParametersFtpClient& parameters) { return S_OK; }
  virtual HRESULT SetDotDefaults(CKeloStoreDeviceConnectionParametersDot& parameters) { return S_OK; }
  virtual HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) { return S_OK; }
  virtual HRESULT SetSerialDefaults(CKeloStoreDeviceConnectionParametersSerial& parameters) { return S_OK; }
  virtual HRESULT SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) { return S_OK; }
  virtual HRESULT ApplyConnectionDefaults(kelo::store::CKeloStoreDeviceConnection* connection);
  virtual HRESULT ApplyConnectionDefaultsToConnection(kelo::store::CKeloStoreDevice* device);
  virtual HRESULT ApplyConnectionDefaultsToDevice(const kelo::corelib::CKeloStorage& storage);
  virtual HRESULT UpdateFtpClientParameters(CKeloStoreDeviceConnectionParametersFtpClient& parameters) { return S_OK; }
  virtual HRESULT UpdateDotParameters(CKeloStoreDeviceConnectionParametersDot& parameters) { return S_OK; }
  virtual HRESULT UpdateFileParameters(CKeloStoreDeviceConnectionParametersFile& parameters) { return S_OK; }
  virtual HRESULT UpdateSerialParameters(CKeloStoreDeviceConnectionParametersSerial& parameters) { return S_OK; }
  virtual HRESULT UpdateSocketParameters(CKeloStoreDeviceConnectionParametersSocket& parameters) { return S_OK; }
  virtual HRESULT UpdateConnectionParameters(kelo::store::CKeloStoreDeviceConnection* connection);
  virtual HRESULT UpdateConnectionParametersOfConnection(kelo::store::CKeloStoreDevice* device);
  virtual HRESULT UpdateConnectionParametersOfDevice(const kelo::corelib::CKeloStorage& storage);

  // Identity.
  virtual bool HasModelType() { return false; }
  virtual bool DescribeModelType(const kelo::corelib::CKeloProperty& property) { return true; }

  // Information ("0000.Information"): a description of named entries.
  // The base shows the activation, the category, the Kelo id and, with
  // kFeatureMessage, the message; a model calls its base first and then
  // shows and completes its own entries. Called at each description, so it
  // may use the model's virtual functions.
  virtual void DescribeInformation(InfoDescription& description);
  // The one entry whose writing differs beyond the description: a model
  // whose variant is a choice of the user describes the property itself.
  // The base writes the entry as described.
  virtual bool WriteVariant(const kelo::corelib::CKeloProperty& property);
  // The model's description of its information section.
  InfoDescription Information();
  // Writes one entry into its property as described, shown or not.
  bool WriteInfoEntry(Info entry, const kelo::corelib::CKeloProperty& property);
  // Words the captions of the information section's entries, and the
  // texts their values are shown by, in the language the module answers
  // in now; values and looks stay as they are.
  void WordInformation(const kelo::corelib::CKeloStorage& storage);

  // Transports the model offers; the base offers the trace transport only.
  virtual bool GetSerialClsid(GUID& clsid) { return false; }
  virtual bool GetSocketClsid(GUID& clsid) { return false; }
  virtual bool GetFileClsid(GUID& clsid) { return false; }
  virtual bool GetDotClsid(GUID& clsid) { return false; }
  virtual bool GetTraceClsid(GUID& clsid);
  virtual bool GetFtpClientClsid(GUID& clsid) { return false; }
  virtual bool GetParserClsid(GUID& clsid) = 0;
  virtual bool GetDeviceClsid(GUID& clsid) = 0;

  // Display and chart: a model that has them shows the sections and the
  // parts it writes, each under its caption; the base shows none.
  virtual void DescribeDisplay(DisplayDescription& description) {}

  // Release section.
  virtual bool DescribeValidation(const kelo::corelib::CKeloProperty& property);
  virtual bool DescribeReleasedBy(const kelo::corelib::CKeloProperty& property);
  virtual bool DescribeReleasedOn(const kelo::corelib::CKeloProperty& property);
  virtual bool DescribeProcessEvaluation(const kelo::corelib::CKeloProperty& property);
  virtual bool DescribeProductRelease(const kelo::corelib::CKeloProperty& property);

  // Target: a storage as VT_DISPATCH, given the device class and filled.
  HRESULT ConstructStorage(const CStringArray& parameters, VARIANT* target);

  static constexpr ULONG kFeatureMessage = 0x20000;
  // Bits of n_release_fields_.
  enum ReleaseField : ULONG {
    kReleaseCaption = 1,
    kReleaseBy = 2,
    kReleaseOn = 4,
    kReleaseEvaluation = 8,
    kReleaseProduct = 16,
  };

 protected:
  // The information update steps of UpdateStorage.
  void UpdateStatus(const kelo::corelib::CKeloStorage& information, const InfoDescription& description);
  void UpdateActivated(const kelo::corelib::CKeloStorage& information, const InfoDescription& description);
  void UpdateLabelPrinting(const kelo::corelib::CKeloStorage& information);
  bool UpdateOutput(const kelo::corelib::CKeloStorage& information, bool printLabels);
  void UpdateCategory(const kelo::corelib::CKeloStorage& information, const InfoDescription& description);
  void UpdateKeloId(const kelo::corelib::CKeloStorage& information, const InfoDescription& description);
  void UpdateWaitTime(const kelo::corelib::CKeloStorage& information, const InfoDescription& description);
  void UpdateSensorOffsets(const kelo::corelib::CKeloStorage& storage);
  void UpdateUserFields(const kelo::corelib::CKeloStorage& storage);

  ULONG n_release_fields_ = 0;
  ULONG n_features_ = 0;
  ULONG n_category_ = 0;

 private:
  HRESULT WriteConnectionEntries(const kelo::corelib::CKeloStorage& storage);
  bool WriteEntry(Info entry, const InfoEntry& row, const kelo::corelib::CKeloProperty& property);
};

// What the base writes of each information entry: the property id, the
// caption an entry has unless its model gives one, the look, and for the
// activation the value a device starts with (1, "on", set only when the
// property holds none, so that describing the section again never switches
// a device back on).
struct InfoLayout {
  Info entry;
  ULONG id;
  UINT caption;
  PropertyLook look;
  bool (*value)(const kelo::corelib::CKeloProperty& property);
};

bool StartActivated(const kelo::corelib::CKeloProperty& property);

inline constexpr ULONG kInfoShown = kelo::storage::spdDevice | kelo::storage::spdRecord | kelo::storage::spdPrint;

// The rows are in the order the section is written.
inline constexpr InfoLayout kInformationLayout[] = {
    {Info::kCaption, kInfoCaption, 0, {.display = kelo::storage::spdTitle | kInfoShown}, nullptr},
    {Info::kCompany, kInfoCompany, 0, {.display = kelo::storage::spdDevice | kelo::storage::spdPrint, .control = kelo::storage::spcStatic, .type = kelo::storage::sptText},
     nullptr},
    {Info::kLocation, kInfoLocation, 0, {.display = kInfoShown, .control = kelo::storage::spcEdit, .type = kelo::storage::sptText}, nullptr},
    {Info::kDeviceId, kInfoDeviceId, 0,
     {.display = kInfoShown, .control = kelo::storage::spcEdit, .type = kelo::storage::sptText, .ui = kelo::storage::spuRequired | kelo::storage::spuOnce}, nullptr},
    {Info::kDeviceKind, kInfoDeviceKind, 0,
     {.display = kelo::storage::spdInvisible, .control = kelo::storage::spcStatic, .type = kelo::storage::sptEnum, .flags = kelo::storage::spfVolatile}, nullptr},
    {Info::kDateTime, kInfoDateTime, 0, {.display = kInfoShown, .control = kelo::storage::spcStatic, .type = kelo::storage::sptDateTime}, nullptr},
    {Info::kDeviceName, kInfoDeviceName, 0,
     {.display = kInfoShown, .control = kelo::storage::spcEdit, .type = kelo::storage::sptText, .ui = kelo::storage::spuClearing}, nullptr},
    {Info::kType, kInfoType, 0, {.display = kInfoShown, .control = kelo::storage::spcStatic, .type = kelo::storage::sptText}, nullptr},
    // Read by the parsers; it has no look of its own.
    {Info::kVariant, kInfoVariant, 0, {}, nullptr},
    {Info::kCycleCounter, kInfoCycleCounter, 0,
     {.display = kInfoShown, .control = kelo::storage::spcStatic, .type = kelo::storage::sptText, .ui = kelo::storage::spuClearing}, nullptr},
    {Info::kActivated, kInfoActivated, IDS_INFO_ACTIVATED,
     {.display = kelo::storage::spdDevice, .control = kelo::storage::spcCombo, .type = kelo::storage::sptEnum, .format = IDS_INFO_ACTIVATED_LIST},
     &StartActivated},
    {Info::kAlarm, kInfoAlarm, 0, {.display = kelo::storage::spdDevice, .control = kelo::storage::spcStatic, .type = kelo::storage::sptText, .flags = kelo::storage::spfVolatile},
     nullptr},
    {Info::kModelValue, kInfoModelValue, 0, {}, nullptr},
    {Info::kCategory, kInfoCategory, IDS_CATEGORY,
     {.display = kInfoShown, .control = kelo::storage::spcStatic, .type = kelo::storage::sptEnum, .format = IDS_CATEGORY_LIST}, nullptr},
    {Info::kKeloId, kInfoKeloId, IDS_INFO_KELO_ID,
     {.display = kInfoShown, .control = kelo::storage::spcEdit, .type = kelo::storage::sptText, .ui = kelo::storage::spuClearing}, nullptr},
    {Info::kWaitTime, kInfoWaitTime, IDS_INFO_WAIT_TIME,
     {.display = kelo::storage::spdSurveillance | kelo::storage::spdDevice | kelo::storage::spdInvisible,
      .control = kelo::storage::spcEdit,
      .type = kelo::storage::sptNumber,
      .format = IDS_FORMAT_INTEGER,
      .mask = IDS_MASK_POSITIVE},
     nullptr},
    {Info::kMessage, kInfoMessage, IDS_INFO_MESSAGE,
     {.display = kelo::storage::spdInvisible, .control = kelo::storage::spcStatic, .type = kelo::storage::sptText, .flags = kelo::storage::spfVolatile}, nullptr},
};

// What the base writes of each display part: its property id (in the
// display section for the caption, in the chart for the others), its look
// and, for a colour, the colour it starts with and falls back to; a colour
// the user picked stays.
struct DisplayLayout {
  DisplayPart part;
  ULONG id;
  PropertyLook look;
  bool colour;
  ULONG rgb;
};

inline constexpr PropertyLook kColourLook = {.display = kelo::storage::spdDevice | kelo::storage::spdRecord, .control = kelo::storage::spcDialog, .type = kelo::storage::sptColor};

// The display's caption first; the chart's parts follow.
inline constexpr DisplayLayout kDisplayLayout[] = {
    {DisplayPart::kCaption, kPropCaption, {.display = kelo::storage::spdTitle | kelo::storage::spdDevice | kelo::storage::spdRecord}, false, 0},
    {DisplayPart::kChartCaption, 3, {.display = kelo::storage::spdTitle | kelo::storage::spdDevice | kelo::storage::spdRecord}, false, 0},
    {DisplayPart::kChartBack, 4, kColourLook, true, 0xFFFFFF},
    {DisplayPart::kChartFore, 5, kColourLook, true, 0x000000},
    {DisplayPart::kChartGrid, 6, kColourLook, true, 0xC0C0C0},
};

// The writers find a row by its place: each table holds one row per entry,
// in the entries' order.
template <typename Row, std::size_t kRows, typename Key>
constexpr bool InEntryOrder(const Row (&rows)[kRows], Key Row::*key, std::size_t entries) {
  for (std::size_t place = 0; place < kRows; ++place) {
    if (static_cast<std::size_t>(rows[place].*key) != place) return false;
  }
  return kRows == entries;
}
static_assert(InEntryOrder(kInformationLayout, &InfoLayout::entry, kInfoCount));
static_assert(InEntryOrder(kDisplayLayout, &DisplayLayout::part, kDisplayPartCount));

}  // namespace kelo::devices
