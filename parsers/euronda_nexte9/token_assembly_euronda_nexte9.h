// CTokenAssemblyEurondaNextE9: the ASCII messages of the E9 Next poll in the
// telegram records of the poll, turned into a cycle: the status message
// (code 1C) starts, runs and ends it with its program, stages, events,
// alarms and result; the sensor message (C1) gives twelve samples on the
// device's up-time; the identity message (01) is kept for the next start.
//
// A message is the text between SOH and the last ETX of a record's
// payload: characters 2-5 its length L (hex), 6-7 its code (hex), from 6 on
// L characters of data cut into fields of fixed width or up to a TAB.
// Characters 0-1, the last four (the device's check value) and the status
// fields it does not use stay unchecked: the poll has checked the answer.
//
// What it decides:
// - The alarm and event codes already reported in a cycle are kept as a
//   bit per code: the fields are two hex digits, so a set never holds more
//   than 256 codes, whatever the device sends; both are cleared when a
//   cycle starts.
// - The status dump goes to the parser's log only while tracing is on.
// - Module texts with a number are filled by FormatCode; device text is
//   never a format.
//
// Not thread-safe; it runs on the thread that calls PutData.
#pragma once

#include <bitset>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/corelib/system/uptime.h"
#include "parsers/telegram_data/token_assembly_binary_cct.h"

namespace kelo::parsers::nexte9 {

// The fields of one message by id.
using Fields = std::map<int, std::string>;

class CTokenAssemblyEurondaNextE9 final : public CTokenAssemblyBinaryCct {
 public:
  // Every value a two-hex-digit field can hold.
  static constexpr std::size_t kCodeSetCap = 256;

  explicit CTokenAssemblyEurondaNextE9(CComParser* parser = nullptr) : CTokenAssemblyBinaryCct(parser) {}

  // Writes every status message's fields to the parser's log.
  void SetTracing(bool on) { tracing_ = on; }

 protected:
  void OnTelegramWithUpTime(const CTelegramRecord& record) override;
  void OnTelegram(const CTelegramRecord& record) override;

 private:
  void FindMessage(std::string_view bytes);
  void OnMessage(std::string_view text);
  void OnStatus(const Fields& fields);
  void OnSensors(const Fields& fields);
  void BeginCycle(const Fields& fields);
  void EndCycle(const Fields& fields);
  void EmitIdentity();
  void EmitStage(const Fields& fields);
  void EmitEvent(const Fields& fields);
  void EmitError(const Fields& fields);
  void EmitLine(const std::u16string& text);

  bool running_ = false;
  kelo::corelib::CUptime up_time_;
  std::optional<Fields> identity_;
  std::bitset<kCodeSetCap> events_reported_;
  std::bitset<kCodeSetCap> alarms_reported_;
  bool tracing_ = false;
};

}  // namespace kelo::parsers::nexte9
