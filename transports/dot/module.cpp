// The comm_dot module: the Dot transport class and its texts.
#include <iterator>

#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "transports/dot/com_communication_dot.h"
#include "platform/contracts/component_categories.h"
#include "transports/framework/com_communication_object.h"

namespace kelo::dot {

using kelo::transports::CATID_KeloTransport;

namespace {

using kelo::dot::CComCommunicationDot;

class ComCommunicationDot final
    : public kelo::transports::CComCommunicationObject<CComCommunicationDot, ICommunicationDot> {};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloTransport};

constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::transports::kCommunicationDot, kCategories,
                       kelo::com::CreateComponent<ComCommunicationDot>)};


}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::dot
