// The main program's records in the controller's tblProcess and
// PramixRecordList: which records of the main program's list still need
// their content, and the writing of one record's content or of a started
// record from its notification.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kits/companion/codes/kelo_data.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller {

// "d.m.yyyy h:m:s" as "yyyy-mm-dd hh:mm:ss"; an empty text is the main
// program's "no time", 1970-11-30 00:00:00. None for a text that is no
// possible date and time.
std::optional<std::string> ToSqlDateTime(const std::string& text);

// The process state, evaluation and release texts as the table's codes.
int ProcessStatus(const std::string& text);
int ProcessOutcome(const std::string& text);
int ProcessClearing(const std::string& text);

// The record file's path in lower case, with the PDF beside it: the
// extension alone changes, a folder's "vsf" stays.
std::string RecordPath(const std::string& data_file);
std::string PdfPath(const std::string& path);
// The record's key in PramixRecordList: its file name.
std::string RecordKey(const std::string& path);

// The listed records whose content is still wanted: not in the record
// list, or not written as finished there, in list order. None on failure.
std::optional<std::vector<std::string>> RecordsToSync(const kelo::sqlite::Database& database,
                                                      const std::vector<std::string>& paths);

enum class RecordWriteKind {
  // The record's content of a synchronisation or of a re-request.
  kContent,
  // The record's start, from its notification.
  kStarted,
  // The record's end, from its notification, before its release.
  kEnded,
};

struct RecordWrite {
  RecordWriteKind kind = RecordWriteKind::kContent;
  bool remote_release = false;
  // The local time of the write, "yyyy-mm-dd hh:mm:ss".
  std::string now;
};

struct RecordWriteResult {
  // Nothing written: the failure or the bad input, for the log.
  std::optional<std::string> failure;
  // The host's data was at fault, not the database.
  bool bad_input = false;
  bool written = false;
  // The process row that was there before the write, or -1.
  std::int64_t process_id = -1;
};

// The record's rows in one transaction: a new process with its device
// (made when missing, matched by its key) and the releasing user, or the
// update of a process the record list holds as unfinished (or of any,
// while the release is done in the main program). A started record
// already in tblProcess is left alone; an ended one not yet there is
// inserted with its device found by its key and waits in the record list
// for its content. Bad data writes no row.
RecordWriteResult WriteRecord(const kelo::sqlite::Database& database, const CKeloData& data, const RecordWrite& write);

}  // namespace kelo::controller
