// CFtpParameters: what the FTP worker reads of the device's configuration,
// written on the device's thread and read on the worker's, each member
// under the object's lock.
#pragma once

#include <string>

#include "platform/base/mutex.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::ftp {

enum eFtpExtras : DWORD {
  tfcexNone = 0,
  tfcexForwardFilename = 1,
  tfcexAddEof = 2,
  tfcexAddEol = 4,
};

class CFtpParameters : public kelo::corelib::CManagedObject {
 public:
  static constexpr unsigned kDefaultPort = 21;

  CFtpParameters() = default;
  CFtpParameters(const CFtpParameters& other);

  void SetAddress(LPCSTR address);
  std::string GetAddress() const;
  void SetPath(LPCSTR path);
  std::string GetPath() const;
  void SetMask(LPCSTR mask);
  std::string GetMask() const;
  void SetExtras(DWORD extras);
  DWORD GetExtras() const;
  // Always the FTP default in service; the device's port property is not
  // read. Tests point it at a server of their own.
  void SetPort(unsigned port);
  unsigned GetPort() const;

 private:
  mutable kelo::Mutex lock_;
  std::string address_ KELO_GUARDED_BY(lock_);
  std::string path_ KELO_GUARDED_BY(lock_);
  std::string mask_ KELO_GUARDED_BY(lock_) = "*";
  DWORD extras_ KELO_GUARDED_BY(lock_) = tfcexNone;
  unsigned port_ KELO_GUARDED_BY(lock_) = kDefaultPort;
};

}  // namespace kelo::ftp
