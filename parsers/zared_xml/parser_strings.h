// The texts of the Zared documentation-interface parser module: the stage
// names, the result words, the captions of the counter table, the formats,
// the units and marks of the protocol lines (the item texts are in
// item_texts.h, the record captions are the stream parsers' shared ones).
#pragma once

#include <string>

#include "platform/com/module_resources.h"

namespace kelo::parsers::zared_xml {

enum StringId : unsigned {
  kIdsStateNames = 1104,
  kIdsParametersFulfilled = 5000,
  kIdsParametersNotFulfilled = 5001,
  kIdsFirstCaption = 6000,  // to 6009, then 6014 to 6018
  kIdsDateFormat = 6101,
  kIdsNumberFormat = 6102,  // six lines; the fourth is the decimal separator
  kIdsDegrees = 6110,
  kIdsMicroSiemens = 6111,
  kIdsMilliSiemens = 6112,
  kIdsUnknownError = 6120,    // "@Err@" the error number, "@Raw@" the value read
  kIdsUnknownVersion = 6121,  // appended; "@Version@" the software version
};

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"parser_zared_xml"},
    {1104, u"Inconnu\nCycle termin\u00e9\nAnnul\u00e9\nEn cours\nRin\u00e7age \u00e0 fond\nPr\u00e9-rin\u00e7age I\n"
           u"Pr\u00e9-rin\u00e7age II\nNettoyage\nD\u00e9sinfection thermique I\nD\u00e9sinfection chimique\n"
           u"Rin\u00e7ageI\nNeutralisation\nRin\u00e7age II\nRin\u00e7age III\nRin\u00e7age IV\nPost-rin\u00e7age\n"
           u"D\u00e9sinfection thermique II\nS\u00e9chage\nInconnu"},
    {5000, u"Param\u00e8tre du processus rempli"},
    {5001, u"Param\u00e8tre du processus non rempli"},
    {6000, u"Temps de consigne TA grossier"},
    {6001, u"Temps restant TA grossier"},
    {6002, u"Temps de consigne TA fin"},
    {6003, u"Temps restant TA fin"},
    {6004, u"Derni\u00e8re maintenance"},
    {6005, u"Prochaine maintenance"},
    {6006, u"Temps de service TA"},
    {6007, u"Temps de service commande"},
    {6008, u"Dur\u00e9e totale des programmes"},
    {6009, u"Date de mise en service"},
    {6014, u"Consommation doseur 1"},
    {6015, u"Consommation doseur 2"},
    {6016, u"Consommation doseur 3"},
    {6017, u"Consommation doseur 4"},
    {6018, u"Consommation doseur 5"},
    {6101, u"%m/%d/%y"},
    {6102, u"-1\n1\n0\n,\n\n1"},
    {6110, u" \u00b0C"},
    {6111, u" \u00b5S/cm"},
    {6112, u" mS/cm"},
    {6120, u"Anomalie @Err@ inconnue (valeur lue @Raw@)"},
    {6121, u" (version @Version@ inconnue)"},
};

inline constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRunning\nFlushing\nPre-wash I\nPre-wash II\nCleaning\n"
           u"Thermal disinfection I\nChemical disinfection\nRinse I\nNeutralisation\nRinse II\nRinse III\nRinse IV\n"
           u"Final rinse\nThermal disinfection II\nDrying\nUnknown"},
    {5000, u"Process parameters fulfilled"},
    {5001, u"Process parameters not fulfilled"},
    {6004, u"Last maintenance"},
    {6005, u"Next maintenance"},
    {6120, u"Unknown error @Err@ (value read @Raw@)"},
    {6121, u" (version @Version@ unknown)"},
};

inline constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nL\u00e4uft\nAussp\u00fclen\nVorsp\u00fclen I\nVorsp\u00fclen II\n"
           u"Reinigen\nThermische Desinfektion I\nChemische Desinfektion\nSp\u00fclen I\nNeutralisieren\n"
           u"Sp\u00fclen II\nSp\u00fclen III\nSp\u00fclen IV\nNachsp\u00fclen\nThermische Desinfektion II\nTrocknen\n"
           u"Unbekannt"},
    {5000, u"Prozessparameter erf\u00fcllt"},
    {5001, u"Prozessparameter nicht erf\u00fcllt"},
    {6004, u"Letzte Wartung"},
    {6005, u"N\u00e4chste Wartung"},
    {6120, u"Unbekannter Fehler @Err@ (gelesener Wert @Raw@)"},
    {6121, u" (Version @Version@ unbekannt)"},
};

// A text of the module's table in the thread's ANSI page.
std::string ModuleString(unsigned id);

}  // namespace kelo::parsers::zared_xml
