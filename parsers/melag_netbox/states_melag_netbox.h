// The state engine of the network-box files. Any line connects the parser;
// while connected, the last file line is remembered and the first info line
// of a file other than a ".STA" file starts a cycle. While recording, the
// lines of files with the cycle's base name (every file with model byte 3)
// write the cycle; a "CRC:" line or a column header ends it, silence for a
// minute (a day with the long-cycle models) cancels it. Connected falls back
// to disconnected after 10 s without a line.
#pragma once

#include <string>

#include "parsers/framework/process_duration.h"
#include "parsers/framework/state_connected.h"
#include "parsers/framework/state_recording.h"
#include "parsers/melag_stream/melag_states.h"
#include "parsers/stream/process_stream.h"

namespace kelo::parsers::melag_netbox {

class CTokenMelagInfo;

inline constexpr int kConnectedTimeoutMs = 10000;
inline constexpr int kRecordingTimeoutMs = 60000;
inline constexpr int kLongRecordingTimeoutMs = 86400000;

const stream::StreamRecordSpec& RecordSpec();

class CStateConnectedMelag : public CStateConnected {
 public:
  int GetTimeout(CComParser*) const override { return kConnectedTimeoutMs; }
  bool AcceptToken(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr NextStateOnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextStateRecording(CComParser* parser, IUnknown* host) override;

 private:
  CTokenPtr file_;  // the last file line seen
};

using CStateDisconnectedMelag = melag_stream::CStateDisconnectedMelag<CStateConnectedMelag, 6>;
using CStatesMelag = melag_stream::CStatesMelag<CStateDisconnectedMelag>;

class CStateRecordingMelag : public CStateRecording {
 public:
  int GetTimeout(CComParser* parser) const override;
  CStatePtr OnEnter(CComParser* parser, IUnknown* host, CToken* token) override;
  CStatePtr OnTimeout(CComParser* parser, IUnknown* host) override;
  CStatePtr NextState(CComParser* parser, IUnknown* host) override;
  bool CreateProcess(CComParser* parser) override;
  CProcess* GetProcess() const override { return cycle_.Get(); }
  CStatePtr OnTokenValues(CComParser* parser, IUnknown* host, CToken* token) override;

 private:
  // Flag bits.
  static constexpr unsigned kInCycle = 1;     // the current file belongs to the cycle
  static constexpr unsigned kKeepText = 2;    // text lines go to the stream data
  static constexpr unsigned kTextFile = 4;    // the current file is a "DEG" or "DEM" file

  void OnInfo(CToken& token);
  void OnFileName(const VARIANT* name);
  void OnDataToken(CToken& token);
  void WriteA0(const VARIANT& value);
  // Start and end from the marks; nothing before the start's date and time
  // are both known, so that no record carries a start in 1899.
  void WriteStart();
  void WriteEnd();
  std::string Converted(const std::string& text) const;

  kelo::corelib::CManagedObjectPtr<stream::CProcessStream> cycle_;
  CProcessDuration duration_;
  ULONG last_stage_ = 0;
  std::string file_name_;
  LONG model_word_ = 0;
  unsigned recording_flags_ = kInCycle | kKeepText;
};

}  // namespace kelo::parsers::melag_netbox
