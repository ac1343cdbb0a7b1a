/*
 * Connects the OPC UA client to the framework's calls, translating VARIANT arguments into bytes
 * and settings and the client's steps back into results. SetStationAddress and the host and port
 * hints of OnControl store the settings, and the first OnData builds the client from them, so they
 * have to come before it. After that each OnData runs one client step, while OnControl reports
 * reasons and messages and closes the conversation. A requested drop shares the result argument
 * with the received bytes, so drop_due_ may carry it over to a later pass.
 */
#include "protocols/opcua/protocol_state_opcua.h"

#include <span>

#include "platform/contracts/protocol_interfaces.h"
#include "platform/corelib/variants/byte_chunk.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/oleaut/variant.h"
#include "platform/sys/clock.h"
#include "protocols/framework/device_message.h"
#include "protocols/http/protocol_parameters.h"
#include "protocols/opcua/obstacle_texts.h"
#include "protocols/opcua/variable_lists.h"

namespace kelo::opcua_protocol {

using kelo::protocols::CProtocolState;
using kelo::protocols::kProtocolHintClosing;
using kelo::protocols::kProtocolHintDeviceMessage;
using kelo::protocols::kProtocolHintHost;
using kelo::protocols::kProtocolHintPeerClosed;
using kelo::protocols::kProtocolHintPort;
using kelo::protocols::kProtocolHintReason;
using kelo::protocols::kProtocolResultDropLink;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloProperty;

using kelo::opcua_protocol::ClientSettings;
using kelo::opcua_protocol::Obstacle;
using kelo::opcua_protocol::OpcUaClient;

namespace {

// Accepts whatever converts to a long, such as the text "4840". On failure the target keeps its
// value, so callers must test the return.
bool ReadLong(const VARIANT* value, LONG* number) {
  if (value == nullptr) return false;
  CComVariant converted;
  if (FAILED(converted.ChangeType(VT_I4, value))) return false;
  *number = converted.lVal;
  return true;
}

struct ObstacleText {
  Obstacle obstacle;
  UINT id;
};
// An obstacle without a row here yields id 0 and therefore no device message; a new Obstacle value
// needs its own row.
constexpr ObstacleText kObstacleTextIds[] = {
    {Obstacle::kNoVariableList, kIdsNoVariableList},
    {Obstacle::kServerUntrusted, kIdsServerUntrusted},
    {Obstacle::kPasswordUnsendable, kIdsPasswordUnsendable},
    {Obstacle::kPasswordUnopened, kIdsPasswordUnopened},
    {Obstacle::kLoginRefused, kIdsLoginRefused},
    {Obstacle::kNoAnonymousLogin, kIdsNoAnonymousLogin},
};

// 0 for no obstacle.
UINT TextOf(Obstacle obstacle) {
  for (const ObstacleText& entry : kObstacleTextIds) {
    if (entry.obstacle == obstacle) return entry.id;
  }
  return 0;
}

}  // namespace

// Stores the login and the device kind for EnsureClient. A client that already exists keeps the
// settings it was built with.
HRESULT CProtocolStateOpcUa::SetStationAddress(IDispatch* parameters) {
  kelo::http::ReadProtocolParameters(parameters, {kParamUserName, kParamPassword, kParamDeviceKind},
                                     [&](const CKeloProperty& property) {
                                       if (property.GetId() == kParamUserName) {
                                         user_name_ = kelo::http::PropertyText(property);
                                       } else if (property.GetId() == kParamPassword) {
                                         password_ = kelo::http::SecretText(property);
                                       } else {
                                         device_kind_ = property.GetValueULong();
                                       }
                                     });
  return S_OK;
}

// Handles one hint per call and returns the same state for each. Unreadable or unknown hints, and
// those whose argument or client is absent, change nothing.
CProtocolState* CProtocolStateOpcUa::OnControl(VARIANT* hint, VARIANT* in, VARIANT* out) {
  LONG value = 0;
  if (!ReadLong(hint, &value)) return this;
  if (value == kProtocolHintHost && in != nullptr) {
    CComVariant text;
    if (SUCCEEDED(text.ChangeType(VT_BSTR, in)) && text.bstrVal != nullptr) {
      CString host(text.bstrVal);
      // An empty host leaves the earlier one in place.
      if (host.GetLength() > 0) host_.assign(host.GetString(), static_cast<size_t>(host.GetLength()));
    }
  } else if (value == kProtocolHintPort) {
    LONG port = 0;
    // Ports outside 1 to 65535 are ignored; the cast would otherwise turn 70000 into 4464.
    if (ReadLong(in, &port) && port > 0 && port <= 0xFFFF) port_ = static_cast<std::uint16_t>(port);
  } else if (value == kProtocolHintReason && out != nullptr && client_) {
    const std::string reason = client_->LastEvent();
    if (!reason.empty()) {
      VariantClear(out);
      // Detach hands the string over to out, so the temporary does not free it; the old content of
      // out was released just before.
      CComVariant(reason.c_str()).Detach(out);
    }
  } else if (value == kProtocolHintDeviceMessage) {
    kelo::protocols::AnswerDeviceMessage(DeviceMessage(), out);
  } else if (value == kProtocolHintClosing && out != nullptr && client_) {
    // The session and the channel are closed in order before the link goes.
    const std::string farewell = client_->Close(GetTickCount64());
    // With no open channel there is nothing to say, and out stays untouched.
    if (!farewell.empty()) {
      VariantClear(out);
      CComSafeArrayExt::FromBytes(out, farewell.data(), static_cast<ULONG>(farewell.size()));
    }
  } else if (value == kProtocolHintPeerClosed && client_) {
    client_->OnPeerClosed(GetTickCount64());
    // The link this drop was meant for is gone. Left set, the flag would cut the next connection
    // on its first empty pass.
    drop_due_ = false;
  }
  return this;
}

OpcUaClient& CProtocolStateOpcUa::EnsureClient() {
  if (!client_) {
    ClientSettings settings;
    settings.endpoint_url = "opc.tcp://" + host_ + ":" + std::to_string(port_);
    settings.variables = kelo::opcua_protocol::VariablesOf(device_kind_);
    settings.user_name = user_name_;
    settings.password = password_;
    client_ = std::make_unique<OpcUaClient>(std::move(settings));
  }
  return *client_;
}

std::string CProtocolStateOpcUa::DeviceMessage() const {
  // Before the first pass no client is made yet, and so no obstacle known.
  if (!client_) return {};
  const UINT id = TextOf(client_->CurrentObstacle());
  return id == 0 ? std::string()
                 : kelo::protocols::DeviceMessageText(id, kThumbprintPlaceholder, client_->UntrustedThumbprint());
}

std::vector<std::string> CProtocolStateOpcUa::TakeEvents() {
  return client_ ? client_->TakeEvents() : std::vector<std::string>();
}

// Runs one pass, with or without input. The result carries either the server's bytes for the
// parser or the drop request, not both.
CProtocolState* CProtocolStateOpcUa::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  OpcUaClient& client = EnsureClient();
  const CComVariant none;
  // A null input is replaced by an empty variant, so a pass without an argument counts as a clock
  // tick.
  const kelo::corelib::SafeArrayBytes bytes(input != nullptr ? static_cast<const VARIANT&>(*input) : none);
  const std::span<const std::uint8_t> received = bytes.Bytes();
  if (!received.empty()) {
    // The parser gets the server's bytes as they came.
    VariantCopy(result, input);
  } else if (drop_due_) {
    // Delivers the postponed drop and returns before Step, so no new request is written to a link
    // about to end.
    drop_due_ = false;
    result->vt = VT_UI4;
    result->ulVal = kProtocolResultDropLink;
    return this;
  }
  kelo::opcua_protocol::ClientStep step = client.Step(received, GetTickCount64());
  if (!step.to_server.empty()) {
    // Written even when the step also asks for a drop, since the bytes may hold the closing
    // request that has to go out first.
    CComSafeArrayExt::FromBytes(output, step.to_server.data(), static_cast<ULONG>(step.to_server.size()));
  }
  if (step.drop_link) {
    // On a pass without input, such as a timeout, the result is free and the drop goes out at
    // once. If the server's bytes caused it, the result already holds them and the drop waits for
    // the next empty pass.
    if (received.empty()) {
      result->vt = VT_UI4;
      result->ulVal = kProtocolResultDropLink;
    } else {
      drop_due_ = true;
    }
  }
  return this;
}

}  // namespace kelo::opcua_protocol
