// The class as a transport meets it: created through the registry and
// driven through IProtocol.
#include <gtest/gtest.h>

#include "protocols/jumo/protocol_jumo.h"
#include "protocols/testing/component_checks.h"
#include "platform/sys/clock.h"

namespace kelo::jumo {

using kelo::protocols::CLSID_ComProtocolJumo;

namespace {

TEST(JumoComponent, TheClassThroughTheRegistry) {
  kelo::sys::ManualClock clock(100000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  kelo::protocol_testing::CheckProtocolClass({
      .clsid = CLSID_ComProtocolJumo,
      .prog_id = u"Quorvane.Kelo.Protocol.Jumo",
      .versioned_prog_id = u"Quorvane.Kelo.Protocol.Jumo.1",
      .own_iid = IProtocolJumo::kIid,
      .first_request = {0x01, 0x03, 0x00, 0x2F, 0x00, 0x05, 0xB4, 0x00},
  });
}

}  // namespace

}  // namespace kelo::jumo
