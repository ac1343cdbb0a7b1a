// The serial transport on one port as a device of the system would run it:
// a device storage with the serial connection, the protocol class and its
// parameters, a trace folder of its own and a RecordingParser.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/com/com_ptr.h"
#include "platform/com/connection_point.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/parser_interfaces.h"
#include "platform/contracts/transport_interfaces.h"
#include "protocols/testing/recording_parser.h"

namespace kelo::protocol_testing {

class SerialSession {
 public:
  // protocol_clsid_text: the protocol's class id as registry text ("{...}"),
  // empty for the transport's raw mode.
  SerialSession(const std::string& protocol_clsid_text, const std::string& port, ULONG baud,
                RecordingParser* parser);
  ~SerialSession();
  SerialSession(const SerialSession&) = delete;
  SerialSession& operator=(const SerialSession&) = delete;

  // "Protocol-Parameter" of the connection. Fill it before Start: the
  // transport hands SetStationAddress a copy of it, as the one child of a
  // temporary storage.
  kelo::corelib::CKeloStorage ProtocolParameters();
  // Creates the transport, configures it with the device and starts it.
  HRESULT Start();
  // The transport's answer to Stop; S_OK when no transport was started.
  HRESULT Stop();
  // True once the transport reports the link available.
  bool WaitForLink(std::chrono::milliseconds timeout);

  // The device's link state (information property 8).
  ULONG LinkState();
  // The device message (ANSI) as the device information holds it.
  std::string DeviceMessage();
  // Where the transport writes its trace file.
  std::filesystem::path TraceFolder() const { return trace_folder_; }

 private:
  kelo::corelib::CKeloStorage device_;
  CComPtr<RecordingParser> parser_;
  CComPtr<kelo::transports::ICommunication> transport_;
  // Where the trace-folder sink was advised; cookie_ 0 when it was not.
  CComPtr<IConnectionPoint> events_;
  DWORD cookie_ = 0;
  std::filesystem::path trace_folder_;
};

}  // namespace kelo::protocol_testing
