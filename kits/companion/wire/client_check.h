// The client check: on connect the controller sends a random nonce as one
// framed message; the client's first framed message (before any code byte)
// is the HMAC-SHA-256 of that nonce keyed by the bytes of the controller's
// client key file. The key file follows the installation key's rules: it is
// read only while no one but its owner may write it and only the owner's
// group may read it besides (mode 0640).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "kits/companion/wire/framing.h"

namespace kelo::controller {

inline constexpr std::size_t kNonceLength = 32;
inline constexpr std::size_t kClientKeyLength = 32;
inline constexpr std::size_t kProofLength = 32;

// KELO_CONTROLLER_KEY, else /etc/kelo/keys/controller.key.
std::filesystem::path ClientKeyPath();
// The key's bytes; none when the file is missing, short or open too wide.
std::optional<Bytes> ReadClientKey(const std::filesystem::path& path);

// None when the system's random source fails.
std::optional<Bytes> MakeNonce();
Bytes ClientProof(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce);
// Compares in constant time.
bool IsValidProof(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                  std::span<const std::uint8_t> proof);

}  // namespace kelo::controller
