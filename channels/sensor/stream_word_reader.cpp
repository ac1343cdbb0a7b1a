/*
 * Answers single 4-byte words of a stream out of a window of bytes kept in memory. ReadULong uses
 * the window while it still lies within the stream and covers the word; otherwise Fill loads the
 * window the position falls in. A word that even the fresh window does not cover is refused.
 */
#include "channels/sensor/stream_word_reader.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace kelo::channels {

using kelo::corelib::CKeloStream;

namespace {

constexpr std::uint64_t kWordBytes = sizeof(ULONG);
// Windows start at multiples of this, so that reading backwards fills as
// seldom as reading forwards; each holds the words that start in it.
constexpr std::uint64_t kWindowBytes = 32 * 1024;
constexpr std::uint64_t kPositions = std::uint64_t{1} << 32;

}  // namespace

CStreamWordReader::CStreamWordReader(CKeloStream stream) : stream_(std::move(stream)) {}

bool CStreamWordReader::WindowHolds(ULONG position) const {
  // The sum is made in 64 bits, so that a position like 0xFFFFFFFF does not wrap round to a small
  // end.
  return position >= window_start_ && std::uint64_t{position} + kWordBytes <= window_start_ + window_.size();
}

bool CStreamWordReader::Fill(ULONG position) {
  window_.clear();
  const std::uint64_t start = position - position % kWindowBytes;
  // Three extra bytes complete a word that starts at the window's end: the one at 32766 runs to
  // 32769.
  std::uint64_t count = kWindowBytes + kWordBytes - 1;
  if (start + count > kPositions) count = kPositions - start;
  window_.resize(count);
  ULONG read = 0;
  if (!stream_.Read(window_.data(), static_cast<ULONG>(count), static_cast<ULONG>(start), &read)) {
    window_.clear();
    return false;
  }
  window_.resize(read);
  window_start_ = static_cast<ULONG>(start);
  return true;
}

bool CStreamWordReader::ReadULong(ULONG& value, ULONG position) {
  if (!stream_.IsValid()) return false;
  const bool current = window_start_ + window_.size() <= stream_.GetSize();
  if (!current || !WindowHolds(position)) {
    if (!Fill(position) || !WindowHolds(position)) return false;
  }
  std::memcpy(&value, window_.data() + (position - window_start_), kWordBytes);
  return true;
}

}  // namespace kelo::channels
