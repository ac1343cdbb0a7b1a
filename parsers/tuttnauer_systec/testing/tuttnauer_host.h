// A Tuttnauer parser on the test host: the model type the device module
// writes, the sensors of its records, and the requests it sent as hex text.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "record_format/device_information.h"
#include "parsers/framework/testing/test_host.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"
#include "parsers/stream/testing/parser_on_host.h"
#include "parsers/tuttnauer_systec/testing/tuttnauer_packets.h"

namespace kelo::parsers::tuttnauer::testing {

inline void SetModelType(kelo::parsers::testing::CTestHost& host, LONG model) {
  host.Information().CreateProperty(kelo::record_format::information::kModelVariant.id).SetValueLong(model, false,
                                                                                                     true);
}

// The sensors "Sensor01" to "Sensor<count>" with 4-byte samples.
template <int kCount>
void AddSensors(const kelo::corelib::CKeloStorage& device) {
  namespace format = kelo::record_format;
  kelo::corelib::CKeloStorage sensors = device.CreateStorage(format::SectionName(format::Section::Sensors));
  sensors.SetClass(format::SectionClass(format::Section::Sensors));
  for (int i = 1; i <= kCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof(name), "Sensor%02d", i);
    kelo::corelib::CKeloStorage sensor = sensors.CreateStorage(name);
    sensor.SetClass(format::SectionClass(format::Section::Sensor));
    sensor.CreateProperty(format::sensor::kSampleSize.id).SetValueLong(4, false, true);
  }
}

// A new parser answers Options 1024 and refuses missing storages.
inline void ExpectParserClass(const CComPtr<IParser>& parser) {
  ASSERT_TRUE(parser);
  LONG options = 0;
  EXPECT_EQ(parser->get_Options(&options), S_OK);
  EXPECT_EQ(options, 1024) << "before any put_Options";
  EXPECT_EQ(parser->WriteParserInfo(nullptr), E_INVALIDARG);
  EXPECT_EQ(parser->DescribeDevice(nullptr), E_FAIL);
}

// Replays "<folder>fixtures/<name>.bin" for the model type whole, byte by
// byte and split at each cut position, expects one record every way, the same,
// and that it is "<folder>golden/<name>.dump" (written first when
// KELO_UPDATE_GOLDEN is set). No clock time passes between the pieces.
inline void ExpectGoldenRecord(const kelo::parsers::testing::ParserFactory& factory, const std::string& folder,
                               const std::string& name, const kelo::parsers::testing::RecordPreparer& prepare,
                               LONG model) {
  using kelo::parsers::testing::ReplayMode;
  const std::string stream = kelo::parsers::testing::ReadFixture(folder + "fixtures/" + name + ".bin");
  ASSERT_FALSE(stream.empty());
  auto replay = [&](ReplayMode mode, std::size_t split) {
    return kelo::parsers::testing::Replay(factory, stream, mode, split, 0, 0, prepare,
                                          [model](kelo::parsers::testing::CTestHost& host) {
                                            SetModelType(host, model);
                                          })
        .records;
  };
  const std::vector<std::string> whole = replay(ReplayMode::kWhole, 0);
  ASSERT_EQ(whole.size(), 1u);
  const std::string golden = folder + "golden/" + name + ".dump";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden, std::ios::binary) << whole[0];
  EXPECT_EQ(whole[0], kelo::parsers::testing::ReadFixture(golden));
  EXPECT_EQ(replay(ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  for (std::size_t split : kelo::parsers::testing::CutPositions(stream)) {
    ASSERT_EQ(replay(ReplayMode::kSplitAt, split), whole) << "split at " << split;
  }
}

class CTuttnauerOnHost : public kelo::parsers::stream::testing::CParserOnHost {
 public:
  CTuttnauerOnHost(CComPtr<IParser> parser, kelo::parsers::testing::RecordPreparer prepare, LONG model)
      : CParserOnHost(parser, std::move(prepare)) {
    SetModelType(Host(), model);
  }
  // What was sent since the last call.
  std::vector<std::string> TakeSent() {
    std::vector<std::string> sent;
    const auto& all = Host().Sent();
    for (; taken_ < all.size(); ++taken_) sent.push_back(HexOf(all[taken_].value));
    return sent;
  }
  // Lets `count` time-outs of `ms` pass, and answers what they sent.
  std::vector<std::string> Silence(unsigned count, ULONGLONG ms) {
    for (unsigned i = 0; i < count; ++i) Wait(ms);
    return TakeSent();
  }
  ULONG Counter(kelo::record_format::Section section) const {
    return kelo::record_format::Read(Section(section), kelo::record_format::information::kCycleCounter);
  }

 private:
  std::size_t taken_ = 0;
};

}  // namespace kelo::parsers::tuttnauer::testing
