// The Castellini module's own texts (French build), with the sensor names of
// its family.
#include <vector>

#include "devices/module_shell/cefla/cefla_family.h"
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::castellini {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kCastelliniStrings[] = {
    {100, u"DeviceCastelliniGeneric"},
    {1801, u"Castellini SpA"},
    {2040, u"CS - "},
    {2041, u"C/C-PLUS/C-PLATINUM"},
};
// clang-format on

const std::vector<kelo::com::StringEntry> kTexts = kelo::devices::cefla::WithSensorNames(kCastelliniStrings);

}  // namespace

KELO_SHELL_STRING_TABLE(kTexts);

}  // namespace kelo::devices::castellini
