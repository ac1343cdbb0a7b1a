/*
 * Holds the framework's built-in French texts with their English and German wording, and merges
 * them with a module's own tables. A module's layers run from its own down to the framework's, and
 * their order decides whose text or translation wins. Translating starts with what the layers word
 * themselves; the glossary then fills in shown texts that are still untranslated. The results are
 * in ascending id order, which the merging and look-ups here rely on. Entries borrow their
 * characters from the tables they came from, except for glossary texts, which the returned
 * ModuleTranslation owns.
 */
#include "devices/framework/device_strings.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>

#include "devices/framework/sensor_glossary.h"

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

// The same texts in English and German; ids a language words as the French
// build does (formats, units, names) are left out and keep that text.
// English dates keep the day before the month, which is the order a typed
// date is read back in.
// clang-format off
constexpr StringEntry kSharedEnglish[] = {
    {10100, u"%d/%m/%Y"},
    {10102, u"%d/%m/%Y %H:%M:%S"},
    {10105, u"%d/%m/%y"},
    {11000, u"Release"},
    {11001, u"Released by"},
    {11002, u"Process evaluation"},
    {11003, u"Product release"},
    {11004, u"Released on"},
    {11102, u"Unknown\nIn order\nNot in order\nUnknown"},
    {11103, u"Unknown\nYes\nNo\nUnknown"},
    {12001, u"Device name"},
    {12002, u"Maker"},
    {12005, u"Status"},
    {12006, u"Location"},
    {12007, u"Serial number"},
    {12008, u"Cycle counter"},
    {12010, u"Activated"},
    {12105, u"Not initialised\nInitialised\nConnecting\nReady\nConnected\nRecording\nAn error occurred\nUnknown"},
    {12110, u"No\nYes\nUnknown"},
    {12115, u"Label printing"},
    {12120, u"Yes\nNo\n-"},
    {12135, u"Waiting time (seconds)"},
    {12150, u"No connection is configured for the device."},
    {12151, u"The connection configured for the device is not available."},
    {12152, u"No parser is configured for the device."},
    {12153, u"The parser configured for the device is not available."},
    {13000, u"Display"},
    {13010, u"Chart"},
    {13020, u"Background colour"},
    {13021, u"Foreground colour"},
    {13022, u"Grid colour"},
    {14000, u"Output"},
    {14001, u"Label printer"},
    {14002, u"Printer"},
    {14003, u"PDF"},
    {14100, u"Labels"},
    {14101, u"Chart"},
    {14102, u"Report"},
    {14103, u"Logs"},
    {14104, u"User fields"},
    {14105, u"Measured values"},
    {14106, u"Information"},
    {14107, u"Colour printing"},
    {14200, u"Yes\nNo\n-"},
    {14300, u"Device category"},
    {14320, u"None\nDemo\nSteriliser\nWasher-disinfector\nSensor\nSealer\nPlasma\nEndoscope\nWater\n"
            u"Dry-heat steriliser\nTourniquet\nDrying cabinet\nUnknown"},
    {15000, u"Counters"},
    {15001, u"Counters"},
    {15010, u"Programme time (hours)"},
    {15011, u"Loads"},
    {15012, u"Drying time (hours)"},
    {16000, u"User fields"},
    {16001, u"Comments"},
    {30100, u"Sensors"},
    {30101, u"Time base"},
    {30103, u"Name"},
    {30105, u"Unit"},
    {30107, u"Colour"},
    {30110, u"Show"},
    {30111, u"Yes\nNo\n-"},
    {30120, u"Current value"},
    {30130, u"Gradient"},
    {30131, u"-1\n0\n0\n.\n\n1"},
    {30132, u"[-]?([0-9]*\\.)?[0-9]+([eE][-]?[0-9]+)?"},
    {30141, u"-1\n0\n0\n.\n\n1"},
    {30142, u"[-]?([0-9]*\\.)?[0-9]+([eE][-]?[0-9]+)?"},
    {30152, u"PT100 temperature sensor"},
    {30153, u"-1\n0\n0\n.\n\n1"},
    {30154, u"NTC temperature sensor"},
    {30155, u"Temperature sensor"},
    {30156, u"PT1000 temperature sensor"},
};

// The date formats and the number formats and masks with a decimal comma (30131, 30132, 30141,
// 30142, 30153) are absent because German writes them as the French texts do. An id absent here is
// still offered to the glossary by TranslateModule.
constexpr StringEntry kSharedGerman[] = {
    {11000, u"Freigabe"},
    {11001, u"Freigegeben von"},
    {11002, u"Prozessbewertung"},
    {11003, u"Produktfreigabe"},
    {11004, u"Freigegeben am"},
    {11102, u"Unbekannt\nIn Ordnung\nNicht in Ordnung\nUnbekannt"},
    {11103, u"Unbekannt\nJa\nNein\nUnbekannt"},
    {12001, u"Gerätename"},
    {12002, u"Hersteller"},
    {12003, u"Typ"},
    {12005, u"Status"},
    {12006, u"Standort"},
    {12007, u"Seriennummer"},
    {12008, u"Zykluszähler"},
    {12010, u"Aktiviert"},
    {12105, u"Nicht initialisiert\nInitialisiert\nVerbindungsaufbau\nBereit\nVerbunden\nAufzeichnung läuft\n"
            u"Ein Fehler ist aufgetreten\nUnbekannt"},
    {12110, u"Nein\nJa\nUnbekannt"},
    {12115, u"Etikettendruck"},
    {12120, u"Ja\nNein\n-"},
    {12135, u"Wartezeit (Sekunden)"},
    {12140, u"Meldung"},
    {12150, u"Für das Gerät ist keine Verbindung eingerichtet."},
    {12151, u"Die für das Gerät eingerichtete Verbindung ist nicht verfügbar."},
    {12152, u"Für das Gerät ist kein Parser eingerichtet."},
    {12153, u"Der für das Gerät eingerichtete Parser ist nicht verfügbar."},
    {13000, u"Anzeige"},
    {13010, u"Diagramm"},
    {13020, u"Hintergrundfarbe"},
    {13021, u"Vordergrundfarbe"},
    {13022, u"Gitterfarbe"},
    {14000, u"Ausgabe"},
    {14001, u"Etikettendrucker"},
    {14002, u"Drucker"},
    {14003, u"PDF"},
    {14100, u"Etiketten"},
    {14101, u"Diagramm"},
    {14102, u"Bericht"},
    {14103, u"Protokolle"},
    {14104, u"Benutzerfelder"},
    {14105, u"Messwerte"},
    {14106, u"Informationen"},
    {14107, u"Farbdruck"},
    {14200, u"Ja\nNein\n-"},
    {14300, u"Gerätekategorie"},
    {14320, u"Keine\nDemo\nSterilisator\nRDG\nSensor\nSiegelgerät\nPlasma\nEndoskop\nWasser\nHeißluftsterilisator\n"
            u"Blutsperre\nTrockenschrank\nUnbekannt"},
    {15000, u"Zähler"},
    {15001, u"Zähler"},
    {15010, u"Programmzeit (Stunden)"},
    {15011, u"Chargen"},
    {15012, u"Trocknungszeit (Stunden)"},
    {16000, u"Benutzerfelder"},
    {16001, u"Bemerkungen"},
    {30100, u"Sensoren"},
    {30101, u"Zeitbasis"},
    {30103, u"Name"},
    {30105, u"Einheit"},
    {30106, u"Typ"},
    {30107, u"Farbe"},
    {30110, u"Anzeigen"},
    {30111, u"Ja\nNein\n-"},
    {30120, u"Aktueller Wert"},
    {30130, u"Steigung"},
    {30152, u"Temperatursensor PT100"},
    {30154, u"Temperatursensor NTC"},
    {30155, u"Temperatursensor"},
    {30156, u"Temperatursensor PT1000"},
    {30157, u"Bewertung"},
};
// clang-format on

constexpr StringTranslation kSharedTranslations[] = {
    {kelo::com::kLanguageEnglish, kSharedEnglish},
    {kelo::com::kLanguageGerman, kSharedGerman},
};

// Compares ids alone, so two entries with one id count as equal whatever their texts. The look-ups
// and the merge in JoinStrings depend on that.
bool ById(const StringEntry& a, const StringEntry& b) { return a.id < b.id; }

// A layer's table sorted by id, for look-ups by id.
class SortedTable {
 public:
  // The sort is stable, so entries that share an id keep the order they were given in, and Find
  // returns the first of them. Only the entries are copied; their text pointers still refer to the
  // caller's characters.
  explicit SortedTable(std::span<const StringEntry> entries) : entries_(entries.begin(), entries.end()) {
    std::stable_sort(entries_.begin(), entries_.end(), ById);
  }
  // The probe carries a null text because ById reads the id alone. A null result means either that
  // the id is absent or that its entry has no text; callers treat both the same.
  const char16_t* Find(UINT id) const {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), StringEntry{id, nullptr}, ById);
    return at != entries_.end() && at->id == id ? at->text : nullptr;
  }
  const std::vector<StringEntry>& Entries() const { return entries_; }

 private:
  std::vector<StringEntry> entries_;
};

// A layer's texts of the language; a layer may give them in several tables.
std::vector<StringEntry> TranslationOf(const TextLayer& layer, LANGID language) {
  // Tables of the same language are appended in the order the layer lists them. With SortedTable's
  // stable sort, the earlier table therefore wins where two of them word the same id. A layer
  // without the language gives an empty list.
  std::vector<StringEntry> entries;
  for (const StringTranslation& translation : layer.translations)
    if (translation.language == language)
      entries.insert(entries.end(), translation.entries.begin(), translation.entries.end());
  return entries;
}

}  // namespace

// kShared must stay in ascending id order when texts are added: this span promises it, and
// JoinStrings merges the array without sorting it.
std::span<const StringEntry> SharedStrings() { return kShared; }

// The spans point at constexpr arrays, which need no start-up code, so a module's static registrar
// can read them whatever order the static objects are built in.
TextLayer SharedLayer() { return {kShared, kSharedTranslations}; }

// Languages come out in the order they are first met, top layer first, each one once: two layers
// that both carry English and German give two languages, not four. The kSameInEveryLanguage marker
// is skipped because it is not a language to register.
std::vector<LANGID> TranslatedLanguages(std::span<const TextLayer> layers) {
  std::vector<LANGID> languages;
  for (const TextLayer& layer : layers)
    for (const StringTranslation& translation : layer.translations)
      if (translation.language != kSameInEveryLanguage &&
          std::find(languages.begin(), languages.end(), translation.language) == languages.end())
        languages.push_back(translation.language);
  return languages;
}

std::vector<StringEntry> JoinTranslation(std::span<const TextLayer> layers, LANGID language) {
  std::vector<SortedTable> texts;
  std::vector<SortedTable> translations;
  for (const TextLayer& layer : layers) {
    // Both vectors get one table per layer, even an empty one, so that an index means the same
    // layer in texts, translations and layers.
    texts.emplace_back(layer.texts);
    translations.emplace_back(TranslationOf(layer, language));
  }
  // Finds the owner, the topmost layer with a text for the id, then takes the first acceptable
  // translation from the top down. Say a module words 12005 as "État" and does not translate it:
  // the framework's English "Status" belongs to "Statut", so it is passed over and the id gets no
  // entry. Had the module repeated "Statut", "Status" would be taken.
  auto translate = [&](UINT id) -> const char16_t* {
    std::size_t owner = 0;
    while (owner < texts.size() && texts[owner].Find(id) == nullptr) ++owner;
    if (owner == texts.size()) return nullptr;  // nothing to translate
    // The search for the owner stopped at a text that is not null, which building a string view
    // from the pointer requires.
    const std::u16string_view shown = texts[owner].Find(id);
    for (std::size_t at = 0; at < layers.size(); ++at) {
      const char16_t* translated = translations[at].Find(id);
      if (translated == nullptr) continue;
      const char16_t* own = texts[at].Find(id);
      // A module that translates 12002 without rewording it is layer 0 while the framework, layer
      // 1, is the owner; 0 <= 1 holds, so its text beats the framework's "Maker". Below the owner,
      // the string view makes the comparison one of characters, so equal texts at different
      // addresses match.
      if (at <= owner || (own != nullptr && shown == own)) return translated;
    }
    // Without an entry the id is left out of the joined list, which is how TranslateModule knows
    // to try the glossary.
    return nullptr;
  };
  std::vector<StringEntry> joined;
  std::vector<UINT> ids;
  for (const SortedTable& layer : translations)
    for (const StringEntry& entry : layer.Entries()) ids.push_back(entry.id);
  // Several layers may translate one id. Sorting brings the repeats together, as unique needs, and
  // the loop below then yields one entry per id, already in ascending order.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  for (UINT id : ids)
    if (const char16_t* text = translate(id)) joined.push_back({id, text});
  return joined;
}

ModuleTranslation TranslateModule(std::span<const TextLayer> layers, LANGID language) {
  ModuleTranslation translation{JoinTranslation(layers, language), {}};
  // Filled from the top layer down with emplace, which leaves an id already present alone, so a
  // lower layer cannot replace the text above it.
  std::map<UINT, const char16_t*> shown;  // an id's text in the topmost layer that has it
  for (const TextLayer& layer : layers)
    for (const StringEntry& entry : layer.texts) shown.emplace(entry.id, entry.text);
  // A copy taken before the loop, because the loop appends to translation.entries and would break
  // the sorted order that Find needs.
  const SortedTable translated(translation.entries);
  for (const auto& [id, text] : shown) {
    if (text == nullptr || translated.Find(id) != nullptr) continue;
    std::optional<std::u16string> worded = TranslateFromGlossary(text, language);
    // A text the glossary cannot word gets no entry, rather than a copy of the built-in text.
    if (!worded) continue;
    // Each string has its own heap allocation because the entry below keeps a pointer to its
    // characters. Held directly in the vector, a short string could store its characters inside
    // itself, and they would move whenever the vector grew.
    translation.made.push_back(std::make_unique<const std::u16string>(std::move(*worded)));
    translation.entries.push_back({id, translation.made.back()->c_str()});
  }
  // Glossary entries were added behind the layers' own, so the ascending order has to be restored.
  // No id occurs twice here, so the sort need not be stable.
  std::sort(translation.entries.begin(), translation.entries.end(), ById);
  return translation;
}

// The glossary's languages count even when no layer has a table for them, since TranslateModule
// can still word shown texts from the glossary alone. The layers' languages come first, and one
// that both have is listed once.
std::vector<LANGID> ModuleLanguages(std::span<const TextLayer> layers) {
  std::vector<LANGID> languages = TranslatedLanguages(layers);
  for (LANGID language : GlossaryLanguages())
    if (std::find(languages.begin(), languages.end(), language) == languages.end()) languages.push_back(language);
  return languages;
}

// The module's entries may come in any order, so a copy is sorted before the merge. For an id in
// both tables, such as 12005, the result holds the module's entry and drops the shared one. An id
// the module itself lists twice stays in twice, in the order given.
std::vector<StringEntry> JoinStrings(std::span<const StringEntry> own) {
  std::vector<StringEntry> mine(own.begin(), own.end());
  std::stable_sort(mine.begin(), mine.end(), ById);
  std::vector<StringEntry> all;
  // An upper bound, reached when the two tables have no id in common, so the merge does not
  // reallocate.
  all.reserve(mine.size() + std::size(kShared));
  // Module first, so that the merge keeps the module's text of an id both have.
  std::set_union(mine.begin(), mine.end(), std::begin(kShared), std::end(kShared), std::back_inserter(all), ById);
  return all;
}

}  // namespace kelo::devices
