// The texts of the Euronda Ovo parser module: state names, program, phase
// and result texts as the device names them, the labels of the information
// lines and their words. The formats ("%lu", "%s") are filled by
// telegram::ModuleFormat with a number or a cell's text as an argument,
// never with a device text as the format.
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::ovo {

enum StringId : unsigned {
  kIdsModuleName = 100,
  kIdsUnknownProgram = 2000,  // "%lu"
  kIdsProgramFirst = 2001,
  kIdsPhaseFirstA = 2100,
  kIdsUnknownResult = 2300,  // "%s"
  kIdsAlarmCode = 2350,      // "%lu"
  kIdsLabelCovid = 2400,
  kIdsLabelDynamic = 2401,
  kIdsLabelExpiration = 2402,
  kIdsLabelWater = 2407,
  kIdsLabelInstallation = 2408,
  kIdsLabelLabels = 2409,
  kIdsLabelFilter = 2410,
  kIdsLabelDoorSeal = 2411,
  kIdsLabelMaintenance = 2412,
  kIdsLabelMaintenanceDate = 2413,
  kIdsLabelTanks = 2414,
  kIdsLabelModel = 2415,
  kIdsLabelMacrophase = 2416,
  kIdsLabelOperator = 2419,
  kIdsLabelRelease = 2420,
  kIdsLabelPressure = 2421,
  kIdsLabelServicePack = 2422,
  kIdsLabelBoardMenu = 2423,
  kIdsLabelBoardPower = 2424,
  kIdsLabelVoltage = 2425,
  kIdsLabelInOut = 2426,
  kIdsLabelInfo = 2427,
  kIdsLabelAlarm = 2470,
  kIdsLabelStartOperator = 2471,
  kIdsLabelOtherLine = 2472,
  kIdsLabelStartNotFromDevice = 2473,
  kIdsWaterAquafilter = 2480,
  kIdsWaterAquabox = 2481,
  kIdsWaterConductimeter = 2482,
  kIdsSwitchOn = 2500,
  kIdsSwitchOff = 2501,
  kIdsSwitchUnknown = 2503,
  kIdsPretreatmentOff = 2520,
  kIdsPretreatmentMinutes = 2521,  // "%lu"
  kIdsPhaseFirstB = 2600,
  kIdsStateNames = 20390,
  kIdsUnknownPhase = 20401,
  kIdsProvisionalResult = 20603,
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Euronda Ovo"},
    {2000, u"Unknown - %lu"},
    {2001, u"B134"},
    {2002, u"B134 PRION"},
    {2003, u"B121"},
    {2004, u"B134 RAPIDO"},
    {2005, u"B134 PRION RAPIDO"},
    {2006, u"VACUUM TEST"},
    {2007, u"HELIX TEST"},
    {2008, u"B&D TEST"},
    {2009, u"E02 cycle (black-out)"},
    {2010, u"INNESCO WP "},
    {2011, u"VAPORE SUBITO"},
    {2012, u"134N"},
    {2013, u"121N"},
    {2014, u"SAFE STEAM "},
    {2015, u"134S"},
    {2016, u"121S"},
    {2017, u"134 BNG"},
    {2018, u"121 BNG"},
    {2100, u"Autoclave ON"},  // 01A
    {2101, u"Sensor level notice"},  // 01B
    {2102, u"Pre-heating"},  // 01C
    {2103, u"Stand-by"},  // 01D
    {2104, u"Pre-heating"},  // 01E
    {2105, u"Door lock"},  // 02A
    {2106, u"Water fill"},  // 02B
    {2107, u"1\u00b0 pre-vacuum"},  // 02C
    {2108, u"Water degasation"},  // 02D
    {2109, u"1\u00b0 steam injection"},  // 03A
    {2110, u"Water miss"},  // 03B
    {2111, u"Water miss"},  // 03C
    {2112, u"Puoring water into steam generator end"},  // 03D
    {2113, u"1\u00b0 pression reasing"},  // 03E
    {2114, u"Vacuum pump start"},  // 04A
    {2115, u"Pouring water from generator to separator"},  // 04B
    {2116, u"2\u00b0 pre-vacuum start"},  // 04C
    {2117, u"Cooling condensation"},  // 04D
    {2118, u"2\u00b0 pre-vacuum"},  // 04E
    {2119, u"Cooling condensation"},  // 04F
    {2120, u"2\u00b0 water injection"},  // 05A
    {2121, u"Water missing"},  // 05B
    {2122, u"Water missing"},  // 05C
    {2123, u"Pouring on steam generator end"},  // 05D
    {2124, u"2\u00b0 pressure rising"},  // 05E
    {2125, u"Vacuum pump start"},  // 06A
    {2126, u"Pouring water from generator to separator"},  // 06B
    {2127, u"3\u00b0 pre-vacuum start"},  // 06C
    {2128, u"Cooling condensation"},  // 06D
    {2129, u"3\u00b0 pre-vacuum"},  // 06E
    {2130, u"Cooling condensation"},  // 06F
    {2131, u"3\u00b0 steam injection"},  // 07A
    {2132, u"Water missing"},  // 07B
    {2133, u"Water missing"},  // 07C
    {2134, u"Puoring into steam generator end"},  // 07D
    {2135, u"3\u00b0 pressure rising"},  // 07E
    {2136, u"Vacuum pump start"},  // 08A
    {2137, u"Puoring from generator to separator"},  // 08B
    {2138, u"3\u00b0 pre-vacuum start"},  // 08C
    {2139, u"Cooling condensation"},  // 08D
    {2140, u"4\u00b0 pre-vacuum"},  // 08E
    {2141, u"Cooling condensation"},  // 08F
    {2142, u"4\u00b0 steam injection"},  // 09A
    {2143, u"Water missing"},  // 09B
    {2144, u"Water missing"},  // 09C
    {2145, u"Puoring into steam generator end"},  // 09D
    {2146, u"4\u00b0 pressure rising (final)"},  // 09E
    {2147, u"Water missing"},  // 09F
    {2148, u"Overpressure bleeding"},  // 09G
    {2149, u"Overpressure bleeding"},  // 09H
    {2150, u"Sterilizzation"},  // 10A
    {2151, u"Overpressure bleeding"},  // 10B
    {2152, u"Overpressure bleeding"},  // 10C
    {2153, u"Water missing"},  // 10D
    {2154, u"Water missing"},  // 10E
    {2155, u"Steam discharge"},  // 11A
    {2156, u"Cooling condensation on radiator"},  // 11B
    {2157, u"Steam discharge"},  // 11C
    {2158, u"1\u00b0 dry pre-vacuum"},  // 12A
    {2159, u"Cooling condensation on radiator"},  // 12B
    {2160, u"Dry pause"},  // 13A
    {2161, u"Dry pause"},  // 13B
    {2162, u"Dry pause"},  // 13C
    {2163, u"2\u00b0 dry pre-vacuum"},  // 14A
    {2164, u"2\u00b0 dry pre-vacuum"},  // 14B
    {2165, u"Ventilation"},  // 14C
    {2166, u"Pressure levelling"},  // 15A
    {2167, u"Vacuum pump head cleaning"},  // 15B
    {2168, u"End Cycle"},  // 16A
    {2169, u"Post dry"},  // 17A
    {2170, u"Post dry"},  // 17B
    {2171, u"Post dry"},  // 17C
    {2172, u"Cooling condensation on radiator"},  // 20A
    {2173, u"Condensation removing (from radiator to separator)"},  // 20B
    {2174, u"Suction end"},  // 20C
    {2175, u"Suction end"},  // 20D
    {2176, u"Separator water removal"},  // 20E
    {2177, u"End"},  // 20F
    {2178, u"Door opening"},  // 20G
    {2179, u"Door lock position reading"},  // 20H
    {2180, u"Negative pressure levelling"},  // 21A
    {2181, u"Negative pressure levelling"},  // 21B
    {2182, u"Negative pressure levelling"},  // 21C
    {2183, u"Automatic water filling"},  // 22A
    {2184, u"Automatic water filling"},  // 22B
    {2185, u"Automatic water filling"},  // 22C
    {2186, u"Dry discharge procedure"},  // 23A
    {2187, u"Dry discharge procedure"},  // 23B
    {2188, u"Heating module"},  // 24A
    {2189, u"Heating module"},  // 24B
    {2190, u"Vacuum cycle start"},  // 30A
    {2191, u"Pre-vacuum"},  // 30B
    {2192, u"Pre-vacuum"},  // 31A
    {2193, u"Pre-vacuum"},  // 31B
    {2194, u"Pre-vacuum"},  // 31C
    {2195, u"Pressure levelling"},  // 32A
    {2300, u"Unknown - %s"},
    {2301, u"Cycle complete. Sterile load"},
    {2302, u"Test complete - Leakage rate OK [Vacuum test]"},
    {2303, u"Stop - ERROR - NOT STERILE LOAD"},
    {2304, u"Manual Stop - Sterile Load - Load for immediate use"},
    {2305, u"Manual Stop"},
    {2350, u"E%lu"},
    {2400, u"Covid19 pretreatment"},
    {2401, u"Dynamic mode"},
    {2402, u"Expiration number of days"},
    {2407, u"Type of water source and \u00b5S"},
    {2408, u"Installation date"},
    {2409, u"Number of labels"},
    {2410, u"Bacteriological filter counter"},
    {2411, u"Door seal counter"},
    {2412, u"General maintenance counter"},
    {2413, u"General maintenance date"},
    {2414, u"Tanks counter"},
    {2415, u"Model of the autoclaves"},
    {2416, u"Macrophase"},
    {2419, u"Start operator name"},
    {2420, u"Ovo release version"},
    {2421, u"Ref./Atmosphere press. before cycle start"},
    {2422, u"Service pack firmware"},
    {2423, u"Release firmware board SS2 MENU"},
    {2424, u"Release firmware board SS1 POWER"},
    {2425, u"Network voltage at cycle start"},
    {2426, u"In/output state"},
    {2427, u"Info"},
    {2470, u"Alarm"},
    {2471, u"Cycle start operator"},
    {2472, u"Release"},
    {2473, u"D\u00e9but non fourni par l'appareil"},
    {2480, u"Aquafilter"},
    {2481, u"Aquabox"},
    {2482, u"Conductimeter"},
    {2500, u"on"},
    {2501, u"off"},
    {2503, u"Unknown"},
    {2520, u"disabled"},
    {2521, u"active for %lu minutes"},
    {2600, u"Switch on"},  // 01A
    {2601, u"Blackout"},  // 01B
    {2602, u"Preheating"},  // 01C
    {2603, u"Wait start vacuum test"},  // 01Z
    {2604, u"Start cycle"},  // 02A
    {2605, u"Emptying separator"},  // 02B
    {2606, u"First vacuum phase"},  // 02D
    {2607, u"Vacuum start"},  // 02E
    {2608, u"Waiting heating"},  // 02Z
    {2609, u"First pressure rise p1"},  // 03D
    {2610, u"Second vacuum phase v2"},  // 04C
    {2611, u"Second pressure rise p2"},  // 04D
    {2612, u"Second vacuum phase with heatsink"},  // 04E
    {2613, u"Third vacuum phase v3"},  // 04M
    {2614, u"Third vacuum phase with hot heatsink"},  // 04N
    {2615, u"Fourth vacuum with heatsink hot"},  // 04P
    {2616, u"Fourth vacuum v31"},  // 04Q
    {2617, u"Shut off and discharge pressure"},  // 04W
    {2618, u"???"},  // 04Y
    {2619, u"Third pressure rise"},  // 05D
    {2620, u"Pressure rise p21"},  // 06D
    {2621, u"Sterilization phase"},  // 10A
    {2622, u"Entry into sterilization"},  // 10Z
    {2623, u"Pressure discharge after sterilization"},  // 11A
    {2624, u"Discharge pressure empty"},  // 11E
    {2625, u"Discharge pressure leveling"},  // 11F
    {2626, u"Drying and emptying"},  // 11G
    {2627, u"Drying on vacuum"},  // 11H
    {2628, u"Drying on rise"},  // 11I
    {2629, u"Drying with leveling"},  // 11L
    {2630, u"Drying and emptying"},  // 11M
    {2631, u"Discharge pressure wait"},  // 11Q
    {2632, u"Vacuum stabilization"},  // 15A
    {2633, u"Wait leveling before end"},  // 15Z
    {2634, u"Pre injection start"},  // 22A
    {2635, u"Pre injection start"},  // 22B
    {2636, u"Vacuum start pump"},  // 31A
    {2637, u"Vacuum maintaining vacuum"},  // 33A
    {2638, u"Vacuum maintaining before end"},  // 33B
    {2639, u"Steam start"},  // 44A
    {2640, u"Steam rise"},  // 44B
    {2641, u"Steam keeping"},  // 44C
    {2642, u"Overpressure rise"},  // 44I
    {2643, u"End with pressure discharge"},  // 55A
    {2644, u"End with pressure discharge"},  // 55B
    {2645, u"End with pressure discharge"},  // 55C
    {2646, u"End with pressure discharge"},  // 55D
    {2647, u"Wait heatsink hot"},  // 55E
    {2648, u"End with vacuum discharge"},  // 55M
    {2649, u"End with vacuum discharge"},  // 55N
    {2650, u"End and vaccum discharge"},  // 55O
    {2651, u"End and vaccum discharge"},  // 55P
    {2652, u"End vacuum"},  // 55X
    {2653, u"End vacuum"},  // 55Y
    {2654, u"Cycle n start"},  // 66A
    {2655, u"Cycle s start"},  // 66B
    {2656, u"Cycle s fall v1"},  // 66C
    {2657, u"Cycle n wait"},  // 66D
    {2658, u"Cycle n rise p2"},  // 66E
    {2659, u"Cycle n fall v2"},  // 66F
    {2660, u"Cycle n rise p3"},  // 66G
    {2661, u"Cycle n fall v3"},  // 66H
    {2662, u"Ciclon rise p4"},  // 66I
    {2663, u"Stand by"},  // 77A
    {2664, u"Keeping with empty"},  // 88A
    {2665, u"Keeping with leveling"},  // 88B
    {2666, u"End"},  // 99A
    {2667, u"End cycle ko"},  // 99B
    {2668, u"End wet"},  // 99C
    {2669, u"Opening door"},  // 99Z
    {20390, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nProgramme en marche\nInconnu"},
    {20401, u"Inconnu"},
    {20603, u"Inconnu"},
};
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {2473, u"Start not given by the device"},
    {20390, u"Unknown\nCycle completed\nCancelled\nProgram running\nUnknown"},
    {20401, u"Unknown"},
    {20603, u"Unknown"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {2301, u"Zyklus beendet. Beladung steril"},
    {2303, u"Abbruch - FEHLER - BELADUNG NICHT STERIL"},
    {2304, u"Manueller Abbruch - Beladung steril - zur sofortigen Verwendung"},
    {2305, u"Manueller Abbruch"},
    {2470, u"Alarm"},
    {2471, u"Bediener beim Zyklusstart"},
    {2472, u"Version"},
    {2473, u"Start nicht vom Ger\u00e4t angegeben"},
    {2500, u"ein"},
    {2501, u"aus"},
    {2503, u"Unbekannt"},
    {2520, u"deaktiviert"},
    {2521, u"aktiv f\u00fcr %lu Minuten"},
    {20390, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nUnbekannt"},
    {20401, u"Unbekannt"},
    {20603, u"Unbekannt"},
};

}  // namespace kelo::parsers::ovo
