// The module's string table, registered for the module that links this file.
#include "parsers/quorvane_sensor_module/parser_strings.h"

namespace kelo::parsers::sm {

namespace {
KELO_STRING_TABLE(kelo::parsers::sm::kSmStrings.entries);
KELO_STREAM_TRANSLATIONS(kelo::parsers::sm::kSmStrings.entries,
                         (kelo::parsers::sm::kSmEnglish, kelo::parsers::stream::kTreatmentStagesEnglish),
                         (kelo::parsers::sm::kSmGerman, kelo::parsers::stream::kTreatmentStagesGerman));
}  // namespace

}  // namespace kelo::parsers::sm
