// CWorkingSet: the progress of one ByteBus transfer (amount to fetch, amount
// fetched), the printer report being assembled and the finished reports
// waiting for delivery.
#pragma once

#include <deque>
#include <optional>
#include <span>

#include "corelib/system/managed_object.h"
#include "protocols/bytebus/bytebus_frame.h"

class CWorkingSet : public CManagedObject {
 public:
  static constexpr WORD kHistoryNotAsked = 0xFFFF;
  // A record carries its length in 16 bits, head included.
  static constexpr ULONG kMaxRecordPayload = 0xFFFF - 6;

  bool IsComplete() const { return m_offset >= m_size; }
  void ResetProgress() { m_size = 0, m_offset = 0; }
  void ClearOffset() { m_offset = 0; }
  // Stops at 0xFFFF instead of wrapping, so a transfer always completes.
  void AddOffset(ULONG count);
  void RestartReport();
  void ResetAll();
  bool HasPendingHistory() const { return m_pendingHistory != 0; }
  void DecrementPending() {
    if (m_pendingHistory != 0) --m_pendingHistory;
  }

  // information: code, item count (big-endian), report size, data.
  void AppendReportPart(std::span<const BYTE> information);
  void FinishReport();
  // The oldest finished report: reports reach the parser in the order they were fetched.
  std::optional<kelo::bytebus::Bytes> PopReport();
  bool IsQueueEmpty() const { return m_queue.empty(); }

  WORD GetSize() const { return m_size; }
  void SetSize(WORD size) { m_size = size; }
  WORD GetOffset() const { return m_offset; }
  bool HasReport() const { return m_hasReport; }
  void SetHasReport(bool value) { m_hasReport = value; }
  WORD GetPendingHistory() const { return m_pendingHistory; }
  void SetPendingHistory(WORD count) { m_pendingHistory = count; }
  ULONG GetAccumulatedLength() const { return static_cast<ULONG>(m_accumulator.size()); }
  size_t GetQueueLength() const { return m_queue.size(); }

 private:
  WORD m_size = 0;
  WORD m_offset = 0;
  bool m_hasReport = false;
  WORD m_pendingHistory = kHistoryNotAsked;
  kelo::bytebus::Bytes m_accumulator;
  std::deque<kelo::bytebus::Bytes> m_queue;
};
