// The program's log target: every message of the toolkit's log, at its
// standard levels and at the program's own, becomes an entry of the
// message log, which passes it on to the target that was active before.
//
// Install one for the run, after the message log it feeds (which must
// outlive it); it makes itself the active target and gives the previous
// one back when it goes. GUI thread only, as the message log.
#pragma once

#include <wx/log.h>

#include <string>

#include "programs/orlan/core/message_log.h"

namespace kelo::orlan {

class CMemLogger : public wxLog {
 public:
  explicit CMemLogger(MessageLog& log);
  ~CMemLogger() override;
  CMemLogger(const CMemLogger&) = delete;
  CMemLogger& operator=(const CMemLogger&) = delete;

  // What the message log's pass-on hook calls: the previous target, if any.
  void PassOn(int level, const std::string& text) const;

 protected:
  void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;

 private:
  MessageLog& log_;
  wxLog* previous_ = nullptr;
};

// Logs `text` at one of the program's own levels (101 ... 1004) through the
// active target, stamped now; nothing while logging is disabled.
void LogAtLevel(int level, const std::string& text);

}  // namespace kelo::orlan
