#include "protocols/poll_simple/protocol_state_poll_duerr_hc90.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>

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
    : m_connect(new CTelegramPollJson("\"connect\"", "{\"username\": \"H90_JSON2\"}", "\"RpcConnect\"")),
      m_ping(new CTelegramPollJson("\"pingServer\"", "", "\"RpcPingServer\"")),
      m_lastReport(new CTelegramPollJson("\"lastReport\"", "", "\"RpcLastReport\"")) {
  SetPacingPeriod(0);
  SetAnswerTimeout(1000);
  SetPacingIndex(kMarkReceived);
  SetAnswerIndex(kMarkReceived);
}

CTelegramNg* CProtocolStatePollDuerrHc90::NextTelegram(int reason) {
  switch (reason) {
    case kReasonStart:
    case kReasonError: return m_connect.Get();
    case kReasonTimeout: return m_pending ? m_pending.Get() : m_ping.Get();
    case kReasonAnswered: {
      CString answer;
      if (m_result && m_result->GetData()->GetText(kResultKeyAnswerKind, &answer)) Examine(answer);
      return m_pending.Get();
    }
    default: return GetTelegram();
  }
}

void CProtocolStatePollDuerrHc90::Examine(const CString& answer) {
  if (Contains(answer, "RpcLastReport")) {
    LONG v = ReadJsonNumber(answer, "\"result\"");
    if (v != kNoReport) m_reportNumber = v;
  }
  if (Contains(answer, "update_SystemState") && ReadJsonNumber(answer, "\"programId\"") == 6) m_vacuumTest = true;
  if (Contains(answer, "update_ProgramProgress2")) {
    LONG v = ReadJsonNumber(answer, kReportField);
    if (v != kNoReport && v != m_reportNumber) m_reportNumber = v;
  }
  if (ContainsAny(answer, {"update_AlarmObject", "update_worst_AlarmObject", "update_ProgramProgress", "\" \""})) {
    m_pending = m_connect.Get();
  } else if (ContainsAny(answer, {"update_ReportPreviewObject", "update_VacuumTestPreviewObject"})) {
    m_pending = BuildReportRequest();
  } else if (ContainsAny(answer, {"RpcRequestFullReport", "RpcRequestVacuumTest"})) {
    m_reportNumber = kNoReport;
    m_vacuumTest = false;
    m_pending = nullptr;
  } else if (Contains(answer, "RpcConnect")) {
    m_pending = nullptr;
  }
}

CTelegramPollJson* CProtocolStatePollDuerrHc90::BuildReportRequest() const {
  CString params;
  params.Format("{%s: %lu}", kReportField, static_cast<unsigned long>(static_cast<ULONG>(m_reportNumber)));
  if (m_vacuumTest) return new CTelegramPollJson("\"requestVacuumTestasTXT\"", params, "\"RpcRequestVacuumTest\"");
  return new CTelegramPollJson("\"requestReportasTXT\"", params, "\"RpcRequestFullReport\"");
}
