#include "parsers/stream/stream_store.h"

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/store_lines.h"

namespace kelo::parsers::stream {

using kelo::corelib::CKeloProperty;

namespace {

constexpr UINT kSampleIntervalName = 30101;
constexpr UINT kSampleIntervalFormat = 30102;

bool Named(const CKeloProperty& property, UINT name_id, UINT format_id = 0) {
  property.SetName(StringId(name_id));
  if (format_id != 0) property.SetFormat(StringId(format_id));
  return true;
}

template <class W, class Make>
bool MakeInto(std::unique_ptr<W>& holder, bool wanted, Make make) {
  if (!wanted) return false;
  if (!holder) holder = make();
  return static_cast<bool>(holder);
}

}  // namespace

bool CStoreProcessDataStream::DescribeStart(const CKeloProperty& property) const {
  Named(property, IDS_PARSER_CAPTION_START, IDS_PARSER_FORMAT_START);
  return CStoreProcessData::DescribeStart(property);
}
bool CStoreProcessDataStream::DescribeEnd(const CKeloProperty& property) const {
  Named(property, IDS_PARSER_CAPTION_END, IDS_PARSER_FORMAT_END);
  return CStoreProcessData::DescribeEnd(property);
}
bool CStoreProcessDataStream::DescribeDuration(const CKeloProperty& property) const {
  Named(property, IDS_PARSER_CAPTION_DURATION, IDS_PARSER_FORMAT_TIME);
  return CStoreProcessData::DescribeDuration(property);
}
bool CStoreProcessDataStream::DescribeStage(const CKeloProperty& property) const {
  Named(property, IDS_PARSER_CAPTION_STATE, IDS_PARSER_STATE_NAMES);
  return CStoreProcessData::DescribeStage(property);
}
bool CStoreProcessDataStream::DescribeTitle(const CKeloProperty& property) const {
  Named(property, IDS_PARSER_CAPTION_PARAMETERS);
  return CStoreProcessData::DescribeTitle(property);
}
bool CStoreProcessDataStream::DescribeChargeNumber(const CKeloProperty& property) const {
  Named(property, IDS_PARSER_CAPTION_LOAD_NUMBER);
  return CStoreProcessData::DescribeChargeNumber(property);
}
bool CStoreProcessDataStream::DescribeProgramName(const CKeloProperty& property) const {
  Named(property, IDS_PARSER_CAPTION_PROGRAM);
  return CStoreProcessData::DescribeProgramName(property);
}
bool CStoreProcessDataStream::DescribeResult(const CKeloProperty& property) const {
  Named(property, IDS_PARSER_CAPTION_RESULT);
  return CStoreProcessData::DescribeResult(property);
}

bool CStoreDeviceInformationStream::DescribeCycleCounter(const CKeloProperty& property) const {
  if (spec_.cycle_counter_name != 0) Named(property, spec_.cycle_counter_name);
  return CStoreDeviceInformation::DescribeCycleCounter(property);
}

bool CStoreSensorsStream::Init() {
  if (!CStoreSensorsExt::Init()) return false;
  if (!IsValid()) return true;
  for (const StreamSensor& sensor : spec_.sensors) AddSensor(sensor.storage_name, sensor.key);
  return true;
}

bool CStoreSensorsStream::DescribeSampleInterval(const CKeloProperty& property) const {
  Named(property, kSampleIntervalName, kSampleIntervalFormat);
  return CStoreSensors::DescribeSampleInterval(property);
}

bool CStoreDeviceStream::CreateDeviceInformation(std::unique_ptr<CStoreDeviceInformation>& holder) {
  return MakeInto(holder, true, [this]() -> std::unique_ptr<CStoreDeviceInformation> {
    if (spec_.make_information != nullptr) return spec_.make_information(spec_);
    return std::make_unique<CStoreDeviceInformationStream>(spec_);
  });
}
bool CStoreDeviceStream::CreateSensors(std::unique_ptr<CStoreSensors>& holder) {
  return MakeInto(holder, Has(kSensors), [this] { return std::make_unique<CStoreSensorsStream>(spec_); });
}
bool CStoreDeviceStream::CreateProcessData(std::unique_ptr<CStoreProcessData>& holder) {
  return MakeInto(holder, true, [this] { return std::make_unique<CStoreProcessDataStream>(spec_); });
}
bool CStoreDeviceStream::CreateStreamData(std::unique_ptr<CStoreStreamData>& holder) {
  return MakeInto(holder, Has(kStreamData),
                  [this] { return std::make_unique<CStoreStreamData>(spec_.stream_data_parameter); });
}
bool CStoreDeviceStream::CreateStages(std::unique_ptr<CStoreStages>& holder) {
  return MakeInto(holder, Has(kStages), [] { return std::make_unique<CStoreStages>(); });
}
bool CStoreDeviceStream::CreateStatistics(std::unique_ptr<CStoreStatistics>& holder) {
  return MakeInto(holder, Has(kStatistics), [] { return std::make_unique<CStoreStatistics>(); });
}
bool CStoreDeviceStream::CreateLines(std::unique_ptr<CStoreLines>& holder) {
  return MakeInto(holder, Has(kLines), [] { return std::make_unique<CStoreLines>(); });
}

bool CStoreRecordStream::CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) {
  if (!holder) holder = std::make_unique<CStoreDeviceStream>(spec_);
  return static_cast<bool>(holder);
}

}  // namespace kelo::parsers::stream
