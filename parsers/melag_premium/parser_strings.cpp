// The module's string table, registered for the module that links this file.
#include "parsers/melag_stream/melag_family.h"

namespace {
KELO_STRING_TABLE(kelo::parsers::melag_stream::kSterilizerStrings);
}  // namespace
