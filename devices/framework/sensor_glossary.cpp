/*
 * Translates French sensor labels into English or German from a fixed table. TranslateFromGlossary
 * reduces the language to its primary part and looks for the whole label first. If that fails, it
 * splits off a closing ordinal such as "3" or "Q2", looks up the rest and puts the ordinal back
 * unchanged. A label or language the table doesn't cover gives an empty optional, never a partly
 * translated text. The data is constant, so calls share no changing state and may come in any
 * order.
 */
#include "devices/framework/sensor_glossary.h"

#include <algorithm>
#include <iterator>

#include "platform/com/module_resources.h"

namespace kelo::devices {

namespace {

// One row of the glossary: French is the search key, the other two are the answers. The pointers
// refer to string literals, which live as long as the program. Several French spellings may lead
// to the same wording, as "Pression chambre" and "Pression de la chambre" both do to "Chamber
// pressure"; each spelling needs a row of its own.
struct Phrase {
  const char16_t* french;
  const char16_t* english;
  const char16_t* german;
};

// clang-format off
constexpr Phrase kPhrases[] = {
    {u"Capteur", u"Sensor", u"Sensor"},
    {u"Température", u"Temperature", u"Temperatur"},
    {u"Pression", u"Pressure", u"Druck"},
    {u"Conductivité", u"Conductivity", u"Leitfähigkeit"},
    {u"Temps", u"Time", u"Zeit"},
    {u"Force", u"Force", u"Kraft"},
    {u"Vitesse", u"Speed", u"Geschwindigkeit"},
    {u"Tension", u"Voltage", u"Spannung"},
    {u"Valeur", u"Value", u"Wert"},
    {u"Valeur A0", u"A0 value", u"A0-Wert"},
    {u"Valeur F0", u"F0 value", u"F0-Wert"},
    {u"Température de chambre", u"Chamber temperature", u"Kammertemperatur"},
    {u"Température chambre", u"Chamber temperature", u"Kammertemperatur"},
    {u"Pression dans la chambre", u"Chamber pressure", u"Kammerdruck"},
    {u"Pression chambre", u"Chamber pressure", u"Kammerdruck"},
    {u"Pression dans la chambre, élevée", u"Chamber pressure, high", u"Kammerdruck, hoch"},
    {u"Pression de l'enveloppe", u"Jacket pressure", u"Manteldruck"},
    {u"Température de l'enveloppe", u"Jacket temperature", u"Manteltemperatur"},
    {u"Température de consigne", u"Set-point temperature", u"Solltemperatur"},
    {u"Température (Ref)", u"Temperature (Ref)", u"Temperatur (Ref)"},
    {u"Température de produit", u"Product temperature", u"Produkttemperatur"},
    {u"Température du protocole", u"Protocol temperature", u"Protokolltemperatur"},
    {u"Température zone de lavage", u"Wash zone temperature", u"Temperatur Waschzone"},
    {u"Température de l'eau de refroidissement", u"Cooling water temperature", u"Kühlwassertemperatur"},
    {u"Température vapeur saturée", u"Saturated steam temperature", u"Sattdampftemperatur"},
    {u"Température surchauffeur", u"Superheater temperature", u"Überhitzertemperatur"},
    {u"Température générateur de vapeur", u"Steam generator temperature", u"Dampferzeugertemperatur"},
    {u"Vapeur saturée", u"Saturated steam", u"Sattdampf"},
    {u"Pression de contact", u"Contact pressure", u"Anpressdruck"},
    {u"Pression de contact (Ref)", u"Contact pressure (Ref)", u"Anpressdruck (Ref)"},
    {u"Vitesse de soudure", u"Sealing speed", u"Siegelgeschwindigkeit"},
    {u"Vitesse de soudure (Ref)", u"Sealing speed (Ref)", u"Siegelgeschwindigkeit (Ref)"},
    {u"Vitesse du ventilateur", u"Fan speed", u"Lüfterdrehzahl"},
    {u"Durée", u"Duration", u"Dauer"},
    {u"Durée soudure", u"Sealing time", u"Siegelzeit"},
    {u"Niveau de remplissage", u"Fill level", u"Füllstand"},
    {u"Capteur de température", u"Temperature sensor", u"Temperatursensor"},
    {u"Capteur de température NTC", u"NTC temperature sensor", u"Temperatursensor NTC"},
    {u"Capteur de température PT100", u"PT100 temperature sensor", u"Temperatursensor PT100"},
    {u"Capteur de pression", u"Pressure sensor", u"Drucksensor"},
    {u"Capteur de conductivité", u"Conductivity sensor", u"Leitfähigkeitssensor"},
    {u"Alarme", u"Alarm", u"Alarm"},
    {u"Sous-type", u"Subtype", u"Untertyp"},
    {u"Caractéristique", u"Characteristic", u"Kennlinie"},
    {u"Capteur flottant - température", u"Loose sensor - temperature", u"Freier Sensor - Temperatur"},
    {u"Valeurs mesurées", u"Measured values", u"Messwerte"},
    {u"Valeurs calculées", u"Calculated values", u"Berechnete Werte"},
    {u"Valeurs de consigne", u"Set points", u"Sollwerte"},
    {u"Valeur actuelle", u"Current value", u"Istwert"},
    {u"Capteurs", u"Sensors", u"Sensoren"},
    {u"Conductivité (limite)", u"Conductivity (limit)", u"Leitfähigkeit (Grenzwert)"},
    {u"Conductivité (Limit)", u"Conductivity (limit)", u"Leitfähigkeit (Grenzwert)"},
    {u"Durée de soudure", u"Sealing time", u"Siegelzeit"},
    {u"Pression de la chambre", u"Chamber pressure", u"Kammerdruck"},
    {u"Pression de chambre (Kelo)", u"Chamber pressure (Kelo)", u"Kammerdruck (Kelo)"},
    {u"Pression enveloppe", u"Jacket pressure", u"Manteldruck"},
    {u"Pression de la double enveloppe", u"Double-jacket pressure", u"Doppelmanteldruck"},
    {u"Pression, double enveloppe", u"Pressure, double jacket", u"Druck, Doppelmantel"},
    {u"Pression évaporateur", u"Evaporator pressure", u"Verdampferdruck"},
    {u"Pression, contrôle du processus", u"Pressure, process control", u"Druck, Prozesskontrolle"},
    {u"Pression, traçabilité", u"Pressure, traceability", u"Druck, Rückverfolgbarkeit"},
    {u"Pression LT endoscope", u"Leak test pressure, endoscope", u"Dichtheitsprüfdruck Endoskop"},
    {u"Puissance plasma", u"Plasma power", u"Plasmaleistung"},
    {u"Puissance de l'évaporateur", u"Evaporator power", u"Verdampferleistung"},
    {u"Concentration de substance", u"Substance concentration", u"Stoffkonzentration"},
    {u"Temps restant, préfiltre", u"Time remaining, pre-filter", u"Restzeit, Vorfilter"},
    {u"Temps restant, filtre fin", u"Time remaining, fine filter", u"Restzeit, Feinfilter"},
    {u"Température (Diff)", u"Temperature (Diff)", u"Temperatur (Diff)"},
    {u"Température (Ind)", u"Temperature (Ind)", u"Temperatur (Ind)"},
    {u"Température (Reference)", u"Temperature (reference)", u"Temperatur (Referenz)"},
    {u"Température (référence)", u"Temperature (reference)", u"Temperatur (Referenz)"},
    {u"Température (redondante)", u"Temperature (redundant)", u"Temperatur (redundant)"},
    {u"Température (séchage)", u"Temperature (drying)", u"Temperatur (Trocknung)"},
    {u"Température (théorique)", u"Temperature (theoretical)", u"Temperatur (theoretisch)"},
    {u"Température (réservoir 1)", u"Temperature (tank 1)", u"Temperatur (Behälter 1)"},
    {u"Température (réservoir 2)", u"Temperature (tank 2)", u"Temperatur (Behälter 2)"},
    {u"Température, contrôle du processus", u"Temperature, process control", u"Temperatur, Prozesskontrolle"},
    {u"Température, traçabilité", u"Temperature, traceability", u"Temperatur, Rückverfolgbarkeit"},
    {u"Température, réservoir de circulation", u"Temperature, circulation tank", u"Temperatur, Umlaufbehälter"},
    {u"Température de circulation du conteneur", u"Container circulation temperature", u"Umlauftemperatur Container"},
    {u"Température de chambre (Kelo)", u"Chamber temperature (Kelo)", u"Kammertemperatur (Kelo)"},
    {u"Température de la chambre", u"Chamber temperature", u"Kammertemperatur"},
    {u"Température de paroi dans la chambre", u"Chamber wall temperature", u"Kammerwandtemperatur"},
    {u"Température air extérieur", u"Outside air temperature", u"Außenlufttemperatur"},
    {u"Température air intérieur", u"Inside air temperature", u"Innenlufttemperatur"},
    {u"Température d'air à l'extérieur", u"Outside air temperature", u"Außenlufttemperatur"},
    {u"Température d'air à l'intérieur", u"Inside air temperature", u"Innenlufttemperatur"},
    {u"Température air circuit de séchage", u"Drying circuit air temperature", u"Lufttemperatur Trocknungskreis"},
    {u"Température air du circuit de séchage", u"Drying circuit air temperature", u"Lufttemperatur Trocknungskreis"},
    {u"Température bouteille", u"Bottle temperature", u"Flaschentemperatur"},
    {u"Température charge", u"Load temperature", u"Beladungstemperatur"},
    {u"Température référence", u"Reference temperature", u"Referenztemperatur"},
    {u"Température de consigne de l'eau", u"Water set-point temperature", u"Wasser-Solltemperatur"},
    {u"Température de consigne du séchage", u"Drying set-point temperature", u"Trocknungs-Solltemperatur"},
    {u"Température de flux", u"Flow temperature", u"Vorlauftemperatur"},
    {u"Température d´eau", u"Water temperature", u"Wassertemperatur"},
    {u"Température de l'eau (corrigée)", u"Water temperature (corrected)", u"Wassertemperatur (korrigiert)"},
    {u"Température de l'eau (régulation)", u"Water temperature (control)", u"Wassertemperatur (Regelung)"},
    {u"Température de l'évaporateur", u"Evaporator temperature", u"Verdampfertemperatur"},
    {u"Température évaporateur", u"Evaporator temperature", u"Verdampfertemperatur"},
    {u"Temp. évaporateur", u"Evaporator temp.", u"Verdampfertemp."},
    {u"Température de séchage", u"Drying temperature", u"Trocknungstemperatur"},
    {u"Température du produit", u"Product temperature", u"Produkttemperatur"},
    {u"Température détecteur d'air", u"Air detector temperature", u"Luftdetektortemperatur"},
    {u"Température enveloppe", u"Jacket temperature", u"Manteltemperatur"},
    {u"Température pompe", u"Pump temperature", u"Pumpentemperatur"},
    {u"Température prescrite", u"Prescribed temperature", u"Vorgabetemperatur"},
    {u"Température réelle", u"Actual temperature", u"Isttemperatur"},
    {u"Température vidange", u"Drain temperature", u"Ablauftemperatur"},
    {u"Température évacuation", u"Discharge temperature", u"Auslasstemperatur"},
    {u"Temp. arrière de chambre", u"Chamber rear temp.", u"Temp. Kammer hinten"},
    {u"Temp. façade de chambre", u"Chamber front temp.", u"Temp. Kammer vorne"},
    {u"Temp. milieu de chambre", u"Chamber centre temp.", u"Temp. Kammermitte"},
    {u"Temp. porte entrée", u"Loading door temp.", u"Temp. Beladetür"},
    {u"Temp. porte sortie", u"Unloading door temp.", u"Temp. Entladetür"},
    {u"Vitesse du bras de lavage, bas", u"Spray arm speed, bottom", u"Sprüharmdrehzahl, unten"},
    {u"Vitesse du bras de lavage, haut", u"Spray arm speed, top", u"Sprüharmdrehzahl, oben"},
    {u"Vitesse du bras de lavage, panier", u"Spray arm speed, basket", u"Sprüharmdrehzahl, Korb"},
    {u"Valeur-seuil", u"Threshold", u"Schwellwert"},
    {u"Volume", u"Volume", u"Volumen"},
};
// clang-format on

constexpr LANGID kLanguages[] = {kelo::com::kLanguageEnglish, kelo::com::kLanguageGerman};

// A LANGID holds the primary language in its low ten bits and the regional variant above them.
// British English 0x0809 and American English 0x0409 both become 0x09, so regional variants share
// one wording.
constexpr LANGID kPrimaryLanguageMask = 0x3FF;

// Linear search for an exact match: case, accents, punctuation and spacing all count, so "capteur"
// doesn't find "Capteur". Should a French text occur twice, the first row wins and the later one
// is never reached. The returned pointer leads into the constant table and needs no release; null
// means no row.
const Phrase* Find(std::u16string_view french) {
  const auto at = std::find_if(std::begin(kPhrases), std::end(kPhrases),
                               [&](const Phrase& phrase) { return french == phrase.french; });
  return at != std::end(kPhrases) ? at : nullptr;
}

// Where the ordinal ending `text` starts (its space), or npos: a last word
// of digits, capitals, points and degree signs that holds a digit ("3",
// "Q2", "F5.1", "134°").
std::size_t OrdinalStart(std::u16string_view text) {
  // Only the plain space separates words here. A text without one has no last word to split off,
  // and a text that ends in one has an empty last word; both give npos. For "Capteur 3" the space
  // is at 7.
  const std::size_t space = text.rfind(u' ');
  if (space == std::u16string_view::npos || space + 1 == text.size()) return std::u16string_view::npos;
  // Guards against a last word made only of capitals or points: the "NTC" in "Capteur NTC" passes
  // the character test but holds no digit, so it isn't taken as an ordinal.
  bool digit = false;
  // One character outside the set rejects the whole word, so "2b" fails at its lower-case letter
  // and "(3)" at the bracket. Accented capitals fail too, since the range covers A to Z only.
  for (char16_t c : text.substr(space + 1)) {
    if (c >= u'0' && c <= u'9') {
      digit = true;
    } else if ((c < u'A' || c > u'Z') && c != u'.' && c != u'°') {
      return std::u16string_view::npos;
    }
  }
  return digit ? space : std::u16string_view::npos;
}

// Expects a language already reduced by kPrimaryLanguageMask; a full id such as 0x0809 would match
// neither comparison. Any other language gives null, French included, so callers must test the
// result.
const char16_t* Wording(const Phrase& phrase, LANGID primary) {
  if (primary == kelo::com::kLanguageEnglish) return phrase.english;
  if (primary == kelo::com::kLanguageGerman) return phrase.german;
  return nullptr;
}

}  // namespace

// The span refers to a constant array with static lifetime, so it may be kept. A further language
// has to be added in three places together: this list, a column of Phrase and a branch in Wording.
// Listed here alone, it would be announced but yield no translation.
std::span<const LANGID> GlossaryLanguages() { return kLanguages; }

std::optional<std::u16string> TranslateFromGlossary(std::u16string_view french, LANGID language) {
  // Done once, before both lookups, because Wording compares with primary languages.
  const LANGID primary = language & kPrimaryLanguageMask;
  // The whole label goes first because some phrases end in something that looks like an ordinal.
  // "Capteur de température PT100" has its own row and gives "PT100 temperature sensor"; split at
  // the last space it would give "Temperature sensor PT100".
  if (const Phrase* phrase = Find(french)) {
    if (const char16_t* text = Wording(*phrase, primary)) return std::u16string(text);
    // The phrase is known but the language isn't covered. Splitting off an ordinal couldn't change
    // that, so the search ends here.
    return std::nullopt;
  }
  const std::size_t ordinal = OrdinalStart(french);
  // An empty label also ends here: it matches no row and has no space.
  if (ordinal == std::u16string_view::npos) return std::nullopt;
  // The cut leaves out the space, as the rows have none at their end. Only one ordinal is removed:
  // "Capteur 3 4" leaves "Capteur 3", which has no row, and so stays untranslated.
  const Phrase* phrase = Find(french.substr(0, ordinal));
  const char16_t* text = phrase != nullptr ? Wording(*phrase, primary) : nullptr;
  // Covers both a missing phrase and a language without wording.
  if (text == nullptr) return std::nullopt;
  // The rest starts at the space itself, so no separator has to be added: "Température 3" is split
  // at 11 and becomes "Temperature" plus " 3". The ordinal is copied as it stands, whatever the
  // language.
  return std::u16string(text) + std::u16string(french.substr(ordinal));
}

}  // namespace kelo::devices
