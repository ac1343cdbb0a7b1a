// CRazuFileSearcher: the file list of one backup run. Its thread walks the
// records folder and enters every record file (".vsf") and printout
// (".pdf") whose date lies in the run's range into a small SQLite file;
// afterwards the job asks it, on the job's own thread, which files are
// still to be taken (oldest first), which ones a pass wrote and where, and
// which files belong together (a record and its printout: same device id
// and title).
//
// The list is a working file of the run alone: it lives in a private
// folder of its own (0700, the file 0600) and goes with the searcher. The
// run holds that folder locked while it lives, so that the next run can
// tell the folder of a run that was killed and remove it.
// Every text column is declared TEXT, so that a value that looks like a
// number reads back as it was written. The list is read by stepping one
// statement over its rows, never by asking for row i.
//
// The walk writes inside one transaction, which its thread ends before it
// stops; the job reads and marks only once it has stopped that thread.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/corelib/sqlite/qmt_database.h"
#include "platform/corelib/system/directory_iterator.h"
#include "platform/corelib/system/thread_base.h"

namespace kelo::backup {

inline constexpr char kRecordExtension[] = ".vsf";
inline constexpr char kPrintoutExtension[] = ".pdf";

// The device id inside a path: from its last "{" to the "}" after it; the
// rest of the path when none follows, empty without a "{".
std::string DeviceIdOfPath(const std::string& path);

// Removes the list folders of the user's runs that have ended without
// removing theirs (a killed program); those of live runs stay.
void RemoveListsOfEndedRuns();

class CRazuFileSearcher : public kelo::corelib::CThreadBase, public qmt::DirectoryIteratorSignals {
 public:
  CRazuFileSearcher();
  ~CRazuFileSearcher() override;

  // Both bounds inclusive, seconds since 1970 (UTC).
  void SetTimeRange(std::time_t from, std::time_t to);
  // The folder to walk, and a new private list file; false with no folder,
  // while the walk runs, or when the list's folder cannot be made.
  bool SetRoot(const std::string& folder);
  const std::string& list_path() const { return list_path_; }

  // Starts a pass: the files still to take become the pass's cache, oldest
  // first, and the record of what the pass wrote starts empty.
  bool PrepareCache();
  std::int64_t GetCacheCount();
  // The cache's next source, in order; false after the last one.
  bool NextCacheSource(std::string* source);
  std::int64_t GetProcessedCount();
  // What the pass wrote, in the order it wrote it; RewindProcessed starts
  // again from the first file.
  bool RewindProcessed();
  bool NextProcessed(std::string* source, std::string* target);
  std::int64_t GetRemainingCount();
  bool IsProcessed(const std::string& source);
  // 0 when the source is not in the list.
  std::time_t GetCreationTime(const std::string& source);
  // The other file of the same record; empty when the list has none.
  std::string GetCompanion(const std::string& source);
  // target: the file's path inside the backup. A target written again in
  // the same pass keeps the latest source.
  bool MarkProcessed(const std::string& source, const std::string& target);
  // The copies of one tree, as (source, target). Marks are gathered in a
  // transaction that is committed now and then and by EndMarking: a commit
  // of its own for each mark would cost more than the copy. Reads on this
  // searcher see every mark at once.
  bool MarkAllProcessed(const std::vector<std::pair<std::string, std::string>>& copies);
  // Commits the marks made since the last commit; false when they could
  // not be, and they stay to be committed by the next call.
  bool EndMarking();

 protected:
  bool InitThread() override;
  void Run() override;
  bool ExitThread() override;

  // The walk goes on until the thread is stopped.
  bool OnDirectory(const std::string& path) override;
  bool OnFile(const std::string& path) override;

 private:
  void AddFile(const std::string& path, const char* extension);
  bool Execute(const char* sql);
  void RemoveList();
  // The statement for sql (one of the file's constants), made once and
  // reset for each use: every file is listed, looked up and marked.
  qmt::StatementPtr Reused(const char* sql);
  // So that no statement holds a table that the next pass drops.
  void ResetReused();
  // The first row's leading columns for the texts bound in order; empty
  // when there is none. The statement is reset afterwards.
  std::vector<qmt::ColumnValuePtr> FirstRow(const char* sql, const std::vector<std::string>& texts, int columns);

  std::shared_ptr<qmt::DatabaseSqLite> database_;
  std::shared_ptr<qmt::SignaledDirectoryIterator> iterator_;
  std::filesystem::path private_folder_;
  // The list folder, open and locked while it is this run's; -1 without
  // one.
  int owner_lock_ = -1;
  std::string list_path_;
  std::time_t from_ = 0;
  std::time_t to_ = 0;
  qmt::StatementPtr cache_rows_;
  qmt::StatementPtr processed_rows_;
  // By their text's address; used by the walk's thread while it runs, by
  // the job's afterwards.
  std::map<const char*, qmt::StatementPtr> statements_;
  bool marking_open_ = false;
  std::int64_t marks_uncommitted_ = 0;
};

}  // namespace kelo::backup
