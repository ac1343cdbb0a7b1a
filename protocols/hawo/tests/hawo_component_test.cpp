// The classes as a transport meets them: created through the registry and
// driven through IProtocol.
#include <gtest/gtest.h>

#include "protocols/hawo/protocol_hawo.h"
#include "protocols/testing/component_checks.h"
#include "platform/sys/clock.h"

using kelo::hawo::IProtocolHawo;

namespace {

using kelo::protocol_testing::ProtocolClass;
using kelo::protocols::CLSID_ComProtocolHawoGeneric;
using kelo::protocols::CLSID_ComProtocolHawoUsb;

// Both classes must offer the same interface; the bytes in each row are the model query, the
// command a new dialogue sends first.
TEST(HawoComponent, TheClassesThroughTheRegistry) {
  const ProtocolClass classes[] = {
      {CLSID_ComProtocolHawoGeneric, u"Quorvane.Kelo.Protocol.Hawo.Generic", u"Quorvane.Kelo.Protocol.Hawo.Generic.1",
       IProtocolHawo::kIid, {'R', 'F', '5', '9', '\r', '\n'}},
      {CLSID_ComProtocolHawoUsb, u"Quorvane.Kelo.Protocol.Hawo.Usb", u"Quorvane.Kelo.Protocol.Hawo.Usb.1",
       IProtocolHawo::kIid, {'R', 'F', '5', '9', '\r', '\n'}},
  };
  for (const ProtocolClass& expected : classes) {
    // Each class gets its own clock, so its run starts at tick 100000 whatever the previous one
    // did. The override is declared after the clock and is therefore destroyed before it.
    kelo::sys::ManualClock clock(100000, 0);
    kelo::sys::ScopedClockOverride frozen(clock);
    kelo::protocol_testing::CheckProtocolClass(expected);
  }
}

}  // namespace
