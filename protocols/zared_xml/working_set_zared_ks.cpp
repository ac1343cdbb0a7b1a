#include "protocols/zared_xml/working_set_zared_ks.h"

#include <algorithm>
#include <cstdint>

#include "platform/sys/clock.h"

namespace kelo::zared {

using kelo::corelib::MakeManaged;

namespace {
bool TickReached(DWORD now, DWORD when) { return static_cast<LONG>(now - when) >= 0; }
}  // namespace

http::CIdCache& CWorkingSetZaredKs::Ids() {
  if (!ids_) {
    ULONG flags = http::CIdCache::kRememberDone | (deferred_ ? http::CIdCache::kStage : 0);
    ids_ = MakeManaged<http::CIdCache>(flags);
  }
  return *ids_;
}

std::string CWorkingSetZaredKs::FrontId() {
  if (!ids_ || ids_->IsEmpty()) return {};
  if (held_back_) {
    if (!TickReached(GetTickCount(), held_back_until_)) return {};
    held_back_ = false;
  }
  http::CId* front = ids_->GetFront();
  return front != nullptr ? front->Get(1) : std::string();
}

bool CWorkingSetZaredKs::BlockComplete() const {
  return block_.IsFinished() && block_.index >= 0 && block_.count >= 0 &&
         static_cast<int64_t>(block_.index) + 1 >= block_.count;
}

bool CWorkingSetZaredKs::GraphicComplete() const {
  return graphic_.IsFinished() && graphic_.offset >= 0 && graphic_.length >= 0 && graphic_.total >= 0 &&
         static_cast<int64_t>(graphic_.offset) + graphic_.length >= graphic_.total;
}

LONG CWorkingSetZaredKs::NextGraphicOffset() {
  int64_t next = 0;
  if (graphic_.offset >= 0) {
    next = static_cast<int64_t>(graphic_.offset) + std::max<LONG>(graphic_.length, 0);
    if (next >= graphic_.total) next = std::max<int64_t>(static_cast<int64_t>(graphic_.total) - 1, 0);
  }
  // A page that reports no offset or length reads as 0: the next request
  // still starts where the last one did, never before it.
  graphic_.asked = static_cast<LONG>(std::max<int64_t>(next, graphic_.asked));
  return graphic_.asked;
}

void CWorkingSetZaredKs::ClearProgress() {
  graphic_ = CGraphic();
  block_ = CBlock();
  data_ = CData();
}

void CWorkingSetZaredKs::Reset() {
  ClearProgress();
  if (ids_ && !held_back_) ids_->RemoveFront();
  failing_ = false;
}

void CWorkingSetZaredKs::ClearFailure() {
  failing_ = false;
  hold_back_ = kFirstHoldBack;
}

bool CWorkingSetZaredKs::TrackFailure() {
  DWORD now = GetTickCount();
  if (!failing_) {
    failing_ = true;
    failing_since_ = now;
    return false;
  }
  if (!TickReached(now, failing_since_ + kFailureLimit)) return false;
  failing_ = false;
  failing_report_ = FrontId();
  ClearProgress();
  held_back_ = true;
  held_back_until_ = now + hold_back_;
  hold_back_ = std::min(hold_back_ * 2, kLongestHoldBack);
  return true;
}

}  // namespace kelo::zared
