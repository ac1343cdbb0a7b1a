#include "programs/keloassign/core/stream_inflater.h"

#include <algorithm>

namespace kelo::assign {

// 15 window bits, plus 32: zlib and gzip headers are both taken.
StreamInflater::StreamInflater(std::size_t bound) : bound_(bound) {
  initialised_ = inflateInit2(&stream_, 15 + 32) == Z_OK;
  if (!initialised_) state_ = State::kBad;
}

StreamInflater::~StreamInflater() {
  if (initialised_) inflateEnd(&stream_);
}

StreamInflater::State StreamInflater::Feed(std::span<const std::uint8_t> chunk, Bytes& out) {
  std::uint8_t buffer[16384];
  stream_.next_in = const_cast<Bytef*>(chunk.data());
  stream_.avail_in = static_cast<uInt>(chunk.size());
  while (state_ == State::kMore && stream_.avail_in > 0) {
    // One byte beyond the bound is room enough to see a stream that lies.
    const std::size_t room = std::min(sizeof buffer, bound_ - produced_ + 1);
    stream_.next_out = buffer;
    stream_.avail_out = static_cast<uInt>(room);
    const int status = inflate(&stream_, Z_NO_FLUSH);
    const std::size_t made = room - stream_.avail_out;
    if (produced_ + made > bound_) {
      state_ = State::kTooLong;
      break;
    }
    out.insert(out.end(), buffer, buffer + made);
    produced_ += made;
    if (status == Z_STREAM_END)
      state_ = State::kEnd;
    else if (status != Z_OK && !(status == Z_BUF_ERROR && made > 0))
      state_ = State::kBad;
  }
  return state_;
}

ChargeListReader::State ChargeListReader::Feed(std::span<const std::uint8_t> chunk) {
  while (state_ == State::kMore && head_filled_ < sizeof head_ && !chunk.empty()) {
    head_[head_filled_++] = chunk.front();
    chunk = chunk.subspan(1);
    if (head_filled_ < sizeof head_) continue;
    count_ = static_cast<std::uint32_t>(head_[0]) | static_cast<std::uint32_t>(head_[1]) << 8 |
             static_cast<std::uint32_t>(head_[2]) << 16 | static_cast<std::uint32_t>(head_[3]) << 24;
    if (count_ > kChargeListCountCap) {
      state_ = State::kBadCount;
      return state_;
    }
    inflater_ = std::make_unique<StreamInflater>(count_ == 0 ? kChargeListDefaultCount : count_);
  }
  if (state_ != State::kMore || !inflater_ || chunk.empty()) return state_;
  switch (inflater_->Feed(chunk, text_)) {
    case StreamInflater::State::kMore:
      break;
    case StreamInflater::State::kEnd:
      state_ = count_ == 0 || inflater_->produced() == count_ ? State::kDone : State::kBadCount;
      break;
    case StreamInflater::State::kTooLong:
      state_ = State::kBadCount;
      break;
    case StreamInflater::State::kBad:
      state_ = State::kBadStream;
      break;
  }
  return state_;
}

ChargeListReader::State ChargeListReader::Finish() {
  if (state_ == State::kMore) state_ = State::kBadStream;
  return state_;
}

std::u16string ChargeListReader::Text() const {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < text_.size(); i += 2) {
    const auto unit = static_cast<char16_t>(text_[i] | (text_[i + 1] << 8));
    if (unit == 0) break;
    text += unit;
  }
  return text;
}

}  // namespace kelo::assign
