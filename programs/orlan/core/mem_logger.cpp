#include "programs/orlan/core/mem_logger.h"

#include <chrono>

namespace kelo::orlan {

CMemLogger::CMemLogger(MessageLog& log) : log_(log), previous_(wxLog::SetActiveTarget(this)) {}

CMemLogger::~CMemLogger() {
  // Only give the previous target back while this one is still active:
  // a later target has taken over otherwise, and keeps its own.
  if (wxLog::GetActiveTarget() == this) wxLog::SetActiveTarget(previous_);
}

void CMemLogger::PassOn(int level, const std::string& text) const {
  if (previous_ != nullptr) previous_->LogTextAtLevel(static_cast<wxLogLevel>(level), wxString::FromUTF8(text));
}

void CMemLogger::DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) {
  const auto when = std::chrono::system_clock::time_point(std::chrono::milliseconds(info.timestampMS));
  log_.Log(static_cast<int>(level), message.utf8_string(), when);
}

void LogAtLevel(int level, const std::string& text) {
  if (!wxLog::IsEnabled()) return;
  wxLogRecordInfo info(__FILE__, __LINE__, __func__, nullptr);
  info.timestampMS = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  wxLog::OnLog(static_cast<wxLogLevel>(level), wxString::FromUTF8(text), info);
}

}  // namespace kelo::orlan
