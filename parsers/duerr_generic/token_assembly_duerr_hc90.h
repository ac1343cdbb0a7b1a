// CTokenAssemblyDuerrHc90: the tokens of a Dürr HC90 steriliser from the
// JSON-RPC messages of its session (requests, notifications and replies),
// each read whole. A message is known by its "method", or, for a reply, by
// its "id" (the request's name); a message that carries an error is passed
// over.
//
// Program progress with a batch number higher than the last one starts a
// record (ending one that runs): cycle counter, device id and program.
// Every progress with phase, pressure, temperature and a new timestamp
// gives a sample with the stage of its phase. The report preview gives the
// result, the text report (Base64 in the message) the record's text and
// its end. A record also ends once no progress has come for
// kSilenceSeconds, noticed at the next message of any kind.
//
// The first progress after the object was made only notes its batch
// number: a cycle that was running when the parser started is not
// recorded from its middle on.
//
// The batch number, the serial number and the time of the last sample live
// as long as the object.
#pragma once

#include <cstdint>
#include <string>

#include "platform/corelib/system/uptime.h"
#include "parsers/duerr_generic/token_assembly_json.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::parsers::duerr {

// Temperature and pressure of the chamber.
inline constexpr const char* kHc90Temperature = "{89A9A610-1685-460E-BCEA-DA465943F39F}";
inline constexpr const char* kHc90Pressure = "{89A9A613-1685-460E-BCEA-DA465943F39F}";

class CTokenAssemblyDuerrHc90 : public CTokenAssemblyJson {
 public:
  static constexpr ULONGLONG kSilenceSeconds = 600;

  enum MessageType : int {
    kUnknown = 0,
    kIgnored = 1,
    kConnect = 2,
    kProgress = 3,
    kVacuumTestRequest = 5,
    kReportRequest = 6,
    kReportPreview = 7,
    kVacuumTestPreview = 8,
    kVacuumTestText = 9,
    kReportText = 10,
    kVacuumTestJson = 11,
    kReportJson = 12,
  };

  explicit CTokenAssemblyDuerrHc90(CComParser* parser = nullptr);

  void OnClose(const json::JsonNode& node) override;

  static MessageType TypeOf(const std::string& name);
  static std::string ProgramText(std::int64_t number);
  static std::string PhaseText(std::int64_t number);
  // A result word of a preview as its code.
  static std::int64_t ResultCode(const std::string& word);
  // The device's timestamp ("2024-03-05T14:07:09"); false when it holds no
  // year. Parts missing at the end are today's date and midnight.
  static bool ReadTimestamp(const std::string& text, DATE* date);

 private:
  void HandleMessage(MessageType type, const json::JsonNode& root);
  void HandleProgress(const json::JsonNode& params);
  void HandlePreview(const json::JsonNode& root);
  void HandleText(const json::JsonNode& root);
  void EndRecord();

  std::int64_t last_lot_ = -1;  // -1: no progress yet
  std::string serial_;
  DATE last_sample_ = 0;
  kelo::corelib::CUptime clock_;
  ULONGLONG silence_deadline_ = 0;  // seconds of clock_; 0: none
};

}  // namespace kelo::parsers::duerr
