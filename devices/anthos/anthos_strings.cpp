// The Anthos module's own texts (French build), with the sensor names of
// its family.
#include <vector>

#include "devices/module_shell/cefla/cefla_family.h"
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::anthos {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kAnthosStrings[] = {
    {100, u"DeviceAnthosGeneric"},
    {1801, u"Anthos SRL"},
    {2040, u"AN - "},
    {2041, u"A/A-PLUS/A-PLATINUM"},
};
// clang-format on

const std::vector<kelo::com::StringEntry> kTexts = kelo::devices::cefla::WithSensorNames(kAnthosStrings);

}  // namespace

KELO_SHELL_STRING_TABLE(kTexts);

}  // namespace kelo::devices::anthos
