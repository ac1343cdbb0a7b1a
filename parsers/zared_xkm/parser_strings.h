// The texts of the Zared XKM parser module: the state names and the words of
// the header, event and footer lines (French, with English and German
// entries; the captions are the stream parsers' shared ones).
#pragma once

#include <string>

#include "platform/com/module_resources.h"

namespace kelo::parsers::zared_xkm {

// Ids passed to Text(); the enum is unscoped, so they convert to its unsigned parameter without a
// cast. The tables below repeat the numbers as literals, so a changed id must be changed in each
// table too.
enum StringId : unsigned {
  kIdsStart = 5100,
  kIdsBatch = 5101,
  kIdsIndent = 5102,
  kIdsSprayArms = 5103,
  kIdsRinsingPressure = 5104,
  kIdsEnd = 5106,
  kIdsWaterInlet = 5107,
  kIdsWaterOutlet = 5108,
  kIdsActualValue = 5110,
  kIdsDos = 5111,
  kIdsColon = 5112,
  kIdsSet = 5119,
  kIdsThreshold = 5120,
  kIdsFlowControl = 5121,
  kIdsA0Value = 5123,
  kIdsConductivity = 5124,
  kIdsOn = 5125,
  kIdsOff = 5126,
  kIdsSprayArm = 5127,
  kIdsStartNotFromDevice = 5128,
  // This id and kIdsTimeOfDay stand for date and time patterns, not words: with "%d.%m.%y", 12
  // March 2024 becomes 12.03.24.
  kIdsHeaderDate = 20301,
  kIdsParametersFulfilled = 20303,
  kIdsParametersNotFulfilled = 20304,
  kIdsTimeOfDay = 20308,
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"Zared XKM"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEnregistrement\nInconnu"},
    {5100, u"D\u00c9MARRER"},
    {5101, u"Numero de Chargement"},
    {5102, u" "},
    {5103, u"Surveillance du bras de pulv\u00e9risation"},
    {5104, u"Pression de rin\u00e7age"},
    {5106, u"FIN"},
    {5107, u"Entr\u00e9e d'eau"},
    {5108, u"Sortie d'eau"},
    {5110, u"valeur r\u00e9elle"},
    {5111, u"DOS"},
    {5112, u":"},
    {5119, u"CIBLE"},
    {5120, u"Conductivit\u00e9 (valeur limite)"},
    {5121, u"Contr\u00f4le du d\u00e9bit"},
    {5123, u"A0-Valeur"},
    {5124, u"Conductivit\u00e9"},
    {5125, u"MARCHE"},
    {5126, u"ARR\u00caT"},
    {5127, u"Bras"},
    {5128, u"D\u00e9but non fourni par l'appareil"},
    {20301, u"%d.%m.%y"},
    {20303, u"Param\u00e8tres du processus remplis"},
    {20304, u"Param\u00e8tres du processus ne sont pas remplis."},
    {20308, u"%H:%M:%S"},
};
// Holds only the texts that differ from the base table: the module name, the indent, "DOS", the
// colon and the time pattern have no entry. The date pattern keeps the day first but uses slashes,
// giving 12/03/24.
inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRecording\nUnknown"},
    {5100, u"START"},
    {5101, u"Batch number"},
    {5103, u"Spray arm monitoring"},
    {5104, u"Rinsing pressure"},
    {5106, u"END"},
    {5107, u"Water inlet"},
    {5108, u"Water outlet"},
    {5110, u"actual value"},
    {5119, u"TARGET"},
    {5120, u"Conductivity (limit)"},
    {5121, u"Flow control"},
    {5123, u"A0 value"},
    {5124, u"Conductivity"},
    {5125, u"ON"},
    {5126, u"OFF"},
    {5127, u"Arm"},
    {5128, u"Start not given by the device"},
    {20301, u"%d/%m/%y"},
    {20303, u"Process parameters fulfilled"},
    {20304, u"Process parameters not fulfilled."},
};
// Leaves out the same entries as the English table and also the date pattern, 20301. An id added
// here needs an entry in the base table as well, as the present ones have.
inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nUnbekannt"},
    {5100, u"START"},
    {5101, u"Chargennummer"},
    {5103, u"Spr\u00fcharm\u00fcberwachung"},
    {5104, u"Sp\u00fcldruck"},
    {5106, u"ENDE"},
    {5107, u"Wassereinlauf"},
    {5108, u"Wasserauslauf"},
    {5110, u"Istwert"},
    {5119, u"SOLL"},
    {5120, u"Leitf\u00e4higkeit (Grenzwert)"},
    {5121, u"Durchflusskontrolle"},
    {5123, u"A0-Wert"},
    {5124, u"Leitf\u00e4higkeit"},
    {5125, u"EIN"},
    {5126, u"AUS"},
    {5127, u"Arm"},
    {5128, u"Start nicht vom Ger\u00e4t angegeben"},
    {20303, u"Prozessparameter erf\u00fcllt"},
    {20304, u"Prozessparameter nicht erf\u00fcllt."},
};

// A text of the module's string table, ANSI.
std::string Text(unsigned id);

}  // namespace kelo::parsers::zared_xkm
