// The TBT Medical module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::tbtmedical {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kTbtMedicalStrings[] = {
    {100, u"DeviceTbtMedicalGeneric"},
    {2000, u"TBT Medical"},
    {2041, u"TM - "},
    {2043, u"PLUSTEAM"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kTbtMedicalStrings);

}  // namespace kelo::devices::tbtmedical
