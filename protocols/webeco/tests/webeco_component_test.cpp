// The class as a transport meets it: created through the registry and
// driven through IProtocol.
#include <gtest/gtest.h>

#include "protocols/webeco/protocol_webeco.h"
#include "protocols/testing/component_checks.h"
#include "platform/sys/clock.h"

namespace kelo::webeco {

using kelo::protocols::CLSID_ComProtocolWebeco;

namespace {

TEST(WebecoComponent, TheClassThroughTheRegistry) {
  kelo::sys::ManualClock clock(100000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  kelo::protocol_testing::CheckProtocolClass({
      .clsid = CLSID_ComProtocolWebeco,
      .prog_id = u"Quorvane.Kelo.Protocol.Webeco",
      .versioned_prog_id = u"Quorvane.Kelo.Protocol.Webeco.1",
      .own_iid = IProtocolWebeco::kIid,
      .first_request = {0x29, 0x02, 0x00, 0x02, 0x13, 0x09, 0x90},
  });
}

}  // namespace

}  // namespace kelo::webeco
