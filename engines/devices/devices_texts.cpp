#include "engines/devices/devices_texts.h"

#include <iterator>

#include "platform/com/module_resources.h"
#include "store/kelo_store_manager.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::devices_engine {

using kelo::store::STORE_TEXT_CAPTION;
using kelo::corelib::MakeManaged;

using kelo::store::KeloStoreManagerEntry;
namespace {

constexpr kelo::com::StringEntry kStrings[] = {
    {IDS_MODULE_NAME, u"EngineDevices"},
    {IDS_MAINTENANCE, u"Maintenance des paramètres de l'appareil..."},
    {IDS_CONFIG_INVALID_DATA, u"Données invalides"},
    {IDS_CONFIG_NO_DATA, u"Pas de données"},
    {IDS_CONFIG_FAILED, u"Erreur lors de la configuration"},
    {IDS_CONFIG_UNKNOWN_ERROR, u"Erreur inconnue lors de la configuration"},
    {IDS_CONFIG_INCOMPLETE_DEVICE, u"Appareil incomplet, ignoré : %1"},
    {IDS_CONFIG_NOT_CONSTRUCTED, u"Appareil non créé : %1"},
    {IDS_DEVICE_NOT_CREATED, u"Le module de l'appareil %1 n'a pas pu être créé"},
    {IDS_DEVICES_CONNECTED, u"Appareils connectés : %1 sur %2"},
    {IDS_USER_FIELDS, u"Champs d´utilisateur"},
    {IDS_COMMENTS, u"Commentaires"},
    {IDS_ROUTINE_TEST, u"Contrôle de routine"},
};
KELO_STRING_TABLE(kStrings);

constexpr kelo::com::StringEntry kEnglish[] = {
    {IDS_MAINTENANCE, u"Maintaining the device settings..."},
    {IDS_CONFIG_INVALID_DATA, u"Invalid data"},
    {IDS_CONFIG_NO_DATA, u"No data"},
    {IDS_CONFIG_FAILED, u"Error in the configuration"},
    {IDS_CONFIG_UNKNOWN_ERROR, u"Unknown error in the configuration"},
    {IDS_CONFIG_INCOMPLETE_DEVICE, u"Incomplete device, skipped: %1"},
    {IDS_CONFIG_NOT_CONSTRUCTED, u"Device not made: %1"},
    {IDS_DEVICE_NOT_CREATED, u"The module of the device %1 could not be created"},
    {IDS_DEVICES_CONNECTED, u"Devices connected: %1 of %2"},
    {IDS_USER_FIELDS, u"User fields"},
    {IDS_COMMENTS, u"Comments"},
    {IDS_ROUTINE_TEST, u"Routine test"},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);

constexpr kelo::com::StringEntry kGerman[] = {
    {IDS_MAINTENANCE, u"Die Geräteeinstellungen werden gewartet..."},
    {IDS_CONFIG_INVALID_DATA, u"Ungültige Daten"},
    {IDS_CONFIG_NO_DATA, u"Keine Daten"},
    {IDS_CONFIG_FAILED, u"Fehler in der Konfiguration"},
    {IDS_CONFIG_UNKNOWN_ERROR, u"Unbekannter Fehler in der Konfiguration"},
    {IDS_CONFIG_INCOMPLETE_DEVICE, u"Unvollständiges Gerät, übersprungen: %1"},
    {IDS_CONFIG_NOT_CONSTRUCTED, u"Gerät nicht angelegt: %1"},
    {IDS_DEVICE_NOT_CREATED, u"Das Modul des Geräts %1 ließ sich nicht erstellen"},
    {IDS_DEVICES_CONNECTED, u"Geräte verbunden: %1 von %2"},
    {IDS_USER_FIELDS, u"Benutzerfelder"},
    {IDS_COMMENTS, u"Bemerkungen"},
    {IDS_ROUTINE_TEST, u"Routineprüfung"},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kGerman);

constexpr KeloStoreManagerEntry kTable[] = {
    {"{14CD5392-E791-4E60-A1A4-5A16D5C1F879}", 3, STORE_TEXT_CAPTION, IDS_USER_FIELDS},
    {"{3A9971DF-CFFD-4223-A669-8F5D0B0FCE27}", 3, STORE_TEXT_CAPTION, IDS_ROUTINE_TEST},
};

class CKeloStoreManagerEngineDevices : public kelo::store::CKeloStoreManager {
 public:
  bool GetTable(const KeloStoreManagerEntry** entries, int* count) override {
    if (entries == nullptr || count == nullptr) return false;
    *entries = kTable;
    *count = static_cast<int>(std::size(kTable));
    return true;
  }
};

}  // namespace

bool InstallDevicesStoreManager() {
  if (kelo::store::GetModuleStoreManager() != nullptr) return true;
  return kelo::store::InstallModuleStoreManager(MakeManaged<CKeloStoreManagerEngineDevices>());
}

}  // namespace kelo::devices_engine
