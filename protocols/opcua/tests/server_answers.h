// The answers of an OPC UA server in the security policy None, built with
// the node model's builders, for driving the client without a server.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/corelib/opcua/message_builder.h"

namespace kelo::opcua_testing {

struct TokenPolicy {
  std::string policy_id;
  std::uint32_t token_type = 0;  // 0 anonymous, 1 user name
  std::string security_policy;   // empty: none named
};

std::string Acknowledge(std::uint32_t receive_buffer, std::uint32_t send_buffer, std::uint32_t max_message = 0);
std::string ErrorMessage(std::uint32_t status, const std::string& reason);
std::string OpenChannelResponse(const opcua::SecureMessageIds& ids, std::uint32_t lifetime_ms,
                                std::uint32_t service_result = 0);
// What a server gives a client to encrypt a password with.
struct SessionSecrets {
  std::string nonce;
  std::string certificate;  // DER
};

// One endpoint without security offering the policies.
std::string CreateSessionResponse(const opcua::SecureMessageIds& ids, const std::vector<TokenPolicy>& policies,
                                  std::uint32_t service_result = 0, const SessionSecrets& secrets = {});
std::string ActivateSessionResponse(const opcua::SecureMessageIds& ids, std::uint32_t service_result = 0);
std::string ServiceFault(const opcua::SecureMessageIds& ids, std::uint32_t service_result);
// A Read response of Int32 values.
std::string ReadResponse(const opcua::SecureMessageIds& ids, const std::vector<std::int32_t>& values,
                         std::uint32_t service_result = 0);
// The message cut into chunks of at most body_bytes of body each ('C'
// chunks, then one 'F').
std::vector<std::string> Chunked(const std::string& message, std::size_t body_bytes);

}  // namespace kelo::opcua_testing
