// CFtpParameters: what the FTP worker reads of the device's configuration,
// written on the device's thread and read on the worker's, each member
// under the object's lock.
#pragma once

#include <mutex>
#include <string>

#include "platform/base/wintypes.h"
#include "corelib/system/managed_object.h"

namespace kelo::ftp {

enum eFtpExtras : DWORD {
  tfcexNone = 0,
  tfcexForwardFilename = 1,
  tfcexAddEof = 2,
  tfcexAddEol = 4,
};

class CFtpParameters : public CManagedObject {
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
  mutable std::mutex lock_;
  std::string address_;
  std::string path_;
  std::string mask_ = "*";
  DWORD extras_ = tfcexNone;
  unsigned port_ = kDefaultPort;
};

}  // namespace kelo::ftp
