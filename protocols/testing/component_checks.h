// What every protocol class shows a transport that creates it through the
// registry: its ProgIDs, its interfaces, the Options word, the calls it does
// not implement and the first two timer ticks.
#pragma once

#include "platform/base/guid.h"
#include "platform/com/com_ptr.h"
#include "platform/contracts/protocol_interfaces.h"
#include "protocols/testing/dialogue.h"

namespace kelo::protocol_testing {

struct ProtocolClass {
  CLSID clsid;
  const char16_t* prog_id;            // version-independent
  const char16_t* versioned_prog_id;
  IID own_iid;                        // the class's own interface
  Bytes first_request;                // what a first tick as VT_EMPTY sends
  LONG control_hint = 1;              // Control is called with this hint (and In 1) and answers S_OK
};

// EXPECTs all of the above of a new instance, under the frozen clock the
// caller holds: both ProgIDs name the class, it has its own interface,
// Options 1024, SetStationAddress(null), Reserved1 and Reserved2 E_NOTIMPL,
// Control S_OK; a tick as VT_EMPTY sends first_request and records nothing,
// a tick as an empty array then sends and records nothing. Answers the
// instance for the module's own checks (null when it could not be created).
CComPtr<kelo::protocols::IProtocol> CheckProtocolClass(const ProtocolClass& expected);

}  // namespace kelo::protocol_testing
