// The makers of the Zared XML family states that the protocol_http module
// registers.
#include "protocols/http/family_states.h"

#include "protocols/zared_xml/protocol_state_zared_85xx30.h"
#include "protocols/zared_xml/protocol_state_zared_dgs.h"
#include "protocols/zared_xml/protocol_state_zared_ks.h"

namespace kelo::http {

using kelo::protocols::CProtocolState;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CProtocolState> CreateStateZaredKs() { return MakeManaged<zared::CProtocolStateZaredKs>(); }
CManagedObjectPtr<CProtocolState> CreateStateZared85xx30() { return MakeManaged<zared::CProtocolStateZared85xx30>(); }
CManagedObjectPtr<CProtocolState> CreateStateZaredDgs() { return MakeManaged<zared::CProtocolStateZaredDgs>(); }

}  // namespace kelo::http
