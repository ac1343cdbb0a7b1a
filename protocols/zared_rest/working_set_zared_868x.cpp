#include "protocols/zared_rest/working_set_zared_868x.h"

namespace kelo::zared {

using kelo::corelib::MakeManaged;

CWorkingSetZared868x::CWorkingSetZared868x(Zared868xFamily family)
    : family_(family), cycles_(MakeManaged<http::CIdCache>(http::CIdCache::kRememberDone)) {
  constexpr ULONG kDefault = http::CAttributeString::kTrimRight;
  language_.Set("en-GB", kDefault);
  Host().Set(kDefaultHost, kDefault);
  if (family == Zared868xFamily::k85xx32) page_size_.SetValue(99);
  if (family == Zared868xFamily::k7111) page_size_.SetValue(10);
}

bool CWorkingSetZared868x::StepKeepsFailing(bool success) {
  if (!Watchdog().Notify(success)) return false;
  Watchdog().Reset();
  return true;
}

}  // namespace kelo::zared
