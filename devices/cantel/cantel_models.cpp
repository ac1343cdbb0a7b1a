#include "devices/cantel/cantel_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/framework/connection_parameters.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::cantel {

using kelo::parsers::CLSID_ComParserCantelEndoStore;
using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_cantel_generic")].clsid,
                              .company = 2001};

// The EndoStore parser reads the cabinet's history files.
constexpr const char* kParserEndoStore = kGuidText<CLSID_ComParserCantelEndoStore>.text;

constexpr ULONG kForwardFilename = 1;
constexpr ULONG kFilenameAsXml = 8;
constexpr ULONG kNoNotification = 2;

// The bits are added to what the file transport wrote, and forced: the
// transport leaves out what it takes as its default, and without the mask
// the cabinet's files would not be read. The folder is the user's.
class CEndoStoreDevice : public shell::CShellDevice {
 public:
  using CShellDevice::CShellDevice;

  HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) override {
    const CKeloStorage& file = parameters.GetStorage();
    if (!file.IsValid()) return S_OK;
    ForceBits(file, kFileExtras, kForwardFilename | kFilenameAsXml);
    ForceBits(file, kFileStrategy, kNoNotification);
    ForceText(file, kFileMask, "*.his");
    return S_OK;
  }
};

constexpr ShellFamily kPlainShell = {};

constexpr ULONG kDryingCabinet = 11;
constexpr FamilySpec kEndoStore = {.create = shell::CreateAs<kPlainShell, CEndoStoreDevice>, .maker = &kMaker,
                                   .parser = kParserEndoStore, .transports = kFile, .category = kDryingCabinet,
                                   .display = false, .cycle_counter = false, .model_value = true};

constexpr ModelSpec kModels[] = {
    {.id = "{A207FD56-E960-4703-8E82-22BAF007AB21}", .family = &kEndoStore, .prefix = 2010, .type = 2012},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::cantel
