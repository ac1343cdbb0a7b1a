// The module's string table, registered for the module that links this file.
#include "parsers/icmedical_cde/icmedical_ids.h"
#include "parsers/regex_module/regex_module_texts.h"

namespace {

// The state names of this module, whose state 3 is the running program.
constexpr kelo::com::StringEntry kOwnTexts[] = {
    {kelo::parsers::icmedical::kStateNamesId,
     u"Inconnu\nCycle termin\u00E9\nAnnul\u00E9\nProgramme en marche\nInconnu"},
};

KELO_REGEX_MODULE_OWN_STRINGS_ONLY(u"IcMedical Cde parser", kOwnTexts);

}  // namespace
