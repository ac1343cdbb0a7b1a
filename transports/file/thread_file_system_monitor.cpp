/*
 * Turns one set of folder parameters into a working chain and runs it on a thread of its own. Run
 * copies the parameters, has CreateHandler assemble handler, security, sniffer and reader from
 * them, and passes the result to the notification object. Notification and handler share event 0
 * as their stop signal.
 */
#include "transports/file/thread_file_system_monitor.h"

#include "platform/com/task_memory.h"
#include "transports/file/cipher_settings.h"
#include "transports/file/file_handler_marker.h"
#include "transports/file/file_reader_zip.h"

namespace kelo::commfile {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

bool CThreadFileSystemMonitor::InitThread() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  return true;
}

bool CThreadFileSystemMonitor::ExitThread() {
  CoUninitialize();
  return true;
}

CManagedObjectPtr<CFileHandler> CThreadFileSystemMonitor::CreateHandler(const FileParameterValues& values) {
  HANDLE stop = GetEvent(0);
  CManagedObjectPtr<CFileHandler> handler;
  DWORD marker = values.properties & kMarkerHandlerMask;
  // Only the handler without a marker gets a backup, and only when a backup folder is named.
  if (marker == 0) {
    handler = MakeManaged<CFileHandlerErasable>(GetHandlerHost(), stop);
    std::string backup = GetBackupFolder();
    if (!backup.empty()) handler->SetBackup(MakeManaged<CFileBackup>(backup));
  } else if ((marker & cfpUseMarkerFileSize) != 0) {
    // The size marker wins when several marker bits are set.
    handler = MakeManaged<CFileHandlerMarkerSize>(GetHandlerHost(), stop, GetMarkerFolder());
  } else {
    handler = MakeManaged<CFileHandlerMarkerDefault>(GetHandlerHost(), stop, GetMarkerFolder());
  }
  handler->SetParameterValues(values);
  if (values.encryption == cfeInternal) {
    CipherBlock key{};
    CipherBlock chain{};
    std::string why;
    if (LoadCipherSettings(CipherSettingsPath(), &key, &chain, &why)) {
      handler->SetSecurity(MakeManaged<CFileSecurityInternal>(key, chain));
    } else {
      // Settings that cannot be loaded still put a security object in place, one given the reason,
      // so the handler is not set up as if no encryption had been asked for.
      handler->SetSecurity(MakeManaged<CFileSecurityUnavailable>(why));
    }
  }
  if (!values.sniffer.empty()) handler->SetSniffer(MakeManaged<CFileSnifferString>(values.sniffer));
  // The first match in this order decides: with both cfpDemo and cfpZip set, the demo reader is
  // used.
  if ((values.properties & cfpReadWhileWrite) != 0) {
    handler->SetReader(MakeManaged<CFileReaderReadWhileWrite>((values.properties & cfpPartial) != 0));
  } else if ((values.properties & cfpDemo) != 0) {
    handler->SetReader(MakeManaged<CFileReaderDemo>(values.waitTime, values.bufferSize));
  } else if ((values.properties & cfpZip) != 0) {
    handler->SetReader(MakeManaged<CFileReaderZip>(values.packedFiles));
  } else {
    handler->SetReader(MakeManaged<CFileReaderExclusive>());
  }
  return handler;
}

void CThreadFileSystemMonitor::Run() {
  // A copy, so parameters changed later count from the next start.
  FileParameterValues values = parameters_.Get();
  CManagedObjectPtr<CFileNotification> notification = CreateFileNotification(values);
  CManagedObjectPtr<CFileHandler> handler = CreateHandler(values);
  if (notification->Init(GetLinkSink(), GetEvent(0), values, handler)) notification->Run();
}

}  // namespace kelo::commfile
