// The comm_ftp_client module: the FTP client transport class and its texts.
#include <iterator>

#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "transports/ftp/com_communication_ftp_client.h"
#include "platform/contracts/component_categories.h"
#include "transports/framework/com_communication_object.h"

namespace kelo::ftp {

using kelo::transports::CATID_KeloTransport;

namespace {

using kelo::ftp::CComCommunicationFtpClient;

// Registers the FTP client transport with its module: the class here joins the shared transport
// base with the client's implementation, and the tables after it pair its registration and two
// component categories with the function that creates an instance, which the closing macro then
// declares as the module's content.
class ComCommunicationFtpClient final
    : public kelo::transports::CComCommunicationObject<CComCommunicationFtpClient, ICommunicationFtpClient> {};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloTransport};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::transports::kCommunicationFtpClient, kCategories,
                       kelo::com::CreateComponent<ComCommunicationFtpClient>)};


}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::ftp
