/*
 * Builds the sealer configuration from constant tables, so that a change of layout is mostly a
 * change of table rows. Rows that depend on the device carry a mask of the models they apply to.
 * Each Define method asks the parser for the model anew when called and passes over rows whose
 * mask lacks it, so columns, indicator and limits agree only while the model stays the same
 * between those calls. Settings and sensors do not depend on the model.
 */
#include "parsers/euronda_seal/config_euronda_seal.h"

#include <string>
#include <utility>

#include "parsers/euronda_seal/euronda_seal_layout.h"
#include "parsers/framework/com_parser.h"
#include "parsers/framework/store_sensors.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/sealing/sealing_keys.h"
#include "parsers/sealing/state_recording_generic_sealing.h"
#include "parsers/text_table/record_indicator.h"
#include "parsers/text_table/record_limits.h"
#include "parsers/text_table/text_columns.h"
#include "parsers/text_table/value_type.h"

namespace kelo::parsers::euronda_seal {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

using text_table::CCaptionText;
using text_table::CTextKey;

constexpr UINT IDS_STATE_NAMES = 1104;

constexpr std::pair<int, int> kSettings[] = {
    {gcsDateTimeHandling, 11}, {gcsInitialStage, 3}, {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 120000},
    {gcsOptionalProperties, 3}, {gcsRecordSections, 1}, {gcsSampling, 6}, {gcsSampleInterval, 1},
    {gcsSensorsTimeMode, 1},
};

struct Sensor {
  const char* name;
  const char* identifier;
};
constexpr Sensor kSensors[] = {
    {"Sensor01", kSensorTemperature}, {"Sensor02", kSensorForce}, {"Sensor03", kSensorTime}, {"Sensor04", kSensorSpeed}};

// One bit per model, so that a row can name several: kBoth is 1 | 2 = 3, and a row applies when
// its mask shares a bit with the current model.
enum Models : unsigned { kEuromatic = 1, kValida = 2, kBoth = kEuromatic | kValida };

// A column keyed by a token-value kind (sensor null) or a sensor; its
// caption, unit (the first line of a string; 0: none) and date format
// (a string; 0: none) from the module's table.
struct Column {
  // 0 in the sensor rows, where it is not read, because the sensor takes precedence as the key.
  int kind;
  const char* sensor;
  UINT caption;
  LONG width;
  UINT unit;
  USHORT type;
  ULONG alignment;
  // Turns the stored tenths back into the device's unit: 180.5 is stored as 1805 and shown as 1805
  // * 0.1 = 180.5. Rows that hold no sample have 0.
  double scale;
  UINT format;
  unsigned models;
};
// The order here is the order of the columns in the table. The Euromatic gets eight of them, with
// speed and marker text; the Valida gets seven, with the sealing time in place of the speed.
constexpr Column kColumns[] = {
    {tvkResult, nullptr, 20321, 4, 0, text_table::kValueText, 0, 0, 0, kBoth},
    {tvkDate, nullptr, 20322, 8, 0, text_table::kValueDateTime, 0, 0, 20301, kBoth},
    {tvkTime, nullptr, 20323, 8, 0, text_table::kValueDateTime, 0, 0, 20308, kBoth},
    {0, kSensorTemperature, 20324, 5, 30151, text_table::kValueNumber, text_table::kAlignRight, 0.1, 0, kBoth},
    {0, kSensorForce, 20325, 5, 30181, text_table::kValueNumber, text_table::kAlignRight, 0.1, 0, kBoth},
    {0, kSensorSpeed, 20326, 4, 30186, text_table::kValueNumber, text_table::kAlignRight, 0.1, 0, kEuromatic},
    {0, kSensorTime, 20327, 4, 30176, text_table::kValueNumber, text_table::kAlignRight, 0.1, 0, kValida},
    {tvkCycleCounter, nullptr, 20328, 4, 0, text_table::kValueCount, text_table::kAlignRight, 0, 0, kBoth},
    {tvkSealMarker, nullptr, 20329, 15, 0, text_table::kValueText, text_table::kAlignNone, 0, 0, kEuromatic},
};

struct Entry {
  int kind;
  // 0 in kLimits, since DefineRecordLimits reads no caption.
  UINT caption;
  unsigned models;
};
constexpr Entry kIndicator[] = {
    {tvkSealUser, 20341, kBoth}, {tvkSealLot, 20344, kEuromatic}, {tvkSealSession, 20342, kValida},
    {tvkFirmware, 20343, kBoth}};
// A change of any of these ends the batch.
constexpr Entry kLimits[] = {{tvkSealUser, 0, kBoth}, {tvkSealLot, 0, kEuromatic}, {tvkSealSession, 0, kValida}};

// SealModel cannot serve as a mask itself: its values count from 0, so the Euromatic would match
// no row.
unsigned ModelBit(const CComParser* parser) {
  return ModelOf(parser) == SealModel::kEuromatic ? kEuromatic : kValida;
}

// Unit strings list alternatives one per line, and the first is the one shown: 30186 gives "m/s".
// A string without a line break, such as a date format, comes back whole, because substr then
// takes everything. Id 0 gives an empty text without a lookup.
std::string FirstLine(UINT id) {
  if (id == 0) return {};
  const std::string text = CCaptionText::FromStringId(id).Text();
  return text.substr(0, text.find('\n'));
}

CTextKey KeyOf(int kind) { return CTextKey(static_cast<long>(kind)); }

}  // namespace

SealModel ModelOf(const CComParser* parser) {
  return parser != nullptr && parser->GetModelVariant() == 1 ? SealModel::kEuromatic : SealModel::kValida;
}

CConfigEurondaSeal::CConfigEurondaSeal(CComParser* parser) : CGenericConfigExt(parser) {
  for (const auto& [key, value] : kSettings) SetValue(key, value);
}

UINT CConfigEurondaSeal::GetStateNamesStringId() const { return IDS_STATE_NAMES; }

// Registers all four sensors for either model; DefineTextColumns decides which of them are shown.
// A missing store is reported as false.
bool CConfigEurondaSeal::RegisterSensors(CStoreSensors* sensors) {
  if (sensors == nullptr) return false;
  for (const Sensor& sensor : kSensors) sensors->AddSensor(sensor.name, sensor.identifier);
  return true;
}

CManagedObjectPtr<CState> CConfigEurondaSeal::CreateRecordingState() {
  return MakeManagedAs<CState, sealing::CStateRecordingGenericSealing>(this);
}

void CConfigEurondaSeal::DefineTextColumns(text_table::CTextColumns* columns) {
  const unsigned model = ModelBit(GetParser());
  for (const Column& column : kColumns) {
    if ((column.models & model) == 0) continue;
    // A sensor column is keyed by the identifier under which RegisterSensors added the sensor, so
    // both must use the same constant. The other columns are keyed by their token-value kind.
    const CTextKey key = column.sensor != nullptr ? CTextKey(column.sensor) : KeyOf(column.kind);
    columns->AddColumn(key, CCaptionText::FromStringId(column.caption), column.width, FirstLine(column.unit),
                       column.type, column.alignment, column.scale, FirstLine(column.format));
  }
}

// The entries follow the order of kIndicator: user, then lot or session, then firmware.
void CConfigEurondaSeal::DefineRecordIndicator(text_table::CRecordIndicator* indicator) {
  const unsigned model = ModelBit(GetParser());
  for (const Entry& entry : kIndicator) {
    if ((entry.models & model) == 0) continue;
    indicator->AddEntry(KeyOf(entry.kind), CCaptionText::FromStringId(entry.caption), text_table::kValueText, 0, "");
  }
}

// The keys are the indicator's without the firmware, so a new firmware text alone sets no limit
// and the batch goes on under the heading it has. An entry added to kIndicator does not split
// batches unless it is added to kLimits too.
void CConfigEurondaSeal::DefineRecordLimits(text_table::CRecordLimits* limits) {
  const unsigned model = ModelBit(GetParser());
  for (const Entry& entry : kLimits) {
    if ((entry.models & model) != 0) limits->SetConstant(KeyOf(entry.kind), sealing::kFailureEndsRecord);
  }
}

}  // namespace kelo::parsers::euronda_seal
