// The Cefla module's own texts (French build), with the sensor names of
// its family.
#include <vector>

#include "devices/module_shell/cefla/cefla_family.h"
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::cefla {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kCeflaStrings[] = {
    {100, u"DeviceCeflaGeneric"},
    {1801, u"Cefla s.c."},
    {2040, u"CF - "},
    {2041, u"All sensors"},
};
// clang-format on

const std::vector<kelo::com::StringEntry> kTexts = kelo::devices::cefla::WithSensorNames(kCeflaStrings);

}  // namespace

KELO_SHELL_STRING_TABLE(kTexts);

}  // namespace kelo::devices::cefla
