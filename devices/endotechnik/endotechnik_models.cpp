#include "devices/endotechnik/endotechnik_models.h"

#include "platform/contracts/parser_ids.h"
#include "devices/framework/connection_parameters.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/shell_device.h"

namespace kelo::devices::endotechnik {

using kelo::parsers::CLSID_ComParserEndoTechnikDryMaster;
using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from
using shell::ShellFamily;

constexpr MakerSpec kMaker = {.module = &kShellModules[ShellModuleIndex("device_endotechnik_generic")].clsid,
                              .company = 2001};

// The cabinet leaves its records in "/Transfer"; the last line of a file
// has no line end of its own. The FTP transport writes none of the three,
// so they are created: without them nothing would be fetched.
constexpr ULONG kFtpPath = 7;
constexpr ULONG kFtpMask = 8;
constexpr ULONG kFtpExtras = 9;
constexpr ULONG kAddEol = 4;

class CDryMasterDevice : public shell::CShellDevice {
 public:
  using CShellDevice::CShellDevice;

  HRESULT SetFtpClientDefaults(CKeloStoreDeviceConnectionParametersFtpClient& parameters) override {
    const CKeloStorage& ftp = parameters.GetStorage();
    ForceText(ftp, kFtpPath, "/Transfer");
    ForceText(ftp, kFtpMask, "*.csv");
    ForceNumber(ftp, kFtpExtras, kAddEol);
    return S_OK;
  }
};

constexpr ShellFamily kPlainShell = {};

constexpr ULONG kDryingCabinet = 11;
constexpr FamilySpec kDryMaster = {.create = shell::CreateAs<kPlainShell, CDryMasterDevice>, .maker = &kMaker,
                                   .parser = kGuidText<CLSID_ComParserEndoTechnikDryMaster>.text,
                                   .transports = kFtpClient,
                                   .category = kDryingCabinet, .display = false, .cycle_counter = false,
                                   .model_value = true};

constexpr ModelSpec kModels[] = {
    {.id = "{295240CF-8F41-42C9-9EDB-58513A1422EA}", .family = &kDryMaster, .prefix = 2010, .type = 2012},
};

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

}  // namespace kelo::devices::endotechnik
