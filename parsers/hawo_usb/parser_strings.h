// The texts of the Hawo USB sealer parser module: the stage names, the
// operator line and the captions of the seal table (the process-data
// captions are the stream parsers' shared ones).
#pragma once

#include "platform/com/module_resources.h"

namespace kelo::parsers::hawo_usb {

enum StringId : unsigned {
  kIdsResultOk = 5000,
  kIdsOperator = 6000,
  kIdsSerialMachine = 6001,
  kIdsSerialUser = 6002,
  kIdsTemperature = 6003,
  kIdsForce = 6004,
  kIdsDuration = 6005,
  kIdsSpeed = 6006,
  kIdsTime = 6007,
  kIdsCycleCounter = 12008,
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Hawo USB"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEn cours\nInconnu"},
    {5000, u"OK"},
    {6000, u"Op\u00e9rateur: "},
    {6001, u"N\u00b0. de s\u00e9rie (G)"},
    {6002, u"N\u00b0. de s\u00e9rie (U)"},
    {6003, u"Temp."},
    {6004, u"Press"},
    {6005, u"Dur\u00e9e."},
    {6006, u"Vitesse"},
    {6007, u"Heure"},
    {12008, u"Compteur de cycles"},
    {20107, u"Code anom."},
    {20204, u"%D:%H:%M:%S"},
    {20205, u"%O:%M:%S"},
    {20206, u"%O"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRunning\nUnknown"},
    {6000, u"Operator: "},
    {6001, u"Serial no. (M)"},
    {6002, u"Serial no. (U)"},
    {6003, u"Temp."},
    {6004, u"Force"},
    {6005, u"Time"},
    {6006, u"Speed"},
    {6007, u"Date"},
    {12008, u"Cycle counter"},
    {20107, u"Fault code"},
};
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nL\u00e4uft\nUnbekannt"},
    {6000, u"Bediener: "},
    {6001, u"Seriennr. (M)"},
    {6002, u"Seriennr. (B)"},
    {6003, u"Temp."},
    {6004, u"Druck"},
    {6005, u"Dauer"},
    {6006, u"Geschw."},
    {6007, u"Zeit"},
    {12008, u"Zyklusz\u00e4hler"},
    {20107, u"Fehlercode"},
};

}  // namespace kelo::parsers::hawo_usb
