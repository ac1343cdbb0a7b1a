/*
 * Sets how sealing records are laid out and where one ends and the next begins. The constructor
 * hands fixed settings to the base class; the overrides supply the recording state, the table
 * columns, the block above the table and the values that must stay constant within a record.
 * Columns, entries and limits name their values by key only, a token kind or an identifier string
 * from the header, so a key changed in one place has to change wherever the same value is used.
 */
#include "parsers/melag_seal3/config_melag_seal3.h"

#include <string>
#include <utility>

#include "parsers/framework/token_value_kind.h"
#include "parsers/melag_seal3/parser_strings.h"
#include "parsers/sealing/sealing_keys.h"
#include "parsers/sealing/state_recording_generic_sealing.h"
#include "parsers/text_table/caption_text.h"
#include "parsers/text_table/record_indicator.h"
#include "parsers/text_table/record_limits.h"
#include "parsers/text_table/text_columns.h"
#include "parsers/text_table/text_key.h"
#include "parsers/text_table/value_type.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::melag_seal3 {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

using text_table::CCaptionText;
using text_table::CTextKey;

constexpr std::pair<int, int> kSettingValues[] = {
    {gcsConnectedTimeout, 60000}, {gcsRecordingTimeout, 120000}, {gcsDateTimeHandling, 3},
    {gcsInitialStage, 3},         {gcsOptionalProperties, 3},    {gcsRecordSections, 1},
    {gcsSampling, 6},             {gcsSampleInterval, 1},        {gcsSensorsTimeMode, 1},
};

// The sensors come from the same array that kSealTemperature, kSealForce and kSealSpeed are taken
// from, so the identifiers registered here and the column keys below cannot drift apart.
constexpr regex::RegexModuleSettings kSettings = {kSettingValues, kIdsStateNames, kSealSensors};

// Rows show the time of day without a date: 14:07:09 takes eight characters, the width given to
// the time column.
constexpr const char* kSealTimeFormat = "%H:%M:%S";
constexpr const char* kServiceDateFormat = "%d.%m.%Y";
// A blank line between the parts of the block above the table.
constexpr long kSeparatorKey = -1;

CTextKey Kind(TokenValueKind kind) { return CTextKey(static_cast<long>(kind)); }

// One table column, its fields in the order AddColumn takes them. The scale turns a stored number
// into the shown one, so 0.1 makes a stored 125 read 12.5 m/min; columns that are not plain
// numbers carry 0. The unit is a bare pointer, so its text must outlive the row.
struct Column {
  CTextKey key;
  UINT caption;
  LONG width;
  const char* unit;
  USHORT type;
  ULONG alignment;
  double scale;
  const char* date_format;
};

}  // namespace

CConfigMelagSeal3::CConfigMelagSeal3(CComParser* parser) : CRegexModuleConfig(parser, kSettings) {}

// The framework's states are counted objects handed out as a first, not yet
// counted reference: the one place a new state must be made bare.
CManagedObjectPtr<CState> CConfigMelagSeal3::CreateRecordingState() {
  return MakeManagedAs<CState, sealing::CStateRecordingGenericSealing>(this);
}

void CConfigMelagSeal3::DefineTextColumns(text_table::CTextColumns* columns) {
  using namespace text_table;
  // Kept in a named string because the temperature row holds its c_str(); a temporary would be
  // gone before the loop below passes the unit on.
  const std::string degrees = kelo::text::FromUtf16(u"\u00b0C");
  const Column rows[] = {
      {Kind(tvkResult), kIdsCaptionStatus, 2, "", kValueText, 0, 0, ""},
      {Kind(tvkTime), kIdsCaptionTime, 8, "", kValueDateTime, 0, 0, kSealTimeFormat},
      {CTextKey(kSealSpeed), kIdsCaptionSpeed, 4, "m/min", kValueNumber, kAlignRight, 0.1, ""},
      {CTextKey(kSealTemperature), kIdsCaptionTemperature, 3, degrees.c_str(), kValueNumber, kAlignRight, 1, ""},
      {CTextKey(kSealForce), kIdsCaptionForce, 3, "N", kValueNumber, kAlignRight, 1, ""},
      {Kind(tvkSealDailyCount), kIdsCaptionDay, 4, "", kValueCount, kAlignRight, 0, ""},
      {Kind(tvkBatchCount), kIdsCaptionBatch, 4, "", kValueCount, kAlignRight, 0, ""},
      {Kind(tvkSealsUntilService), kIdsCaptionService, 4, "", kValueCount, kAlignRight, 0, ""},
      {Kind(tvkSealTotal), kIdsCaptionTotal, 4, "", kValueCount, kAlignRight, 0, ""},
      {Kind(tvkSealMarker), kIdsCaptionSealCheck, 1, "", kValueText, 0, 0, ""},
  };
  for (const Column& row : rows) {
    columns->AddColumn(row.key, CCaptionText::FromStringId(row.caption), row.width, row.unit, row.type,
                       row.alignment, row.scale, row.date_format);
  }
}

void CConfigMelagSeal3::DefineRecordIndicator(text_table::CRecordIndicator* indicator) {
  using namespace text_table;
  // Both blank lines share this key, which stands for no value; their caption is a single space.
  const CTextKey separator(kSeparatorKey);
  indicator->AddEntry(Kind(tvkDeviceName), CCaptionText::FromStringId(kIdsCaptionDeviceName), kValueText, 0, "");
  indicator->AddEntry(Kind(tvkFirmware), CCaptionText::FromStringId(kIdsCaptionFirmware), kValueText, 0, "");
  indicator->AddEntry(Kind(tvkServiceDate), CCaptionText::FromStringId(kIdsCaptionServiceDate), kValueDateTime, 0,
                      kServiceDateFormat);
  indicator->AddEntry(separator, CCaptionText(" "), kValueHeading, 0, "");
  indicator->AddEntry(Kind(tvkSealUser), CCaptionText::FromStringId(kIdsCaptionUser), kValueText, 0, "");
  indicator->AddEntry(Kind(tvkBatchId), CCaptionText::FromStringId(kIdsCaptionBatchId), kValueCount, 0, "");
  indicator->AddEntry(separator, CCaptionText(" "), kValueHeading, 0, "");
  // Minimum and maximum alternate, in the order of kSealLimits: speed, temperature, force. The
  // loop pairs them by position alone, taking two captions per limit, so a limit added or moved
  // there needs the same change here, or the captions shift and the pointer can run past the
  // array.
  const UINT captions[] = {kIdsCaptionSpeedMinimum,       kIdsCaptionSpeedMaximum, kIdsCaptionTemperatureMinimum,
                           kIdsCaptionTemperatureMaximum, kIdsCaptionForceMinimum, kIdsCaptionForceMaximum};
  const UINT* caption = captions;
  for (const SealLimitName* limit : kSealLimits) {
    // Undoes the factor applied when the limit was stored: speed has 10, so the scale is 0.1 and a
    // stored 80 shows as 8; temperature and force have 1 and stay as they are.
    const double scale = 1 / limit->factor;
    indicator->AddEntry(CTextKey(limit->minimum), CCaptionText::FromStringId(*caption++), kValueNumber, scale, "");
    indicator->AddEntry(CTextKey(limit->maximum), CCaptionText::FromStringId(*caption++), kValueNumber, scale, "");
  }
}

// Another user, batch or set of sealing limits than the record's first
// seal's starts the next record.
void CConfigMelagSeal3::DefineRecordLimits(text_table::CRecordLimits* limits) {
  // User, batch and limits are printed once above the table, so they have to hold for all of the
  // record's rows.
  limits->SetConstant(Kind(tvkSealUser), sealing::kFailureEndsRecord);
  limits->SetConstant(Kind(tvkBatchId), sealing::kFailureEndsRecord);
  // Each bound is a constant of its own, six in all, so one change is enough: a maximum
  // temperature going from 185 to 190 ends the record though user and batch stay the same.
  for (const SealLimitName* limit : kSealLimits) {
    limits->SetConstant(CTextKey(limit->minimum), sealing::kFailureEndsRecord);
    limits->SetConstant(CTextKey(limit->maximum), sealing::kFailureEndsRecord);
  }
}

}  // namespace kelo::parsers::melag_seal3
