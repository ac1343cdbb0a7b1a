#include "devices/belimed/belimed_models.h"

#include <array>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/parser_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::belimed {

using kelo::parsers::CLSID_ComParserBelimedRegEx;
using kelo::parsers::CLSID_ComParserIcs;
using kelo::parsers::CLSID_ComParserSauterRegEx;
using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_belimed_generic")].clsid,
                              .company = 2001};

constexpr const char* kParserIcs = kGuidText<CLSID_ComParserIcs>.text;
constexpr const char* kParserRegEx = kGuidText<CLSID_ComParserBelimedRegEx>.text;
constexpr const char* kParserSauter = kGuidText<CLSID_ComParserSauterRegEx>.text;

constexpr TableWriterBuild kBuild = {.named = 6, .kinds_mask = kBasicKinds | KindBit(kTime)};
constexpr ULONG kPt100 = 30152;
constexpr ULONG kMbar = 3;

// The autoclaves differ only in the pressure sensors' maximum.
// clang-format off
constexpr std::array<SensorTableRow, 6> IcsAutoclaveSensors(double pressure_maximum) {
  return {{
      {"Sensor01", u"{1E887550-2980-493E-A46C-F701387FAA0A}", 0.1, 2201, kTemperature, 0, 0, 170, 0x0000FF, kUnsetNumber, kPt100},
      {"Sensor02", u"{1E887551-2980-493E-A46C-F701387FAA0A}", 0.1, 2202, kTemperature, 0, 0, 170, 0x0080FF, kUnsetNumber, kPt100},
      {"Sensor03", u"{1E887552-2980-493E-A46C-F701387FAA0A}", 1, 2203, kPressure, kMbar, 0, pressure_maximum, 0xFF0000},
      {"Sensor04", u"{1E887553-2980-493E-A46C-F701387FAA0A}", 1, 2204, kPressure, kMbar, 0, pressure_maximum, 0xFF8000},
      {"Sensor05", u"{1E887554-2980-493E-A46C-F701387FAA0A}", 1, 2205, kPressure, kMbar, 0, pressure_maximum, 0x800080},
      {"Sensor06", u"{1E887555-2980-493E-A46C-F701387FAA0A}", 1, 2206, kPressure, kMbar, 0, pressure_maximum, 0xC0C0C0},
  }};
}
constexpr auto kIcs3600Sensors = IcsAutoclaveSensors(3600);
constexpr auto kIcs4400Sensors = IcsAutoclaveSensors(4400);
constexpr SensorTableRow kIcsWasherSensors[] = {
    {"Sensor07", u"{1E887556-2980-493E-A46C-F701387FAA0A}", 0.1, 2241, kTemperature, 0, 0, 170, 0x0000FF, kUnsetNumber, kPt100},
    {"Sensor08", u"{1E887557-2980-493E-A46C-F701387FAA0A}", 1, 2242, kTime, 0, 0, 10000, 0x9314FF},
};
// clang-format on

constexpr SensorSet kIcs3600 = {.table = kIcs3600Sensors, .build = &kBuild};
constexpr SensorSet kIcs4400 = {.table = kIcs4400Sensors, .build = &kBuild};
constexpr SensorSet kIcsWasher = {.table = kIcsWasherSensors, .build = &kBuild};

// The file transport's parameters these models set.
constexpr ULONG kFileType = 4;
constexpr ULONG kFileMainPath = 6;
constexpr ULONG kFileEncryption = 9;
constexpr ULONG kFileSatellites = 12;
constexpr ULONG kReadWhileWrite = 1;
constexpr ULONG kUseMarkerFile = 4;
constexpr ULONG kNoNotification = 2;
constexpr ULONG kForwardFilename = 1;
constexpr ULONG kTypeDrive = 3;
constexpr ULONG kEncryptionInternal = 1;
// The "Kelo" folder of whichever removable drive arrives: the file
// transport takes the path below the drive it maps, so no drive is named.
constexpr const char* kKeloOnAnyDrive = "\\Kelo";

// The file defaults are forced: the file transport leaves out what it takes
// as its default, and without the mask and satellites the models would read
// no file.
class CIcsDevice : public shell::CShellDevice {
 public:
  using CShellDevice::CShellDevice;

  HRESULT ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) override {
    CKeloStorage file = ParametersOf(ConnectionOf(storage), kClassFileParameters);
    if (!file.IsValid()) return S_OK;
    ForceBits(file, kFileProperties, kReadWhileWrite | kUseMarkerFile);
    ForceBits(file, kFileStrategy, kNoNotification);
    ForceText(file, kFileMask, "K_*.csv");
    ForceBits(file, kFileExtras, kForwardFilename);
    ForceText(file, kFileSatellites, "K_\tC_");
    return S_OK;
  }
};

class CSauterUsbDevice : public shell::CShellDevice {
 public:
  using CShellDevice::CShellDevice;

  HRESULT ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) override {
    CKeloStorage file = ParametersOf(ConnectionOf(storage), kClassFileParameters);
    if (!file.IsValid()) return S_OK;
    ForceBits(file, kFileStrategy, kNoNotification);
    ForceText(file, kFileMainPath, kKeloOnAnyDrive);
    ForceText(file, kFileMask, "SB*.*");
    ForceNumber(file, kFileType, kTypeDrive);
    ForceNumber(file, kFileEncryption, kEncryptionInternal);
    return S_OK;
  }
};

// The washers' baud rate is the user's to change; the WD 130 starts at 1200.
constexpr ULONG kBaud1200 = 3;
template <bool kStartAt1200>
class CRegExDevice : public shell::CShellDevice {
 public:
  using CShellDevice::CShellDevice;

  HRESULT ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) override {
    CKeloStorage serial = ParametersOf(ConnectionOf(storage), kClassSerialParameters);
    if (kStartAt1200) SetNumber(serial, kSerialBaudRate, kBaud1200);
    ClearReadOnly(serial, kSerialBaudRate);
    return S_OK;
  }
};

constexpr ShellFamily kPlainShell = {};

constexpr FamilySpec kIcs = {.create = shell::CreateAs<kPlainShell, CIcsDevice>, .maker = &kMaker,
                             .parser = kParserIcs, .transports = kFile, .category = 2};
constexpr FamilySpec kRegEx = {.create = shell::CreateAs<kPlainShell, CRegExDevice<false>>, .maker = &kMaker,
                               .parser = kParserRegEx, .transports = kSerial | kSocket, .category = 3,
                               .display = false};
constexpr FamilySpec kRegEx1200 = {.create = shell::CreateAs<kPlainShell, CRegExDevice<true>>, .maker = &kMaker,
                                   .parser = kParserRegEx, .transports = kSerial | kSocket, .category = 3,
                                   .display = false};
constexpr FamilySpec kSauter = {.create = shell::Create<kPlainShell>, .maker = &kMaker, .parser = kParserSauter,
                                .transports = kSerial | kSocket, .category = 2, .display = false};
constexpr FamilySpec kSauterUsb = {.create = shell::CreateAs<kPlainShell, CSauterUsbDevice>, .maker = &kMaker,
                                   .parser = kParserSauter, .transports = kFile, .category = 2, .display = false};

constexpr ULONG kHidden = DeviceModelEntry::kHidden;
constexpr UINT kWasherPrefix = 2010;  // "BEL - "
constexpr UINT kIcsPrefix = 2130;     // "BEL - "

constexpr ModelSpec kModels[] = {
    {.id = "{FAC564A9-4C23-4DFB-8026-E774FEF13ED9}", .family = &kRegEx, .prefix = kWasherPrefix, .type = 2012,
     .variant = 0},
    {.id = "{585611CE-5CA5-4208-AE87-015B39208E73}", .family = &kRegEx1200, .prefix = kWasherPrefix, .type = 2013,
     .variant = 1},
    {.id = "{9EF5A206-7D12-43EA-9E0B-D246F6778C25}", .family = &kSauter, .prefix = 2110, .type = 2111},
    {.id = "{DCC6182E-742A-41D1-BB7F-5C8B1D781C40}", .family = &kSauterUsb, .prefix = 2120, .type = 2121,
     .variant = 1},
    {.id = "{D55A8F99-7B85-49BB-8713-A28C850F4414}", .family = &kIcs, .prefix = kIcsPrefix, .type = 2133,
     .variant = 0, .sensors = &kIcs4400},
    {.id = "{4CD81E5B-D0ED-4988-BA1C-62E5A1E1F23A}", .family = &kIcs, .prefix = kIcsPrefix, .type = 2134,
     .variant = 1, .category = 3, .sensors = &kIcsWasher},
    // Not offered any more; storages of them are still opened.
    {.id = "{958829BF-9C33-4D8B-8119-46B2871676C1}", .family = &kIcs, .prefix = kIcsPrefix, .type = 2131,
     .variant = 0, .flags = kHidden, .sensors = &kIcs3600},
    {.id = "{06C4E7F0-4A68-493E-8B2E-58A80E371A09}", .family = &kIcs, .prefix = kIcsPrefix, .type = 2132,
     .variant = 0, .flags = kHidden, .sensors = &kIcs4400},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::belimed
