#include "transports/ftp/ftp_parameters.h"

namespace kelo::ftp {

CFtpParameters::CFtpParameters(const CFtpParameters& other) : CManagedObject() {
  std::lock_guard<std::mutex> g(other.m_lock);
  m_address = other.m_address;
  m_path = other.m_path;
  m_mask = other.m_mask;
  m_extras = other.m_extras;
  m_port = other.m_port;
}

#define KELO_FTP_TEXT_MEMBER(Name, member)       \
  void CFtpParameters::Set##Name(LPCSTR value) { \
    std::lock_guard<std::mutex> g(m_lock);       \
    member = value ? value : "";                 \
  }                                              \
  std::string CFtpParameters::Get##Name() const { \
    std::lock_guard<std::mutex> g(m_lock);       \
    return member;                               \
  }
KELO_FTP_TEXT_MEMBER(Address, m_address)
KELO_FTP_TEXT_MEMBER(Path, m_path)
KELO_FTP_TEXT_MEMBER(Mask, m_mask)
#undef KELO_FTP_TEXT_MEMBER

void CFtpParameters::SetExtras(DWORD extras) {
  std::lock_guard<std::mutex> g(m_lock);
  m_extras = extras;
}

DWORD CFtpParameters::GetExtras() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_extras;
}

void CFtpParameters::SetPort(unsigned port) {
  std::lock_guard<std::mutex> g(m_lock);
  m_port = port;
}

unsigned CFtpParameters::GetPort() const {
  std::lock_guard<std::mutex> g(m_lock);
  return m_port;
}

}  // namespace kelo::ftp
