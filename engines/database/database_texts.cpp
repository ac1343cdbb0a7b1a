#include "engines/database/database_texts.h"

#include <iterator>

#include "platform/com/module_resources.h"
#include "engines/database/database_ids.h"
#include "store/kelo_store_manager.h"

namespace kelo::database {

using kelo::store::STORE_TEXT_CAPTION;
using kelo::store::STORE_TEXT_FORMAT;
using kelo::corelib::MakeManaged;

using kelo::store::KeloStoreManagerEntry;
namespace {

constexpr kelo::com::StringEntry kStrings[] = {
    {IDS_ERROR_INVALID_DATA, u"Données invalides"},
    {IDS_ERROR_NO_DATA, u"Aucune donnée"},
    {IDS_ERROR_CONFIGURATION, u"Erreur lors de la configuration"},
    {IDS_ERROR_UNKNOWN, u"Erreur inconnue lors de la configuration"},
    {IDS_CAPTION_LINK, u"Propriétés"},
    {IDS_CAPTION_MANUFACTURER, u"Fabricant"},
    {IDS_CAPTION_PRODUCT, u"Produit"},
    {IDS_CAPTION_TYPE, u"Type"},
    {IDS_CAPTION_ENABLED, u"Activé"},
    {IDS_FORMAT_ENABLED, u"Non\nOui\nInconnu"},
    {IDS_CAPTION_REGISTRY, u"Enregistrement"},
    {IDS_LINK_CONFLICT, u"Conflit avec un autre produit."},
    {IDS_ERROR_DAMAGED_FILE, u"The database file is damaged or is no compound file; it was left as it is."},
    {IDS_ERROR_FOREIGN_FILE, u"The file holds something other than a record database; it was left as it is."},
    {IDS_ERROR_LINK_FOLDER, u"The link file lies outside the link folder; it was not read."},
};
KELO_STRING_TABLE(kStrings);

constexpr kelo::com::StringEntry kEnglish[] = {
    {IDS_ERROR_INVALID_DATA, u"Invalid data"},
    {IDS_ERROR_NO_DATA, u"No data"},
    {IDS_ERROR_CONFIGURATION, u"Error in the configuration"},
    {IDS_ERROR_UNKNOWN, u"Unknown error in the configuration"},
    {IDS_CAPTION_LINK, u"Properties"},
    {IDS_CAPTION_MANUFACTURER, u"Maker"},
    {IDS_CAPTION_PRODUCT, u"Product"},
    {IDS_CAPTION_ENABLED, u"Activated"},
    {IDS_FORMAT_ENABLED, u"No\nYes\nUnknown"},
    {IDS_CAPTION_REGISTRY, u"Registration"},
    {IDS_LINK_CONFLICT, u"Conflict with another product."},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);

constexpr kelo::com::StringEntry kGerman[] = {
    {IDS_ERROR_INVALID_DATA, u"Ungültige Daten"},
    {IDS_ERROR_NO_DATA, u"Keine Daten"},
    {IDS_ERROR_CONFIGURATION, u"Fehler in der Konfiguration"},
    {IDS_ERROR_UNKNOWN, u"Unbekannter Fehler in der Konfiguration"},
    {IDS_CAPTION_LINK, u"Eigenschaften"},
    {IDS_CAPTION_MANUFACTURER, u"Hersteller"},
    {IDS_CAPTION_PRODUCT, u"Produkt"},
    {IDS_CAPTION_TYPE, u"Typ"},
    {IDS_CAPTION_ENABLED, u"Aktiviert"},
    {IDS_FORMAT_ENABLED, u"Nein\nJa\nUnbekannt"},
    {IDS_CAPTION_REGISTRY, u"Registrierung"},
    {IDS_LINK_CONFLICT, u"Konflikt mit einem anderen Produkt."},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kGerman);

constexpr KeloStoreManagerEntry kTable[] = {
    {kLinkClass, 3, STORE_TEXT_CAPTION, IDS_CAPTION_LINK},
    {kLinkClass, 10, STORE_TEXT_CAPTION, IDS_CAPTION_MANUFACTURER},
    {kLinkClass, 11, STORE_TEXT_CAPTION, IDS_CAPTION_PRODUCT},
    {kLinkClass, 12, STORE_TEXT_CAPTION, IDS_CAPTION_TYPE},
    {kLinkClass, 13, STORE_TEXT_CAPTION, IDS_CAPTION_ENABLED},
    {kLinkClass, 13, STORE_TEXT_FORMAT, IDS_FORMAT_ENABLED},
    {kRegistryDefinitionsClass, 3, STORE_TEXT_CAPTION, IDS_CAPTION_REGISTRY},
};

class CKeloStoreManagerDatabaseEngine : public kelo::store::CKeloStoreManager {
 public:
  bool GetTable(const KeloStoreManagerEntry** entries, int* count) override {
    if (entries == nullptr || count == nullptr) return false;
    *entries = kTable;
    *count = static_cast<int>(std::size(kTable));
    return true;
  }
};

}  // namespace

bool InstallDatabaseStoreManager() {
  if (kelo::store::GetModuleStoreManager() != nullptr) return true;
  return kelo::store::InstallModuleStoreManager(MakeManaged<CKeloStoreManagerDatabaseEngine>());
}

}  // namespace kelo::database
