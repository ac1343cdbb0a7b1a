// CTokenAssemblyDacMk4: the 64-byte reports of a Sirona DAC Mk4, as the
// polling protocol wraps them (CTelegramRecord), turned into the records
// of its cycles.
//
// A report: its class (1 subscription data, 255 protocol), its type and
// the data d. The machine status starts a record when its stage enters
// the cycle stages (2 to 22) and ends it when the stage leaves them; each
// new device second while it runs is one sample set of the three sensors
// with the stage. Machine information and the two histories give the
// versions, the device's serial number, the cycle counter and the service
// records, written as aligned lines at the start and, where they changed,
// at the end.
//
// A record holds the reports that came together: each whole one is read,
// a rest shorter than a report (and a record shorter than one) ignored; an
// impossible date stays invalid: its line is not written and its value
// not given.
//
// Not thread-safe; runs on the thread that calls PutData.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/atl/coledatetime.h"
#include "parsers/telegram_data/token_assembly_binary_cct.h"

namespace kelo::parsers::dac_mk4 {

class CTokenAssemblyDacMk4 final : public CTokenAssemblyBinaryCct {
 public:
  static constexpr unsigned kReportSize = 64;

  explicit CTokenAssemblyDacMk4(CComParser* parser = nullptr) : CTokenAssemblyBinaryCct(parser) {}

  // Forgets a running cycle; what the device told of itself stays.
  void Reset() override { running_ = false; }

  static std::string StageText(unsigned stage);
  static std::string ProgramText(unsigned program);
  static std::string LidText(unsigned lid);

 protected:
  void OnTelegram(const CTelegramRecord& record) override;

 private:
  // A service, maintenance or C&C record of the first history.
  struct ServiceRecord {
    unsigned counter = 0;
    BYTE status = 0, year = 0, month = 0, day = 0;
    bool changed = false;
  };

  void OnReport(const BYTE* report);
  void OnMachineInformation(const BYTE* d);
  void OnMachineHistory01(const BYTE* d);
  void OnMachineHistory02(const BYTE* d);
  void OnMachineStatus(const BYTE* d);
  void OnRunning(bool start);
  void OnLidType(unsigned lid);
  void OnLidSerial(std::uint32_t serial);
  void OnError(unsigned code);
  void EmitCounter();
  void EmitInformation(bool start);
  void EmitRecordLines(const ServiceRecord& record, unsigned first_label);
  void EmitLine(unsigned label, const std::string& value);
  void EmitGap();
  std::string ResultText(const BYTE* d) const;

  COleDateTime current_time_;
  COleDateTime previous_time_;
  bool running_ = false;
  bool error_ = false;
  std::string result_;
  unsigned program_ = 255;
  unsigned lid_type_ = 0;
  std::uint32_t lid_serial_ = 0;
  unsigned error_code_ = 0;
  std::uint32_t sum_a_ = 0;
  std::uint32_t sum_b_ = 0;
  std::uint32_t device_serial_ = 0;
  bool line_written_ = false;
  std::optional<std::array<BYTE, 24>> information_;
  std::optional<COleDateTime> last_cycle_end_;
  ServiceRecord service_, maintenance_, care_;
  std::uint32_t protocol_version_ = 0;
};

}  // namespace kelo::parsers::dac_mk4
