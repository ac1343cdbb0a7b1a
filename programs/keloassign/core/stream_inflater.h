// Inflating the long answers (installer, process document, charge list) as
// their bytes arrive, zlib or gzip alike, never producing more than a bound.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "kits/companion/wire/framing.h"

namespace kelo::assign {

using Bytes = kelo::controller::Bytes;

// The largest charge list a count may announce; a count of 0 stands for
// kChargeListDefaultCount.
inline constexpr std::uint32_t kChargeListCountCap = 64u * 1024 * 1024;
inline constexpr std::uint32_t kChargeListDefaultCount = 262144;
// The largest file (installer, process document) a download may produce.
inline constexpr std::size_t kDownloadCap = 512u * 1024 * 1024;

class StreamInflater {
 public:
  enum class State { kMore, kEnd, kTooLong, kBad };

  explicit StreamInflater(std::size_t bound);
  ~StreamInflater();
  StreamInflater(const StreamInflater&) = delete;
  StreamInflater& operator=(const StreamInflater&) = delete;

  // Inflates `chunk`, appending to `out`; bytes after the stream's end are
  // ignored.
  State Feed(std::span<const std::uint8_t> chunk, Bytes& out);
  State state() const { return state_; }
  std::size_t produced() const { return produced_; }

 private:
  std::size_t bound_;
  std::size_t produced_ = 0;
  State state_ = State::kMore;
  z_stream stream_{};
  bool initialised_ = false;
};

// The answer of the charge list: a 4-byte little-endian count of the
// inflated bytes, then the compressed UTF-16 text. A count above the cap or
// different from what the stream yields fails the answer.
class ChargeListReader {
 public:
  enum class State { kMore, kDone, kBadCount, kBadStream };

  State Feed(std::span<const std::uint8_t> chunk);
  // After the sender closed: kDone, or why the answer is not usable.
  State Finish();
  State state() const { return state_; }
  // The text up to its terminating zero (for kDone).
  std::u16string Text() const;
  std::uint32_t count() const { return count_; }

 private:
  std::uint8_t head_[4] = {};
  std::size_t head_filled_ = 0;
  std::uint32_t count_ = 0;
  std::unique_ptr<StreamInflater> inflater_;
  Bytes text_;
  State state_ = State::kMore;
};

}  // namespace kelo::assign
