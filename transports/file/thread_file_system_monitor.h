// The folder transport's worker thread: for every start it builds the
// watching object, the file handler and the reader from the parameters and
// runs them until the stop event. Only this thread touches the watch.
#pragma once

#include <string>

#include "platform/corelib/system/thread_base.h"
#include "transports/file/file_handler_host.h"
#include "transports/file/file_notification.h"
#include "transports/file/file_parameters.h"

namespace kelo::commfile {

class CThreadFileSystemMonitor : public kelo::corelib::CThreadBase {
 public:
  CFileParameters& Parameters() { return parameters_; }

 protected:
  virtual CFileHandlerHost* GetHandlerHost() = 0;
  virtual CLinkStateSink* GetLinkSink() = 0;
  virtual std::string GetBackupFolder() = 0;
  virtual std::string GetMarkerFolder() = 0;

  void Run() override;
  bool InitThread() override;
  bool ExitThread() override;

  // The handler, its reader and filters for the parameters.
  kelo::corelib::CManagedObjectPtr<CFileHandler> CreateHandler(const FileParameterValues& values);

 private:
  CFileParameters parameters_;
};

}  // namespace kelo::commfile
