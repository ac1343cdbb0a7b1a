// The comm_ftp_client module: the FTP client transport class and its texts.
#include <iterator>

#include "platform/com/module.h"
#include "transports/ftp/com_communication_ftp_client.h"
#include "contracts/component_categories.h"
#include "transports/framework/com_communication_object.h"

namespace {

using kelo::ftp::CComCommunicationFtpClient;

class ComCommunicationFtpClient final
    : public CComCommunicationObject<CComCommunicationFtpClient, ICommunicationFtpClient> {};

constexpr GUID LIBID_CommFtpClient = {0xCB39A590, 0x2541, 0x4CB3, {0xA7, 0x95, 0x7D, 0x35, 0xF5, 0xF1, 0x45, 0x6A}};
constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloTransport};

constexpr kelo::com::ClassInfo kClasses[] = {{
    .clsid = CLSID_ComCommunicationFtpClient,
    .prog_id = "Quorvane.Kelo.Communication.FtpClient.1",
    .version_independent_prog_id = "Quorvane.Kelo.Communication.FtpClient",
    .description = "Quorvane Kelo Communication Ftp Client Class",
    .threading_model = "Both",
    .categories = kCategories,
    .category_count = std::size(kCategories),
    .type_library = &LIBID_CommFtpClient,
    .create = kelo::com::CreateComponent<ComCommunicationFtpClient>,
}};


}  // namespace

KELO_DECLARE_MODULE(kClasses);
