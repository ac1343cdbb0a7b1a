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
// clang-format on

}  // namespace

std::span<const StringEntry> ShellStrings() { return kShell; }

std::vector<StringEntry> JoinShellStrings(std::span<const StringEntry> own) {
  return kit::JoinTextLayers(own, kShell);
}

}  // namespace kelo::devices::shell
