#include "protocols/zared_xml/working_set_zared_85xx30.h"

#include "platform/sys/clock.h"

namespace kelo::zared {

using kelo::corelib::MakeManaged;

CWorkingSetZared85xx30::CWorkingSetZared85xx30() : ids_(MakeManaged<http::CIdCache>(http::CIdCache::kRememberDone)) {
  page_length_.SetValue(200);
  language_.Set("en-GB", http::CAttributeString::kTrimRight);
  host_.Set(kDefaultHost, http::CAttributeString::kTrimRight);
}

bool CWorkingSetZared85xx30::GraphicDue() const {
  return current_job_ && current_job_->GraphicWanted().IsSet() && current_job_->GraphicWanted().GetValue();
}

bool CWorkingSetZared85xx30::CycleDue() {
  if (ids_->IsEmpty()) return false;
  http::CId* front = ids_->GetFront();
  return front != nullptr && !front->IsEmpty();
}

bool CWorkingSetZared85xx30::ListDue() const {
  if (!device_state_.IsSet() || device_state_.GetValue() == kStateBusy || current_job_) return false;
  if (!last_list_poll_.IsSet()) return true;
  return GetTickCount() - static_cast<DWORD>(last_list_poll_.GetValue()) >= kListPollInterval;
}

}  // namespace kelo::zared
