// The BHT module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::bht {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kBhtStrings[] = {
    {100, u"DeviceBhtGeneric"},
    {1201, u"Capteur 1"},
    {1202, u"Capteur 2"},
    {1203, u"Capteur 3"},
    {1204, u"Capteur 4"},
    {1205, u"Capteur 5"},
    {1401, u"Température 1"},
    {1402, u"Température 2"},
    {1403, u"Température 3"},
    {1404, u"Pression 1"},
    {1405, u"Pression 2"},
    {2000, u"BHT - "},
    {2001, u"BHT Hygienetechnik GmbH"},
    {2002, u"Innova M3"},
    {2102, u"Innova M4"},
    {2202, u"Innova E2"},
    {2302, u"Innova E3"},
    {2402, u"Innova E3 (V 3.0x)"},
    {2502, u"Innova (Xml) M4, M5, M5-ISO, E4"},
};
// clang-format on

}  // namespace

// The ids above appear as bare numbers in bht_models.cpp: 1201 to 1205 label the sensors, 1401 to
// 1405 name them, and a prefix of 2000 with a type such as 2102 names a model. Change both files
// together.
KELO_SHELL_STRING_TABLE(kBhtStrings);

}  // namespace kelo::devices::bht
