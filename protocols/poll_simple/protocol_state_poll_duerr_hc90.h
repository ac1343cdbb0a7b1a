// CProtocolStatePollDuerrHc90: a JSON-RPC 2.0 session with a Dürr HC90.
// It logs in, pings after each second of silence, follows the
// notifications the device pushes and, when a report preview is announced,
// asks for the report as text. Every answer text goes to the parser as it
// came (without the request in front: the state picks its telegrams itself).
#pragma once

#include "protocols/poll_simple/protocol_state_poll_generic.h"
#include "protocols/poll_simple/telegram_poll_json.h"

namespace kelo::poll_simple {

class CProtocolStatePollDuerrHc90 : public CProtocolStatePollGeneric {
 public:
  // The report number as the device sends it: -1 for none.
  static constexpr LONG kNoReport = -1;

  CProtocolStatePollDuerrHc90();

  // A report comes as one text answer, far longer than the other answers;
  // it is still held to this.
  static constexpr ULONG kMaxReportAnswer = 1 << 20;

  kelo::corelib::CManagedObjectPtr<kelo::protocols::CTelegramNg> NextTelegram(int reason) override;
  ULONG GetMaxInput() const override { return kMaxReportAnswer; }

  LONG GetReportNumber() const { return report_number_; }
  bool IsVacuumTest() const { return vacuum_test_; }
  kelo::protocols::CTelegramNg* GetPending() const { return pending_.Get(); }

 private:
  void Examine(const CString& answer);
  kelo::corelib::CManagedObjectPtr<CTelegramPollJson> BuildReportRequest() const;

  kelo::corelib::CManagedObjectPtr<CTelegramPollJson> connect_, ping_, last_report_;
  kelo::corelib::CManagedObjectPtr<kelo::protocols::CTelegramNg> pending_;
  LONG report_number_ = kNoReport;
  bool vacuum_test_ = false;
};

// The number of a member of a JSON text, read the simple way the device's
// messages allow: after the name (given with its quotes) and the next ":",
// up to the nearer of "," and "}". Missing, unended or empty reads 0.
LONG ReadJsonNumber(const CString& text, LPCSTR quotedName);

}  // namespace kelo::poll_simple
