// The CertoClav module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::certoclav {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kCertoClavStrings[] = {
    {100, u"DeviceCertoClavGeneric"},
    {2000, u"CertoClav Sterilizer GmbH"},
    {2041, u"CC24 - "},
    {2043, u"Steri24 (Ftp)"},
    {2044, u"Steri24 (Com)"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kCertoClavStrings);

}  // namespace kelo::devices::certoclav
