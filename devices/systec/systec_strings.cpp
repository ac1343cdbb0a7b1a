// The Systec module's own texts (French build; some sensor names are the
// device's own short names).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::systec {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kSystecStrings[] = {
    {100, u"DeviceSystecGeneric"},
    {2000, u"Systec GmbH"},
    {2002, u"SYC - "},
    {2003, u"V/D Serie"},
    {2004, u"SYP - "},
    {2005, u"EL/EL V Serie"},
    {2006, u"SYC - "},
    {2007, u"Hx Serie"},
    {2008, u"SYC - "},
    {2009, u"Dx23"},
    {2010, u"SYO - "},
    {2011, u"OPC"},
    {2012, u"D-Series (OPC UA)"},
    {2013, u"V-Series (OPC UA)"},
    {2014, u"H-Series (OPC UA)"},
    {2201, u"Pression dans la chambre 1"},
    {2202, u"Température de produit"},
    {2203, u"Température 2"},
    {2204, u"Température évacuation"},
    {2205, u"Température vidange"},
    {2206, u"Pression 2"},
    {2207, u"Température prescrite"},
    {2208, u"Pression dans la chambre 2"},
    {2301, u"ChambPress"},
    {2302, u"GenPress"},
    {2307, u"ChambTemp"},
    {2308, u"CondTemp"},
    {2309, u"ChambTemp2"},
    {2311, u"CondTrapTemp"},
    {2312, u"DrainTemp"},
    {2313, u"VacPumpTemp"},
    {2314, u"AirDetectTemp"},
    {2401, u"Temp. Condense"},
    {2402, u"Pres. Envir."},
    {2403, u"Temp. Ext. 1"},
    {2404, u"Temp. Filter"},
};
// clang-format on

}  // namespace

// The rows in systec_models.cpp name these texts by number alone, so a dropped or renumbered entry
// still compiles: 2014 in a model row is "H-Series (OPC UA)", and 2301 in a sensor row is
// "ChambPress". The model tests compare the series texts word for word, so rewording one of those
// entries means changing its expectation as well.
KELO_SHELL_STRING_TABLE(kSystecStrings);

}  // namespace kelo::devices::systec
