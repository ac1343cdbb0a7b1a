// The export of instrument data into a ".sdt" transfer file, the SQLite
// file through which sites exchange it: a centre ("VOVIZU") sends its
// instruments with their document records, pictures and documents to a
// unit; a unit ("VUR") sends the state and history of its instruments and
// its users back. The importing site reads the format as it is, its
// check sum included, so the format stays; the check sum only shows that
// four of the data-set texts are unchanged. A unit's export carries its
// user table in the clear, its credential columns (passwords, validators,
// PINs) present but empty, since no import reads them; the file is the
// user's alone (mode 0600).
//
// The file is written under a temporary name and takes its time-stamped
// name only when complete; a name that exists gets a counter, so a second
// export within one second is a second file. NULL values stay NULL.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "programs/orlan/integration/job_server.h"
#include "kits/companion/data/managed_db.h"
#include "kits/companion/odbc/odbc_connection.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::orlan {

enum class SiteKind { kInvalid = -1, kUnit = 0, kCentre = 1 };

struct TransferFolders {
  std::filesystem::path exports;    // made when missing
  std::filesystem::path documents;  // the data folder "InstrumentDocuments"
  // The file of a picture name without a folder; empty when none.
  std::function<std::filesystem::path(const std::string& name)> find_picture;
};

class TransferFileExport {
 public:
  // Reads the site kind from `settings` and the output entry `ext_out_id`;
  // an invalid kind or entry is logged and leaves the export invalid.
  TransferFileExport(controller::odbc::OdbcConnection& connection, const kelo::sqlite::Database* settings,
                     TransferFolders folders, int ext_out_id, JobLog log, std::time_t now = std::time(nullptr));
  ~TransferFileExport();
  TransferFileExport(const TransferFileExport&) = delete;
  TransferFileExport& operator=(const TransferFileExport&) = delete;

  bool valid() const { return site_ != SiteKind::kInvalid && entry_read_; }
  // False, and nothing changes, for an id already added.
  bool AddInstrument(int instrument_id);
  // 0, or the failed step: 1 the file, 2 the rows, 3 the pictures, 4 the
  // documents, 5 the data-set items and the file's final name. A failed
  // export leaves no file.
  int Run();
  // The complete file, once Run succeeded.
  const std::filesystem::path& path() const { return path_; }

 private:
  bool CreateFile();
  bool CreateTableLike(const std::string& table);
  bool CopyRecords();
  bool CopyRows(const std::string& table, const std::string& query, const controller::odbc::BoundValues& values);
  bool StorePictures();
  bool StoreDocuments();
  bool StoreFile(const char* insert, const std::string& name, const std::filesystem::path& file);
  bool WriteDatasetInfo();
  bool WriteDatasetItem(const std::string& item, const std::string& value);
  // A text and a text or BLOB into a two-column table; a refusal is logged.
  bool InsertPair(const char* insert, const std::string& text, const std::string& value, bool blob);
  bool Finish();
  bool Run(const std::string& sql);
  void Log(int level, const std::string& text) const;

  controller::odbc::OdbcConnection& connection_;
  TransferFolders folders_;
  JobLog log_;
  SiteKind site_ = SiteKind::kInvalid;
  bool entry_read_ = false;
  std::vector<int> instruments_;
  std::string time_stamp_;
  std::string file_time_;
  std::string user_text_, unit_name_, check_sum_, description_, remark_, recipient_, recipient_unit_;
  std::filesystem::path temporary_;
  std::filesystem::path path_;
  std::unique_ptr<controller::data::ManagedDB> transfer_;
};

}  // namespace kelo::orlan
