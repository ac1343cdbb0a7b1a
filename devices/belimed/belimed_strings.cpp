// The Belimed module's own texts (French build; the sensor names are the
// machines' own short names).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::belimed {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kBelimedStrings[] = {
    {100, u"DeviceBelimedGeneric"},
    {2001, u"Belimed"},
    {2010, u"BEL - "},
    {2012, u"WD 290/425/430"},
    {2013, u"WD 130"},
    {2110, u"SAU - "},
    {2111, u"Container Sauter"},
    {2120, u"SAU - "},
    {2121, u"Container Sauter (USB)"},
    {2130, u"BEL - "},
    {2131, u"ICS 8535-EX"},
    {2132, u"VAPOFIX"},
    {2133, u"ICS 8535 (Autoclave)"},
    {2134, u"ICS 8535 (RDG)"},
    {2201, u"T1"},
    {2202, u"T2"},
    {2203, u"P1"},
    {2204, u"P2"},
    {2205, u"P3"},
    {2206, u"P4"},
    {2241, u"CT"},
    {2242, u"A0"},
    {30175, u"Temps"},
};
// clang-format on

}  // namespace

KELO_SHELL_STRING_TABLE(kBelimedStrings);

}  // namespace kelo::devices::belimed
