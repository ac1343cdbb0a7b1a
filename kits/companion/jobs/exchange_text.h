// The texts of the job exchange on the wire, for the job servers and their
// clients alike: UTF-16 little-endian with a terminating 16-bit zero, n
// characters as 2n + 2 bytes. A reply is taken only whole: an odd length, a
// missing final zero or a size above the cap gives an empty text, and
// nothing past the reply's size is ever read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::controller {

// Far above any job document; what a peer sends beyond it is no job.
inline constexpr std::size_t kMaxExchangeBytes = 16 * 1024 * 1024;

std::vector<char> EncodeExchangeText(std::u16string_view text);

// The text up to its first zero; empty for a reply that is not a whole text.
std::u16string DecodeExchangeText(const void* data, std::size_t size);

}  // namespace kelo::controller
