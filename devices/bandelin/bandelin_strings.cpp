// The Bandelin module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::bandelin {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kBandelinStrings[] = {
    {100, u"DeviceBandelinGeneric"},
    {2000, u"Bandelin"},
    {2041, u"BDT - "},
    {2043, u"Trison"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kBandelinStrings);

}  // namespace kelo::devices::bandelin
