#include "transports/ftp/ftp_parameters.h"

namespace kelo::ftp {

using kelo::corelib::CManagedObject;

CFtpParameters::CFtpParameters(const CFtpParameters& other) : CManagedObject() {
  kelo::MutexLock g(other.lock_);
  address_ = other.address_;
  path_ = other.path_;
  mask_ = other.mask_;
  extras_ = other.extras_;
  port_ = other.port_;
}

#define KELO_FTP_TEXT_MEMBER(Name, member)       \
  void CFtpParameters::Set##Name(LPCSTR value) { \
    kelo::MutexLock g(lock_);       \
    member = value ? value : "";                 \
  }                                              \
  std::string CFtpParameters::Get##Name() const { \
    kelo::MutexLock g(lock_);       \
    return member;                               \
  }
KELO_FTP_TEXT_MEMBER(Address, address_)
KELO_FTP_TEXT_MEMBER(Path, path_)
KELO_FTP_TEXT_MEMBER(Mask, mask_)
#undef KELO_FTP_TEXT_MEMBER

void CFtpParameters::SetExtras(DWORD extras) {
  kelo::MutexLock g(lock_);
  extras_ = extras;
}

DWORD CFtpParameters::GetExtras() const {
  kelo::MutexLock g(lock_);
  return extras_;
}

void CFtpParameters::SetPort(unsigned port) {
  kelo::MutexLock g(lock_);
  port_ = port;
}

unsigned CFtpParameters::GetPort() const {
  kelo::MutexLock g(lock_);
  return port_;
}

}  // namespace kelo::ftp
