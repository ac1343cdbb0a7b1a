#include "protocols/zared_rest/working_set_zared_xkm.h"

#include "platform/sys/clock.h"

namespace kelo::zared {

using kelo::corelib::MakeManaged;

CWorkingSetZaredXkm::CWorkingSetZaredXkm() : charges_(MakeManaged<http::CIdCache>(0)) {
  language_.Set("en-GB", http::CAttributeString::kTrimRight);
  FinishRecord();
}

void CWorkingSetZaredXkm::SetMode(bool live) {
  idle_ = !live;
  charges_->SetFlags(idle_ ? http::CIdCache::kStage | http::CIdCache::kRememberDone : 0);
}

bool CWorkingSetZaredXkm::ChargeReady() {
  if (!SessionReady() || charges_->IsEmpty()) return false;
  http::CId* front = charges_->GetFront();
  if (front == nullptr || front->IsEmpty()) return false;
  if (held_back_) {
    if (static_cast<LONG>(GetTickCount() - held_back_until_) < 0) return false;
    held_back_ = false;
  }
  return true;
}

bool CWorkingSetZaredXkm::MoreEvents() {
  return ChargeReady() && block_.next_event_index.IsSet() && block_.event_item_count.IsSet() &&
         static_cast<ULONG>(block_.next_event_index.GetValue()) < static_cast<ULONG>(block_.event_item_count.GetValue());
}

bool CWorkingSetZaredXkm::BlockDue() { return ChargeReady() && (!block_.HoldsValue() || block_.state.GetValue() == 1); }

bool CWorkingSetZaredXkm::GraphicWanted() { return ChargeReady() && block_.graphic_data.GetValue(); }

bool CWorkingSetZaredXkm::GraphicDue() {
  return GraphicWanted() && (!graphic_.HoldsValue() || graphic_.state.GetValue() == 1);
}

bool CWorkingSetZaredXkm::MoreRecords() {
  if (!GraphicWanted()) return false;
  bool all_set = graphic_.total.IsSet() && graphic_.offset.IsSet() && graphic_.length.IsSet();
  return !(all_set && NextRecordIndex(false) >= static_cast<ULONG>(graphic_.total.GetValue()));
}

ULONG CWorkingSetZaredXkm::NextRecordIndex(bool adjust) const {
  if (!graphic_.total.IsSet()) return 0;
  ULONG offset = graphic_.offset.IsSet() ? static_cast<ULONG>(graphic_.offset.GetValue()) : 0;
  ULONG length = graphic_.length.IsSet() ? static_cast<ULONG>(graphic_.length.GetValue()) : 0;
  ULONG sum = offset + length;
  if (adjust && sum != 0 && sum >= static_cast<ULONG>(graphic_.total.GetValue())) --sum;
  return sum;
}

void CWorkingSetZaredXkm::ClearRecords() {
  block_ = CBlock();
  graphic_ = CGraphic();
}

void CWorkingSetZaredXkm::FinishRecord() {
  ClearRecords();
  charges_->RemoveFront();
  Watchdog().Reset();
}

void CWorkingSetZaredXkm::OnRecordKeepsFailing() {
  http::CId* front = charges_->GetFront();
  failing_report_ = front != nullptr ? front->Get(1) : std::string();
  ClearRecords();
  held_back_ = true;
  held_back_until_ = GetTickCount() + kFailingChargePause;
}

}  // namespace kelo::zared
