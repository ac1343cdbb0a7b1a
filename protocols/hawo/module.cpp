// The protocol_hawo module: the Hawo sealer classes, one per record form.
#include "platform/com/module.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "protocols/framework/com_protocol.h"
#include "protocols/hawo/protocol_hawo.h"
#include "protocols/hawo/protocol_state_hawo.h"

namespace kelo::hawo {

using kelo::protocols::CComProtocolObject;
using kelo::protocols::CATID_KeloProtocol;
using kelo::corelib::MakeManaged;

namespace {

// The state is set in the constructor, so the first call already has one to go to. The two classes
// differ only in the record mode they pass, here text.
class ComProtocolHawoGeneric final : public CComProtocolObject<IProtocolHawo> {
 public:
  ComProtocolHawoGeneric() { SetState(MakeManaged<CProtocolStateHawo>(kelo::hawo::CResultSetHawo::ModeText)); }
};

// Runs the same dialogue, but its result set is made for binary records.
class ComProtocolHawoUsb final : public CComProtocolObject<IProtocolHawo> {
 public:
  ComProtocolHawoUsb() { SetState(MakeManaged<CProtocolStateHawo>(kelo::hawo::CResultSetHawo::ModeBinary)); }
};

constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};

// Ties each class id to the function that creates its object; a new class needs its own entry here
// to be part of the module.
constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kelo::protocols::kProtocolHawoGeneric, kCategories,
                       kelo::com::CreateComponent<ComProtocolHawoGeneric>),
    kelo::Registration(kelo::protocols::kProtocolHawoUsb, kCategories, kelo::com::CreateComponent<ComProtocolHawoUsb>),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::hawo
