// The Zirbus module's own texts (French build; the sensors' names in
// German, as the devices show them).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::zirbus {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kZirbusStrings[] = {
    {100, u"DeviceZirbusGeneric"},
    {2001, u"ZIRBUS technology GmbH"},
    {2110, u"ZIR -"},
    {2111, u"MDA336"},
    {2112, u"HST 6x6x6"},
    {2201, u"Kammertemperatur (Regelung)"},
    {2202, u"Kammertemperatur (Dokumentation)"},
    {2203, u"Temperatur 3"},
    {2204, u"Kammerdruck"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kZirbusStrings);

}  // namespace kelo::devices::zirbus
