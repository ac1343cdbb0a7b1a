// The module's string table, registered for the module that links this file:
// the Getinge stage names replace the shared ones.
#include "parsers/regex_module/regex_module_texts.h"

namespace {

constexpr kelo::com::StringEntry kGetingeTexts[] = {
    {1104, u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nEnregistrement\nPr\u00E9-rin\u00E7age 1\nPr\u00E9-rin\u00E7age 2\n"
           u"Nettoyage 1\nRin\u00E7age 1\nRin\u00E7age 2\nRin\u00E7age final\nS\u00E9chage\nInconnu"},
    {1105, u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nEnregistrement\nPre-vide\nAugmentation pression\n"
           u"St\u00E9rilisation\nTest de vide\nTeste fuite\nS\u00E9chage\nCompensation pression\nInconnu"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
};

KELO_REGEX_MODULE_OWN_STRINGS(u"Getinge RegEx parser", kGetingeTexts);

}  // namespace
