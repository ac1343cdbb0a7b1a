#include "protocols/bytebus/working_set.h"

void CWorkingSet::AddOffset(ULONG count) {
  ULONG sum = ULONG{m_offset} + count;
  m_offset = static_cast<WORD>(sum > 0xFFFF ? 0xFFFF : sum);
}

void CWorkingSet::RestartReport() {
  m_offset = 0;
  m_accumulator.clear();
}

void CWorkingSet::ResetAll() {
  m_offset = 0;
  m_pendingHistory = 0;
  m_queue.clear();
  m_accumulator.clear();
}

void CWorkingSet::AppendReportPart(std::span<const BYTE> information) {
  if (information.size() < 3) return;
  ULONG count = (ULONG{information[1]} << 8) | information[2];
  if (count == 0) return;
  if (!m_accumulator.empty()) {
    ULONG held = (ULONG{m_accumulator[1]} << 8) | m_accumulator[2];
    ULONG tail = information.size() > 4 ? static_cast<ULONG>(information.size() - 4) : 0;
    // A report too long for one record, or whose item count would wrap, goes
    // on as a report of its own rather than with a wrong count or length.
    if (held + count <= 0xFFFF && m_accumulator.size() + tail <= kMaxRecordPayload) {
      if (tail != 0) m_accumulator.insert(m_accumulator.end(), information.begin() + 4, information.end());
      m_accumulator[1] = static_cast<BYTE>((held + count) >> 8);
      m_accumulator[2] = static_cast<BYTE>(held + count);
      return;
    }
    FinishReport();
  }
  m_accumulator.assign(information.begin(), information.end());
}

void CWorkingSet::FinishReport() {
  if (!m_accumulator.empty()) m_queue.push_back(std::move(m_accumulator));
  m_accumulator.clear();
}

std::optional<kelo::bytebus::Bytes> CWorkingSet::PopReport() {
  if (m_queue.empty()) return std::nullopt;
  kelo::bytebus::Bytes report = std::move(m_queue.front());
  m_queue.pop_front();
  return report;
}
