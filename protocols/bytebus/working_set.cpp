#include "protocols/bytebus/working_set.h"

namespace kelo::bytebus {

void CWorkingSet::AddOffset(ULONG count) {
  ULONG sum = ULONG{offset_} + count;
  offset_ = static_cast<WORD>(sum > 0xFFFF ? 0xFFFF : sum);
}

void CWorkingSet::RestartReport() {
  offset_ = 0;
  accumulator_.clear();
}

void CWorkingSet::ResetAll() {
  offset_ = 0;
  pending_history_ = 0;
  queue_.clear();
  accumulator_.clear();
}

void CWorkingSet::AppendReportPart(std::span<const BYTE> information) {
  if (information.size() < 3) return;
  ULONG count = (ULONG{information[1]} << 8) | information[2];
  if (count == 0) return;
  if (!accumulator_.empty()) {
    ULONG held = (ULONG{accumulator_[1]} << 8) | accumulator_[2];
    ULONG tail = information.size() > 4 ? static_cast<ULONG>(information.size() - 4) : 0;
    // A report too long for one record, or whose item count would wrap, goes
    // on as a report of its own rather than with a wrong count or length.
    if (held + count <= 0xFFFF && accumulator_.size() + tail <= kMaxRecordPayload) {
      if (tail != 0) accumulator_.insert(accumulator_.end(), information.begin() + 4, information.end());
      accumulator_[1] = static_cast<BYTE>((held + count) >> 8);
      accumulator_[2] = static_cast<BYTE>(held + count);
      return;
    }
    FinishReport();
  }
  accumulator_.assign(information.begin(), information.end());
}

void CWorkingSet::FinishReport() {
  if (!accumulator_.empty()) queue_.push_back(std::move(accumulator_));
  accumulator_.clear();
}

std::optional<kelo::bytebus::Bytes> CWorkingSet::PopReport() {
  if (queue_.empty()) return std::nullopt;
  kelo::bytebus::Bytes report = std::move(queue_.front());
  queue_.pop_front();
  return report;
}

}  // namespace kelo::bytebus
