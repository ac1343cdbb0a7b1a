/*
 * Decides what is asked for next by keeping a queue of jobs and refilling it only when it is
 * empty. Waiting cycles go before a new list, and without serial, token and host nothing is
 * planned. Frames work on the front job, mark it done and have it removed, which lets the next
 * planning proceed.
 */
#include "protocols/tecnogaz_aura/working_set_tecnogaz_aura.h"

#include <cstdio>

#include "platform/sys/clock.h"

namespace kelo::tecnogaz {

using kelo::corelib::MakeManaged;

CWorkingSetTecnoGazAura::CWorkingSetTecnoGazAura()
    : cycles_(MakeManaged<http::CIdCache>(http::CIdCache::kRememberDone)) {
  page_size_.SetValue(100);
  start_date_.SetValue(Today());
}

COleDateTime CWorkingSetTecnoGazAura::Today() {
  COleDateTime now = COleDateTime::GetCurrentTime();
  COleDateTime day;
  day.SetDate(now.GetYear(), now.GetMonth(), now.GetDay());
  return day;
}

std::string CWorkingSetTecnoGazAura::Day(const COleDateTime& date) {
  if (date.GetStatus() != COleDateTime::valid) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.GetYear(), date.GetMonth(), date.GetDay());
  return text;
}

void CWorkingSetTecnoGazAura::PlanJobs() {
  if (!jobs_.empty() || !CanAsk()) return;
  http::CId* front = cycles_->IsEmpty() ? nullptr : cycles_->GetFront();
  if (front != nullptr && !front->IsEmpty()) {
    // The report goes first; the stream's end is what moves the start date past this cycle.
    jobs_.push_back(MakeManaged<CJobTecnoGazAura>(kAuraReport, front));
    jobs_.push_back(MakeManaged<CJobTecnoGazAura>(kAuraStream, front));
    cycles_->RemoveFront();
    return;
  }
  // The unsigned difference survives a wrap of the tick count: from 0xFFFFFF00 to 0x100 it gives
  // 512 ms.
  bool list_due = !last_list_poll_.IsSet() ||
                  GetTickCount() - static_cast<DWORD>(last_list_poll_.GetValue()) >= kListPollInterval;
  if (list_due) jobs_.push_back(MakeManaged<CJobTecnoGazAura>(kAuraList, nullptr));
}

void CWorkingSetTecnoGazAura::RemoveDoneJob() {
  if (!jobs_.empty() && jobs_.front()->Done()) jobs_.pop_front();
}

}  // namespace kelo::tecnogaz
