// Builders of node trees for the encoding side: node ids, Variants,
// DataValues, response headers and whole messages with their headers, so
// that a caller writes values rather than masks and lengths. Each builder
// sets the mask or encoding byte from what it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/corelib/opcua/node.h"

namespace kelo::opcua {

enum class NodeIdForm : std::uint8_t { kTwoByte = 0, kFourByte = 1, kNumeric = 2 };

// A numeric node id in the given form (the id must fit the form).
std::unique_ptr<Node> MakeNumericNodeId(std::uint32_t id, NodeIdForm form, std::uint16_t name_space = 0);
std::unique_ptr<Node> MakeStringNodeId(std::uint16_t name_space, std::string id);

// A scalar Variant; a null data gives the empty Variant.
std::unique_ptr<Node> MakeVariant(std::unique_ptr<Node> data);
// An array Variant of the elements' type.
std::unique_ptr<Node> MakeVariantArray(BuiltIn type, std::vector<std::unique_ptr<Node>> elements);

struct DataValueParts {
  std::unique_ptr<Node> value;  // a Variant, or null
  std::optional<std::uint32_t> status;
  std::optional<std::int64_t> source_timestamp;
  std::optional<std::int64_t> server_timestamp;
};
std::unique_ptr<Node> MakeDataValue(DataValueParts parts);

std::unique_ptr<Node> MakeResponseHeader(std::int64_t timestamp, std::uint32_t request_handle,
                                         std::uint32_t service_result = 0);

struct SecureMessageIds {
  std::uint32_t channel_id = 1;
  std::uint32_t token_id = 1;
  std::uint32_t sequence_number = 1;
  std::uint32_t request_id = 1;
};

// A "MSG" message of one final chunk around a body (its type-id node id
// first); its size field is set by EncodeMessage.
std::unique_ptr<Node> MakeSecureMessage(const SecureMessageIds& ids, const std::string& root_name,
                                        const std::string& body_name, std::unique_ptr<Node> body);
// A Read response of the results, its type id in the four-byte form.
std::unique_ptr<Node> MakeReadResponse(const SecureMessageIds& ids, std::int64_t timestamp,
                                       std::vector<std::unique_ptr<Node>> results);

}  // namespace kelo::opcua
