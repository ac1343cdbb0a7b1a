// The module's string table, registered for the module that links this file:
// the Getinge stage names replace the shared ones.
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::getinge {

namespace {

constexpr kelo::com::StringEntry kGetingeTexts[] = {
    {1104, u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nEnregistrement\nPr\u00E9-rin\u00E7age 1\nPr\u00E9-rin\u00E7age 2\n"
           u"Nettoyage 1\nRin\u00E7age 1\nRin\u00E7age 2\nRin\u00E7age final\nS\u00E9chage\nInconnu"},
    {1105, u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nEnregistrement\nPre-vide\nAugmentation pression\n"
           u"St\u00E9rilisation\nTest de vide\nTeste fuite\nS\u00E9chage\nCompensation pression\nInconnu"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
};
constexpr kelo::com::StringEntry kGetingeEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nRecording\nPre-rinse 1\nPre-rinse 2\nCleaning 1\nRinse 1\n"
           u"Rinse 2\nFinal rinse\nDrying\nUnknown"},
    {1105, u"Unknown\nCycle completed\nCancelled\nRecording\nPre-vacuum\nPressure rise\nSterilisation\n"
           u"Vacuum test\nLeak test\nDrying\nPressure equalisation\nUnknown"},
    {30101, u"Time base"},
};
constexpr kelo::com::StringEntry kGetingeGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nVorsp\u00FClen 1\nVorsp\u00FClen 2\nReinigen 1\n"
           u"Sp\u00FClen 1\nSp\u00FClen 2\nSchlusssp\u00FClen\nTrocknen\nUnbekannt"},
    {1105, u"Unbekannt\nZyklus beendet\nAbgebrochen\nAufzeichnung\nVorvakuum\nDruckaufbau\nSterilisation\n"
           u"Vakuumtest\nLecktest\nTrocknen\nDruckausgleich\nUnbekannt"},
    {30101, u"Zeitbasis"},
};

KELO_REGEX_MODULE_OWN_STRINGS(u"Getinge RegEx parser", kGetingeTexts, kGetingeEnglish, kGetingeGerman);

}  // namespace

}  // namespace kelo::parsers::getinge
