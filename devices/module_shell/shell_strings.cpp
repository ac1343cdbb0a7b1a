/*
 * Holds the texts, formats and input masks that the modules on the shell share. The French table
 * is the full set, and the English and German ones list only entries that differ from it, under
 * the same ids. Callers take the base table alone, the base with its translations, or a list that
 * joins a module's own texts with the base. The tables are in ascending id order.
 */
#include "devices/module_shell/shell_strings.h"

namespace kelo::devices::shell {
namespace {

using kelo::com::StringEntry;

// clang-format off
constexpr StringEntry kShell[] = {
    {12009, u"Alarme"},
    {12154, u"Le protocole configuré pour l'appareil n'est pas disponible."},
    {15121, u"Fermer l'enregistrement après le temps d'inactivité (hh:mm)"},
    {15122, u"%H:%M"},
    {15123, u"(^(([0-1][0-9])|([2][0-3])){0,1}(:([0-5][0-9])){0,1}$){0,1}"},
    {15300, u"FR"},
    {15301, u"FRA"},
    {16200, u"Protocol parameters"},
    {16300, u"Nom d'utilisateur"},
    {16301, u"Mot de passe"},
    {30162, u"0\n0\n0\n,\n0\n1"},
    {30167, u"-1\n1"},
    {30175, u"Temps"},
    {30177, u"-1\n1"},
    {30400, u"Courbes caractéristiques"},
    {30420, u"Température de consigne"},
    {30421, u"Valeur-seuil"},
    {30441, u"-1\n0\n0\n,\n\n1"},
    {30442, u"[-]?([0-9]*\\,)?[0-9]+([eE][-]?[0-9]+)?"},
    {30610, u"Evaluation"},
};

// The same texts in English and German where a language words them
// otherwise. The language code the modules send their devices stays the
// French build's: it chooses what the device writes, which the parsers read.
constexpr StringEntry kShellEnglish[] = {
    {12009, u"Alarm"},
    {12154, u"The protocol configured for the device is not available."},
    {15121, u"Close the record after the idle time (hh:mm)"},
    {16300, u"User name"},
    {16301, u"Password"},
    {30162, u"0\n0\n0\n.\n0\n1"},
    {30175, u"Time"},
    {30400, u"Characteristic lines"},
    {30420, u"Set-point temperature"},
    {30421, u"Threshold"},
    {30441, u"-1\n0\n0\n.\n\n1"},
    {30442, u"[-]?([0-9]*\\.)?[0-9]+([eE][-]?[0-9]+)?"},
};

// German keeps the decimal comma of the base table, so 30162, 30441 and 30442 are not repeated
// here, while English replaces all three with a point. The format 30441 and the mask 30442 must
// agree on that sign: "121,5" fits the base mask, "121.5" the English one.
constexpr StringEntry kShellGerman[] = {
    {12009, u"Alarm"},
    {12154, u"Das für das Gerät eingerichtete Protokoll ist nicht verfügbar."},
    {15121, u"Die Aufzeichnung nach der Ruhezeit schließen (hh:mm)"},
    {16200, u"Protokollparameter"},
    {16300, u"Benutzername"},
    {16301, u"Kennwort"},
    {30175, u"Zeit"},
    {30400, u"Kennlinien"},
    {30420, u"Solltemperatur"},
    {30421, u"Schwellwert"},
    {30610, u"Bewertung"},
};
// clang-format on

constexpr kelo::devices::StringTranslation kShellTranslations[] = {
    {kelo::com::kLanguageEnglish, kShellEnglish},
    {kelo::com::kLanguageGerman, kShellGerman},
};

}  // namespace

// The span points at constant data, so it stays valid while the module is loaded.
std::span<const StringEntry> ShellStrings() { return kShell; }

TextLayer ShellLayer() { return {kShell, kShellTranslations}; }

// Only the base texts are joined; the translations are reached through ShellLayer.
std::vector<StringEntry> JoinShellStrings(std::span<const StringEntry> own) {
  return kit::JoinTextLayers(own, kShell);
}

}  // namespace kelo::devices::shell
