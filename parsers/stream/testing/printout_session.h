// For the tests of the stream parsers that read printer text: a parser on
// the test host fed piece by piece, with the sections of its records at
// hand; a token value as text; and the check that garbage on the port
// leaves the next printout's record as it would be without it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/atl/coledatetime.h"
#include "record_format/device_information.h"
#include "record_format/process_data.h"
#include "parsers/framework/testing/record_testing.h"
#include "parsers/framework/testing/test_host.h"
#include "parsers/framework/token.h"

namespace kelo::parsers::stream::testing {

// "" for a date-time that is not valid.
inline std::string DateText(const COleDateTime& value, const char* format = "%Y-%m-%d %H:%M:%S") {
  return value.GetStatus() == COleDateTime::valid ? std::string(value.Format(format).GetString()) : "";
}

inline constexpr const char* kNoValue = "(none)";

// A token's value as text, for comparing with a table: a date-time in the
// format, an integer in decimal, a text as it is; kNoValue when absent.
inline std::string ValueText(const CProcessValueMap& values, int key, const char* date_format) {
  const VARIANT* value = values.Find(key);
  if (value == nullptr) return kNoValue;
  switch (value->vt) {
    case VT_DATE: return DateText(COleDateTime(value->date), date_format);
    case VT_UI4: return std::to_string(value->ulVal);
    case VT_UI1: return std::to_string(value->bVal);
    default: {
      const std::u16string wide = values.GetText(key);
      return std::string(wide.begin(), wide.end());
    }
  }
}

class CPrintoutSession {
 public:
  explicit CPrintoutSession(const kelo::parsers::testing::ParserFactory& make) : parser_(make()) {
    EXPECT_EQ(host_.Attach(parser_.Get()), S_OK);
  }
  ~CPrintoutSession() { host_.Detach(); }
  CPrintoutSession(const CPrintoutSession&) = delete;
  CPrintoutSession& operator=(const CPrintoutSession&) = delete;

  void Print(const std::string& bytes) { host_.Feed(bytes); }
  kelo::parsers::testing::CTestHost& Host() { return host_; }
  std::size_t RecordCount() const { return host_.Records().size(); }
  std::string Dump(std::size_t i = 0) const { return kelo::parsers::testing::DumpStorage(host_.Records().at(i)); }

  kelo::corelib::CKeloStorage ProcessData(std::size_t i = 0) const { return Section(i, kelo::record_format::Section::ProcessData); }
  kelo::corelib::CKeloStorage Information(std::size_t i = 0) const { return Section(i, kelo::record_format::Section::Information); }
  ULONG Stage(std::size_t i = 0) const {
    return kelo::record_format::Read(ProcessData(i), kelo::record_format::process_data::kStage);
  }
  std::string Result(std::size_t i = 0) const {
    return kelo::parsers::testing::TextOf(ProcessData(i), kelo::record_format::process_data::kResult);
  }
  std::string ProgramName(std::size_t i = 0) const {
    return kelo::parsers::testing::TextOf(ProcessData(i), kelo::record_format::process_data::kProgramName);
  }
  std::string Start(std::size_t i = 0) const {
    return DateText(kelo::record_format::Read(ProcessData(i), kelo::record_format::process_data::kStart));
  }
  std::string End(std::size_t i = 0) const {
    return DateText(kelo::record_format::Read(ProcessData(i), kelo::record_format::process_data::kEnd));
  }
  std::string DeviceId(std::size_t i = 0) const {
    return kelo::parsers::testing::TextOf(Information(i), kelo::record_format::information::kDeviceId);
  }
  ULONG CycleCounter(std::size_t i = 0) const {
    return kelo::record_format::Read(Information(i), kelo::record_format::information::kCycleCounter);
  }

 private:
  kelo::corelib::CKeloStorage Section(std::size_t i, kelo::record_format::Section section) const {
    return kelo::parsers::testing::SectionOf(host_.Records().at(i), section);
  }

  kelo::parsers::testing::CTestHost host_;
  CComPtr<IParser> parser_;
};

// NUL bytes, control bytes and an endless line without a line feed start
// no cycle, and the printout after them gives the records it gives alone.
inline void ExpectGarbageLeavesThePrintoutWhole(const kelo::parsers::testing::ParserFactory& make,
                                                const std::string& printout) {
  CPrintoutSession clean(make);
  clean.Print(printout);
  ASSERT_GE(clean.RecordCount(), 1u);

  CPrintoutSession session(make);
  session.Print(std::string("\0\0\x0C\x1B", 4) + std::string(300000, 'x') + "\n" + std::string(10, '\0') + "\n");
  EXPECT_EQ(session.RecordCount(), 0u);
  session.Print(printout);
  ASSERT_EQ(session.RecordCount(), clean.RecordCount());
  for (std::size_t i = 0; i < clean.RecordCount(); ++i) EXPECT_EQ(session.Dump(i), clean.Dump(i)) << "record " << i;
}

}  // namespace kelo::parsers::stream::testing
