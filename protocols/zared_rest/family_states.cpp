// The makers of the family states that the protocol_http module registers.
#include "protocols/http/family_states.h"

#include "protocols/zared_rest/protocol_state_zared_862x.h"
#include "protocols/zared_rest/protocol_state_zared_868x.h"
#include "protocols/zared_rest/protocol_state_zared_xkm.h"

namespace kelo::http {

using zared::CProtocolStateZared868x;
using zared::Zared868xFamily;

CProtocolState* CreateStateZared862x() { return new zared::CProtocolStateZared862x; }
CProtocolState* CreateStateZaredXkm() { return new zared::CProtocolStateZaredXkm; }
CProtocolState* CreateStateZared868x() { return new CProtocolStateZared868x(Zared868xFamily::k868x); }
CProtocolState* CreateStateZared85xx32() { return new CProtocolStateZared868x(Zared868xFamily::k85xx32); }
CProtocolState* CreateStateZared7111() { return new CProtocolStateZared868x(Zared868xFamily::k7111); }
CProtocolState* CreateStateZared863x() { return new CProtocolStateZared868x(Zared868xFamily::k863x); }

}  // namespace kelo::http
