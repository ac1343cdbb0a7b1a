// The folder transport module: its two classes and its texts.
#include <iterator>

#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "transports/file/communication_file.h"
#include "platform/contracts/component_categories.h"
#include "transports/framework/com_communication_object.h"

namespace kelo::commfile {

using kelo::transports::CATID_KeloTransport;

namespace {

using kelo::commfile::CCommunicationFileFolder;
using kelo::commfile::CCommunicationFileTrace;

// This class and the next offer the same interface, ICommunicationFile; they differ in the
// implementation they wrap and in the id they are registered under.
class CComCommunicationFile final
    : public kelo::transports::CComCommunicationObject<CCommunicationFileFolder, ICommunicationFile> {};
class CComCommunicationTrace final
    : public kelo::transports::CComCommunicationObject<CCommunicationFileTrace, ICommunicationFile> {};

// Shared by both registrations, so a category added here applies to both classes.
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloTransport};

// Each entry ties a class id to its categories and to the function that creates the object; a
// class without an entry is not in the table that KELO_DECLARE_MODULE is given.
constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::transports::kCommunicationFile, kCategories,
                       kelo::com::CreateComponent<CComCommunicationFile>),
    kelo::Registration(kelo::transports::kCommunicationTrace, kCategories,
                       kelo::com::CreateComponent<CComCommunicationTrace>),
};

// These French texts are the table given without a language. It is the fullest one, with nine
// entries: kStringTraceName has no row in the translations below. %1 and %2 mark where a value
// goes, so a translation must keep them, though it may change their order: %1 is the kept file in
// one text and the folder in another.
constexpr kelo::com::StringEntry kStrings[] = {
    {kelo::commfile::kStringConnection, u"Connexion"},
    {kelo::commfile::kStringConnectionType, u"Type de connexion"},
    {kelo::commfile::kStringConnectionParameters, u"Paramétres de connexion"},
    {kelo::commfile::kStringFolder, u"Répertoire"},
    {kelo::commfile::kStringFileName, u"Fichier"},
    {kelo::commfile::kStringTraceName, u"Trace"},
    {kelo::commfile::kStringFileKept, u"Fichier conservé : %1 (%2)"},
    {kelo::commfile::kStringNoFolder, u"Aucun répertoire n'est choisi pour la connexion fichier : choisissez-en un dans les paramètres de connexion de l'appareil."},
    {kelo::commfile::kStringFolderMissing, u"Le répertoire %1 de la connexion fichier n'existe pas ou n'est pas accessible."},
};
KELO_STRING_TABLE(kStrings);

// Rows carry their id, so leaving one out does not shift the others.
constexpr kelo::com::StringEntry kEnglish[] = {
    {kelo::commfile::kStringConnection, u"Connection"},
    {kelo::commfile::kStringConnectionType, u"Connection type"},
    {kelo::commfile::kStringConnectionParameters, u"Connection parameters"},
    {kelo::commfile::kStringFolder, u"Folder"},
    {kelo::commfile::kStringFileName, u"File"},
    {kelo::commfile::kStringFileKept, u"File kept: %1 (%2)"},
    {kelo::commfile::kStringNoFolder, u"No folder is set for the file connection: choose one in the device's connection parameters."},
    {kelo::commfile::kStringFolderMissing, u"The folder %1 of the file connection does not exist or cannot be reached."},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);

// A text added to the French table needs a row here and in the English table to have its
// translations.
constexpr kelo::com::StringEntry kGerman[] = {
    {kelo::commfile::kStringConnection, u"Verbindung"},
    {kelo::commfile::kStringConnectionType, u"Verbindungsart"},
    {kelo::commfile::kStringConnectionParameters, u"Verbindungsparameter"},
    {kelo::commfile::kStringFolder, u"Ordner"},
    {kelo::commfile::kStringFileName, u"Datei"},
    {kelo::commfile::kStringFileKept, u"Datei aufbewahrt: %1 (%2)"},
    {kelo::commfile::kStringNoFolder, u"Für die Dateiverbindung ist kein Ordner gewählt: Wählen Sie ihn in den Verbindungsparametern des Geräts."},
    {kelo::commfile::kStringFolderMissing, u"Der Ordner %1 der Dateiverbindung existiert nicht oder ist nicht erreichbar."},
};
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kGerman);

}  // namespace

// Stands outside the unnamed namespace but in the same source file, where kClasses is still
// visible.
KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::commfile
