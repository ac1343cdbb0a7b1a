// The Johnson & Johnson module's own texts (French build).
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::jnj {

namespace {

// clang-format off
constexpr kelo::com::StringEntry kJnJStrings[] = {
    {100, u"DeviceJnJGeneric"},
    {2000, u"ST - "},
    {2001, u"Johnson & Johnson"},
    {2002, u"Sterrad 100S"},
    {2010, u"STX - "},
    {2012, u"Sterrad Nx"},
    {2020, u"STU - "},
    {2022, u"Sterrad 100 Nx (Pascal)"},
    {2023, u"Sterrad 100 Nx (Torr)"},
    {2201, u"Température de chambre 1"},
    {2202, u"Température de chambre 2"},
    {2203, u"Température évaporateur"},
    {2204, u"Température de l'évaporateur"},
    {2205, u"Pression dans la chambre"},
    {2206, u"Pression dans la chambre, élevée"},
    {2207, u"Puissance de l'évaporateur"},
    {2208, u"H²O² Concentration"},
    {2209, u"Concentration H²O²"},
    {2301, u"Temp. façade de chambre"},
    {2302, u"Temp. milieu de chambre"},
    {2303, u"Temp. arrière de chambre"},
    {2304, u"Temp. évaporateur"},
    {2305, u"Temp. porte entrée"},
    {2306, u"Temp. porte sortie"},
    {2307, u"Temp. condens."},
    {2308, u"Pression dans la chambre, élevée"},
    {2309, u"Pression dans la chambre"},
    {2310, u"Pression évaporateur"},
    {2311, u"Puissance plasma"},
    {15201, u"TCP/IP (serveur)"},
    {30155, u"Capteur de température"},
};
// clang-format on

}  // namespace

// A text here carries the id of the entry in kJnJStrings that it translates: 15201 reads "TCP/IP
// (serveur)" there. Though it stands outside the unnamed namespace, constexpr at namespace scope
// still gives internal linkage.
constexpr kelo::com::StringEntry kEnglish[] = {
    {15201, u"TCP/IP (server)"},
};

// Matched by id, not by position, so a renumbered 15201 has to change in all three tables.
constexpr kelo::com::StringEntry kGerman[] = {
    {15201, u"TCP/IP (Server)"},
};

// French has no row, because its table goes to the macro directly as the base. A further language
// needs its own table and a row here.
constexpr kelo::devices::StringTranslation kTranslations[] = {
    {kelo::com::kLanguageEnglish, kEnglish},
    {kelo::com::kLanguageGerman, kGerman},
};

// Takes the base table first, then the translations, so it has to follow both definitions.
KELO_SHELL_STRING_TABLES(kJnJStrings, kTranslations);

}  // namespace kelo::devices::jnj
