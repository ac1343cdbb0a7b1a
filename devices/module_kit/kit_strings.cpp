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

// The same texts in English and German, where a language words them
// otherwise than the French build; the sensors' names by position are the
// same in both.
// clang-format off
constexpr StringEntry kKitEnglish[] = {
    {15100, u"Miscellaneous"},
    {15101, u"Operations per record"},
    {15102, u"0\n0\n0\n.\n\n1"},
    {15111, u"Deadline of the daily record"},
    {30160, u"Pressure sensor"},
    {30162, u"-1\n0\n0\n.\n\n1"},
    {30165, u"Conductivity sensor"},
    {30167, u"-1\n0\n0\n.\n\n1"},
    {30170, u"Percentage"},
    {30172, u"-1\n0\n0\n.\n\n1"},
    {30175, u"Duration"},
    {30177, u"-1\n0\n0\n.\n\n1"},
    {30180, u"Force"},
    {30182, u"-1\n0\n0\n.\n\n1"},
    {30185, u"Speed"},
    {30187, u"-1\n0\n0\n.\n\n1"},
    {30190, u"Power"},
    {30192, u"-1\n0\n0\n.\n\n1"},
    {30193, u"Substance concentration"},
    {30195, u"-1\n0\n0\n.\n\n1"},
    {30196, u"Voltage"},
    {30198, u"-1\n0\n0\n.\n\n1"},
    {30203, u"Value"},
    {30205, u"-1\n0\n0\n.\n\n1"},
    {30208, u"-1\n0\n0\n.\n\n1"},
    {30211, u"-1\n0\n0\n.\n\n1"},
    {30214, u"-1\n0\n0\n.\n\n1"},
    {30400, u"Characteristic lines"},
    {30420, u"Set-point temperature"},
    {30500, u"Indicators"},
    {30520, u"A0 value"},
    {30521, u"F0 value"},
    {30530, u"z value (°C)"},
    {30531, u"Reference temperature (°C)"},
    {30532, u"Start temperature (°C)"},
    {30533, u"Tolerance (°C)"},
    {30534, u"Temperature difference (°C)"},
    {30543, u"-1\n1\n0\n.\n\n1"},
    {30544, u"[-]?([0-9]*\\.)?[0-9]+([eE][-]?[0-9]+)?"},
    {30610, u"Name"},
    {30620, u"Saturated steam"},
    {30800, u"Product temperature"},
    {30803, u"Chamber temperature"},
    {30807, u"Log temperature"},
    {30808, u"Saturated steam temperature"},
    {30809, u"Temperature"},
    {30810, u"Temperature 1"},
    {30811, u"Temperature 2"},
    {30812, u"Temperature 3"},
    {30850, u"Chamber pressure"},
    {30851, u"Contact pressure"},
    {30852, u"Pressure"},
    {30853, u"Jacket pressure"},
    {30880, u"Sealing speed"},
    {30881, u"Sealing time"},
};

constexpr StringEntry kSensorPositions[] = {
    {30701, u"Sensor 1"},
    {30702, u"Sensor 2"},
    {30703, u"Sensor 3"},
    {30704, u"Sensor 4"},
    {30705, u"Sensor 5"},
    {30706, u"Sensor 6"},
    {30707, u"Sensor 7"},
    {30708, u"Sensor 8"},
    {30709, u"Sensor 9"},
    {30710, u"Sensor 10"},
    {30711, u"Sensor 11"},
    {30712, u"Sensor 12"},
    {30713, u"Sensor 13"},
    {30714, u"Sensor 14"},
    {30715, u"Sensor 15"},
    {30716, u"Sensor 16"},
    {30717, u"Sensor 17"},
    {30718, u"Sensor 18"},
    {30719, u"Sensor 19"},
    {30720, u"Sensor 20"},
    {30721, u"Sensor 21"},
    {30722, u"Sensor 22"},
    {30723, u"Sensor 23"},
    {30724, u"Sensor 24"},
    {30725, u"Sensor 25"},
    {30726, u"Sensor 26"},
    {30727, u"Sensor 27"},
    {30728, u"Sensor 28"},
    {30729, u"Sensor 29"},
    {30730, u"Sensor 30"},
    {30731, u"Sensor 31"},
    {30732, u"Sensor 32"},
    {30733, u"Sensor 33"},
    {30734, u"Sensor 34"},
    {30735, u"Sensor 35"},
    {30736, u"Sensor 36"},
    {30737, u"Sensor 37"},
    {30738, u"Sensor 38"},
    {30739, u"Sensor 39"},
    {30740, u"Sensor 40"},
    {30741, u"Sensor 41"},
    {30742, u"Sensor 42"},
    {30743, u"Sensor 43"},
    {30744, u"Sensor 44"},
};

constexpr StringEntry kKitGerman[] = {
    {15100, u"Sonstiges"},
    {15101, u"Vorgänge je Aufzeichnung"},
    {15111, u"Schlusszeit der täglichen Aufzeichnung"},
    {30160, u"Drucksensor"},
    {30165, u"Leitfähigkeitssensor"},
    {30170, u"Prozent"},
    {30175, u"Dauer"},
    {30180, u"Kraft"},
    {30185, u"Geschwindigkeit"},
    {30190, u"Leistung"},
    {30193, u"Stoffkonzentration"},
    {30196, u"Spannung"},
    {30203, u"Wert"},
    {30206, u"Gewicht"},
    {30209, u"Strom"},
    {30212, u"Volumen"},
    {30400, u"Kennlinien"},
    {30420, u"Solltemperatur"},
    {30500, u"Kennwerte"},
    {30520, u"A0-Wert"},
    {30521, u"F0-Wert"},
    {30530, u"z-Wert (°C)"},
    {30531, u"Referenztemperatur (°C)"},
    {30532, u"Starttemperatur (°C)"},
    {30533, u"Toleranz (°C)"},
    {30534, u"Temperaturabweichung (°C)"},
    {30600, u"Bewertungen"},
    {30610, u"Name"},
    {30620, u"Sattdampf"},
    {30621, u"Typ"},
    {30800, u"Produkttemperatur"},
    {30803, u"Kammertemperatur"},
    {30807, u"Protokolltemperatur"},
    {30808, u"Sattdampftemperatur"},
    {30809, u"Temperatur"},
    {30810, u"Temperatur 1"},
    {30811, u"Temperatur 2"},
    {30812, u"Temperatur 3"},
    {30850, u"Kammerdruck"},
    {30851, u"Anpressdruck"},
    {30852, u"Druck"},
    {30853, u"Manteldruck"},
    {30880, u"Siegelgeschwindigkeit"},
    {30881, u"Siegelzeit"},
};
// clang-format on

constexpr StringTranslation kKitTranslations[] = {
    {kelo::com::kLanguageEnglish, kKitEnglish},
    {kelo::com::kLanguageEnglish, kSensorPositions},
    {kelo::com::kLanguageGerman, kKitGerman},
    {kelo::com::kLanguageGerman, kSensorPositions},
};

bool ById(const StringEntry& a, const StringEntry& b) { return a.id < b.id; }

}  // namespace

std::span<const StringEntry> KitStrings() { return kKit; }

TextLayer KitLayer() { return {kKit, kKitTranslations}; }

std::vector<StringEntry> JoinUpperLayers(std::span<const TextLayer> upper) {
  std::vector<StringEntry> joined;
  for (auto layer = upper.rbegin(); layer != upper.rend(); ++layer) joined = JoinTextLayers(layer->texts, joined);
  return joined;
}

std::vector<TextLayer> KitModuleLayers(std::span<const TextLayer> upper) {
  std::vector<TextLayer> layers(upper.begin(), upper.end());
  layers.push_back(KitLayer());
  layers.push_back(SharedLayer());
  return layers;
}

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
