// The link interface: hands each finished record to other programs through
// files in the link folder, which they watch. Its ports write, per record,
// an ini file listing the record's files and key data, and a link to the
// record's PDF.
//
// Profile section "PramixLnk": "Enabled" (the link port) and "EnabledIni"
// (the ini port) are read once, when the interface starts; "LinkFolder" is
// asked at each write. Paths are written as they are: a path here is
// already its own network form.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::store {
class CKeloStoreDevice;
}

namespace kelo::automation {

inline constexpr char kLinkSection[] = "PramixLnk";
// The kind of notification: a record's outputs have been written.
inline constexpr long kLinkRecordWritten = 0;

class CPramixPort : public kelo::corelib::CManagedObject {
 public:
  virtual bool Init() { return true; }
  // True when nothing was asked of the port or it did what was asked.
  virtual bool Notify(long kind, const kelo::corelib::CKeloStorage& record) { return true; }
};

// A port that writes files into the link folder for each written record.
class CPramixPortFile : public CPramixPort {
 public:
  bool Notify(long kind, const kelo::corelib::CKeloStorage& record) override;
  // True for a record storage; the ports write nothing for anything else.
  virtual bool Write(const kelo::corelib::CKeloStorage& record);

  // The link folder with its levels created and a trailing separator;
  // empty when none is configured or derivable.
  static CString GetLinkFolder();
  // The path of one of the record's files (0 record, 1 PDF, 2 CSV, 3 XML,
  // 4 text).
  static CString GetExportPath(int kind, kelo::store::CKeloStoreDevice* device);
};

class CPramixPortFileIni : public CPramixPortFile {
 public:
  bool Write(const kelo::corelib::CKeloStorage& record) override;
};

class CPramixPortFileLink : public CPramixPortFile {
 public:
  bool Write(const kelo::corelib::CKeloStorage& record) override;
};

class CPramixInterface : public kelo::corelib::CManagedObject {
 public:
  virtual bool Init() { return true; }
  // Each port in the order of adding; true when every port succeeded.
  virtual bool Notify(long kind, const kelo::corelib::CKeloStorage& record);
  void AddPort(kelo::corelib::CManagedObjectPtr<CPramixPort> port);
  std::size_t GetPortCount() const { return ports_.size(); }

 private:
  std::vector<kelo::corelib::CManagedObjectPtr<CPramixPort>> ports_;
};

class CPramixInterfaceFile : public CPramixInterface {
 public:
  // Makes the ports that the profile switches on.
  bool Init() override;
};

// A value for a line of the ini file: line breaks become blanks.
CString LinkIniValue(const CString& text);
// A name for a file in the link folder: "*", "?", ":", "\", "/", "..",
// control characters and "<", ">", "|", '"' are removed.
CString LinkFileName(const CString& text);
// The description of a record's link: device name, cycle counter, start,
// end and charge number, joined by " - ".
CString LinkDescription(kelo::store::CKeloStoreDevice& device);

}  // namespace kelo::automation
