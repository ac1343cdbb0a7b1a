// The texts of the Melag device module; the trailing blank of a name
// prefix belongs to it (the user completes the name).
#include "devices/module_kit/kit_strings.h"

namespace kelo::devices::melag {

namespace {

// Holds the module's display texts as one constant table that maps a numeric id to a UTF-16 text.
// The ids ascend and group by use: 2000 is the maker, 2010 to 2021 are the name prefixes, and the
// device type texts start at 2030. Code that wants a text has to go by the id, since texts repeat:
// 2010 and 2015 are both "MEL - ", 2016 and 2019 both "MSP - ". The table is private to this file
// and leaves it only through the macro after it.
constexpr kelo::com::StringEntry kStrings[] = {
    {100, u"DeviceMelagGeneric"},
    {2000, u"MELAG Medizintechnik GmbH & Co. KG"},
    {2010, u"MEL - "},
    {2011, u"MPR - "},
    {2012, u"MEX - "},
    {2013, u"MNC - "},
    {2014, u"MNP - "},
    {2015, u"MEL - "},
    {2016, u"MSP - "},
    {2017, u"MTD - "},
    {2018, u"MNE - "},
    {2019, u"MSP - "},
    {2020, u"ME3 - "},
    {2021, u"MEH - "},
    {2030, u"Vacuklav 23B, 24B, 24B/L, 30B, 31B, Cliniklav"},
    {2031, u"Cliniklav 25"},
    {2032, u"Cliniklav 25 (FW 4.xx)"},
    {2033, u"Cliniklav 25 (FW 5.xx)"},
    {2034, u"Vacuklav 23B, 24B, 24B/L, 30B, 31B"},
    {2035, u"Vacuklav 23B, 24B, 24B/L, 30B, 31B (FW 4.xx)"},
    {2036, u"Vacuklav 23B, 24B, 24B/L, 30B, 31B (FW 5.xx)"},
    {2042, u"Euroklav 23VS, 23S, 29VS"},
    {2043, u"Euroklav 23VS, 23S, 29VS (FW 4.xx)"},
    {2044, u"Euroklav 23VS, 23S, 29VS (FW 5.xx)"},
    {2050, u"Vacuklav 23B+, 24B+, 24B/L+, 30B+, 31B+ (FW 4.xx)"},
    {2051, u"Vacuklav 23B+, 24B+, 24B/L+, 30B+, 31B+ (FW 5.xx)"},
    {2060, u"Euroklav 23VS+, 23S+, 29VS+, MELAtronic 15 EN, 15 EN+, 17 EN, 23 EN (FW 4.xx)"},
    {2061, u"MELAtronic 15 EN, 15 EN+, 17 EN, 23 EN (FW 4.xx)"},
    {2062, u"MELAtronic 15 EN, 15 EN+, 17 EN, 23 EN (FW 5.xx)"},
    {2063, u"Euroklav 23VS+, 23S+, 29VS+ (FW 4.xx)"},
    {2064, u"Euroklav 23VS+, 23S+, 29VS+ (FW 5.xx)"},
    {2070, u"Vacuklav 40B, 41B, 43B, 44B (FTP)"},
    {2071, u"Vacuquick 13B, 14B (FTP)"},
    {2072, u"Cliniclave 45 (FTP)"},
    {2080, u"Vacuklav 40B, 41B, 43B, 44B (TCP as of FW 2.4)"},
    {2081, u"Vacuquick 13B, 14B (TCP as of FW 2.4)"},
    {2090, u"Vacuklav 24, 31"},
    {2100, u"Autoklav Typ 25"},
    {2110, u"MELAnet Box"},
    {2120, u"MELAseal Pro"},
    {2130, u"MELAtherm 10 (TCP)"},
    {2131, u"MELAtherm 10 (FTP-Live)"},
    {2132, u"MELAtherm 10 (FTP)"},
    {2133, u"MELAtherm Evo (TCP)"},
    {2140, u"Vacuklav 40B+, 41B+, 43B+, 44B+ (TCP)"},
    {2150, u"MELAnet Box DAC"},
    {2160, u"MELAquick 12+ (FW 4.xx)"},
    {2161, u"MELAquick 12+ (FW 5.xx)"},
    {2170, u"Cliniclave 45"},
    {2180, u"MELAseal 200"},
    {2190, u"MELAseal 300"},
    {2611, u"Prime Line (Vacuclave 305/318/323)"},
    {2621, u"Pro Line (Vacuclave 105/118/123)"},
    {2631, u"SteriHero (Vet/Beauty)"},
    {2641, u"Careclave"},
    {2651, u"Vacuclave 550"},
    {2661, u"MELAtherm 20"},
    {2671, u"MELAcare"},
};

// The array sits in an unnamed namespace, so no other source file can name it; this line hands it
// on and has to stay where kStrings is visible. The array is passed by name, so a row added above
// needs no change here.
KELO_DEVICE_KIT_STRING_TABLE(kStrings);

}  // namespace

}  // namespace kelo::devices::melag
