// For the stream parsers' tests: one parser on the test host, the sensors
// of its records prepared as a device module would, and the sections,
// texts and samples of its last record.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corelib/storage_client/kelo_storage.h"
#include "corelib/storage_client/kelo_stream.h"
#include "record_format/field.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "parsers/framework/testing/test_host.h"

namespace kelo::parsers::stream::testing {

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

  // A section of the last record; an empty storage without a record.
  CKeloStorage Section(kelo::record_format::Section section) const {
    using kelo::record_format::SectionClass;
    if (host_.Records().empty()) return {};
    const CKeloStorage device = host_.Records().back().GetStorage(SectionClass(kelo::record_format::Section::Device));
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
    CKeloStream stream = Section(kelo::record_format::Section::Sensors).GetStorage(sensor).GetStream(sensor);
    std::vector<LONG> samples(stream.GetSize() / sizeof(LONG));
    if (!samples.empty()) stream.Read(samples.data(), static_cast<ULONG>(samples.size() * sizeof(LONG)), 0);
    return samples;
  }
  std::string Dump() const {
    return host_.Records().empty() ? std::string() : kelo::parsers::testing::DumpStorage(host_.Records().back());
  }

 private:
  kelo::parsers::testing::CTestHost host_;
  CComPtr<IParser> parser_;
};

}  // namespace kelo::parsers::stream::testing
