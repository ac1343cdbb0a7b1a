// For the stream parsers' tests: CParserOnHost for a parser class whose
// device may carry a model word (device information 15), with the sections
// of any of its records, not only the last.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/atl/coledatetime.h"
#include "record_format/device_information.h"
#include "parsers/stream/testing/parser_on_host.h"

namespace kelo::parsers::stream::testing {

// A date-time property as "YYYY-MM-DD hh:mm:ss".
inline std::string DateOf(const kelo::corelib::CKeloStorage& section, const kelo::record_format::DateField& field) {
  return COleDateTime(kelo::record_format::Read(section, field)).Format("%Y-%m-%d %H:%M:%S").GetString();
}

template <class TObject>
class CPrintout : public CParserOnHost {
 public:
  explicit CPrintout(std::span<const kelo::parsers::regex::RegexSensor> sensors,
                     std::optional<LONG> model_word = std::nullopt)
      : CParserOnHost(kelo::parsers::regex::testing::MakeParser<TObject>(),
                      kelo::parsers::regex::testing::SensorsPreparer(sensors)) {
    if (!model_word) return;
    namespace format = kelo::record_format;
    format::Store(Host().Information().GetProperty(format::information::kModelVariant.id),
                  format::information::kModelVariant, *model_word, false, true);
  }

  // The record, the last one by default; empty when there is none.
  kelo::corelib::CKeloStorage Record(std::size_t i = kLast) {
    const auto& records = Host().Records();
    if (records.empty()) return {};
    return records[i >= records.size() ? records.size() - 1 : i];
  }
  kelo::corelib::CKeloStorage Data(std::size_t i = kLast) { return SectionOf(Record(i), kelo::record_format::Section::ProcessData); }
  kelo::corelib::CKeloStorage Information(std::size_t i = kLast) {
    return SectionOf(Record(i), kelo::record_format::Section::Information);
  }
  std::string Dump(std::size_t i = kLast) { return kelo::parsers::testing::DumpStorage(Record(i)); }
  ULONG Stage(std::size_t i = kLast) {
    return kelo::record_format::Read(Data(i), kelo::record_format::process_data::kStage);
  }

 private:
  static constexpr std::size_t kLast = static_cast<std::size_t>(-1);

  static kelo::corelib::CKeloStorage SectionOf(const kelo::corelib::CKeloStorage& record, kelo::record_format::Section section) {
    using kelo::record_format::SectionClass;
    return record.GetStorage(SectionClass(kelo::record_format::Section::Device)).GetStorage(SectionClass(section));
  }
};

}  // namespace kelo::parsers::stream::testing
