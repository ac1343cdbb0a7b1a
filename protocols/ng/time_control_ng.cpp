#include "protocols/ng/time_control_ng.h"

#include "protocols/ng/dump_ng.h"

ULONGLONG CTimeControlNg::MarkOf(int index) const {
  auto it = m_marks.find(index);
  return it == m_marks.end() ? 0 : it->second;
}

void CTimeControlNg::Mark(int index) { m_marks[index] = m_clock.GetMilliseconds(); }

void CTimeControlNg::SetPeriod(int index, ULONGLONG ms) { m_periods[index] = ms; }

bool CTimeControlNg::IsElapsed(int index, ULONGLONG ms) {
  ULONGLONG mark = MarkOf(index);
  ULONGLONG now = m_clock.GetMilliseconds();
  // A period reaching past the end of the count never elapses.
  if (ms > ~0ULL - mark) return false;
  return now > mark + ms;
}

bool CTimeControlNg::IsPeriodOver(int index) {
  auto it = m_periods.find(index);
  return IsElapsed(index, it == m_periods.end() ? 0 : it->second);
}

ULONGLONG CTimeControlNg::GetElapsed(int index) {
  ULONGLONG mark = MarkOf(index);
  return mark == 0 ? 0 : m_clock.GetMilliseconds() - mark;
}

void CTimeControlNg::Report(CDumpNg* dump) {
  if (dump == nullptr) return;
  CString line;
  line.Format("Difference: [Input:%lu] [Output:%lu] [Result:%lu] ", static_cast<unsigned long>(GetElapsed(0)),
              static_cast<unsigned long>(GetElapsed(1)), static_cast<unsigned long>(GetElapsed(2)));
  dump->TraceText(line);
}
