// The record writers of a stream parser, answering from the family's
// StreamRecordSpec: the device store with its sections, the process data
// with its optional properties (named from the parser module's string
// table: captions 20100 to 20110, formats 20201 to 20203, stage names
// 1104), the device information and the sensors.
#pragma once

#include <memory>

#include "parsers/framework/store_device.h"
#include "parsers/framework/store_record.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::stream {

class CStoreProcessDataStream : public CStoreProcessData {
 public:
  explicit CStoreProcessDataStream(const StreamRecordSpec& spec) : spec_(spec) {}

  bool HasStart() const override { return Has(kStart); }
  bool HasEnd() const override { return Has(kEnd); }
  bool HasDuration() const override { return Has(kDuration); }
  bool HasStage() const override { return Has(kStage); }
  bool HasTitle() const override { return Has(kParameters); }
  bool HasChargeNumber() const override { return Has(kChargeNumber); }
  bool HasProgramName() const override { return Has(kProgramName); }
  bool HasResult() const override { return Has(kResult); }
  bool HasFaultText() const override { return Has(kText); }
  bool DescribeStart(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeEnd(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeDuration(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeStage(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeTitle(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeChargeNumber(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeProgramName(const kelo::corelib::CKeloProperty& property) const override;
  bool DescribeResult(const kelo::corelib::CKeloProperty& property) const override;

 private:
  bool Has(ProcessDataProperty property) const { return (spec_.process_data & property) != 0; }

  const StreamRecordSpec& spec_;
};

class CStoreDeviceInformationStream : public CStoreDeviceInformation {
 public:
  explicit CStoreDeviceInformationStream(const StreamRecordSpec& spec) : spec_(spec) {}

  bool HasDeviceId() const override { return spec_.device_id; }
  bool HasCycleCounter() const override { return spec_.cycle_counter; }
  bool DescribeCycleCounter(const kelo::corelib::CKeloProperty& property) const override;

 protected:
  const StreamRecordSpec& Spec() const { return spec_; }

 private:
  const StreamRecordSpec& spec_;
};

class CStoreSensorsStream : public CStoreSensorsExt {
 public:
  explicit CStoreSensorsStream(const StreamRecordSpec& spec) : CStoreSensorsExt(spec.sampling), spec_(spec) {}

  // The framework's set-up, then the family's sensors in their order.
  bool Init() override;
  bool DescribeSampleInterval(const kelo::corelib::CKeloProperty& property) const override;

 private:
  const StreamRecordSpec& spec_;
};

class CStoreDeviceStream : public CStoreDevice {
 public:
  explicit CStoreDeviceStream(const StreamRecordSpec& spec) : spec_(spec) {}

  bool CreateDeviceInformation(std::unique_ptr<CStoreDeviceInformation>& holder) override;
  bool CreateSensors(std::unique_ptr<CStoreSensors>& holder) override;
  bool CreateProcessData(std::unique_ptr<CStoreProcessData>& holder) override;
  bool CreateStreamData(std::unique_ptr<CStoreStreamData>& holder) override;
  bool CreateStages(std::unique_ptr<CStoreStages>& holder) override;
  bool CreateStatistics(std::unique_ptr<CStoreStatistics>& holder) override;
  bool CreateLines(std::unique_ptr<CStoreLines>& holder) override;

 private:
  bool Has(RecordSection section) const { return (spec_.sections & section) != 0; }

  const StreamRecordSpec& spec_;
};

class CStoreRecordStream : public CStoreRecord {
 public:
  explicit CStoreRecordStream(const StreamRecordSpec& spec) : spec_(spec) {}

  bool CreateDeviceWriter(std::unique_ptr<CStoreDevice>& holder) override;

 private:
  const StreamRecordSpec& spec_;
};

}  // namespace kelo::parsers::stream
