// Message digests (MD5, SHA-1, SHA-256), incremental and one-shot.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::crypto {

enum class Algorithm { kMd5, kSha1, kSha256 };

std::size_t DigestSize(Algorithm algorithm);

// One digest at a time: Update any number of times, then Final, which also
// makes the object ready for the next digest. A failure of the underlying
// library makes Update answer false and Final answer an empty digest.
class Hash {
 public:
  explicit Hash(Algorithm algorithm);
  ~Hash();
  Hash(const Hash&) = delete;
  Hash& operator=(const Hash&) = delete;

  bool Update(std::span<const BYTE> data);
  bool Update(std::string_view data);
  std::vector<BYTE> Final();

  Algorithm algorithm() const { return algorithm_; }

 private:
  struct Context;
  bool Restart();

  Algorithm algorithm_;
  std::unique_ptr<Context> context_;
  bool failed_ = false;
};

// Nullopt only when the library cannot compute the digest at all.
std::optional<std::array<BYTE, 16>> Md5(std::span<const BYTE> data);
std::optional<std::array<BYTE, 16>> Md5(std::string_view data);
std::optional<std::array<BYTE, 20>> Sha1(std::span<const BYTE> data);
std::optional<std::array<BYTE, 20>> Sha1(std::string_view data);
std::optional<std::array<BYTE, 32>> Sha256(std::span<const BYTE> data);
std::optional<std::array<BYTE, 32>> Sha256(std::string_view data);

}  // namespace kelo::crypto
