// The settings of a folder connection: what is watched, how files are read
// and what happens to them afterwards. The device object's thread writes
// them while the worker reads them, so every access takes the lock; the
// worker works on a snapshot taken at its start.
#pragma once

#include <string>

#include "platform/base/mutex.h"
#include "platform/base/wintypes.h"

namespace kelo::commfile {

enum ConnectionFileType_t : DWORD { cftNone = 0, cftFolder = 1, cftFile = 2, cftDrive = 3 };

enum ConnectionFileStrategy_t : DWORD { cfsRecursive = 1, cfsNoNotification = 2 };

enum ConnectionFileProperties_t : DWORD {
  cfpReadWhileWrite = 1,
  _cfpNotErasable = 2,
  cfpUseMarkerFile = 4,
  cfpProcessSystemFiles = 8,
  cfpProcessHiddenFiles = 16,
  cfpDemo = 32,
  cfpPartial = 64,
  cfpUseMarkerFileExt = 128,
  cfpUseMarkerFileRo = 256,
  cfpSortedFiles = 512,
  cfpSortedDirs = 1024,
  cfpUseMarkerFileSize = 2048,
  cfpZip = 4096,
};
inline constexpr DWORD kMarkerHandlerMask =
    cfpUseMarkerFile | cfpUseMarkerFileExt | cfpUseMarkerFileRo | cfpUseMarkerFileSize;

enum ConnectionFileEncryption_t : DWORD { cfeNone = 0, cfeInternal = 1 };

enum ConnectionFileExtras_t : DWORD {
  cfexForwardFilename = 1,
  cfexAddEof = 2,
  cfexAddEol = 4,
  cfexFilenameAsXml = 8,
  cfexNoStopRecording = 16,
};

// Property ids of the parameter section.
enum : DWORD {
  sflecpidFriendlyName = 3,
  sflecpidType = 4,
  sflecpidStrategy = 5,
  sflecpidMainPath = 6,
  sflecpidProperties = 7,
  sflecpidMask = 8,
  sflecpidEncryption = 9,
  sflecpidSniffer = 10,
  sflecpidExtras = 11,
  sflecpidSatellites = 12,
  sflecpidWaitTime = 13,
  sflecpidBufferSize = 14,
  sflecpidDirDepthBegin = 15,
  sflecpidSubDir = 16,
  sflecpidPathFilter = 17,
  sflecpidPackedFiles = 18,
};

// Texts are paths of the file system (UTF-8, "/" separates folders).
struct FileParameterValues {
  DWORD type = cftNone;
  DWORD strategy = 0;
  std::string mainPath;
  DWORD properties = 0;
  std::string mask = "*.*";
  DWORD encryption = cfeNone;
  std::string sniffer;
  DWORD extras = 0;
  std::string satellites;
  DWORD waitTime = 20;
  DWORD bufferSize = 160;
  DWORD dirDepthBegin = 0;
  std::string subDir;
  std::string pathFilter;
  std::string packedFiles;

  // The main path joined with the subfolder.
  std::string WatchPath() const;
};

class CFileParameters {
 public:
  FileParameterValues Get() const;
  void Set(const FileParameterValues& values);

 private:
  mutable kelo::Mutex lock_;
  FileParameterValues values_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::commfile
