// The IC Medical module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::icmedical {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kIcMedicalStrings[] = {
    {100, u"DeviceIcMedicalGeneric"},
    {2000, u"IC Medical GmbH"},
    {2020, u"HD - "},
    {2021, u"HD 450 Injection"},
    {2030, u"HYG - "},
    {2031, u"HYG 5"},
    {2221, u"Température de chambre"},
    {2222, u"la température de chauffager"},
    {2223, u"volume d`eau"},
    {2224, u"Conductance eau clairet"},
    {2225, u"Conductance par Tab"},
    {2226, u"Conductance par Desi"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kIcMedicalStrings);

}  // namespace kelo::devices::icmedical
