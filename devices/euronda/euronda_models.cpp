/*
 * Defines the Euronda models as rows of the module kit and the device classes that need more than
 * rows. Each model points to a family, whose create function builds the device, and may bring its
 * own sensor set, so that families can share a parser and still differ in sensors. The file-based
 * classes share CDeviceEurondaFiles, which writes the file transport's defaults; its subclasses
 * add a firmware choice, sealing settings or a category. Most tables are constexpr, but the
 * recorders' sensor tables are vectors filled when the module loads, and the sets that view them
 * must follow them.
 */
#include "devices/euronda/euronda_models.h"

#include <vector>

#include "devices/euronda/euronda_ids.h"
#include "devices/framework/connection_parameters.h"
#include "devices/framework/describe.h"
#include "devices/framework/sealing_sections.h"
#include "platform/corelib/maths/color_ref.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/ds_da_washer.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/module_kit/next_e9.h"
#include "record_format/section_table.h"

namespace kelo::devices::euronda {

using kelo::storage::spcCombo;
using kelo::storage::spdDevice;
using kelo::storage::sptEnum;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;
using S = SensorRow;
using T = SensorTableRow;

// Shared by all the families below, as one COM class stands for every model of the module.
constexpr MakerSpec kMaker = {.module = &CLSID_ComDeviceEurondaGeneric};

// --- Sensors -----------------------------------------------------------------------------

constexpr S kE9Rows[] = {
    {"Sensor01", 30701, u"{37FA9520-EC1E-41FD-804A-99FA62D9C6F0}", IDS_CHAMBER_TEMPERATURE, IDS_TYPE_PT100, kTemperature, 0, 0.001, 0x0000FF, 0, 160},
    {"Sensor02", 30702, u"{37FA9521-EC1E-41FD-804A-99FA62D9C6F0}", IDS_TEMPERATURE_2, IDS_TYPE_PT100, kTemperature, 0, 0.001, 0x0080FF, 0, 160},
    {"Sensor03", 30703, u"{37FA9522-EC1E-41FD-804A-99FA62D9C6F0}", IDS_TEMPERATURE_3, IDS_TYPE_PT100, kTemperature, 0, 0.001, 0x00FF00, 0, 160},
    {"Sensor04", 30704, u"{37FA9523-EC1E-41FD-804A-99FA62D9C6F0}", 30813, IDS_TYPE_PT100, kTemperature, 0, 0.001, 0x00FFFF, 0, 160},
    {"Sensor05", 30705, u"{37FA9524-EC1E-41FD-804A-99FA62D9C6F0}", IDS_CHAMBER_PRESSURE, IDS_TYPE_PRESSURE, kPressure, 1, 0.1, 0xFF0000, 0, 400},
};
// The washer kit supplies these rows at compile time; this module chooses only the probe type,
// Pt1000 where the E9 rows have Pt100.
constexpr auto kDsDaRows = ds_da::SensorRows(IDS_TYPE_PT1000);

// This module's build of the table writer.
constexpr TableWriterBuild kTableBuild = {
    .named = 12, .kinds_mask = kBasicKinds | KindBit(kConductivity) | KindBit(kTime) | KindBit(kForce) |
                               KindBit(kSpeed) | KindBit(kVoltage)};

// Colours keep red in the low byte and blue in the high one, so 0x0000FF is red and not blue.
constexpr ULONG kRed = 0x0000FF;
constexpr ULONG kBlue = 0xFF0000;
constexpr ULONG kBar = 2;

// The recorders' channels: temperatures in shades of red, the pressure in bar.
std::vector<T> RecorderTable(int channels, double minimum_temperature) {
  // Both arrays have seven entries and are indexed by channel without a check, so channels must
  // not exceed 7.
  static const char* const kKeys[] = {"Sensor01", "Sensor02", "Sensor03", "Sensor04",
                                      "Sensor05", "Sensor06", "Sensor07"};
  // In channel order, and shared by both recorders: Sensor01 has the same id whether six or seven
  // channels are built.
  static const char16_t* const kIds[] = {
      u"{4E8B7F30-7505-44E5-B672-45341738EDB0}", u"{4E8B7F31-7505-44E5-B672-45341738EDB0}",
      u"{4E8B7F32-7505-44E5-B672-45341738EDB0}", u"{4E8B7F33-7505-44E5-B672-45341738EDB0}",
      u"{4E8B7F34-7505-44E5-B672-45341738EDB0}", u"{4E8B7F35-7505-44E5-B672-45341738EDB0}",
      u"{4E8B7F36-7505-44E5-B672-45341738EDB0}"};
  // Counted from 0, so the pressure is Sensor04.
  constexpr int kPressureChannel = 3;
  std::vector<T> rows;
  // Counts temperatures only, so the pressure channel leaves no gap in the shades.
  int shade = 0;
  for (int i = 0; i < channels; ++i) {
    // Text ids run with the channel, pressure included: Sensor01 takes 2221, Sensor04 2224 and
    // Sensor07 2227.
    const UINT meaning = 2221 + i;
    if (i == kPressureChannel) {
      rows.push_back({kKeys[i], kIds[i], 0.001, meaning, kPressure, kBar, -1, 3, maths::LightenedColour(kBlue, 0)});
      continue;
    }
    // The cast keeps the division from being done in integers, which would make each fraction 0.
    // With 7 channels, Sensor01 to Sensor03 get 0, 1/7 and 2/7, Sensor05 goes on with 3/7 and
    // Sensor07 ends at 5/7, so the fraction stays below 1.
    double fraction = static_cast<double>(shade++) / channels;
    rows.push_back({kKeys[i], kIds[i], 0.1, meaning, kTemperature, 0, minimum_temperature, 200,
                    maths::LightenedColour(kRed, fraction)});
  }
  return rows;
}

// Built when the module loads, before any model writes them.
const std::vector<T> kExlTable = RecorderTable(7, 0);
// Six channels, so Sensor07 is left out, and temperatures that start at 20 instead of 0.
const std::vector<T> kRecorderE9Table = RecorderTable(6, 20);
// The sets view the vectors, so they have to stay below them: objects in one source file are
// initialised in order of definition. The vectors must not be resized afterwards.
const SensorSet kExlSensors = {.table = kExlTable, .build = &kTableBuild};
const SensorSet kRecorderE9Sensors = {.table = kRecorderE9Table, .build = &kTableBuild};

// A key belongs to a quantity, not to a position: the speed is Sensor04, and Sensor03 is left to
// the sealing duration, which this sealer doesn't have.
constexpr T kEuromaticTable[] = {
    {"Sensor01", u"{810CABA0-7DF7-484F-A8A9-F37F452436A1}", 0.1, IDS_TEMPERATURE, kTemperature, 0, 20, 200, 0x0000FF},
    {"Sensor02", u"{810CABA1-7DF7-484F-A8A9-F37F452436A1}", 0.1, IDS_CONTACT_PRESSURE, kForce, 0, 0, 450, 0xFF0000},
    {"Sensor04", u"{810CABA3-7DF7-484F-A8A9-F37F452436A1}", 0.1, IDS_SEALING_SPEED, kSpeed, 0, 0, 16, 0x00FF00},
};
// The first two rows are copied from the Euromatic, ids included, so a change there changes both
// sealers. The third channel is a duration instead of a speed.
constexpr T kValidaTable[] = {
    kEuromaticTable[0],
    kEuromaticTable[1],
    {"Sensor03", u"{810CABA2-7DF7-484F-A8A9-F37F452436A1}", 0.1, IDS_SEALING_DURATION, kTime, 0, 0, 30, 0x00FF00},
};
constexpr SensorSet kEuromaticSensors = {.table = kEuromaticTable, .build = &kTableBuild};
constexpr SensorSet kValidaSensors = {.table = kValidaTable, .build = &kTableBuild};

// --- Connection defaults -----------------------------------------------------------------

constexpr ULONG kBaud19200 = 8;
// The value is a code, not a rate: 8 stands for 19200 baud.
constexpr ParameterValue kE9Serial[] = {{kSerialBaudRate, kBaud19200}};
constexpr ReplacedConnectionDefaults kE9Defaults = {.protocol = kProtocolEuronda, .create_protocol = true,
                                                    .serial = kE9Serial};

// Of the file transport.
constexpr ULONG kMarkerFile = 0x4;
// This and kAddEof are separate bits of one property, so they are combined with |: both together
// give 0x3.
constexpr ULONG kForwardFilename = 0x1;
constexpr ULONG kAddEof = 0x2;

// The extras and the mask are template arguments so that each combination is a plain function
// taking only the model, which a constexpr family row can point to.
template <ULONG kExtras, const char* kMask>
std::unique_ptr<CDeviceBase> CreateFiles(const ModelSpec& model) {
  return std::make_unique<CDeviceEurondaFiles>(model, kExtras, kMask);
}
// As CreateFiles, but for the class that also writes the sealing settings.
template <ULONG kExtras, const char* kMask>
std::unique_ptr<CDeviceBase> CreateSeal(const ModelSpec& model) {
  return std::make_unique<CDeviceEurondaSeal>(model, kExtras, kMask);
}
// Named arrays, because a string literal can't be a template argument.
constexpr char kOvoMask[] = "*.OVO";
constexpr char kEuromaticMask[] = "*.TXT";
constexpr char kValidaMask[] = "*.SYS";

// --- Families and models -----------------------------------------------------------------

constexpr ULONG kSerialAndSocket = kSerial | kSocket;
constexpr ULONG kAutoclave = 2;
constexpr ULONG kWasher = 3;
constexpr ULONG kSealer = 5;

// The sensors stand in the family, as its one model has no set of its own.
constexpr FamilySpec kE9 = {.create = Create<CKitDevice>, .maker = &kMaker, .parser = kParserEuronda,
                            .transports = kSerialAndSocket, .category = kAutoclave, .sensors = {.rows = kE9Rows},
                            .connection_defaults = &kE9Defaults};
constexpr FamilySpec kNextE9 = {.create = Create<next_e9::CNextE9Device>, .maker = &kMaker,
                                .parser = next_e9::kParser, .transports = kSerialAndSocket, .category = kAutoclave};
// No sensors here: the model row supplies kExlSensors.
constexpr FamilySpec kExl = {.create = CreateFiles<kForwardFilename | kAddEof, kOvoMask>, .maker = &kMaker,
                             .parser = kParserOvo, .transports = kFile, .category = kAutoclave};
// Plain Create is enough, since the class's constructor passes the extras and the mask itself.
constexpr FamilySpec kRecorderE9 = {.create = Create<CDeviceEurondaRecorderE9>, .maker = &kMaker,
                                    .parser = kParserOvo, .transports = kFile, .category = kAutoclave};
// Differs from kValida in the file mask alone; the sensor sets come with the models.
constexpr FamilySpec kEuromatic = {.create = CreateSeal<kAddEof, kEuromaticMask>, .maker = &kMaker,
                                   .parser = kParserSeal, .transports = kFile, .category = kSealer, .model_value = true};
constexpr FamilySpec kValida = {.create = CreateSeal<kAddEof, kValidaMask>, .maker = &kMaker, .parser = kParserSeal,
                                .transports = kFile, .category = kSealer, .model_value = true};
// Sensors and parser come from the washer kit, while the file settings come from
// CDeviceEurondaDsDa.
constexpr FamilySpec kDsDa = {.create = Create<CDeviceEurondaDsDa>, .maker = &kMaker, .parser = ds_da::kParser,
                              .transports = kFile, .category = kWasher, .sensors = {.rows = kDsDaRows},
                              .zero_value = &ds_da::kA0};

// Models that share a parser are told apart by variant: 0 and 1 for the E9 recorder and the EXL
// under the OVO parser, and 0 and 1 for the Valida and the Euromatic under the sealing parser. The
// rows can be constexpr although the recorders' sets are filled at load time, since they hold only
// the sets' addresses.
constexpr ModelSpec kModels[] = {
    {.id = "{DFCD76A4-CEB9-4029-B20A-761D39B035CF}", .family = &kE9, .prefix = 2020, .type = 2021},
    {.id = "{B27ABB26-7E63-4F8C-A891-3E64AD965CFE}", .family = &kNextE9, .prefix = 2028, .type = 2029},
    {.id = "{1FD582C2-81E0-445B-8246-3B34C2D11461}", .family = &kRecorderE9, .prefix = 2024, .type = 2025,
     .variant = 0, .sensors = &kRecorderE9Sensors},
    {.id = "{B3B6FEF8-220D-4B49-9368-75358995388F}", .family = &kExl, .prefix = 2032, .type = 2033, .variant = 1,
     .sensors = &kExlSensors},
    {.id = "{C639B83D-82A7-4B24-A82D-946FDBA2B144}", .family = &kValida, .prefix = 2022, .type = 2023, .variant = 0,
     .sensors = &kValidaSensors},
    {.id = "{CA5943B3-9CC6-4708-9D0F-2D753415FEC8}", .family = &kEuromatic, .prefix = 2030, .type = 2031,
     .variant = 1, .sensors = &kEuromaticSensors},
    {.id = "{09BA4F32-E872-44EB-BE5B-E8AF8C3E8849}", .family = &kDsDa, .prefix = 2026, .type = 2027},
};
// Stops the build when a model is added or removed without this count being changed too.
static_assert(std::size(kModels) == 7);

constexpr auto kTable = MakeModelTable<kModels>();

constexpr const char* kFirmwareVersions = "v1.01\nv2.16\n--";
constexpr UINT IDS_SUBTYPE = 16400;

}  // namespace

std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const kit::ModelSpec> Models() { return kModels; }

// A device without file parameters has nothing to set, so that counts as success. Otherwise the
// extras and mask given at construction are written: 0x3 and "*.OVO" for the EXL, 0x2 and "*.SYS"
// for the Valida.
HRESULT CDeviceEurondaFiles::SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) {
  const CKeloStorage& file = parameters.GetStorage();
  if (!file.IsValid()) return S_OK;
  // The marker bit is the same for all file families, unlike the extras, which vary by class.
  ForceBits(file, kFileProperties, kMarkerFile);
  ForceBits(file, kFileExtras, extras_);
  ForceText(file, kFileMask, mask_);
  return S_OK;
}

// The same extras and mask as the EXL's; the class exists for the firmware choice below.
CDeviceEurondaRecorderE9::CDeviceEurondaRecorderE9(const kit::ModelSpec& model)
    : CDeviceEurondaFiles(model, kForwardFilename | kAddEof, kOvoMask) {}

// The description and the list of versions are written on each call, so a stored device picks up
// changes to them; just the value is kept.
bool CDeviceEurondaRecorderE9::WriteVariant(const CKeloProperty& property) {
  Describe(property, {.name = IDS_SUBTYPE, .display = spdDevice, .control = spcCombo, .type = sptEnum});
  property.SetFormat(kFirmwareVersions);
  // A version chosen before stays.
  if (!property.HasValue()) property.SetValueLong(0, false, true);
  return true;
}

// The base class goes first, and its failure ends the update before the variant is touched. A
// storage without an information section is left as it is and still counts as updated.
bool CDeviceEurondaRecorderE9::UpdateStorage(const CKeloStorage& storage) {
  if (!CDeviceEurondaFiles::UpdateStorage(storage)) return false;
  CKeloStorage information = storage.GetStorage(record_format::SectionClass(record_format::Section::Information));
  if (information.IsValid()) WriteVariant(information.CreateProperty(kInfoVariant));
  return true;
}

// Turns the section writer's bool into the HRESULT the caller expects.
HRESULT CDeviceEurondaSeal::WriteSettingSections(const CKeloStorage& storage) {
  return CKeloStoreSealingMiscellaneous::WriteSection(storage) ? S_OK : E_FAIL;
}

// Reuses the Euromatic's "*.TXT" mask, so changing that constant changes the washer as well.
// Unlike the other file families that forward the name, it doesn't set kAddEof.
CDeviceEurondaDsDa::CDeviceEurondaDsDa(const kit::ModelSpec& model)
    : CDeviceEurondaFiles(model, kForwardFilename, kEuromaticMask) {}

bool CDeviceEurondaDsDa::UpdateStorage(const CKeloStorage& storage) {
  if (!CDeviceEurondaFiles::UpdateStorage(storage)) return false;
  CKeloStorage information = storage.GetStorage(record_format::SectionClass(record_format::Section::Information));
  // Written on every update, whatever was stored before, so the category is always washer, 3,
  // after a successful update of a device with this section; the recorder's variant, by contrast,
  // keeps the user's value.
  if (information.IsValid()) information.CreateProperty(kInfoCategory).SetValueULong(kWasher, false, true);
  return true;
}

}  // namespace kelo::devices::euronda
