// The module's string table, registered for the module that links this file.
#include "parsers/icmedical_cde/icmedical_cde_family.h"
#include "parsers/regex_module/regex_module_texts.h"

namespace kelo::parsers::icmedical {

namespace {

// The state names of this module, whose state 3 is the running program.
constexpr kelo::com::StringEntry kOwnTexts[] = {
    {kelo::parsers::icmedical::kStateNamesId,
     u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nProgramme en marche\nInconnu"},
};

constexpr kelo::com::StringEntry kOwnEnglish[] = {
    {kelo::parsers::icmedical::kStateNamesId,
     u"Unknown\nCycle completed\nCancelled\nProgramme running\nUnknown"},
};
constexpr kelo::com::StringEntry kOwnGerman[] = {
    {kelo::parsers::icmedical::kStateNamesId,
     u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00E4uft\nUnbekannt"},
};

KELO_REGEX_MODULE_OWN_STRINGS_ONLY_TRANSLATED(u"IcMedical Cde parser", kOwnTexts, kOwnEnglish, kOwnGerman);

}  // namespace

}  // namespace kelo::parsers::icmedical
