#include "devices/framework/device_strings.h"

#include <algorithm>
#include <iterator>

namespace kelo::devices {
namespace {

using kelo::com::StringEntry;

// The texts of the French build, which is the one the modules carry built in.
// clang-format off
constexpr StringEntry kShared[] = {
    {10100, u"%d.%m.%Y"},
    {10101, u"%H:%M:%S"},
    {10102, u"%d.%m.%Y %H:%M:%S"},
    {10105, u"%d.%m.%y"},
    {10110, u"%H:%M:%S"},
    {10111, u"%D:%H:%M:%S"},
    {10112, u"%O:%M:%S"},
    {10113, u"%O"},
    // A day, month and four-digit year, each separated by "/", "-" or ".",
    // with the lengths of the months and 29 February only in leap years.
    {10120, u"(^((0?[1-9]|1\\d|2[0-8])[./-](0?[1-9]|1[0-2])|(29|30)[./-](0?[13-9]|1[0-2])|31[./-](0?[13578]|1[02]))"
            u"[./-]\\d{4}$|^29[./-]0?2[./-](\\d\\d(0[48]|[2468][048]|[13579][26])|([02468][048]|[13579][26])00)$){0,1}"},
    {10121, u"(^((20|21|22|23|[0-1]?\\d):[0-5]?\\d:[0-5]?\\d)$){0,1}"},
    {10123, u"(^(\\d{1,5}(:\\d{1,2}){0,2}$){0,1}"},
    {10124, u"(^(\\d{1,5}(:\\d{1,2}){0,3}$){0,1}"},
    {10125, u"(^(\\d{1,12}(:\\d{1,2}){0,2})$){0,1}"},
    {10130, u"0\n0\n0\n\n\n1"},
    {10140, u"(0|[-]?[1-9][0-9]*)?"},
    {10141, u"([1-9][0-9]*)?"},
    {10142, u"(0|[1-9][0-9]*)?"},
    {11000, u"Validation"},
    {11001, u"Libéré par"},
    {11002, u"Evaluation du processus"},
    {11003, u"Libération du produit"},
    {11004, u"Libéré le"},
    {11102, u"Inconnu\nEn ordre\nPas en ordre\nInconnu"},
    {11103, u"Inconnu\nOui\nNon\nInconnu"},
    {12000, u"Information"},
    {12001, u"Nom de l'appareil"},
    {12002, u"Entreprise"},
    {12003, u"Type"},
    {12005, u"Statut"},
    {12006, u"Lieu"},
    {12007, u"Numéro de fabricant"},
    {12008, u"Compteur de cycles"},
    {12010, u"Activé"},
    {12105, u"Pas initialisé\nInitialisé\nConnexion\nPrêt\nConnecté\nEnregistrement en cours\nErreur survenue\nInconnu"},
    {12110, u"Non\nOui\nInconnu"},
    {12115, u"Impression d'étiquettes"},
    {12120, u"Oui\nNon\n-"},
    {12130, u"Kelo ID"},
    {12135, u"Délai d'attente (secondes)"},
    {12140, u"Message"},
    {12150, u"Aucun transport n'est configuré pour l'appareil."},
    {12151, u"Le transport configuré pour l'appareil n'est pas disponible."},
    {12152, u"Aucun parser n'est configuré pour l'appareil."},
    {12153, u"Le parser configuré pour l'appareil n'est pas disponible."},
    {13000, u"Affichage"},
    {13010, u"Graphique"},
    {13020, u"Couleur d'arrière plan"},
    {13021, u"Couleur de premier plan"},
    {13022, u"Couleur du quadrillage"},
    {14000, u"Édition"},
    {14001, u"Imprimante d'étiquettes"},
    {14002, u"Imprimante"},
    {14003, u"Pdf"},
    {14100, u"Étiquettes"},
    {14101, u"Ligne graphique"},
    {14102, u"Rapport"},
    {14103, u"Protocoles"},
    {14104, u"Champs de l'utilisateur"},
    {14105, u"Valeurs mesurées"},
    {14106, u"Informations"},
    {14107, u"Impression en couleurs"},
    {14200, u"Oui\nNon\n-"},
    {14300, u"Catégorie d'appareils"},
    {14320, u"Aucun\nDemo\nAutoclave\nRDG\nCapteur\nScelleuse\nPlasma\nEndo\nEau\nÉtuve\nGarrot\nDrying Cabinet\nInconnu"},
    {15000, u"Compteurs"},
    {15001, u"Compteurs"},
    {15010, u"Durée de programme (heures)"},
    {15011, u"Charge"},
    {15012, u"Durée de séchage (heures)"},
    {16000, u"Champs d´utilisateur"},
    {16001, u"Commentaires"},
    {30100, u"Capteurs"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
    {30103, u"Nom"},
    {30104, u"Id"},
    {30105, u"Unité"},
    {30106, u"Type"},
    {30107, u"Couleur"},
    {30110, u"Afficher"},
    {30111, u"Oui\nNon\n-"},
    {30120, u"Valeur actuelle"},
    {30130, u"Gradiant"},
    {30131, u"-1\n0\n0\n,\n\n1"},
    {30132, u"[-]?([0-9]*\\,)?[0-9]+([eE][-]?[0-9]+)?"},
    {30140, u"Offset"},
    {30141, u"-1\n0\n0\n,\n\n1"},
    {30142, u"[-]?([0-9]*\\,)?[0-9]+([eE][-]?[0-9]+)?"},
    {30150, u"°C"},
    {30151, u"°C\n°F\n-"},
    {30152, u"Capteur de température PT100"},
    {30153, u"-1\n0\n0\n,\n\n1"},
    {30154, u"Capteur de température NTC"},
    {30155, u"Capteur de température"},
    {30156, u"Capteur de température PT1000"},
    {30157, u"Evaluation"},
};
// clang-format on

bool ById(const StringEntry& a, const StringEntry& b) { return a.id < b.id; }

}  // namespace

std::span<const StringEntry> SharedStrings() { return kShared; }

std::vector<StringEntry> JoinStrings(std::span<const StringEntry> own) {
  std::vector<StringEntry> mine(own.begin(), own.end());
  std::stable_sort(mine.begin(), mine.end(), ById);
  std::vector<StringEntry> all;
  all.reserve(mine.size() + std::size(kShared));
  // Module first, so that the merge keeps the module's text of an id both have.
  std::set_union(mine.begin(), mine.end(), std::begin(kShared), std::end(kShared), std::back_inserter(all), ById);
  return all;
}

}  // namespace kelo::devices
