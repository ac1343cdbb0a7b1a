// The class as a transport meets it: created through the registry and
// driven through IProtocol.
#include <gtest/gtest.h>

#include "protocols/melag/protocol_melag.h"
#include "protocols/testing/component_checks.h"
#include "platform/sys/clock.h"

using kelo::melag::IProtocolMelag;

namespace {

using kelo::protocols::CLSID_ComProtocolMelag;

TEST(MelagComponent, TheClassThroughTheRegistry) {
  kelo::sys::ManualClock clock(100000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  kelo::protocol_testing::CheckProtocolClass({
      .clsid = CLSID_ComProtocolMelag,
      .prog_id = u"Quorvane.Kelo.Protocol.Melag",
      .versioned_prog_id = u"Quorvane.Kelo.Protocol.Melag.1",
      .own_iid = IProtocolMelag::kIid,
      .first_request = {0x01, 0x41, 0x41},
  });
}

}  // namespace
