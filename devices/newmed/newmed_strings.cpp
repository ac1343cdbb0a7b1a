// The NewMed module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::newmed {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kNewMedStrings[] = {
    {100, u"DeviceNewMedGeneric"},
    {2001, u"Newmed S.p.A."},
    {2020, u"NEM - "},
    {2022, u"Kronos B17/B23/S17/S23"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kNewMedStrings);

}  // namespace kelo::devices::newmed
