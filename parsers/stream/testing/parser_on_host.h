// For the stream parsers' tests: the golden case of a printout kept beside
// the test, and one parser on the test host, the sensors of its records
// prepared as a device module would, with the sections, texts and samples
// of its last record.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "record_format/device_information.h"
#include "record_format/field.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "record_format/sensors.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/regex_module/testing/golden_record.h"

namespace kelo::parsers::stream::testing {

// The printout "<folder>fixtures/<name>.txt" with its golden record
// "<folder>golden/<name>.dump". No clock time passes between the pieces of
// a replay: the parsers stamp their records with the clock, and every way
// of cutting must stamp alike.
inline kelo::parsers::regex::testing::GoldenCase GoldenPrintout(kelo::parsers::testing::ParserFactory factory,
                                                                const std::string& folder, const std::string& name,
                                                                kelo::parsers::testing::RecordPreparer prepare = {}) {
  return {.factory = std::move(factory),
          .fixture = kelo::parsers::testing::ReadFixture(folder + "fixtures/" + name + ".txt"),
          .golden_path = folder + "golden/" + name + ".dump",
          .prepare = std::move(prepare),
          .tick_ms = 0};
}

class CParserOnHost {
 public:
  CParserOnHost(CComPtr<IParser> parser, kelo::parsers::testing::RecordPreparer prepare) : parser_(parser) {
    host_.SetRecordPreparer(std::move(prepare));
    EXPECT_EQ(host_.Attach(parser_.Get()), S_OK);
  }
  ~CParserOnHost() { host_.Detach(); }
  CParserOnHost(const CParserOnHost&) = delete;
  CParserOnHost& operator=(const CParserOnHost&) = delete;

  void Feed(const std::string& text) { host_.Feed(text); }
  // Lets the time pass and ticks once.
  void Wait(ULONGLONG ms) {
    host_.Clock().Advance(ms);
    host_.Tick();
  }
  kelo::parsers::testing::CTestHost& Host() { return host_; }
  ULONG LinkState() const { return host_.GetLinkState(); }
  std::size_t Records() const { return host_.Records().size(); }
  // What the parser says in the device message, in the host's code page.
  std::string DeviceMessage() {
    return std::string(
        kelo::record_format::Read(host_.Information(), kelo::record_format::information::kDeviceMessage).GetString());
  }

  // A section of the last record; an empty storage without a record.
  kelo::corelib::CKeloStorage Section(kelo::record_format::Section section) const {
    using kelo::record_format::SectionClass;
    if (host_.Records().empty()) return {};
    const kelo::corelib::CKeloStorage device = host_.Records().back().GetStorage(SectionClass(kelo::record_format::Section::Device));
    return section == kelo::record_format::Section::Device ? device : device.GetStorage(SectionClass(section));
  }
  ULONG Stage() const {
    return kelo::record_format::Read(Section(kelo::record_format::Section::ProcessData),
                                     kelo::record_format::process_data::kStage);
  }
  std::string Text(kelo::record_format::TextField field,
                   kelo::record_format::Section section = kelo::record_format::Section::ProcessData) const {
    return std::string(kelo::record_format::Read(Section(section), field).GetString());
  }
  // The samples of a sensor, oldest first.
  std::vector<LONG> Samples(const char* sensor) const {
    kelo::corelib::CKeloStream stream = Section(kelo::record_format::Section::Sensors).GetStorage(sensor).GetStream(sensor);
    std::vector<LONG> samples(stream.GetSize() / sizeof(LONG));
    if (!samples.empty()) stream.Read(samples.data(), static_cast<ULONG>(samples.size() * sizeof(LONG)), 0);
    return samples;
  }
  // The time line: the whole seconds of every sample, oldest first.
  std::vector<ULONG> SampleSeconds() const {
    constexpr kelo::record_format::Section kTimeLine = kelo::record_format::Section::TimeLine;
    const kelo::corelib::CKeloStream times = Section(kTimeLine).GetStream(kelo::record_format::SectionName(kTimeLine));
    std::vector<ULONG> seconds;
    ULONG value = 0;
    for (ULONG i = 0; kelo::record_format::time_line::ReadSeconds(times, i, value); ++i) seconds.push_back(value);
    return seconds;
  }
  std::string Dump() const {
    return host_.Records().empty() ? std::string() : kelo::parsers::testing::DumpStorage(host_.Records().back());
  }

 private:
  kelo::parsers::testing::CTestHost host_;
  CComPtr<IParser> parser_;
};

}  // namespace kelo::parsers::stream::testing
