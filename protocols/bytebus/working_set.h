// CWorkingSet: the progress of one ByteBus transfer (amount to fetch, amount
// fetched), the printer report being assembled and the finished reports
// waiting for delivery.
#pragma once

#include <deque>
#include <optional>
#include <span>

#include "platform/corelib/system/managed_object.h"
#include "protocols/bytebus/bytebus_frame.h"

namespace kelo::bytebus {

class CWorkingSet : public kelo::corelib::CManagedObject {
 public:
  static constexpr WORD kHistoryNotAsked = 0xFFFF;
  // A record carries its length in 16 bits, head included.
  static constexpr ULONG kMaxRecordPayload = 0xFFFF - 6;

  bool IsComplete() const { return offset_ >= size_; }
  void ResetProgress() { size_ = 0, offset_ = 0; }
  void ClearOffset() { offset_ = 0; }
  // Stops at 0xFFFF instead of wrapping, so a transfer always completes.
  void AddOffset(ULONG count);
  void RestartReport();
  void ResetAll();
  bool HasPendingHistory() const { return pending_history_ != 0; }
  void DecrementPending() {
    if (pending_history_ != 0) --pending_history_;
  }

  // information: code, item count (big-endian), report size, data.
  void AppendReportPart(std::span<const BYTE> information);
  void FinishReport();
  // The oldest finished report: reports reach the parser in the order they were fetched.
  std::optional<kelo::bytebus::Bytes> PopReport();
  bool IsQueueEmpty() const { return queue_.empty(); }

  WORD GetSize() const { return size_; }
  void SetSize(WORD size) { size_ = size; }
  WORD GetOffset() const { return offset_; }
  bool HasReport() const { return has_report_; }
  void SetHasReport(bool value) { has_report_ = value; }
  WORD GetPendingHistory() const { return pending_history_; }
  void SetPendingHistory(WORD count) { pending_history_ = count; }
  ULONG GetAccumulatedLength() const { return static_cast<ULONG>(accumulator_.size()); }
  size_t GetQueueLength() const { return queue_.size(); }

 private:
  WORD size_ = 0;
  WORD offset_ = 0;
  bool has_report_ = false;
  WORD pending_history_ = kHistoryNotAsked;
  kelo::bytebus::Bytes accumulator_;
  std::deque<kelo::bytebus::Bytes> queue_;
};

}  // namespace kelo::bytebus
