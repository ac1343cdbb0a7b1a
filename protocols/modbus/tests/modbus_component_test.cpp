// The class as a transport meets it: created through the registry and
// driven through IProtocol.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "protocols/modbus/protocol_modbus.h"
#include "protocols/testing/component_checks.h"
#include "platform/sys/clock.h"

using kelo::modbus::IProtocolModBus;

namespace {

using kelo::protocols::CLSID_ComProtocolModBus;

TEST(ModBusComponent, TheClassThroughTheRegistry) {
  // The traffic log goes below the user's application data, here a folder of the test's own.
  std::filesystem::path config = std::filesystem::temp_directory_path() / ("modbus_component_" + std::to_string(getpid()));
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  kelo::sys::ManualClock clock(100000, 0);
  kelo::sys::ScopedClockOverride frozen(clock);
  kelo::protocol_testing::CheckProtocolClass({
      .clsid = CLSID_ComProtocolModBus,
      .prog_id = u"Quorvane.Kelo.Protocol.ModBus",
      .versioned_prog_id = u"Quorvane.Kelo.Protocol.ModBus.1",
      .own_iid = IProtocolModBus::kIid,
      .first_request = {'~', 'I', 'D', '|', '}', '|', '0', '2', '8', '0', '|', '\r', '\n'},
  });

  // The request sent is logged.
  std::ifstream log(config / "Quorvane/Kelo/Log/ModBusLogNeu.txt", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()), "~ID|}|0280|\r\n");
  std::filesystem::remove_all(config);
  unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
