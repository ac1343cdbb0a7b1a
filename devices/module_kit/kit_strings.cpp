#include "devices/module_kit/kit_strings.h"

#include <algorithm>
#include <iterator>

namespace kelo::devices::kit {
namespace {

using kelo::com::StringEntry;

// The texts of the French build that every module carries; the range
// formats give a signed number with one decimal.
// clang-format off
constexpr StringEntry kKit[] = {
    {15100, u"Divers"},
    {15101, u"Opérations par enregistrements"},
    {15102, u"0\n0\n0\n,\n\n1"},
    {15103, u"[0-9][0-9]"},
    {15111, u"Heure limite de l'enregistrement quotidien"},
    {15112, u"%H:%M:%S"},
    {15113, u"(^(20|21|22|23|[0-1]?\\d):[0-5]?\\d:[0-5]?\\d$){0,1}"},
    {15200, u"TCP/IP"},
    {30160, u"Capteur de pression"},
    {30161, u"hPa\nkPa\nbar\nmbar\nmtorr\n-"},
    {30162, u"-1\n0\n0\n,\n\n1"},
    {30165, u"Capteur de conductivité"},
    {30166, u"µS/cm\nmS/cm\n-"},
    {30167, u"-1\n0\n0\n,\n\n1"},
    {30170, u"Pourcentage"},
    {30171, u"%\n-"},
    {30172, u"-1\n0\n0\n,\n\n1"},
    {30175, u"Durée"},
    {30176, u"s\n-"},
    {30177, u"-1\n0\n0\n,\n\n1"},
    {30180, u"Force"},
    {30181, u"N\nlbf\n-"},
    {30182, u"-1\n0\n0\n,\n\n1"},
    {30185, u"Vitesse"},
    {30186, u"m/s\nm/min\nft/s\nft/min\ncm/s\nmm/s\ndm/min\n-"},
    {30187, u"-1\n0\n0\n,\n\n1"},
    {30190, u"Performance"},
    {30191, u"W\n-"},
    {30192, u"-1\n0\n0\n,\n\n1"},
    {30193, u"Concentration de substance"},
    {30194, u"mg/l\n-"},
    {30195, u"-1\n0\n0\n,\n\n1"},
    {30196, u"Tension"},
    {30197, u"mvolts\nvolts\n-"},
    {30198, u"-1\n0\n0\n,\n\n1"},
    {30203, u"Valeur"},
    {30204, u"\n-"},
    {30205, u"-1\n0\n0\n,\n\n1"},
    {30206, u"Weight"},
    {30207, u"mg\ng\nkg\n-"},
    {30208, u"-1\n0\n0\n,\n\n1"},
    {30209, u"Current"},
    {30210, u"A\n-"},
    {30211, u"-1\n0\n0\n,\n\n1"},
    {30212, u"Volume"},
    {30213, u"l\ndl\ncl\nml\nµl\n-"},
    {30214, u"-1\n0\n0\n,\n\n1"},
    {30400, u"Courbes caractéristiques"},
    {30420, u"Température de consigne"},
    {30441, u"0\n0\n0\n\n\n1"},
    {30442, u"0|[-]?[1-9][0-9]*"},
    {30500, u"Indicateurs"},
    {30520, u"Valeur A0"},
    {30521, u"Valeur F0"},
    {30530, u"Résistance thermique (°C)"},
    {30531, u"Température de référence (°C)"},
    {30532, u"Température de départ (°C)"},
    {30533, u"Tolérance (°C)"},
    {30534, u"Écart de température (°C)"},
    {30541, u"0\n0\n0\n\n\n1"},
    {30542, u"0|[-]?[1-9][0-9]*"},
    {30543, u"-1\n1\n0\n,\n\n1"},
    {30544, u"[-]?([0-9]*\\,)?[0-9]+([eE][-]?[0-9]+)?"},
    {30600, u"Evaluations"},
    {30610, u"Nom"},
    {30620, u"Vapeur saturée"},
    {30621, u"Type"},
    {30641, u"EN 13060\nIAPWS\n-"},
    {30701, u"Capteur 1"},
    {30702, u"Capteur 2"},
    {30703, u"Capteur 3"},
    {30704, u"Capteur 4"},
    {30705, u"Capteur 5"},
    {30706, u"Capteur 6"},
    {30707, u"Capteur 7"},
    {30708, u"Capteur 8"},
    {30709, u"Capteur 9"},
    {30710, u"Capteur 10"},
    {30711, u"Capteur 11"},
    {30712, u"Capteur 12"},
    {30713, u"Capteur 13"},
    {30714, u"Capteur 14"},
    {30715, u"Capteur 15"},
    {30716, u"Capteur 16"},
    {30717, u"Capteur 17"},
    {30718, u"Capteur 18"},
    {30719, u"Capteur 19"},
    {30720, u"Capteur 20"},
    {30721, u"Capteur 21"},
    {30722, u"Capteur 22"},
    {30723, u"Capteur 23"},
    {30724, u"Capteur 24"},
    {30725, u"Capteur 25"},
    {30726, u"Capteur 26"},
    {30727, u"Capteur 27"},
    {30728, u"Capteur 28"},
    {30729, u"Capteur 29"},
    {30730, u"Capteur 30"},
    {30731, u"Capteur 31"},
    {30732, u"Capteur 32"},
    {30733, u"Capteur 33"},
    {30734, u"Capteur 34"},
    {30735, u"Capteur 35"},
    {30736, u"Capteur 36"},
    {30737, u"Capteur 37"},
    {30738, u"Capteur 38"},
    {30739, u"Capteur 39"},
    {30740, u"Capteur 40"},
    {30741, u"Capteur 41"},
    {30742, u"Capteur 42"},
    {30743, u"Capteur 43"},
    {30744, u"Capteur 44"},
    {30800, u"Température du produit"},
    {30803, u"Température chambre"},
    {30807, u"Température du protocole"},
    {30808, u"Température vapeur saturée"},
    {30809, u"Température"},
    {30810, u"Température 1"},
    {30811, u"Température 2"},
    {30812, u"Température 3"},
    {30850, u"Pression chambre"},
    {30851, u"Pression de contact"},
    {30852, u"Pression"},
    {30853, u"Pression de l'enveloppe"},
    {30880, u"Vitesse de soudure"},
    {30881, u"Durée de soudure"},
};
// clang-format on

bool ById(const StringEntry& a, const StringEntry& b) { return a.id < b.id; }

}  // namespace

std::span<const StringEntry> KitStrings() { return kKit; }

std::vector<StringEntry> JoinKitStrings(std::span<const StringEntry> own) { return JoinTextLayers(own, kKit); }

std::vector<StringEntry> JoinTextLayers(std::span<const StringEntry> own, std::span<const StringEntry> base) {
  std::vector<StringEntry> mine(own.begin(), own.end());
  std::stable_sort(mine.begin(), mine.end(), ById);
  std::vector<StringEntry> all;
  all.reserve(mine.size() + base.size());
  // The own layer first, so that the merge keeps its text of an id both have.
  std::set_union(mine.begin(), mine.end(), base.begin(), base.end(), std::back_inserter(all), ById);
  return all;
}

}  // namespace kelo::devices::kit
