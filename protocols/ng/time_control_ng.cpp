/*
 * Keeps the last mark and a period per index and compares them with the up-time. A later Mark
 * overwrites the earlier one, so elapsed time is counted from the latest.
 */
#include "protocols/ng/time_control_ng.h"

#include "protocols/ng/dump_ng.h"

namespace kelo::protocols {

ULONGLONG CTimeControlNg::MarkOf(int index) const {
  auto it = marks_.find(index);
  return it == marks_.end() ? 0 : it->second;
}

void CTimeControlNg::Mark(int index) { marks_[index] = clock_.GetMilliseconds(); }

void CTimeControlNg::SetPeriod(int index, ULONGLONG ms) { periods_[index] = ms; }

bool CTimeControlNg::IsElapsed(int index, ULONGLONG ms) {
  ULONGLONG mark = MarkOf(index);
  ULONGLONG now = clock_.GetMilliseconds();
  // A period reaching past the end of the count never elapses.
  if (ms > ~0ULL - mark) return false;
  // The test above comes before the sum, which would wrap: a mark of 1000 plus ~0ULL gives 999,
  // and the period would seem over at once.
  return now > mark + ms;
}

bool CTimeControlNg::IsPeriodOver(int index) {
  auto it = periods_.find(index);
  // Without a period, 1 ms after the mark is enough.
  return IsElapsed(index, it == periods_.end() ? 0 : it->second);
}

ULONGLONG CTimeControlNg::GetElapsed(int index) {
  ULONGLONG mark = MarkOf(index);
  return mark == 0 ? 0 : clock_.GetMilliseconds() - mark;
}

void CTimeControlNg::Report(CDumpNg* dump) {
  if (dump == nullptr) return;
  CString line;
  line.Format("Difference: [Input:%lu] [Output:%lu] [Result:%lu] ", static_cast<unsigned long>(GetElapsed(0)),
              static_cast<unsigned long>(GetElapsed(1)), static_cast<unsigned long>(GetElapsed(2)));
  dump->TraceText(line);
}

}  // namespace kelo::protocols
