// The Aesculap module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::aeskulap {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kAeskulapStrings[] = {
    {100, u"DeviceAeskulapGeneric"},
    {2001, u"Aeskulap AG & Co KG"},
    {2020, u"AEV - "},
    {2022, u"VACUMAX JA300"},
    {2030, u"AES - "},
    {2032, u"STERIMAX JA200"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kAeskulapStrings);

}  // namespace kelo::devices::aeskulap
