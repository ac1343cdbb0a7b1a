/*
 * Sets up the sealer for the regex module: the constructor hands the base a constant table of
 * settings, state names and sensors, CreateRecordingState supplies the sealing state, and
 * DefineTextColumns lays out the six columns of a seal's row. A column's key ties it to its value,
 * so keys must match those the rows are filled under.
 */
#include "parsers/duerr_generic/config_duerr_generic.h"

#include <utility>

#include "parsers/duerr_generic/parser_strings.h"
#include "parsers/duerr_generic/token_assembly_duerr_generic.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/sealing/state_recording_generic_sealing.h"
#include "parsers/text_table/caption_text.h"
#include "parsers/text_table/text_columns.h"
#include "parsers/text_table/text_key.h"
#include "parsers/text_table/value_type.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::duerr {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

// Pairs of a setting and its value. The recording time-out is in milliseconds: 120000 is two
// minutes.
constexpr std::pair<int, int> kSettingValues[] = {
    {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 120000}, {gcsDateTimeHandling, 3},
    {gcsInitialStage, 3},         {gcsOptionalProperties, 3},    {gcsRecordSections, 1},
    {gcsSampling, 6},             {gcsSampleInterval, 1},        {gcsSensorsTimeMode, 1},
};

constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSealerSensors};

// Gives texts such as "03.05.2024 14:07:09": ten characters of date, a space and eight of time,
// the 19 passed for the time column. A longer format needs that number changed too.
constexpr const char* kSealTimeFormat = "%d.%m.%Y %H:%M:%S";

}  // namespace

// kSettings and the tables it names have static storage, so they outlive every configuration built
// on them.
CConfigDuerrGeneric::CConfigDuerrGeneric(CComParser* parser) : CRegexModuleConfig(parser, kSettings) {}

// The framework's states are counted objects handed out as a first, not yet
// counted reference: the one place a new state must be made bare.
CManagedObjectPtr<CState> CConfigDuerrGeneric::CreateRecordingState() {
  return MakeManagedAs<CState, sealing::CStateRecordingGenericSealing>(this);
}

void CConfigDuerrGeneric::DefineTextColumns(text_table::CTextColumns* columns) {
  using text_table::CCaptionText;
  using text_table::CTextKey;
  // Written as U+00B0 and converted at run time, so the unit does not depend on the encoding of
  // this source file.
  const std::string degrees = kelo::text::FromUtf16(u"\u00b0C");
  // Keyed by the kind of the token value, as are the time and the counter; the three measurements
  // use the kSeal keys instead.
  columns->AddColumn(CTextKey(static_cast<long>(tvkResult)), CCaptionText::FromStringId(kIdsCaptionResult), 4, "",
                     text_table::kValueText, 0, 0, "");
  columns->AddColumn(CTextKey(static_cast<long>(tvkDateTime)), CCaptionText::FromStringId(kIdsCaptionTime), 19, "",
                     text_table::kValueDateTime, 0, 0, kSealTimeFormat);
  // Temperature, force and speed differ only in key, caption and unit.
  columns->AddColumn(CTextKey(kSealTemperature), CCaptionText::FromStringId(kIdsCaptionTemperature), 3, degrees,
                     text_table::kValueNumber, text_table::kAlignRight, 1, "");
  columns->AddColumn(CTextKey(kSealForce), CCaptionText::FromStringId(kIdsCaptionForce), 3, "N",
                     text_table::kValueNumber, text_table::kAlignRight, 1, "");
  columns->AddColumn(CTextKey(kSealSpeed), CCaptionText::FromStringId(kIdsCaptionSpeed), 3, "mm/s",
                     text_table::kValueNumber, text_table::kAlignRight, 1, "");
  columns->AddColumn(CTextKey(static_cast<long>(tvkCycleCounter)), CCaptionText::FromStringId(kIdsCaptionCount), 4,
                     "", text_table::kValueCount, text_table::kAlignRight, 0, "");
}

}  // namespace kelo::parsers::duerr
