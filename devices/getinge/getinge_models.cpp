/*
 * Describes the module's devices as constant tables and supplies the few steps that tables cannot
 * express. Each row of the model table points to a family, which names the parser, the transports
 * and a factory; the factory binds a set of connection defaults to a device class, and the device
 * later applies them to its storage. Sensors come from the family or from the model's own set. The
 * PACS sets are computed at load time from short input lists, while the rest is fixed at compile
 * time. Text numbers used here must exist in the module's string table or in the kit's.
 */
#include "devices/getinge/getinge_models.h"

#include <vector>

#include "devices/framework/describe.h"
#include "devices/getinge/getinge_ids.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/kit_strings.h"
#include "record_format/section_table.h"

namespace kelo::devices::getinge {

using kelo::storage::sofNoCreate;
using kelo::storage::spcCombo;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spfReadOnly;
using kelo::storage::sptEnum;
using kelo::storage::sptText;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;
using S = SensorRow;
using T = SensorTableRow;

constexpr UINT IDS_GETINGE_COMPANY = 2009;
constexpr MakerSpec kMaker = {.module = &CLSID_ComDeviceGtGeneric, .company = IDS_GETINGE_COMPANY};

// --- Sensors -----------------------------------------------------------------------------

constexpr UINT IDS_INDICATOR_TEMPERATURE = 2203;
constexpr UINT IDS_CHANNEL = 2300;  // + the channel's number: "AI00" ...
constexpr UINT IDS_A0 = 30890;
constexpr ULONG kBar = 2;

// The two row types order their fields differently: here the limits 0 and 200 come last, after
// 0x0000FF, while in a T row they stand before it. A row cannot be moved from one kind of table to
// the other without reordering it.
constexpr S kSterilizerRows[] = {
    {"Sensor01", 30701, u"{B43927A1-827F-4BA5-A55C-EF1904D3D8BE}", IDS_TEMPERATURE, IDS_TYPE_PT100, kTemperature, 0, 0.1, 0x0000FF, 0, 200},
    {"Sensor02", 30702, u"{B43927A2-827F-4BA5-A55C-EF1904D3D8BE}", IDS_PRESSURE, IDS_TYPE_PRESSURE, kPressure, kBar, 0.001, 0xFF0000, 0, 4},
};

// This module's build of the table writer: 22 names; temperatures,
// pressures and times.
constexpr TableWriterBuild kTableBuild = {.named = 22, .kinds_mask = kBasicKinds | KindBit(kTime)};

// Shared by the Claro table and the plain WD table, so a change here reaches both. Its kind,
// kTime, is the one kTableBuild adds to kBasicKinds.
constexpr T kWdA0 = {"Sensor03", u"{DDEFE072-304D-4F03-9057-A65E02C3920A}", 1, IDS_A0, kTime, 0, 0, 10000, 0x9314FF};
// Shared by the WD and Turbo tables. The Claro has its own Sensor01 with the same id but a PT100
// type, so a change to the id has to be made in both places.
constexpr T kWdPt1000 = {"Sensor01", u"{DDEFE070-304D-4F03-9057-A65E02C3920A}", 0.1, IDS_TEMPERATURE, kTemperature, 0, 0, 130, 0x0000FF, kUnsetNumber, IDS_TYPE_PT1000};
constexpr T kClaroTable[] = {
    {"Sensor01", u"{DDEFE070-304D-4F03-9057-A65E02C3920A}", 0.1, IDS_TEMPERATURE, kTemperature, 0, 0, 130, 0x0000FF, kUnsetNumber, IDS_TYPE_PT100},
    {"Sensor02", u"{DDEFE071-304D-4F03-9057-A65E02C3920A}", 0.1, IDS_INDICATOR_TEMPERATURE, kTemperature, 0, 0, 130, 0x0080FF, kUnsetNumber, IDS_TYPE_PT100},
    kWdA0,
};
constexpr T kWdTable[] = {kWdPt1000, kWdA0};
// The channel number in the meaning is independent of the key: Sensor04 shows IDS_CHANNEL + 1,
// which is 2301, "AI01". Its lower limit is -1, unlike the other pressure rows, which start at 0.
constexpr T kTurboTable[] = {
    kWdPt1000,
    {"Sensor04", u"{DDEFE073-304D-4F03-9057-A65E02C3920A}", 0.1, IDS_CHANNEL + 1, kPressure, kBar, -1, 1, 0xFF0000},
};
constexpr SensorSet kClaroSensors = {.table = kClaroTable, .build = &kTableBuild};
constexpr SensorSet kWdSensors = {.table = kWdTable, .build = &kTableBuild};
constexpr SensorSet kTurboSensors = {.table = kTurboTable, .build = &kTableBuild};

// The PACS recorders' analogue inputs, by number; each model reads some of
// them, as temperatures (PT1000) or pressures.
struct PacsChannel {
  // The number of the input, not an index into kPacsChannels: 12, 20 to 23 and 28 have no entry,
  // so number 13 stands at index 12. Look entries up with ChannelOf.
  int number;
  const char* key;
  const char16_t* id;
};
// The ids follow no rule that would let one be computed from the number; Sensor09, for example,
// does not continue the series of Sensor08, which Sensor10 takes up again. A new channel therefore
// needs its id written out.
constexpr PacsChannel kPacsChannels[] = {
    {0, "Sensor00", u"{3E1BCFF0-1EEC-4103-B1D6-AE33CAB91F06}"},
    {1, "Sensor01", u"{3E1BCFF1-1EEC-4103-B1D6-AE33CAB91F06}"},
    {2, "Sensor02", u"{3E1BCFF2-1EEC-4103-B1D6-AE33CAB91F06}"},
    {3, "Sensor03", u"{3E1BCFF3-1EEC-4103-B1D6-AE33CAB91F06}"},
    {4, "Sensor04", u"{3E1BCFF4-1EEC-4103-B1D6-AE33CAB91F06}"},
    {5, "Sensor05", u"{3E1BCFF5-1EEC-4103-B1D6-AE33CAB91F06}"},
    {6, "Sensor06", u"{3E1BCFF6-1EEC-4103-B1D6-AE33CAB91F06}"},
    {7, "Sensor07", u"{3E1BCFF7-1EEC-4103-B1D6-AE33CAB91F06}"},
    {8, "Sensor08", u"{3E1BCFF8-1EEC-4103-B1D6-AE33CAB91F06}"},
    {9, "Sensor09", u"{EB2C5212-26EC-45BF-B357-536616A371C1}"},
    {10, "Sensor10", u"{3E1BCFF9-1EEC-4103-B1D6-AE33CAB91F06}"},
    {11, "Sensor11", u"{2F9B5B60-1029-4AB8-BEDA-69CCDE981516}"},
    {13, "Sensor13", u"{EB2C5214-26EC-45BF-B357-536616A371C1}"},
    {14, "Sensor14", u"{2F9B5B61-1029-4AB8-BEDA-69CCDE981516}"},
    {15, "Sensor15", u"{2F9B5B62-1029-4AB8-BEDA-69CCDE981516}"},
    {16, "Sensor16", u"{2F9B5B63-1029-4AB8-BEDA-69CCDE981516}"},
    {17, "Sensor17", u"{2F9B5B64-1029-4AB8-BEDA-69CCDE981516}"},
    {18, "Sensor18", u"{2F9B5B65-1029-4AB8-BEDA-69CCDE981516}"},
    {19, "Sensor19", u"{2F9B5B66-1029-4AB8-BEDA-69CCDE981516}"},
    {24, "Sensor24", u"{2F9B5B67-1029-4AB8-BEDA-69CCDE981516}"},
    {25, "Sensor25", u"{2F9B5B68-1029-4AB8-BEDA-69CCDE981516}"},
    {26, "Sensor26", u"{2F9B5B69-1029-4AB8-BEDA-69CCDE981516}"},
    {27, "Sensor27", u"{EB2C5210-26EC-45BF-B357-536616A371C1}"},
    {29, "Sensor29", u"{EB2C5211-26EC-45BF-B357-536616A371C1}"},
    {30, "Sensor30", u"{77F213A0-9C74-4A04-95AF-02B2FC90147E}"},
    {31, "Sensor31", u"{77F213A1-9C74-4A04-95AF-02B2FC90147E}"},
};

// An entry with the number alone, such as {0}, is a temperature; {3, P} makes channel 3 a
// pressure. The kind belongs to the input and not to the channel, because recorders use one
// channel differently: channel 6 is a temperature on the PACS 3000 and a pressure on its
// Supervisor.
struct PacsInput {
  int number;
  bool pressure = false;
};
constexpr bool P = true;
// Order matters in the lists that go through PacsRows, since a sensor is named by its position:
// here {14} is the ninth entry and becomes sensor 9. Inserting an input in the middle renames all
// that follow it.
constexpr PacsInput kPacs2000Inputs[] = {{0}, {1}, {2}, {3, P}, {4}, {5}, {6}, {7, P}, {14}, {15}, {16}, {17}, {18}, {19}};
constexpr PacsInput kPacs2000SvInputs[] = {{0}, {1}, {2}, {3, P}, {4}, {5}, {6}, {7, P},
                                           {8}, {10}, {11}, {24}, {25}, {26}, {27, P}};
constexpr PacsInput kPacs3000Inputs[] = {{0}, {1}, {2}, {3, P}, {4}, {5}, {6}};
constexpr PacsInput kPacs3000SvInputs[] = {{0}, {1}, {2}, {4}, {5}, {6, P}, {7, P}, {24, P}, {29, P}};
constexpr PacsInput kPacsRkiInputs[] = {{0}, {1}, {2}, {3}, {5}, {6, P}, {8}, {9}, {10}, {11}, {13, P},
                                        {14}, {15}, {16}, {17}, {24}, {25}, {26}, {27}, {29, P}, {30}, {31}};

// A linear search, constexpr so that the static_assert below can run it at compile time. A number
// without an entry, such as 12, gives nullptr.
constexpr const PacsChannel* ChannelOf(int number) {
  for (const PacsChannel& channel : kPacsChannels)
    if (channel.number == number) return &channel;
  return nullptr;
}
// Keeps the rule that PacsRows and PacsTable rely on: both dereference the result of ChannelOf
// without testing it. An empty list passes, and yields no rows.
constexpr bool EveryInputHasAChannel(std::span<const PacsInput> inputs) {
  for (const PacsInput& input : inputs)
    if (ChannelOf(input.number) == nullptr) return false;
  return true;
}
// A new input list has to be added here as well, or a mistyped channel number would become a null
// dereference while the module loads instead of a compile error.
static_assert(EveryInputHasAChannel(kPacs2000Inputs) && EveryInputHasAChannel(kPacs2000SvInputs) &&
              EveryInputHasAChannel(kPacs3000Inputs) && EveryInputHasAChannel(kPacs3000SvInputs) &&
              EveryInputHasAChannel(kPacsRkiInputs));

// Written as they stand, named by their position.
std::vector<S> PacsRows(std::span<const PacsInput> inputs) {
  std::vector<S> rows;
  for (const PacsInput& input : inputs) {
    const PacsChannel& channel = *ChannelOf(input.number);
    // The size is read before the row is added, so the first row gets IDS_SENSOR_POSITION + 1. For
    // {14} in the PACS 2000 list eight rows exist already: the name is position 9 and the meaning
    // 2300 + 14 = 2314, "AI14".
    const UINT name = IDS_SENSOR_POSITION + 1 + static_cast<UINT>(rows.size());
    const UINT meaning = IDS_CHANNEL + static_cast<UINT>(input.number);
    if (input.pressure) {
      rows.push_back({channel.key, name, channel.id, meaning, IDS_TYPE_PRESSURE, kPressure, kBar, 0.001, 0xFF0000, 0, 4});
    } else {
      rows.push_back({channel.key, name, channel.id, meaning, IDS_TYPE_PT1000, kTemperature, 0, 0.001, 0x0000FF, 0, 190});
    }
  }
  return rows;
}

// Written in key order by the table writer; a pressure takes its kind's type.
std::vector<T> PacsTable(std::span<const PacsInput> inputs) {
  // Unlike in PacsRows, no name is given here, because a T row has no field for it; only the
  // channel text is worked out.
  std::vector<T> rows;
  for (const PacsInput& input : inputs) {
    const PacsChannel& channel = *ChannelOf(input.number);
    const UINT meaning = IDS_CHANNEL + static_cast<UINT>(input.number);
    if (input.pressure) {
      // The row ends before the type field, which leaves it at its default.
      rows.push_back({channel.key, channel.id, 0.001, meaning, kPressure, kBar, 0, 4, 0xFF0000});
    } else {
      // Fields are filled by position, so kUnsetNumber has to be passed merely to reach the type
      // behind it.
      rows.push_back({channel.key, channel.id, 0.001, meaning, kTemperature, 0, 0, 190, 0x0000FF, kUnsetNumber,
                      IDS_TYPE_PT1000});
    }
  }
  return rows;
}

// Built when the module loads, before any model writes them.
const std::vector<S> kPacs2000Rows = PacsRows(kPacs2000Inputs);
const std::vector<S> kPacs2000SvRows = PacsRows(kPacs2000SvInputs);
const std::vector<S> kPacs3000Rows = PacsRows(kPacs3000Inputs);
const std::vector<T> kPacs3000SvTable = PacsTable(kPacs3000SvInputs);
const std::vector<T> kPacsRkiTable = PacsTable(kPacsRkiInputs);
// The sets refer to the vectors above. Objects in one source file are initialised from top to
// bottom, so each vector must stay above its set, or the set would be built from a vector that
// does not exist yet.
const SensorSet kPacs2000Sensors = {.rows = kPacs2000Rows};
const SensorSet kPacs2000SvSensors = {.rows = kPacs2000SvRows};
const SensorSet kPacs3000Sensors = {.rows = kPacs3000Rows};
// Sets with a table also name the writer's build; sets made of rows do without it.
const SensorSet kPacs3000SvSensors = {.table = kPacs3000SvTable, .build = &kTableBuild};
const SensorSet kPacsRkiSensors = {.table = kPacsRkiTable, .build = &kTableBuild};

// --- Connection defaults -----------------------------------------------------------------

constexpr ULONG kHardwareHandshake = 1;
constexpr ULONG kNoHandshake = 0;
// Differs from kSterilizerLine only in leaving the control lines as they are. The Quadro family
// uses it too, although it is a steriliser.
constexpr ConnectionDefaults kWasherLine = {.kind = ConnectionDefaults::kLine, .handshake = kHardwareHandshake};
constexpr ConnectionDefaults kSterilizerLine = {.kind = ConnectionDefaults::kLine, .handshake = kHardwareHandshake,
                                                .control_lines = true};
constexpr ConnectionDefaults kPacsLine = {.kind = ConnectionDefaults::kLine, .handshake = kNoHandshake};
constexpr ConnectionDefaults kLine2400 = {.kind = ConnectionDefaults::kLine2400};
constexpr ConnectionDefaults kUsbStick = {.kind = ConnectionDefaults::kUsbStick};

constexpr ULONG kSerialParity = 7;
// A code for the rate, not the rate itself. The kLine devices store theirs as text, "9600", in the
// same property, so the two forms must not be mixed up when the value is read or changed.
constexpr ULONG kBaud2400 = 4;
// The line's rate as text, chosen from the two the devices speak.
constexpr const char* kLineRates[] = {"9600", "57600"};

constexpr char kUsbMask[] = "GT*.*";

// The defaults are a template argument, so each family gets a plain function that needs nothing
// but the model. The device keeps only a reference to them, which works because they are namespace
// constants that live as long as the program.
template <const ConnectionDefaults& kDefaults, class TDevice = CDeviceGetinge>
std::unique_ptr<CDeviceBase> CreateGetinge(const ModelSpec& model) {
  return std::make_unique<TDevice>(model, kDefaults);
}

// Clears this one flag and keeps the others; a property that does not exist is passed over.
void ClearReadOnlyFlag(const CKeloProperty& property) {
  if (property.IsValid()) property.SetFlags(property.GetFlags() & ~static_cast<ULONG>(spfReadOnly));
}

// Sets up the serial parameters of a kLine device. The rate comes last because its failure ends
// the function, and by then handshake, parity and control lines are done.
void WriteLineDefaults(const CKeloStorage& serial, const ConnectionDefaults& defaults) {
  ForceNumber(serial, kSerialHandShaking, defaults.handshake);
  ClearReadOnly(serial, kSerialHandShaking);
  ClearReadOnly(serial, kSerialParity);
  if (defaults.control_lines) {
    // Looked up without creating it: a transport that has no such property is left without one.
    // Both the invisible bit and the read-only flag must go before the user can see and change it.
    CKeloProperty lines = serial.GetProperty(kSerialControlLines, sofNoCreate);
    if (lines.IsValid()) lines.SetDisplay(lines.GetDisplay() & ~static_cast<ULONG>(spdInvisible));
    ClearReadOnlyFlag(lines);
  }
  // Created when missing, unlike the control lines, because every kLine device needs a rate the
  // user can choose.
  CKeloProperty rate = serial.CreateProperty(kSerialBaudRate);
  if (!rate.IsValid()) return;
  // The last argument makes the value replace a present one; DescribeSubtype passes false there to
  // keep it. The default is the first entry of kLineRates, so it is also one of the choices set
  // below.
  rate.SetValueString(kLineRates[0], false, true);
  CStringArray choices;
  for (const char* text : kLineRates) choices.Add(text);
  rate.SetChoiceList(choices);
  Describe(rate, {.display = spdDevice, .control = spcCombo, .type = sptText});
  ClearReadOnlyFlag(rate);
}

// The subtype the parser reads to know the printout it gets.
bool DescribeSubtype(const CKeloProperty& property) {
  // Both device classes that let the user choose share this function. It takes only the property,
  // so the variant number in the model's row has no influence on the value written.
  constexpr UINT IDS_SUBTYPE = 16400;
  constexpr UINT IDS_SUBTYPE_LIST = 1102;
  constexpr LONG kComplete = 1;
  Describe(property, {.name = IDS_SUBTYPE, .display = spdDevice, .control = spcCombo, .type = sptEnum,
                      .format = IDS_SUBTYPE_LIST});
  // The default is written on each call, while the value below is set only if there is none. A
  // device whose user chose 0 therefore keeps 0 through an update.
  property.SetDefaultLong(kComplete);
  // A subtype chosen before stays.
  return property.SetValueLong(kComplete, false, false);
}

// --- Families and models -----------------------------------------------------------------

constexpr ULONG kSerialAndSocket = kSerial | kSocket;
constexpr ULONG kAutoclave = 2;
constexpr ULONG kWasher = 3;

// Names no sensors, because the models of this family have different ones and give their own set.
constexpr FamilySpec kWd = {.create = CreateGetinge<kWasherLine, CDeviceGetingeWasher>, .maker = &kMaker,
                            .parser = kParserRegExWd, .transports = kSerialAndSocket, .category = kWasher};
// Uses the plain device class, so the Turbo gets neither the subtype choice nor the rewriting of
// the sensor table on update that CDeviceGetingeWasher adds.
constexpr FamilySpec kWdTurbo = {.create = CreateGetinge<kWasherLine>, .maker = &kMaker, .parser = kParserRegExWd,
                                 .transports = kSerialAndSocket, .category = kWasher};
// The sensor rows stand in the family because its four models share them.
constexpr FamilySpec kHsK = {.create = CreateGetinge<kSterilizerLine>, .maker = &kMaker,
                             .parser = kParserSterilizer, .transports = kSerialAndSocket, .category = kAutoclave,
                             .sensors = {.rows = kSterilizerRows}};
constexpr FamilySpec kPacs = {.create = CreateGetinge<kPacsLine>, .maker = &kMaker, .parser = kParserRegExPacs,
                              .transports = kSerialAndSocket, .category = kAutoclave};
constexpr FamilySpec kPacsRki = {.create = CreateGetinge<kPacsLine, CDeviceGetingePacsRki>, .maker = &kMaker,
                                 .parser = kParserRegExPacs, .transports = kSerialAndSocket,
                                 .category = kAutoclave};
constexpr FamilySpec kQuadro = {.create = CreateGetinge<kWasherLine>, .maker = &kMaker, .parser = kParserSterilizer,
                                .transports = kSerialAndSocket, .category = kAutoclave,
                                .sensors = {.rows = kSterilizerRows}};
constexpr FamilySpec kGeDe = {.create = CreateGetinge<kLine2400>, .maker = &kMaker, .parser = kParserRegExGeDe,
                              .transports = kSerialAndSocket, .category = kWasher, .display = false,
                              .cycle_counter = false};
constexpr FamilySpec kText = {.create = CreateGetinge<kLine2400>, .maker = &kMaker, .parser = kParserText,
                              .transports = kSerialAndSocket, .category = kWasher, .display = false};
// The only family without a serial line or socket; its defaults write to the file parameters, so
// kFile has to stay among its transports.
constexpr FamilySpec kUsb = {.create = CreateGetinge<kUsbStick>, .maker = &kMaker, .parser = kParserSterilizer,
                             .transports = kFile, .category = kAutoclave, .display = false};

// The washers' subtype is a choice of the user (see DescribeSubtype).
constexpr LONG kChosen = 1;

// The order is the order of listing, and the tests count on the USB model being the fifth row. The
// prefix and type are text numbers: 2000 and 2002 give "HS - " and the HS-series name. The PACS
// rows hold only the address of their sensor set, which is why this table can be constexpr
// although those sets are filled at load time.
constexpr ModelSpec kModels[] = {
    {.id = "{2D164B4B-C006-4B07-91E0-5DB3BE0E147C}", .family = &kHsK, .prefix = 2000, .type = 2002},
    {.id = "{9A8BFE21-BC7D-4DB7-8BE4-0E9EECC61D24}", .family = &kHsK, .prefix = 2001, .type = 2003, .variant = 2},
    {.id = "{B09F763A-37ED-4940-A9C7-5B910845BB52}", .family = &kHsK, .prefix = 2001, .type = 2004, .variant = 3},
    {.id = "{4F758042-3F03-4CE0-90D8-47B70A4331E8}", .family = &kHsK, .prefix = 2001, .type = 2005, .variant = 4},
    {.id = "{CBBD4122-42C7-44D5-A369-6B10B5009FAD}", .family = &kUsb, .prefix = 2010, .type = 2012, .variant = 1},
    {.id = "{3866BEC7-7F40-4A99-9D89-50F6C3682A68}", .family = &kText, .prefix = 2020, .type = 2022},
    {.id = "{1A3C9685-C29E-4814-BCEC-AEE0ECA0991F}", .family = &kWd, .prefix = 2030, .type = 2032,
     .variant = kChosen, .sensors = &kWdSensors},
    {.id = "{B881D453-2C0A-4A48-9ED4-4C21D238D3BF}", .family = &kWd, .prefix = 2030, .type = 2034,
     .variant = kChosen, .sensors = &kClaroSensors},
    {.id = "{B53AF6EE-486C-41E6-BE33-12D791F62865}", .family = &kWd, .prefix = 2030, .type = 2035,
     .variant = kChosen, .sensors = &kWdSensors},
    {.id = "{55BDC918-99FD-400D-8BF3-14B07B7228BD}", .family = &kWdTurbo, .prefix = 2030, .type = 2036,
     .variant = 2, .sensors = &kTurboSensors},
    {.id = "{E75B320E-86B9-4F42-853B-F78820D63A74}", .family = &kGeDe, .prefix = 2040, .type = 2042},
    {.id = "{D1EF073B-6705-4852-AB1B-F3896C81F0F6}", .family = &kPacs, .prefix = 2050, .type = 2052,
     .sensors = &kPacs2000Sensors},
    {.id = "{5AB9B7E7-7EA0-4954-A22D-EB5DB041B540}", .family = &kPacs, .prefix = 2050, .type = 2062,
     .sensors = &kPacs2000SvSensors},
    {.id = "{B2630A60-C636-4E74-848C-96A7EC325758}", .family = &kPacs, .prefix = 2050, .type = 2072,
     .sensors = &kPacs3000Sensors},
    {.id = "{293E37E4-14D4-4593-A443-8C224ABA5217}", .family = &kPacs, .prefix = 2050, .type = 2082,
     .sensors = &kPacs3000SvSensors},
    {.id = "{6925A8A9-1987-409C-97B8-2A0DDC338F5D}", .family = &kPacsRki, .prefix = 2050, .type = 2083,
     .variant = kChosen, .sensors = &kPacsRkiSensors},
    {.id = "{0EF77D3A-0A52-4D03-BD74-C8EB574B972D}", .family = &kQuadro, .prefix = 2090, .type = 2092},
    {.id = "{294F06B9-3394-429A-8691-2C8BE81A108D}", .family = &kWd, .prefix = 2030, .type = 2033,
     .variant = kChosen, .flags = DeviceModelEntry::kHidden, .sensors = &kWdSensors},
};
// Catches a row lost or added by accident; a deliberate change also has to adjust the same count
// in the tests.
static_assert(std::size(kModels) == 18);

constexpr auto kTable = MakeModelTable<kModels>();

}  // namespace

// Both spans look at constants with static lifetime, so callers may keep them.
std::span<const DeviceModelEntry> ModelTable() { return kTable; }
std::span<const kit::ModelSpec> Models() { return kModels; }

// Does not call the base class, since these defaults take the place of the framework's. The result
// is S_OK even when the parameter store for the transport is missing, as it is for a device
// connected by socket.
HRESULT CDeviceGetinge::ApplyConnectionDefaultsToDevice(const CKeloStorage& storage) {
  CKeloStorage connection = ConnectionOf(storage);
  switch (defaults_.kind) {
    case ConnectionDefaults::kLine: {
      CKeloStorage serial = ParametersOf(connection, kClassSerialParameters);
      if (serial.IsValid()) WriteLineDefaults(serial, defaults_);
      break;
    }
    // Writes the rate alone; handshake, parity and control lines stay as the transport made them.
    case ConnectionDefaults::kLine2400:
      ForceNumber(ParametersOf(connection, kClassSerialParameters), kSerialBaudRate, kBaud2400);
      break;
    case ConnectionDefaults::kUsbStick:
      WriteUsbStickDefaults(ParametersOf(connection, kClassFileParameters), kUsbMask);
      break;
  }
  return S_OK;
}

bool CDeviceGetingeWasher::WriteVariant(const CKeloProperty& property) { return DescribeSubtype(property); }

// The base update must succeed first; if it fails, the sensor table is not touched. Afterwards a
// sensor the storage has lost is written again, while a colour the user changed is kept.
bool CDeviceGetingeWasher::UpdateStorage(const CKeloStorage& storage) {
  if (!CDeviceGetinge::UpdateStorage(storage)) return false;
  kit::WriteSensors(storage, Sensors(), true, Model().scale);
  return true;
}

bool CDeviceGetingePacsRki::WriteVariant(const CKeloProperty& property) { return DescribeSubtype(property); }

void CDeviceGetingePacsRki::DescribeInformation(InfoDescription& description) {
  constexpr ULONG kTwoHours = 7200;  // seconds
  // The base class describes its information first, so that the wait time is shown on top of the
  // common description and not overwritten by it.
  CDeviceGetinge::DescribeInformation(description);
  // A wait time set before stays.
  description.Show(Info::kWaitTime, 0, InfoValue::Unsigned(kTwoHours, false));
}

}  // namespace kelo::devices::getinge
