// What a new device of one model on one transport holds in its connection,
// checked property by property against a row of expectations (a null text
// and kAbsent mean "not written by the model"), so that a module's tests
// state its defaults as a table.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::devices::shell::testing {

inline constexpr ULONG kAbsent = 0xFFFFFFFF;

struct ConnectionExpectation {
  const char* model;
  const char* transport;
  const char* caption = nullptr;   // connection property 4
  const char* protocol = nullptr;  // connection property 6; "" for none
  const char* port = nullptr;      // socket property 5
  ULONG mode = kAbsent;            // socket property 6
  ULONG serial_baud = kAbsent;     // serial property 5
};

inline std::string TextOf(const kelo::corelib::CKeloStorage& storage, ULONG id) {
  if (!storage.IsValid()) return "<none>";
  kelo::corelib::CKeloProperty property = storage.GetProperty(id, kelo::storage::sofNoCreate);
  return property.IsValid() ? std::string(property.Build().GetString()) : "<none>";
}

inline void ExpectConnection(const kelo::corelib::CKeloStorage& device, const ConnectionExpectation& e) {
  SCOPED_TRACE(std::string(e.model) + " on " + e.transport);
  kelo::corelib::CKeloStorage connection = device.GetStorage(kClassConnection);
  ASSERT_TRUE(connection.IsValid());
  EXPECT_EQ(TextOf(connection, kPropConnectionTransport), e.transport);
  if (e.caption != nullptr) {
    EXPECT_EQ(TextOf(connection, 4), e.caption);
  }
  if (e.protocol != nullptr) {
    std::string protocol = TextOf(connection, 6);
    EXPECT_EQ(protocol == "<none>" ? "" : protocol, e.protocol);
  }
  kelo::corelib::CKeloStorage socket = connection.GetStorage(kClassSocketParameters);
  if (e.port != nullptr) {
    EXPECT_EQ(TextOf(socket, 5), e.port);
  }
  if (e.mode != kAbsent) {
    EXPECT_EQ(socket.GetProperty(6, kelo::storage::sofNoCreate).GetValueULong(), e.mode);
  }
  if (e.serial_baud != kAbsent) {
    kelo::corelib::CKeloStorage serial = connection.GetStorage(kClassSerialParameters);
    ASSERT_TRUE(serial.IsValid());
    EXPECT_EQ(serial.GetProperty(5, kelo::storage::sofNoCreate).GetValueULong(), e.serial_baud);  // the index into the rates
  }
}

}  // namespace kelo::devices::shell::testing
