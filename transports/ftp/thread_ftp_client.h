// CThreadFtpClient: the FTP transport's worker. Once a second it opens a
// session to the device's server, reads every matching file of the folder
// into the parser and deletes it once it was read completely. It is the
// only thread that touches the connection.
#pragma once

#include <string>

#include "platform/corelib/system/thread_base.h"
#include "transports/ftp/ftp_parameters.h"
#include "transports/ftp/ftp_session.h"

namespace kelo::ftp {

class CComCommunicationFtpClient;

class CThreadFtpClient : public kelo::corelib::CThreadBase {
 public:
  static constexpr DWORD kCycleInterval = 1000;

  explicit CThreadFtpClient(CComCommunicationFtpClient& owner) : owner_(owner) {}
  ~CThreadFtpClient() override { Stop(); }

 protected:
  void Run() override;
  bool InitThread() override;
  bool ExitThread() override;

 private:
  void RunCycle();
  // The problems of a cycle, for the device message; empty when none.
  // False when the folder could not be listed.
  bool ProcessFiles(CFtpSession& session, const CFtpParameters& parameters, std::string* problem);
  void ProcessFile(CFtpSession& session, const std::string& name, DWORD extras, std::string* problem);
  std::string Describe(const CFtpParameters& parameters, const std::string& why);

  CComCommunicationFtpClient& owner_;
};

}  // namespace kelo::ftp
