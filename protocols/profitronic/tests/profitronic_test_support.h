// Commands, data blocks and records of the Profitronic dialogue, and a
// table runner that also checks the link status codes.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "protocols/profitronic/protocol_state_profitronic.h"
#include "protocols/testing/dialogue.h"

namespace kelo::profitronic {

namespace profitronic_test {

using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::StateDriver;

inline Bytes Command(BYTE b0, BYTE b1, BYTE b2, BYTE b3) {
  return {b0, b1, b2, b3, static_cast<BYTE>(b0 + b1 + b2 + b3)};
}
inline const Bytes kIdentify = Command(0x11, 0, 0, 2), kEnable = Command(0x21, 0, 0, 0), kReset = Command(0x10, 0, 0, 0),
                   kAskProcessData = Command(0x82, 0x06, 0, 154), kAskProtocol1 = Command(0x82, 0x05, 0, 255),
                   kAskProtocol2 = Command(0x82, 0x05, 1, 81);
inline const Bytes kTaken{0x00}, kRefused{0x01};

inline Bytes Block(const Bytes& data) {
  Bytes block = data;
  BYTE sum = 0;
  for (BYTE b : data) sum = static_cast<BYTE>(sum + b);
  block.push_back(sum);
  return block;
}

inline Bytes Record(BYTE type, const Bytes& data) {
  size_t total = data.size() + 6;
  Bytes r{0xED, 0xFE, static_cast<BYTE>(total), static_cast<BYTE>(total >> 8), 2, type};
  r.insert(r.end(), data.begin(), data.end());
  return r;
}

// Process data with the given state byte and text at byte 106.
inline Bytes ProcessData(BYTE state, const std::string& text = "") {
  Bytes data(154);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(0x30 + i % 64);
  data[3] = state;
  for (size_t i = 106; i < data.size(); ++i) data[i] = i - 106 < text.size() ? static_cast<BYTE>(text[i - 106]) : 0;
  return data;
}

// A protocol whose check byte holds (or not).
inline Bytes Protocol(bool valid, BYTE seed = 1) {
  Bytes data(336);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<BYTE>(seed * 7 + i * 13);
  BYTE check = 0x55;
  for (size_t i = 3; i < 332; ++i) check ^= data[i];
  data[332] = valid ? check : static_cast<BYTE>(check ^ 0xFF);
  return data;
}

// One call; link is the VT_UI4 status expected in Result (none: not a code).
struct Step {
  ULONGLONG advance;
  Bytes device;
  Bytes sent;
  Bytes record;
  std::optional<DWORD> link = std::nullopt;
};

inline void RunSteps(StateDriver& driver, const std::vector<Step>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    driver.Advance(steps[i].advance);
    auto a = driver.Feed(steps[i].device);
    EXPECT_EQ(a.sent, steps[i].sent);
    EXPECT_EQ(a.result, steps[i].record);
    if (steps[i].link) {
      EXPECT_EQ(a.result_value.vt, VT_UI4);
      EXPECT_EQ(a.result_value.ulVal, *steps[i].link);
    } else if (steps[i].record.empty()) {
      EXPECT_EQ(a.result_value.vt, VT_EMPTY);
    }
  }
}

// The command, the accepting status, then the data in blocks of up to 4,
// each taken; the last block brings the record (if any).
inline std::vector<Step> Read(const Bytes& command, const Bytes& data, const Bytes& record = {}) {
  std::vector<Step> steps{{0, {}, command, {}}, {0, {0x00}, {}, {}}};
  for (size_t at = 0; at < data.size(); at += 4) {
    Bytes part(data.begin() + at, data.begin() + std::min(at + 4, data.size()));
    bool last = at + 4 >= data.size();
    steps.push_back({0, Block(part), kTaken, last ? record : Bytes{}});
  }
  return steps;
}

inline std::vector<Step> Join(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Identify (link status 0 on the accepting status) and external enable.
inline std::vector<Step> Opening() {
  return {
      {0, {}, kIdentify, {}},
      {0, {0x00}, {}, {}, 0u},
      {0, Block({0xAA, 0xBB}), kTaken, {}},
      {0, {}, kEnable, {}},
      {0, {0x00}, {}, {}},
  };
}

inline Bytes Slice(const Bytes& data, size_t from, size_t count) {
  return Bytes(data.begin() + from, data.begin() + from + count);
}

}  // namespace profitronic_test

}  // namespace kelo::profitronic
