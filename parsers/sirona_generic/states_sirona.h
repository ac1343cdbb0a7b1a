// The state engine of the Sirona records. Every record connects; a status
// record that shows a running program starts a cycle (for device kind 1
// only after a status of 0 or 2, so that the first record after
// connecting never does). Status records give stages and samples while the
// cycle runs and its result when it stops; messages become text lines.
//
// Kinds 2 and 3 report a stop with an error as pending: a further failing
// record ends the cycle with the error, a record without one within 45 s
// with its own result. A pending end that no record settles closes after
// those 45 s as failed, with the error, rather than waiting for the
// three-hour silence. A line message that arrives between cycles goes into
// the next cycle only when that starts within 45 s, and only up to
// kMaxPendingText bytes of such messages are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_disconnected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/framework/states.h"
#include "parsers/sirona_generic/token_sirona.h"
#include "parsers/stream/process_stream.h"
#include "parsers/stream/stream_record_layout.h"

namespace kelo::parsers::sirona {

const stream::StreamRecordSpec& RecordSpec();

inline constexpr int kConnectedTimeoutMs = 30000;
inline constexpr int kRecordingTimeoutMs = 10800000;
inline constexpr ULONGLONG kPendingEndMs = 45000;
inline constexpr std::size_t kMaxPendingText = 4096;
// The model type whose status 'C' ends a program (else ';' does).
inline constexpr LONG kModelTypeC = 2;

bool IsRunning(const CTokenSironaStatus& status, LONG model);
bool IsComplete(const CTokenSironaStatus& status);
ULONG StageOf(const CTokenSironaStatus& status);
// Empty for a kind the parser does not know.
std::string ResultText(const CTokenSironaStatus& status);
// Kind 1 only.
std::string ProgramName(const CTokenSironaStatus& status);

class CStatesSirona : public CStates {
 public:
  CStatePtr CreateInitialState() override;
};

class CStateDisconnectedSirona : public CStateDisconnected {
 public:
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
};

class CStateConnectedSirona : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return kConnectedTimeoutMs; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;

 private:
  struct TextPart {
    ULONGLONG received;  // tick count
    std::string text;
  };

  void KeepText(const std::string& text);
  void DropStaleText();
  std::string PendingText() const;

  unsigned last_status_ = 255;
  std::deque<TextPart> pending_parts_;
  std::size_t pending_size_ = 0;
};

class CStateRecordingSirona : public CStateRecording {
 public:
  explicit CStateRecordingSirona(std::string pending_text) : pending_text_(std::move(pending_text)) {}

  int GetTimeout(CComParser*) const override { return kRecordingTimeoutMs; }
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTick(CComParser* parser, IUnknown* host) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  CStatePtr TakeStatus(CComParser* parser, IUnknown* host, const CTokenSironaStatus& status);
  void WriteOnce(const CTokenSironaStatus& status);
  CStatePtr End(CComParser* parser, IUnknown* host, const std::string& result, bool complete);

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  std::string pending_text_;
  LONG model_ = -1;
  bool has_time_base_ = false;
  std::uint64_t time_base_ = 0;
  bool written_once_ = false;
  bool end_pending_ = false;
  ULONGLONG end_pending_since_ = 0;
  std::string pending_result_;
};

}  // namespace kelo::parsers::sirona
