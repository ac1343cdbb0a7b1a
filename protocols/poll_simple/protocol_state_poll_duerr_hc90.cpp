#include "protocols/poll_simple/protocol_state_poll_duerr_hc90.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>

namespace kelo::poll_simple {

using kelo::protocols::CTelegramNg;
using kelo::protocols::kMarkReceived;
using kelo::protocols::kReasonAnswered;
using kelo::protocols::kReasonError;
using kelo::protocols::kReasonStart;
using kelo::protocols::kReasonTimeout;
using kelo::protocols::kResultKeyAnswerKind;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// The report-number member of the device's messages.
constexpr char kReportField[] = "\"lot\"";

bool Contains(const CString& text, LPCSTR what) { return text.Find(what) >= 0; }

bool ContainsAny(const CString& text, std::initializer_list<LPCSTR> words) {
  for (LPCSTR word : words)
    if (Contains(text, word)) return true;
  return false;
}

}  // namespace

LONG ReadJsonNumber(const CString& text, LPCSTR quotedName) {
  int name = text.Find(quotedName);
  if (name < 0) return 0;
  int colon = text.Find(':', name + static_cast<int>(strlen(quotedName)));
  if (colon < 0) return 0;
  int comma = text.Find(',', colon + 1), brace = text.Find('}', colon + 1);
  int end = comma < 0 ? brace : (brace < 0 ? comma : std::min(comma, brace));
  if (end < 0 || end == colon + 1) return 0;
  std::string value = text.Mid(colon + 1, end - colon - 1).str();
  // Like a decimal conversion, held to the 32 bits of the field.
  long long n = std::strtoll(value.c_str(), nullptr, 10);
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<LONG>(n);
}

CProtocolStatePollDuerrHc90::CProtocolStatePollDuerrHc90()
    : connect_(MakeManaged<CTelegramPollJson>("\"connect\"", "{\"username\": \"H90_JSON2\"}", "\"RpcConnect\"")),
      ping_(MakeManaged<CTelegramPollJson>("\"pingServer\"", "", "\"RpcPingServer\"")),
      last_report_(MakeManaged<CTelegramPollJson>("\"lastReport\"", "", "\"RpcLastReport\"")) {
  SetPacingPeriod(0);
  SetAnswerTimeout(1000);
  SetPacingIndex(kMarkReceived);
  SetAnswerIndex(kMarkReceived);
}

CManagedObjectPtr<CTelegramNg> CProtocolStatePollDuerrHc90::NextTelegram(int reason) {
  switch (reason) {
    case kReasonStart:
    case kReasonError: return connect_.Get();
    case kReasonTimeout: return pending_ ? pending_.Get() : ping_.Get();
    case kReasonAnswered: {
      CString answer;
      if (result_ && result_->GetData()->GetText(kResultKeyAnswerKind, &answer)) Examine(answer);
      return pending_.Get();
    }
    default: return GetTelegram();
  }
}

void CProtocolStatePollDuerrHc90::Examine(const CString& answer) {
  if (Contains(answer, "RpcLastReport")) {
    LONG v = ReadJsonNumber(answer, "\"result\"");
    if (v != kNoReport) report_number_ = v;
  }
  if (Contains(answer, "update_SystemState") && ReadJsonNumber(answer, "\"programId\"") == 6) vacuum_test_ = true;
  if (Contains(answer, "update_ProgramProgress2")) {
    LONG v = ReadJsonNumber(answer, kReportField);
    if (v != kNoReport && v != report_number_) report_number_ = v;
  }
  if (ContainsAny(answer, {"update_AlarmObject", "update_worst_AlarmObject", "update_ProgramProgress", "\" \""})) {
    pending_ = connect_.Get();
  } else if (ContainsAny(answer, {"update_ReportPreviewObject", "update_VacuumTestPreviewObject"})) {
    pending_ = BuildReportRequest();
  } else if (ContainsAny(answer, {"RpcRequestFullReport", "RpcRequestVacuumTest"})) {
    report_number_ = kNoReport;
    vacuum_test_ = false;
    pending_ = nullptr;
  } else if (Contains(answer, "RpcConnect")) {
    pending_ = nullptr;
  }
}

CManagedObjectPtr<CTelegramPollJson> CProtocolStatePollDuerrHc90::BuildReportRequest() const {
  CString params;
  params.Format("{%s: %lu}", kReportField, static_cast<unsigned long>(static_cast<ULONG>(report_number_)));
  if (vacuum_test_) return MakeManaged<CTelegramPollJson>("\"requestVacuumTestasTXT\"", params, "\"RpcRequestVacuumTest\"");
  return MakeManaged<CTelegramPollJson>("\"requestReportasTXT\"", params, "\"RpcRequestFullReport\"");
}

}  // namespace kelo::poll_simple
