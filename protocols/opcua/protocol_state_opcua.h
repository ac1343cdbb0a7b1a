// CProtocolStateOpcUa: the OPC UA client (opcua_client.h) as the protocol
// of the socket transport. Every byte the server sends goes on to the
// parser as it came, in the same call; what the client answers goes to the
// line. The client is made at the first call, from what the transport told
// before: the host and port (Control hints) and the protocol parameters
// (user name, property 8, its sealed password, property 9, opened with the
// installation's key and handed only to the client, and the device kind,
// property 60, that chooses the variable list).
//
// Why the client ended the connection last is the answer to the hint
// kProtocolHintReason; why it records nothing although the server may
// answer (its obstacle) is the device message of kProtocolHintDeviceMessage,
// in the module's language; kProtocolHintClosing answers CloseSession and
// CloseSecureChannel for what is open. When the client ends the connection, the call that hands the server's
// last bytes to the parser cannot also carry the request to drop the
// link: that request follows in the next call (the transport calls again
// while a call hands out data).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocols/framework/protocol_state.h"
#include "protocols/opcua/opcua_client.h"

namespace kelo::opcua_protocol {

class CProtocolStateOpcUa : public kelo::protocols::CProtocolState {
 public:
  static constexpr std::uint16_t kDefaultPort = 4840;
  static constexpr ULONG kParamUserName = 8;
  static constexpr ULONG kParamPassword = 9;
  static constexpr ULONG kParamDeviceKind = 60;

  // The device kind chooses the variable list; the protocol parameters'
  // property 60 replaces it.
  explicit CProtocolStateOpcUa(std::uint32_t device_kind = 0) : device_kind_(device_kind) {}

  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;
  kelo::protocols::CProtocolState* OnControl(VARIANT* hint, VARIANT* in, VARIANT* out) override;
  HRESULT SetStationAddress(IDispatch* parameters) override;

  // For tests: the client once made, and what it noted so far.
  const kelo::opcua_protocol::OpcUaClient* Client() const { return client_.get(); }
  std::vector<std::string> TakeEvents();
  // The device message (UTF-8), empty while the client sees no obstacle.
  std::string DeviceMessage() const;

 private:
  kelo::opcua_protocol::OpcUaClient& EnsureClient();

  std::string host_ = "localhost";
  std::uint16_t port_ = kDefaultPort;
  std::uint32_t device_kind_;
  std::string user_name_;
  std::optional<std::string> password_ = std::string();
  std::unique_ptr<kelo::opcua_protocol::OpcUaClient> client_;
  bool drop_due_ = false;
};

}  // namespace kelo::opcua_protocol
