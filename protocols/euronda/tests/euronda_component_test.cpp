// The class as a transport meets it: created through the registry and
// driven through IProtocol.
#include <gtest/gtest.h>

#include "protocols/euronda/protocol_euronda.h"
#include "protocols/testing/component_checks.h"
#include "platform/sys/clock.h"

using kelo::euronda::IProtocolEuronda;

namespace {

using kelo::protocols::CLSID_ComProtocolEuronda;

TEST(EurondaComponent, TheClassThroughTheRegistry) {
  kelo::sys::ManualClock clock(100000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  kelo::protocol_testing::CheckProtocolClass({
      .clsid = CLSID_ComProtocolEuronda,
      .prog_id = u"Quorvane.Kelo.Protocol.Euronda",
      .versioned_prog_id = u"Quorvane.Kelo.Protocol.Euronda.1",
      .own_iid = IProtocolEuronda::kIid,
      .first_request = {0x02, '0', '1', '0', '0', '0', '6', '0', 'C', '0', '0', '0', '0', 'A', 'A', 'C', 'E', 0x03},
  });
}

}  // namespace
