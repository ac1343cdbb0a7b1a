// The comm_socket module: the TCP socket transport class and its serial
// device server class.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "transports/framework/com_communication_object.h"
#include "transports/socket/com_communication_socket.h"

namespace kelo::socket_transport {

using kelo::transports::CATID_KeloTransport;

namespace {

using kelo::socket_transport::CComCommunicationSocket;

// It adds nothing to the shared implementation, so the parameters it writes by default are those
// the transport starts with, kTcpDefaults.
class ComCommunicationSocket final
    : public kelo::transports::CComCommunicationObject<CComCommunicationSocket, ICommunicationSocket> {};

class ComCommunicationSocketSerial final
    : public kelo::transports::CComCommunicationObject<CComCommunicationSocket, ICommunicationSocket> {
 public:
  // The defaults must be in place before any other call on the object, so they are set during
  // construction. Apart from them this class behaves exactly like ComCommunicationSocket.
  ComCommunicationSocketSerial() { Impl().SetClassDefaults(kelo::socket_transport::kSerialServerDefaults); }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloTransport};

// Both entries share the category list and differ in class id and created object. A new transport
// class in this module needs its own entry here, since the module is declared from this table.
constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::transports::kCommunicationSocket, kCategories,
                       kelo::com::CreateComponent<ComCommunicationSocket>),
    kelo::Registration(kelo::transports::kCommunicationSocketSerial, kCategories,
                       kelo::com::CreateComponent<ComCommunicationSocketSerial>)};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::socket_transport
