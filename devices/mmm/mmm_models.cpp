#include "devices/mmm/mmm_models.h"

#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/parser_ids.h"
#include "devices/framework/connection_parameters.h"
#include "devices/framework/describe.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/shared_colours.h"
#include "devices/module_shell/shell_device.h"
#include "platform/com/same_guid.h"
#include "store/kelo_store_device_connection.h"

namespace kelo::devices::mmm {

using kelo::store::CKeloStoreDeviceConnection;
using kelo::parsers::CLSID_ComParserMmmXml;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_mmm_generic")].clsid,
                              .company = 2001};

// One parser reads the exports of all three models; the variant tells it
// which form to expect.
constexpr const char* kParserXml = kGuidText<CLSID_ComParserMmmXml>.text;

// This module's table writer names twelve positions and knows temperatures
// and pressures.
constexpr TableWriterBuild kBuild = {.named = 12, .kinds_mask = kBasicKinds};
constexpr ULONG kPt100 = 30152;
constexpr ULONG kMbar = 3;

constexpr SensorTableRow Temperature(const char* key, const char16_t* id, UINT name, ULONG colour) {
  return {key, id, 0.1, name, kTemperature, 0, 0, 170, colour, kUnsetNumber, kPt100};
}
constexpr SensorTableRow Pressure(const char* key, const char16_t* id, UINT name, ULONG colour) {
  return {key, id, 1.0, name, kPressure, kMbar, 0, 4000, colour};
}

constexpr ULONG kOrange = 0x0080FF;
constexpr ULONG kPurple = 0x800080;

// clang-format off
constexpr SensorTableRow kJavaSensors[] = {
    Temperature("Sensor01", u"{CEE1FE20-CA5F-4310-9FF5-AF18CD7FE5CD}", 2201, 0x0000FF),
    Pressure("Sensor02", u"{CEE1FE21-CA5F-4310-9FF5-AF18CD7FE5CD}", 2202, 0xFF0000),
    Temperature("Sensor03", u"{CEE1FE22-CA5F-4310-9FF5-AF18CD7FE5CD}", 2203, kOrange),
};
// The XML model has the first two of the Java model's.
constexpr std::span<const SensorTableRow> kXmlSensors = std::span(kJavaSensors).first(2);
// From the third row on, the five temperatures share orange and the five
// pressures purple: each is drawn lightened by 0, 1/6, 1/3, 1/2 and 2/3.
constexpr SensorTableRow kXmlPlusSensors[] = {
    Temperature("Sensor01", u"{7393F780-7D59-4389-A466-C60BCEED3CE5}", 2201, 0x0000FF),
    Pressure("Sensor02", u"{7393F781-7D59-4389-A466-C60BCEED3CE5}", 2202, 0xFF0000),
    Temperature("Sensor03", u"{7393F782-7D59-4389-A466-C60BCEED3CE5}", 2203, kOrange),
    Pressure("Sensor04", u"{7393F783-7D59-4389-A466-C60BCEED3CE5}", 2204, kPurple),
    Temperature("Sensor05", u"{7393F784-7D59-4389-A466-C60BCEED3CE5}", 2205, kOrange),
    Pressure("Sensor06", u"{7393F785-7D59-4389-A466-C60BCEED3CE5}", 2206, kPurple),
    Temperature("Sensor07", u"{7393F786-7D59-4389-A466-C60BCEED3CE5}", 2207, kOrange),
    Pressure("Sensor08", u"{7393F787-7D59-4389-A466-C60BCEED3CE5}", 2208, kPurple),
    Temperature("Sensor09", u"{7393F788-7D59-4389-A466-C60BCEED3CE5}", 2209, kOrange),
    Pressure("Sensor10", u"{7393F789-7D59-4389-A466-C60BCEED3CE5}", 2210, kPurple),
    Temperature("Sensor11", u"{7393F78A-7D59-4389-A466-C60BCEED3CE5}", 2211, kOrange),
    Pressure("Sensor12", u"{7393F78B-7D59-4389-A466-C60BCEED3CE5}", 2212, kPurple),
};
// clang-format on

constexpr SensorSet kXmlSet = {.table = kXmlSensors, .build = &kBuild};
constexpr SensorSet kJavaSet = {.table = kJavaSensors, .build = &kBuild};
constexpr SensorSet kXmlPlusSet = {.table = kXmlPlusSensors, .build = &kBuild};

// Bits of the file transport's strategy and properties; the models only add
// bits, and force them: the transport leaves out what it takes as its
// default, and without mask and marker the exports would not be read.
constexpr ULONG kRecursive = 1;
constexpr ULONG kNoNotification = 2;
constexpr ULONG kUseMarkerFile = 4;
constexpr ULONG kZip = 0x1000;
constexpr ULONG kFilePackedFiles = 18;
constexpr UINT kMaskLabel = 2800;  // "Masque de recherche"

// The trace transport writes its parameters under the file transport's
// class; the models' folder defaults are for the file transport alone and
// leave a trace connection as its transport wrote it.
bool IsFileConnection(const CKeloStorage& connection) {
  return kelo::com::IsSameGuid(CKeloStoreDeviceConnection(connection).GetTransportClassId().GetString(), kClsidFile);
}

// The SimCon-XML's folder: its own mask label, no recursive search, in
// place of the per-kind defaults.
class CSimConXmlDevice : public shell::CShellDevice {
 public:
  using CShellDevice::CShellDevice;

  HRESULT ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) override {
    CKeloStorage connection = ConnectionOf(storage);
    if (!IsFileConnection(connection)) return S_OK;
    CKeloStorage file = ParametersOf(connection, kClassFileParameters);
    if (!file.IsValid()) return S_OK;
    ForceBits(file, kFileProperties, kUseMarkerFile);
    ForceBits(file, kFileStrategy, kNoNotification);
    if (ForceText(file, kFileMask, "*.xml")) {
      Describe(file.GetProperty(kFileMask, sofNoCreate),
               {.name = kMaskLabel, .display = 4, .control = 2, .type = 0x10000});
    }
    return S_OK;
  }
};

struct FileRow {
  ULONG properties;
  const char* mask;
  const char* packed_files;  // null: none
};

template <const FileRow& kFiles>
class CSimConFilesDevice : public shell::CShellDevice {
 public:
  using CShellDevice::CShellDevice;

  HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) override {
    const CKeloStorage& file = parameters.GetStorage();
    if (!file.IsValid() || !IsFileConnection(file.GetParent())) return S_OK;
    ForceBits(file, kFileStrategy, kRecursive | kNoNotification);
    ForceBits(file, kFileProperties, kFiles.properties);
    ForceText(file, kFileMask, kFiles.mask);
    if (kFiles.packed_files != nullptr) ForceText(file, kFilePackedFiles, kFiles.packed_files);
    return S_OK;
  }
};

constexpr FileRow kJavaFiles = {.properties = kUseMarkerFile | kZip, .mask = "*.MMM", .packed_files = "CONTENT.ZNE"};
constexpr FileRow kXmlPlusFiles = {.properties = kUseMarkerFile, .mask = "*.XML"};

// The XML+ writes its table with the shared colours shaded; the copy is
// made once, on first use, and never changes after.
class CSimConXmlPlusDevice : public CSimConFilesDevice<kXmlPlusFiles> {
 public:
  using CSimConFilesDevice::CSimConFilesDevice;

  HRESULT WriteSensors(const CKeloStorage& storage) override {
    static const std::vector<SensorTableRow> shaded = shell::ShadeSharedColours(kXmlPlusSensors);
    return kit::WriteSensors(storage, {.table = shaded, .build = &kBuild}, false, Model().scale);
  }
};

constexpr ShellFamily kPlainShell = {};

constexpr ULONG kAutoclave = 2;
constexpr FamilySpec SimCon(std::unique_ptr<CDeviceBase> (*create)(const ModelSpec&)) {
  return {.create = create, .maker = &kMaker, .parser = kParserXml, .transports = kFile, .category = kAutoclave};
}
constexpr FamilySpec kXml = SimCon(shell::CreateAs<kPlainShell, CSimConXmlDevice>);
constexpr FamilySpec kJava = SimCon(shell::CreateAs<kPlainShell, CSimConFilesDevice<kJavaFiles>>);
constexpr FamilySpec kXmlPlus = SimCon(shell::CreateAs<kPlainShell, CSimConXmlPlusDevice>);

constexpr UINT kPrefix = 2130;  // "MMM - "

// The variant tells the parser which export form to expect.
constexpr ModelSpec kModels[] = {
    {.id = "{3D2ED14D-7D67-4C7C-BD5D-3785B8AE9441}", .family = &kXml, .prefix = kPrefix, .type = 2131, .variant = 0,
     .sensors = &kXmlSet},
    {.id = "{90F675F8-FC6B-44B7-8573-FBB4EDE3C52B}", .family = &kJava, .prefix = kPrefix, .type = 2132, .variant = 1,
     .sensors = &kJavaSet},
    {.id = "{59C45E85-CDDD-4F12-B0A6-F8384FFA7670}", .family = &kXmlPlus, .prefix = kPrefix, .type = 2133,
     .variant = 2, .sensors = &kXmlPlusSet},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::mmm
