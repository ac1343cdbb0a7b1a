/*
 * Declares seven device models as constant rows over five shared families and turns them into the
 * device table at compile time. A family gives the class to create, the parser, the links and the
 * defaults; a model adds its id and text ids, and may carry a category or variant of its own.
 * DataLive devices get a class here that replaces two steps: it writes sensors from the module's
 * own table and forces settings of the file connection.
 */
#include "devices/steelco/steelco_models.h"

#include "devices/framework/connection_parameters.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/ds_da_washer.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/module_kit/next_e9.h"
#include "devices/steelco/steelco_ids.h"
#include "devices/steelco/steelco_sensor_tables.h"
#include "devices/steelco/steelco_strings.h"
#include "store/kelo_store_device_connection.h"

namespace kelo::devices::steelco {

using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;

constexpr MakerSpec kMaker = {.module = &CLSID_ComDeviceSteelCoGeneric};
constexpr ULONG kWasher = 3;
constexpr ULONG kAutoclave = 2;

// Computed at compile time from the text id this module supplies, which lets the family below stay
// constexpr.
constexpr auto kDsDaRows = ds_da::SensorRows(IDS_TYPE_PT1000);

constexpr FamilySpec kDsDa = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = ds_da::kParser,
                              .transports = kSerial | kSocket, .category = kWasher, .sensors = {.rows = kDsDaRows},
                              .zero_value = &ds_da::kA0, .zero_value_on_update = true,
                              .connection_defaults = &ds_da::kConnectionDefaults};
constexpr FamilySpec kDs50 = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserDs50,
                              .transports = kSerial | kSocket, .category = kWasher, .display = false,
                              .connection_defaults = &ds_da::kConnectionDefaults};
constexpr FamilySpec kDrs50 = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserDrs50,
                               .transports = kSerial | kSocket, .category = kWasher, .display = false,
                               .connection_defaults = &ds_da::kConnectionDefaults};
// The one family here read from files instead of a serial line or socket. Both of its model rows
// state a category themselves: VS is an autoclave (2), DS a washer (3).
constexpr FamilySpec kDataLive = {.create = Create<CDeviceSteelCoDataLive>, .maker = &kMaker,
                                  .parser = kParserDataLive, .transports = kFile, .category = kWasher};
constexpr FamilySpec kNextE9 = {.create = Create<next_e9::CNextE9Device>, .maker = &kMaker, .parser = next_e9::kParser,
                                .transports = kSerial | kSocket, .category = kAutoclave, .cycle_counter = false};

// The two DS/DA rows share family and prefix; the id, the type text and variant 1 tell the graphic
// one apart.
constexpr ModelSpec kModels[] = {
    {.id = "{C373E622-A4DE-4581-B071-0B4DA95A779D}", .family = &kDsDa, .prefix = IDS_PREFIX_DS_DA,
     .type = IDS_TYPE_DS_DA_TEXT},
    {.id = "{F84281D8-A638-419A-A36B-B101391E357A}", .family = &kDsDa, .prefix = IDS_PREFIX_DS_DA,
     .type = IDS_TYPE_DS_DA_GRAPHIC, .variant = 1},
    {.id = "{A529CBE7-4671-4C55-BA30-A6F1E031A5EA}", .family = &kDs50, .prefix = IDS_PREFIX_DS50, .type = IDS_TYPE_DS50},
    {.id = "{BCB82441-42D1-4044-8B42-027039676B42}", .family = &kDrs50, .prefix = IDS_PREFIX_DRS50,
     .type = IDS_TYPE_DRS50},
    {.id = "{67E938F3-71CD-43B9-AE45-C17038646DF2}", .family = &kDataLive, .prefix = IDS_PREFIX_DATALIVE_VS,
     .type = IDS_TYPE_DATALIVE_VS, .category = kAutoclave},
    {.id = "{8B75437E-5BED-44EB-8994-1735FF315C4C}", .family = &kDataLive, .prefix = IDS_PREFIX_DATALIVE_DS,
     .type = IDS_TYPE_DATALIVE_DS, .category = kWasher},
    {.id = "{A5C11E0A-0C0C-4B35-8623-27444DA49503}", .family = &kNextE9, .prefix = IDS_PREFIX_TTA23,
     .type = IDS_TYPE_TTA23},
};
// Adding or removing a row stops the build until this count is changed as well.
static_assert(std::size(kModels) == 7);

constexpr auto kTable = MakeModelTable<kModels>();

// This bit goes into the file strategy and the next one into the file properties. They belong to
// different values and are not to be combined.
constexpr ULONG kNoNotification = 0x2;
constexpr ULONG kMarkerFile = 0x4;
constexpr const char* kXmlMask = "*.xml";

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const ModelSpec> Models() { return kModels; }

// The kit:: qualifier is needed: inside this member the plain name finds the member itself, which
// hides the kit's function. The scale comes from the model's row.
HRESULT CDeviceSteelCoDataLive::WriteSensors(const CKeloStorage& storage) {
  return kit::WriteSensors(storage, {.table = DataLiveTable(), .build = &kTableBuild}, false, Model().scale);
}

HRESULT CDeviceSteelCoDataLive::SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) {
  const CKeloStorage& file = parameters.GetStorage();
  // A connection without a storage has nothing to preset, and this counts as success.
  if (!file.IsValid()) return S_OK;
  ForceBits(file, kFileStrategy, kNoNotification);
  ForceBits(file, kFileProperties, kMarkerFile);
  ForceText(file, kFileMask, kXmlMask);
  return S_OK;
}

}  // namespace kelo::devices::steelco
