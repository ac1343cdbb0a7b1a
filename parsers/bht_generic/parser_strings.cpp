// The module's string table, registered for the module that links this file.
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::bht {

namespace {

// The position of a name, counted from 0, lines up with the stage number: in 1105 position 7 is
// the cleaning name, and 7 is what StageOfPeriod gives for REINIGEN. A name put in or taken out
// shifts those that follow, so the three languages must change together with kPeriodWords.
constexpr kelo::com::StringEntry kOwn[] = {
    {1104, u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nD\u00E9roulement de programme\nInconnu"},
    {1105, u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nEn fonctionnement\nEn pr\u00E9paration\nPr\u00E9-lavage\n"
           u"Vidange\nLavage\nNeutralisation\nRin\u00E7age W\nRin\u00E7age VE\nRin\u00E7age final TH\n"
           u"Refroidissement\nInconnu"},
};
// Must keep the same count as the French table: five names in 1104, fourteen in 1105.
constexpr kelo::com::StringEntry kEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nUnknown"},
    {1105, u"Unknown\nCycle completed\nCancelled\nRunning\nPreparing\nPre-wash\nDraining\nCleaning\n"
           u"Neutralisation\nIntermediate rinse W\nIntermediate rinse DI\nFinal rinse TH\nCooling\nUnknown"},
};
constexpr kelo::com::StringEntry kGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgrammablauf\nUnbekannt"},
    {1105, u"Unbekannt\nZyklus beendet\nAbgebrochen\nIn Betrieb\nVorbereiten\nVorwaschen\nEntleeren\nReinigen\n"
           u"Neutralisieren\nZwischensp\u00FClen W\nZwischensp\u00FClen VE\nSchlusssp\u00FClen TH\nAbk\u00FChlen\n"
           u"Unbekannt"},
};

KELO_REGEX_MODULE_OWN_STRINGS_ONLY_TRANSLATED(u"ParseBht", kOwn, kEnglish, kGerman);

}  // namespace

}  // namespace kelo::parsers::bht
