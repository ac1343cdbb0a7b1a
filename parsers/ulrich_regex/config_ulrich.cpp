#include "parsers/ulrich_regex/config_ulrich.h"

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/store_section.h"
#include "parsers/ulrich_regex/ulrich_regex_family.h"

namespace kelo::parsers::ulrich {

using kelo::parsers::CComParser;
using kelo::parsers::StringId;
using kelo::parsers::gcsConnectedTimeout;
using kelo::parsers::gcsDateTimeHandling;
using kelo::parsers::gcsInitialStage;
using kelo::parsers::gcsOptionalProperties;
using kelo::parsers::gcsRecordingTimeout;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

constexpr std::pair<int, int> kSettings[] = {
    {gcsConnectedTimeout, 600000}, {gcsRecordingTimeout, 120000}, {gcsDateTimeHandling, 0},
    {gcsInitialStage, 3},          {gcsOptionalProperties, 1},
};

// How the patient property shows: in the record, as static text.
constexpr ULONG kPatientDisplay = 28;
constexpr ULONG kPatientControl = 1;
constexpr ULONG kPatientType = 0x10000;
constexpr ULONG kPatientUi = 8;
// The notification of a property described anew.
constexpr ULONG kNotifyDescribed = 2;

}  // namespace

CUlrichRegExConfig::CUlrichRegExConfig(CComParser* parser)
    : CRegexModuleConfig(parser, {kSettings, kelo::parsers::IDS_PARSER_STATE_NAMES, {}}) {}

bool CUlrichRegExConfig::WriteProperty(const CKeloStorage& section, ULONG id, const VARIANT& value) {
  if (!section.IsValid() || id != kPatientProperty) return false;
  if (!section.IsClass(kelo::record_format::SectionClass(kelo::record_format::process_data::kSection))) return false;
  CKeloProperty property = section.GetProperty(kPatientProperty);
  if (!property.IsValid()) return false;
  if (property.GetName().IsEmpty()) {
    property.SetDisplay(kPatientDisplay);
    property.SetControl(kPatientControl);
    property.SetType(kPatientType);
    property.SetUi(kPatientUi);
    property.SetName(StringId(kPatientName));
    section.NotifyClients(kNotifyDescribed, property.GetInterface());
  }
  return property.SetValue(value, false, true);
}

}  // namespace kelo::parsers::ulrich
