// The folder transport module: its two classes and its texts.
#include <iterator>

#include "platform/com/module.h"
#include "transports/file/communication_file.h"
#include "contracts/component_categories.h"
#include "transports/framework/com_communication_object.h"

namespace {

using kelo::commfile::CCommunicationFileFolder;
using kelo::commfile::CCommunicationFileTrace;

class CComCommunicationFile final : public CComCommunicationObject<CCommunicationFileFolder, ICommunicationFile> {};
class CComCommunicationTrace final : public CComCommunicationObject<CCommunicationFileTrace, ICommunicationFile> {};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloTransport};

constexpr kelo::com::ClassInfo kClasses[] = {
    {
        .clsid = CLSID_ComCommunicationFile,
        .prog_id = "Quorvane.Kelo.Communication.File.1",
        .version_independent_prog_id = "Quorvane.Kelo.Communication.File",
        .description = "Quorvane Kelo Communication File Class",
        .threading_model = "Both",
        .categories = kCategories,
        .category_count = std::size(kCategories),
        .create = kelo::com::CreateComponent<CComCommunicationFile>,
    },
    {
        .clsid = CLSID_ComCommunicationTrace,
        .prog_id = "Quorvane.Kelo.Communication.Trace.1",
        .version_independent_prog_id = "Quorvane.Kelo.Communication.Trace",
        .description = "Quorvane Kelo Communication Trace Class",
        .threading_model = "Both",
        .categories = kCategories,
        .category_count = std::size(kCategories),
        .create = kelo::com::CreateComponent<CComCommunicationTrace>,
    },
};

constexpr kelo::com::StringEntry kStrings[] = {
    {kelo::commfile::kStringConnection, u"Connexion"},
    {kelo::commfile::kStringConnectionType, u"Type de connexion"},
    {kelo::commfile::kStringConnectionParameters, u"Paramétres de connexion"},
    {kelo::commfile::kStringFolder, u"Répertoire"},
    {kelo::commfile::kStringFileName, u"Fichier"},
    {kelo::commfile::kStringTraceName, u"Trace"},
    {kelo::commfile::kStringFileKept, u"Fichier conservé : %1 (%2)"},
};
KELO_STRING_TABLE(kStrings);

}  // namespace

KELO_DECLARE_MODULE(kClasses);
