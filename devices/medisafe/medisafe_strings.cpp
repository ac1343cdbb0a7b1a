// The MediSafe module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::medisafe {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kMediSafeStrings[] = {
    {100, u"DeviceMediSafeGeneric"},
    {2000, u"MS - "},
    {2001, u"Medisafe UK Ltd."},
    {2002, u"Pico"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kMediSafeStrings);

}  // namespace kelo::devices::medisafe
