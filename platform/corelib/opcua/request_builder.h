// Encoders of the requests an OPC UA client sends over OPC UA TCP in the
// security policy None: Hello, OpenSecureChannel (issue and renew),
// CreateSession, ActivateSession with the anonymous token, Read of Values,
// CloseSession and CloseSecureChannel. Each returns the whole message, one
// final chunk with its size set, built as a node tree and written by the
// codec (codec.h), so that both directions share one wire form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/corelib/opcua/message_builder.h"

namespace kelo::opcua {

inline constexpr char kSecurityPolicyNone[] = "http://opcfoundation.org/UA/SecurityPolicy#None";
inline constexpr std::uint32_t kSecurityModeNone = 1;
inline constexpr std::uint32_t kAttributeValue = 13;
inline constexpr std::uint32_t kTimestampsNeither = 3;

// The binary encoding ids of the bodies (namespace 0).
enum EncodingId : std::uint32_t {
  kOpenSecureChannelRequestId = 446,
  kOpenSecureChannelResponseId = 449,
  kCloseSecureChannelRequestId = 452,
  kCreateSessionRequestId = 461,
  kCreateSessionResponseId = 464,
  kActivateSessionRequestId = 467,
  kActivateSessionResponseId = 470,
  kCloseSessionRequestId = 473,
  kCloseSessionResponseId = 476,
  kReadRequestId = 631,
  kReadResponseId = 634,
  kServiceFaultId = 397,
  kAnonymousIdentityTokenId = 321,
  kUserNameIdentityTokenId = 324,
};

struct HelloParameters {
  std::uint32_t receive_buffer_size = 0;
  std::uint32_t send_buffer_size = 0;
  std::uint32_t max_message_size = 0;
  std::uint32_t max_chunk_count = 0;
  std::string endpoint_url;
};

// What every request header carries. The authentication token is the wire
// form of the NodeId the server gave in its CreateSession response (empty:
// the null NodeId).
struct RequestHeaderParts {
  std::string authentication_token;
  std::int64_t timestamp = 0;
  std::uint32_t request_handle = 0;
  std::uint32_t timeout_hint = 0;
};

enum class ChannelRequestType : std::uint32_t { kIssue = 0, kRenew = 1 };

// A variable to read: a string NodeId.
struct ReadTarget {
  std::uint16_t name_space = 0;
  std::string id;
};

std::string EncodeHello(const HelloParameters& hello);
// ids.token_id is not on the wire (the asymmetric header has none).
std::string EncodeOpenSecureChannel(const SecureMessageIds& ids, const RequestHeaderParts& header,
                                    ChannelRequestType type, std::uint32_t requested_lifetime_ms);
std::string EncodeCreateSession(const SecureMessageIds& ids, const RequestHeaderParts& header,
                                const std::string& endpoint_url, const std::string& session_name,
                                double session_timeout_ms, std::uint32_t max_response_size);
std::string EncodeActivateSessionAnonymous(const SecureMessageIds& ids, const RequestHeaderParts& header,
                                           const std::string& policy_id);
// The UserName token: secret is the password already encrypted for the
// server, algorithm_uri the encryption that made it (never a clear
// password: this builder does not know the difference).
struct UserNameIdentity {
  std::string policy_id;
  std::string user_name;
  std::string secret;
  std::string algorithm_uri;
};
std::string EncodeActivateSessionUserName(const SecureMessageIds& ids, const RequestHeaderParts& header,
                                          const UserNameIdentity& identity);
std::string EncodeRead(const SecureMessageIds& ids, const RequestHeaderParts& header,
                       const std::vector<ReadTarget>& targets);
std::string EncodeCloseSession(const SecureMessageIds& ids, const RequestHeaderParts& header);
std::string EncodeCloseSecureChannel(const SecureMessageIds& ids, const RequestHeaderParts& header);

}  // namespace kelo::opcua
