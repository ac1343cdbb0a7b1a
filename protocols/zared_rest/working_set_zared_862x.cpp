#include "protocols/zared_rest/working_set_zared_862x.h"

namespace kelo::zared {

using kelo::corelib::MakeManaged;

CWorkingSetZared862x::CWorkingSetZared862x()
    : cycles_(MakeManaged<http::CIdCache>(http::CIdCache::kRememberDone)) {
  constexpr ULONG kDefault = http::CAttributeString::kTrimRight;
  Host().Set(kDefaultHost, kDefault);
  device_name_.Set(kDefaultDeviceName, kDefault);
}

}  // namespace kelo::zared
