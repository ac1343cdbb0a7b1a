// The module's string table, registered for the module that links this file.
#include "parsers/melag_stream/melag_family.h"
#include "parsers/stream/stream_texts.h"

namespace kelo::parsers::melag_premium {

namespace {
namespace melag = kelo::parsers::melag_stream;
namespace stream = kelo::parsers::stream;
KELO_STRING_TABLE(melag::kSterilizerStrings);
KELO_STREAM_TRANSLATIONS(melag::kSterilizerStrings, (melag::kSterilizerEnglish, stream::kTreatmentStagesEnglish),
                         (melag::kSterilizerGerman, stream::kTreatmentStagesGerman));
}  // namespace

}  // namespace kelo::parsers::melag_premium
