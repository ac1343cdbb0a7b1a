// The records the Webeco protocol module itself builds from a round of its
// register poll, read by the parser: what the controller answered is what
// the record of the cycle holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/class_factory.h"
#include "record_format/process_data.h"
#include "parsers/framework/parser_ids.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/webeco_generic/token_webeco.h"
#include "parsers/webeco_generic/webeco_generic_family.h"
#include "protocols/testing/dialogue.h"
#include "protocols/webeco/crc16_ccitt.h"
#include "protocols/webeco/protocol_state_webeco.h"

namespace kelo::parsers::webeco {
namespace {

namespace format = kelo::record_format;
using kelo::protocol_testing::Bytes;
using kelo::protocol_testing::StateDriver;

struct Answers {
  BYTE running;
  ULONG first;   // register 801
  ULONG second;  // register 800
  ULONG program;
};

Bytes BigEndian(ULONG value) {
  return {static_cast<BYTE>(value >> 24), static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 8),
          static_cast<BYTE>(value)};
}

// The controller's answer to each step of the round, with its CRC.
Bytes Answer(const Answers& a, WORD address) {
  Bytes value;
  switch (address) {
    case 531: value = {a.running}; break;
    case 444: value = {0x80}; break;
    case 800: value = BigEndian(a.second); break;
    case 801: value = BigEndian(a.first); break;
    case 960: value = BigEndian(a.program); break;
    default: value = BigEndian(0); break;
  }
  const WORD crc = CCrc16Ccitt::Compute(value.data(), static_cast<ULONG>(value.size()));
  value.push_back(static_cast<BYTE>(crc >> 8));
  value.push_back(static_cast<BYTE>(crc));
  return value;
}

// One round of the protocol module's poll, each request answered on the
// next read; the record it hands on.
std::string ProtocolRecord(const Answers& answers, ULONGLONG start_tick) {
  StateDriver driver(new CProtocolStateWebeco, start_tick);
  driver.Feed({});
  Bytes record;
  for (const CProtocolStateWebeco::PollStep& step : CProtocolStateWebeco::kSequence) {
    driver.Advance(20);
    driver.Feed(Answer(answers, step.address));
    driver.Advance(20);
    record = driver.Feed({}).result;
  }
  return std::string(record.begin(), record.end());
}

TEST(WebecoProtocolRecord, TheProtocolModulesRecordsMakeTheCycle) {
  const std::string idle = ProtocolRecord({0, 250, 1013, 2}, 1000);
  const std::string running = ProtocolRecord({1, 300, 1013, 3}, 2000);
  const std::string done = ProtocolRecord({0, 400, 1100, 3}, 3000);
  ASSERT_EQ(idle.size(), kWebecoRecordSize);

  kelo::parsers::stream::testing::CParserOnHost steriliser(
      [] {
        CComPtr<IParser> parser;
        EXPECT_EQ(kelo::com::CreateInstance(CLSID_ComParserWebecoGeneric, parser), S_OK);
        return parser;
      }(),
      kelo::parsers::testing::AddFourSensors);
  steriliser.Feed(idle + running + done);
  ASSERT_EQ(steriliser.Records(), 1u);
  EXPECT_EQ(steriliser.Stage(), 1u);
  EXPECT_EQ(steriliser.Text(format::process_data::kProgramName), "Textiles 134\xB0");
  EXPECT_EQ(steriliser.Samples("Sensor01"), (std::vector<LONG>{300, 400}));
  EXPECT_EQ(steriliser.Samples("Sensor02"), (std::vector<LONG>{1013, 1100}));
}

}  // namespace
}  // namespace kelo::parsers::webeco
