// The makers of the family states that the protocol_http module registers.
#include "protocols/http/family_states.h"

#include "protocols/zared_rest/protocol_state_zared_862x.h"
#include "protocols/zared_rest/protocol_state_zared_868x.h"
#include "protocols/zared_rest/protocol_state_zared_xkm.h"

namespace kelo::http {

using kelo::protocols::CProtocolState;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using zared::CProtocolStateZared868x;
using zared::Zared868xFamily;

// Each maker builds a new protocol state and returns it as a managed pointer to the base
// CProtocolState, so a caller needs no Zared type. 862x and XKM have state classes of their own,
// while the other families share CProtocolStateZared868x and differ by the Zared868xFamily value
// given here.
CManagedObjectPtr<CProtocolState> CreateStateZared862x() { return MakeManaged<zared::CProtocolStateZared862x>(); }
CManagedObjectPtr<CProtocolState> CreateStateZaredXkm() { return MakeManaged<zared::CProtocolStateZaredXkm>(); }
// The value reaches the working set, where the frames read it through Family() to choose headers,
// session handling and content handling.
CManagedObjectPtr<CProtocolState> CreateStateZared868x() { return MakeManaged<CProtocolStateZared868x>(Zared868xFamily::k868x); }
CManagedObjectPtr<CProtocolState> CreateStateZared85xx32() { return MakeManaged<CProtocolStateZared868x>(Zared868xFamily::k85xx32); }
CManagedObjectPtr<CProtocolState> CreateStateZared7111() { return MakeManaged<CProtocolStateZared868x>(Zared868xFamily::k7111); }
CManagedObjectPtr<CProtocolState> CreateStateZared863x() { return MakeManaged<CProtocolStateZared868x>(Zared868xFamily::k863x); }

}  // namespace kelo::http
