/*
 * Runs whole folder scans over temporary folders and checks the cache that each leaves behind. A
 * test writes record files or PDF documents, gives them chosen write times, scans, and reads the
 * cache back through the reader or directly as a database. The scan works on threads of its own,
 * so a test has to wait for its end, with a time limit, before it looks at the result. File times
 * matter throughout: the scan compares them with the listed ones to find what to read again, and
 * holds back unreadable files that changed a moment ago.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/com/module_resources.h"
#include "platform/oleaut/date.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"
#include "views/file_list/core/cache_location.h"
#include "views/file_list/core/cache_reader.h"
#include "views/file_list/core/file_searcher.h"
#include "views/file_list/core/record_columns.h"
#include "views/file_list/core/tests/cache_fixture.h"
#include "views/file_list/core/tests/pdf_fixture.h"

namespace kelo::views::file_list {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::TempFolder;
using kelo::sys::testing::WaitFor;
using testing::RecordProperty;

// Counts the notices of a scan. They come on the scan's thread while the test reads the count on
// its own, hence the atomic; on_change has no such protection and must be set before the scan
// starts.
struct Counter : CacheListener {
  std::atomic<int> changes{0};
  std::function<void()> on_change;  // called on the scan's thread
  void OnCacheChanged() override {
    ++changes;
    if (on_change) on_change();
  }
};

// What a cache holds, whatever the order in which its rows and columns
// were made: every List row by file and column, every Columns row by key.
struct CacheContent {
  std::map<std::string, std::map<std::string, ColumnValue>> rows;
  std::map<std::string, std::map<std::string, ColumnValue>> columns;
  // Compares both tables value by value, so two scans count as equal only when keys, column names
  // and values all agree.
  bool operator==(const CacheContent&) const = default;
};

// Reads a query into a map keyed by its first column, with the other columns by name. A statement
// that cannot be prepared gives an empty table, and any step that yields no row ends the reading.
std::map<std::string, std::map<std::string, ColumnValue>> ReadTable(const Database& db, const char* sql) {
  std::map<std::string, std::map<std::string, ColumnValue>> table;
  auto query = db.Prepare(sql);
  while (query && query->Step() == Statement::StepResult::kRow) {
    // Makes the entry even for a row without further columns, so that the number of rows stays
    // right.
    auto& row = table[query->ColumnText(0)];
    for (int i = 1; i < query->ColumnCount(); ++i) row[query->ColumnName(i)] = query->Column(i);
  }
  return table;
}

// Opens the finished cache on a connection of its own. The star leaves out SQLite's implicit row
// id, so caches whose rows were added in another order still compare equal.
CacheContent ReadCache(const fs::path& folder, const char* name = kRecordCacheName) {
  Database db;
  EXPECT_TRUE(db.Open(JoinCachePath(folder.string(), name)));
  return {ReadTable(db, "SELECT File, * FROM List"), ReadTable(db, "SELECT Key, * FROM Columns")};
}

// Sets access and write time to a whole second, the precision in which the cache lists a file's
// time.
void SetWritten(const fs::path& path, std::time_t written) {
  struct timeval times[2] = {{written, 0}, {written, 0}};
  ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

// Gives an OLE date: whole days with the time of day as a fraction, so Date(2023, 2, 1, 8) is
// 44958 and a third.
double Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  oleaut::DateParts parts;
  parts.year = y, parts.month = mo, parts.day = d, parts.hour = h, parts.minute = mi, parts.second = s;
  double date = 0;
  oleaut::DateFromParts(parts, &date);
  return date;
}

// Gives each test an empty folder that holds both the files to scan and the cache made from them.
class FolderScan : public ::testing::Test {
 protected:
  // One whole scan; true when it ended in time.
  // `spelling`: how the folder is named to the scan, the folder's path
  // unless given.
  bool Scan(FileType mode, std::shared_ptr<Counter> listener = nullptr, int readers = 0, std::string spelling = {}) {
    // Held by a shared pointer, as a later scan may be given this one to wait for.
    auto searcher = std::make_shared<CFileSearcher>();
    // The searcher does not keep its listener alive; the parameter does so until the wait below is
    // over.
    if (listener) searcher->SetListener(listener);
    // Zero leaves the number of readers to the searcher.
    if (readers > 0) searcher->SetReaders(readers);
    searcher->SetMode(mode);
    // Records and documents are cached under different names, so both caches can lie in one
    // folder.
    const char* name = mode == FileType::kPdfDocuments ? kPdfCacheName : kRecordCacheName;
    if (spelling.empty()) spelling = folder_.path().string();
    // No earlier scan is passed that this one would have to wait for.
    if (!searcher->Start(spelling, name, nullptr)) return false;
    return searcher->WaitFinished(kelo::sys::testing::kEventBound);
  }

  // The files listed in the cache, ordered by path so that the result does not depend on which
  // file was read first. It opens the cache through the reader, as the list does.
  std::vector<std::string> Files(const char* name = kRecordCacheName) {
    CCacheReader reader;
    reader.SetDatabaseFile(JoinCachePath(folder_.path().string(), name));
    EXPECT_TRUE(reader.Open());
    auto query = reader.database().Prepare("SELECT File FROM List ORDER BY File");
    std::vector<std::string> files;
    while (query && query->Step() == Statement::StepResult::kRow) files.push_back(query->ColumnText(0));
    return files;
  }

  TempFolder folder_{"file_list_scan"};
};

// Covers nested folders, an extension in upper case and names that are not records, then removes a
// file and expects the next scan to drop its row and keep the other.
TEST_F(FolderScan, RecordsInNestedFoldersAreListedAndGoneOnesDropped) {
  fs::create_directories(folder_ / "2023/02");
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "2023/02/One.vsf", "Steri 1", "10", 12, Date(2023, 2, 1, 8),
                                         "anna", 1));
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "2023/Two.VSF", "Steri 2", "9", 9, Date(2023, 2, 2)));
  std::ofstream(folder_ / "2023/notes.txt") << "not a record";
  // Has the right extension but no readable content. It was written just now, so it is not listed
  // as damaged yet either.
  std::ofstream(folder_ / "broken.vsf") << "not a storage";
  // A record still under its birth name is none yet, whole as it may be.
  fs::copy_file(folder_ / "2023/02/One.vsf", folder_ / "2023/02/Three.vsf.part");
  auto listener = std::make_shared<Counter>();
  ASSERT_TRUE(Scan(FileType::kRecordFiles, listener));
  EXPECT_GE(listener->changes, 1);
  const std::string root = folder_.path().string();
  EXPECT_EQ(Files(), (std::vector<std::string>{root + "/2023/02/One.vsf", root + "/2023/Two.VSF"}));

  CCacheReader reader;
  reader.SetDatabaseFile(JoinCachePath(root, kRecordCacheName));
  ASSERT_TRUE(reader.Open());
  EXPECT_EQ(reader.GetValue(root + "/2023/02/One.vsf", GetColumnKey(3)), "Steri 1");
  // The reader answers with the text that the list shows, so the stored time comes back worded as
  // a date.
  EXPECT_EQ(reader.GetValue(root + "/2023/02/One.vsf", GetColumnKey(5)), "01.02.2023 08:00:00");
  // An index outside the columns is refused.
  EXPECT_FALSE(reader.GetColumns()->Sort(-1));
  // The list, unlike the reader, returns the stored kind: the cycle is an integer, while the
  // charge stays a text although it consists of digits.
  EXPECT_EQ(reader.GetList()->GetValue(root + "/2023/02/One.vsf", GetColumnKey(10)), ColumnValue(std::int64_t{12}));
  EXPECT_EQ(reader.GetList()->GetValue(root + "/2023/02/One.vsf", GetColumnKey(8)), ColumnValue(std::string("10")));
  reader.Close();

  fs::remove(folder_ / "2023/Two.VSF");
  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  EXPECT_EQ(Files(), (std::vector<std::string>{root + "/2023/02/One.vsf"}));
}

TEST_F(FolderScan, AChangedRecordIsReadAgainLinksToFilesCountButNotFolderLinksOrPipes) {
  TempFolder outside{"file_list_outside"};
  // One plain record lies in the folder; what must be found or passed over besides is reached
  // through links to another folder or is a pipe.
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "a.vsf", "Steri 1", "1", 1, Date(2023, 2, 1)));
  ASSERT_TRUE(testing::WriteSimpleRecord(outside / "linked.vsf", "Steri 2", "2", 2, Date(2023, 2, 2)));
  fs::create_directories(outside / "deeper");
  ASSERT_TRUE(testing::WriteSimpleRecord(outside / "deeper/hidden.vsf", "Steri 3", "3", 3, Date(2023, 2, 3)));
  // A link to a file is listed under the link's own path, not under that of its target.
  fs::create_symlink(outside / "linked.vsf", folder_ / "link.vsf");
  // Folder links are not entered, so hidden.vsf must not appear. Entering them could also lead a
  // scan round in a circle.
  fs::create_directory_symlink(outside / "deeper", folder_ / "folder_link");
  // Opening a pipe to read normally blocks until somebody writes, so a scan that opened this one
  // would hang until the time limit.
  ASSERT_EQ(::mkfifo((folder_ / "pipe.vsf").c_str(), 0600), 0);
  fs::create_symlink(folder_ / "pipe.vsf", folder_ / "pipe_link.vsf");
  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  const std::string root = folder_.path().string();
  EXPECT_EQ(Files(), (std::vector<std::string>{root + "/a.vsf", root + "/link.vsf"}));

  // A record written again later is read again; an unchanged one keeps its row.
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "a.vsf", "Steri 9", "1", 1, Date(2023, 2, 1)));
  // The new file may carry the same second as the old one, and a time equal to the listed one
  // would pass for unchanged. Five seconds put them apart.
  fs::last_write_time(folder_ / "a.vsf", fs::last_write_time(folder_ / "a.vsf") + std::chrono::seconds(5));
  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  CCacheReader reader;
  reader.SetDatabaseFile(JoinCachePath(root, kRecordCacheName));
  ASSERT_TRUE(reader.Open());
  EXPECT_EQ(reader.GetValue(root + "/a.vsf", GetColumnKey(3)), "Steri 9");
  // The linked record was not touched, and its row is still there after the second scan.
  EXPECT_EQ(reader.GetValue(root + "/link.vsf", GetColumnKey(3)), "Steri 2");
}

// A record put in place of another with a time earlier or later than the
// one listed is read again, however far the time moved.
TEST_F(FolderScan, ARecordWhoseTimeMovedEitherWayIsReadAgain) {
  // An hour back, so that a time five seconds later still lies in the past.
  const std::time_t listed = std::time(nullptr) - 3600;
  int round = 0;
  // A little later, one second earlier and a year earlier: a comparison that asked only for a
  // newer time would miss the last two.
  for (const std::time_t written : {listed + 5, listed - 1, listed - 86400 * 365}) {
    SCOPED_TRACE(written - listed);
    // The first name is formed before round is raised, so both carry the same number. Names of an
    // earlier round cannot be mistaken for those of this one.
    const std::string before = "Before " + std::to_string(round), after = "After " + std::to_string(round++);
    // The first pass brings the row to the listed time, the second puts another record with the
    // moved time in its place. The cache stays from round to round.
    for (const auto& [device, time] : {std::pair{before, listed}, std::pair{after, written}}) {
      ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "a.vsf", device, "1", 1, Date(2023, 2, 1)));
      SetWritten(folder_ / "a.vsf", time);
      ASSERT_TRUE(Scan(FileType::kRecordFiles));
    }
    CCacheReader reader;
    reader.SetDatabaseFile(JoinCachePath(folder_.path().string(), kRecordCacheName));
    ASSERT_TRUE(reader.Open());
    EXPECT_EQ(reader.GetValue((folder_ / "a.vsf").string(), GetColumnKey(3)), after);
  }
}

// The times of a folder and of the folders above it tell only that names
// came or went: a record written over where it lies, or given another
// time, leaves them as they were, and the rescan still reads it again.
TEST_F(FolderScan, ARecordRewrittenInPlaceIsReadAgainThoughItsFoldersLookUnchanged) {
  const fs::path folder = folder_ / "2023/02";
  fs::create_directories(folder);
  ASSERT_TRUE(testing::WriteSimpleRecord(folder / "a.vsf", "Steri 1", "1", 1, Date(2023, 2, 1)));
  ASSERT_TRUE(testing::WriteSimpleRecord(folder / "b.vsf", "Steri 2", "2", 2, Date(2023, 2, 2)));
  // An hour back, so that the present time given later is sure to differ.
  SetWritten(folder / "a.vsf", std::time(nullptr) - 3600);
  ASSERT_TRUE(Scan(FileType::kRecordFiles));

  // The new content is made in another folder, because creating it here would change the times of
  // the folders under test.
  TempFolder elsewhere{"file_list_elsewhere"};
  ASSERT_TRUE(testing::WriteSimpleRecord(elsewhere / "a.vsf", "Steri 9", "1", 1, Date(2023, 2, 1)));
  // Gives write and change time in nanoseconds. A program can set the write time back but not the
  // change time, so the pair shows any touch of a folder. Today's values are near 1.7e18 and fit a
  // 64-bit integer.
  auto times_of = [](const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return std::pair{info.st_mtim.tv_sec * 1000000000L + info.st_mtim.tv_nsec,
                     info.st_ctim.tv_sec * 1000000000L + info.st_ctim.tv_nsec};
  };
  const std::vector<fs::path> folders{folder, folder.parent_path(), folder_.path()};
  std::vector<std::pair<long, long>> before;
  // Taken after the first scan, which created the cache in the top folder and so changed that
  // folder's time.
  for (const fs::path& each : folders) before.push_back(times_of(each));
  {
    // Over the old bytes, neither replaced nor made anew.
    std::ifstream source(elsewhere / "a.vsf", std::ios::binary);
    // Opening for both reading and writing keeps the file and its old bytes; an output stream
    // alone would have emptied it first.
    std::fstream target(folder / "a.vsf", std::ios::binary | std::ios::in | std::ios::out);
    ASSERT_TRUE(source && target);
    target << source.rdbuf();
  }
  // If the old record was longer, its end would still be there behind the new bytes.
  fs::resize_file(folder / "a.vsf", fs::file_size(elsewhere / "a.vsf"));
  SetWritten(folder / "a.vsf", std::time(nullptr));
  // Makes sure of the precondition: had a folder time moved, the rescan could have noticed the
  // change from that alone and the test would prove nothing.
  for (std::size_t i = 0; i < folders.size(); ++i) ASSERT_EQ(times_of(folders[i]), before[i]) << folders[i];

  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  CCacheReader reader;
  reader.SetDatabaseFile(JoinCachePath(folder_.path().string(), kRecordCacheName));
  ASSERT_TRUE(reader.Open());
  EXPECT_EQ(reader.GetValue((folder / "a.vsf").string(), GetColumnKey(3)), "Steri 9");
  EXPECT_EQ(reader.GetValue((folder / "b.vsf").string(), GetColumnKey(3)), "Steri 2");
}

// The working folder for as long as the object lives.
class WorkingFolder {
 public:
  // Notes the old folder before it changes to the new one; the destructor goes back, also after a
  // failed ASSERT.
  explicit WorkingFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
  ~WorkingFolder() { fs::current_path(before_); }

 private:
  fs::path before_;
};

// However the folder is named (relative, through a link, with "." and
// ".." parts or a trailing "/"), a scan keeps the rows the last one made,
// each under its id, and adds none; the rows name their files from the
// root as the file system resolves it.
TEST_F(FolderScan, EverySpellingOfTheFolderKeepsItsRows) {
  fs::create_directories(folder_ / "2023");
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "2023/a.vsf", "Steri 1", "1", 1, Date(2023, 2, 1)));
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "b.vsf", "Steri 2", "2", 2, Date(2023, 2, 2)));
  TempFolder outside{"file_list_spelling"};
  // A link outside the folder that leads to it, so that some spellings go through the link.
  fs::create_directory_symlink(folder_.path(), outside / "link");
  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  // The listed paths are expected in resolved form, since the temporary folder itself may be
  // reached through links.
  const std::string root = fs::canonical(folder_.path()).string();
  const std::vector<std::string> files{root + "/2023/a.vsf", root + "/b.vsf"};
  ASSERT_EQ(Files(), files);
  // Maps each listed file to its row id. A row that was deleted and added again would as a rule
  // show up by another id, and one under another spelling as a further entry.
  auto rows = [this] {
    std::map<std::string, std::int64_t> ids;
    Database db;
    EXPECT_TRUE(db.Open(JoinCachePath(folder_.path().string(), kRecordCacheName)));
    auto query = db.Prepare("SELECT File, ROWID FROM List");
    while (query && query->Step() == Statement::StepResult::kRow) ids[query->ColumnText(0)] = query->ColumnInt64(1);
    return ids;
  };
  const auto first = rows();
  const std::string name = folder_.path().filename().string();
  // Declared after the outside folder and therefore undone first, so that the process has left the
  // folder before it is deleted.
  WorkingFolder working(outside.path());
  // Among them are a doubled slash, a way into 2023 and back by "..", a path that ends in "/" and
  // one relative to the outside folder, which climbs out of it first.
  const std::vector<std::string> spellings{"link", "./link/", "link//2023/..", (outside / "link/.").string(),
                                           (fs::temp_directory_path() / "." / name / "").string(),
                                           fs::relative(folder_.path(), outside.path()).string()};
  for (const std::string& spelling : spellings) {
    SCOPED_TRACE(spelling);
    ASSERT_TRUE(Scan(FileType::kRecordFiles, nullptr, 0, spelling));
    EXPECT_EQ(rows(), first);
  }
}

// What the damage tests compare of a row. Without a device value the field stays an empty
// ColumnValue, which is how the tests expect a damaged row.
struct ListedRow {
  std::int64_t color = -1;
  std::int64_t written = 0;
  ColumnValue device;
  bool operator==(const ListedRow&) const = default;
};

// Reduces the cache to the fields above, keyed by the bare file name. Two files of one name in
// different folders would fall together, so the tests that use it keep their files in one folder.
std::map<std::string, ListedRow> ListedRows(const fs::path& folder) {
  const CacheContent content = ReadCache(folder);
  std::map<std::string, ListedRow> rows;
  for (const auto& [file, cells] : content.rows) {
    ListedRow& row = rows[fs::path(file).filename().string()];
    // A missing colour or time column throws here and fails the test instead of passing for a
    // default.
    row.color = cells.at("Color").integer();
    row.written = cells.at("LastWriteTime").integer();
    // The device column exists only if some record had a device, so its absence is not an error.
    if (auto device = cells.find(GetColumnKey(3)); device != cells.end()) row.device = device->second;
  }
  return rows;
}

// Takes over the columns and the count of a refresh; headings play no part in the tests that use
// it.
struct ListSink : ListViewSink {
  std::vector<ListColumn> columns;
  int count = -1;
  void SetColumns(const std::vector<ListColumn>& c) override { columns = c; }
  void SetItemCount(int n) override { count = n; }
  void SetHeader(const std::vector<HeaderItem>&) override {}
};

// A file that does not read as a record gets a row of its own once nothing
// writes it any more: one that changed a moment ago, or that another open
// holds a lock on, is left for the next scan. A damaged file written again
// reads as a record, and a record spoilt later loses what it showed.
TEST_F(FolderScan, AFileThatDoesNotReadIsListedAsDamagedOnceNothingWritesIt) {
  // One minute old, which the scan takes as no longer being written.
  const std::time_t settled = std::time(nullptr) - 60;
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "good.vsf", "Steri 1", "1", 1, Date(2023, 2, 1)));
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "truncated.vsf", "Steri 2", "2", 2, Date(2023, 2, 2)));
  // The first third of a real record: the beginning is right, the rest is missing.
  fs::resize_file(folder_ / "truncated.vsf", fs::file_size(folder_ / "truncated.vsf") / 3);
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "spoilt.vsf", "Steri 3", "3", 3, Date(2023, 2, 3)));
  std::ofstream(folder_ / "garbage.vsf") << std::string(3000, '\x5a');
  std::ofstream(folder_ / "held.vsf") << "not a storage";
  std::ofstream(folder_ / "fresh.vsf") << "not a storage";
  // fresh.vsf is left out on purpose and keeps the present time.
  for (const char* name : {"good.vsf", "truncated.vsf", "spoilt.vsf", "garbage.vsf", "held.vsf"})
    SetWritten(folder_ / name, settled);
  // As a writer holds it: a lock of another open on the file.
  const int writer = ::open((folder_ / "held.vsf").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  // The zeroed fields make the lock run from the start to the end of the file. This kind of lock
  // belongs to the open file and not to the process, so it also conflicts with the scan's own
  // open, although the scan runs in this same process.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(writer, F_OFD_SETLK, &lock), 0);

  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  const ColumnValue none;
  // Of six files four are listed. held.vsf is old enough but locked, and fresh.vsf is unlocked but
  // too new, so neither has a row yet.
  EXPECT_EQ(ListedRows(folder_.path()),
            (std::map<std::string, ListedRow>{
                {"garbage.vsf", {color_class::kDamaged, settled, none}},
                {"good.vsf", {color_class::kPlain, settled, ColumnValue(std::string("Steri 1"))}},
                {"spoilt.vsf", {color_class::kPlain, settled, ColumnValue(std::string("Steri 3"))}},
                {"truncated.vsf", {color_class::kDamaged, settled, none}},
            }));

  ::close(writer);
  // With the lock gone and this file aged, both files that were held back are due in the next
  // scan.
  SetWritten(folder_ / "fresh.vsf", settled);
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "truncated.vsf", "Steri 2", "2", 2, Date(2023, 2, 2)));
  std::ofstream(folder_ / "spoilt.vsf", std::ios::trunc) << "not a storage";
  // Five seconds later than listed, so the scan reads both files again. One becomes a plain
  // record, the other one damaged.
  for (const char* name : {"truncated.vsf", "spoilt.vsf"}) SetWritten(folder_ / name, settled + 5);
  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  // spoilt.vsf must have lost its device value, and the files that were not touched keep their row
  // and time.
  EXPECT_EQ(ListedRows(folder_.path()),
            (std::map<std::string, ListedRow>{
                {"fresh.vsf", {color_class::kDamaged, settled, none}},
                {"garbage.vsf", {color_class::kDamaged, settled, none}},
                {"good.vsf", {color_class::kPlain, settled, ColumnValue(std::string("Steri 1"))}},
                {"held.vsf", {color_class::kDamaged, settled, none}},
                {"spoilt.vsf", {color_class::kDamaged, settled + 5, none}},
                {"truncated.vsf", {color_class::kPlain, settled + 5, ColumnValue(std::string("Steri 2"))}},
            }));
}

// A folder that holds only damaged files still shows them, in the columns
// a damaged row fills, captioned in the interface language.
TEST_F(FolderScan, AFolderOfDamagedFilesAloneShowsThem) {
  // No readable record is there to bring a column into the catalogue, so the columns seen below
  // come from the damaged row itself.
  std::ofstream(folder_ / "broken.vsf") << "not a storage";
  SetWritten(folder_ / "broken.vsf", std::time(nullptr) - 60);
  // Set before the scan, as the captions are stored with the columns that the scan catalogues.
  // 0x0407 is German.
  kelo::com::SetInterfaceLanguage(0x0407);
  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  CCacheReader reader;
  reader.SetDatabaseFile(JoinCachePath(folder_.path().string(), kRecordCacheName));
  ASSERT_TRUE(reader.Open());
  ListSink sink;
  ASSERT_TRUE(reader.Refresh(sink, true));
  EXPECT_EQ(sink.count, 1);
  // A set, because the test fixes which captions are shown but not their order; likewise the cells
  // are joined and searched as one text.
  std::set<std::string> labels;
  std::string row;
  for (std::size_t column = 0; column < sink.columns.size(); ++column) {
    labels.insert(sink.columns[column].label);
    row += reader.GetText(0, static_cast<int>(column)) + "|";
  }
  // The language holds for the whole process, so it is put back before the checks.
  kelo::com::SetInterfaceLanguage(0);
  EXPECT_EQ(labels, (std::set<std::string>{"Zustand", "Beginn"}));
  EXPECT_NE(row.find("broken.vsf"), std::string::npos) << row;
  // The literal is split because a hex escape takes all hex digits that follow, and the d of
  // "digte" is one.
  EXPECT_NE(row.find("Besch\xC3\xA4" "digte Datei"), std::string::npos) << row;
}

// The list words a damaged file's row in the interface language: its time
// in the start column, its state in the state column, its name in the
// first other column; what has no column shown goes into the next other
// column or after the name.
TEST_F(FolderScan, ADamagedRowSaysSoInTheInterfaceLanguage) {
  // Old enough to be listed as damaged at once.
  const std::time_t settled = std::time(nullptr) - 60;
  // Gives the catalogue a device, a state and a start column, the three among which the damaged
  // row spreads its texts.
  ASSERT_TRUE(testing::WriteRecordFile(
      folder_ / "good.vsf", {
                                {section::kDeviceInformation, 4, "Device", display_type::kText, "Steri 1"},
                                {section::kProcessData, 7, "State", display_type::kText, "Completed"},
                                {section::kProcessData, 4, "Start", display_type::kDateTime, {}, Date(2023, 2, 1, 8),
                                 true},
                            }));
  std::ofstream(folder_ / "broken.vsf") << "not a storage";
  SetWritten(folder_ / "broken.vsf", settled);
  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  // The list shows local time, so the expected text is made from local time as well.
  std::tm local{};
  ::localtime_r(&settled, &local);
  char time[32];
  std::strftime(time, sizeof time, "%d.%m.%Y %H:%M:%S", &local);
  const std::string at(time);

  CCacheReader reader;
  reader.SetDatabaseFile(JoinCachePath(folder_.path().string(), kRecordCacheName));
  ASSERT_TRUE(reader.Open());
  // The damaged file's columns may be catalogued before the record's, with
  // the list's own captions, so they are found by key.
  std::map<std::string, CatalogueEntry> by_label;
  const std::map<std::string, std::string> labels = {
      {GetColumnKey(3), "Device"}, {GetColumnKey(kStateColumn), "State"}, {GetColumnKey(kStartColumn), "Start"}};
  for (const CatalogueEntry& entry : reader.GetColumns()->GetVisibilityList(true)) {
    // An entry of the visibility list is traced to its key by its row id; the key tells the column
    // whatever its caption says.
    auto query = reader.database().Prepare("SELECT Key FROM Columns WHERE ROWID=?");
    ASSERT_TRUE(query && query->BindInt64(1, entry.row_id) && query->Step() == Statement::StepResult::kRow);
    // An unknown key throws, so an unexpected fourth column cannot slip through.
    by_label[labels.at(query->ColumnText(0))] = entry;
  }
  ASSERT_EQ(by_label.size(), 3u);

  // One choice and order of visible columns, a language, and the cells expected in the damaged
  // row, as many as there are visible columns.
  struct Case {
    std::vector<const char*> shown;  // by label, in order
    LANGID language;
    std::vector<std::string> damaged;  // the texts of the damaged row
  };
  const std::string french = "Fichier endommag\xC3\xA9";
  const std::string german = "Besch\xC3\xA4" "digte Datei";
  const std::map<std::string, std::string> good_texts = {
      {"Device", "Steri 1"}, {"State", "Completed"}, {"Start", "01.02.2023 08:00:00"}};
  // Swaps the dots of the date for slashes, 01.02.2023 to 01/02/2023, with the day still first.
  // English uses this form inside a joined text, while a start column keeps the dots.
  const std::string english_at = std::string(time).replace(2, 1, "/").replace(5, 1, "/");
  // With all three columns shown each text has its own cell. With the device alone, state and time
  // follow the name in one cell. With state and device, the time joins the state; with start and
  // device, the state joins the name. Language 0 gives the French wording.
  const Case cases[] = {
      {{"Device", "State", "Start"}, 0, {"broken.vsf", french, at}},
      {{"Device", "State", "Start"}, 0x0409, {"broken.vsf", "Damaged record file", at}},
      {{"Device", "State", "Start"}, 0x0407, {"broken.vsf", german, at}},
      {{"Device"}, 0x0409, {"broken.vsf, Damaged record file, " + english_at}},
      {{"State", "Device"}, 0x0407, {german + ", " + at, "broken.vsf"}},
      {{"Start", "Device"}, 0x0407, {at, "broken.vsf, " + german}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.damaged[0]);
    std::vector<CatalogueEntry> shown, hidden;
    for (const char* label : c.shown) shown.push_back(by_label.at(label));
    // The columns that a case does not name must be hidden explicitly, since the case before may
    // have left them visible.
    for (const auto& [label, entry] : by_label) {
      if (std::find(c.shown.begin(), c.shown.end(), label) == c.shown.end()) hidden.push_back(entry);
    }
    ASSERT_TRUE(reader.GetColumns()->SaveVisibilityList(shown, true));
    if (!hidden.empty()) {
      ASSERT_TRUE(reader.GetColumns()->SaveVisibilityList(hidden, false));
    }
    kelo::com::SetInterfaceLanguage(c.language);
    ListSink sink;
    ASSERT_TRUE(reader.Refresh(sink, true));
    ASSERT_EQ(sink.count, 2);
    // The order of the two rows is not fixed, so the damaged one is found by its path; the other
    // is then 1 - row.
    const int row = reader.GetList()->GetFile(0) == folder_.path().string() + "/broken.vsf" ? 0 : 1;
    EXPECT_EQ(reader.GetList()->GetColorAt(row), color_class::kDamaged);
    std::vector<std::string> damaged, good;
    for (int column = 0; column < static_cast<int>(c.damaged.size()); ++column) {
      damaged.push_back(reader.GetText(row, column));
      good.push_back(reader.GetText(1 - row, column));
    }
    EXPECT_EQ(damaged, c.damaged);
    // The readable record must show its own text in the first cell whatever the damaged row puts
    // there.
    EXPECT_EQ(good[0], good_texts.at(c.shown[0]));
  }
  kelo::com::SetInterfaceLanguage(0);
}

// A user field has no number of its own, so its column key is formed from section and name; both
// files therefore fill one Ward column. The field marked as hidden in the record gets no column at
// all, while the routine-test field gets one that is not shown.
TEST_F(FolderScan, UserFieldsShareAColumnByNameAndHiddenOnesGetNone) {
  for (const char* name : {"a.vsf", "b.vsf"}) {
    ASSERT_TRUE(testing::WriteRecordFile(
        folder_ / name, {
                            {section::kDeviceInformation, 4, "Device", display_type::kText, name},
                            {section::kUserFields, 0, "Ward", display_type::kText, std::string("W-") + name},
                            {section::kUserFields, 0, "Secret", display_type::kText, "x", 0, false, 1},
                            {section::kRoutineTest, 0, "Leak", display_type::kText, "ok"},
                        }));
  }
  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  CCacheReader reader;
  reader.SetDatabaseFile(JoinCachePath(folder_.path().string(), kRecordCacheName));
  ASSERT_TRUE(reader.Open());
  const std::string ward = MakeNamedColumnKey(section::kUserFields, "Ward");
  EXPECT_EQ(reader.GetValue(folder_.path().string() + "/b.vsf", ward), "W-b.vsf");
  // No label means that the key is not in the catalogue, so the hidden field left no trace there.
  EXPECT_TRUE(reader.GetColumns()->GetLabel(MakeNamedColumnKey(section::kUserFields, "Secret")).empty());
  // Routine-test columns are there, hidden.
  const std::string leak = MakeNamedColumnKey(section::kRoutineTest, "Leak");
  EXPECT_EQ(reader.GetColumns()->GetLabel(leak), "Leak");
  // An index of -1 stands for a column that is catalogued but not visible.
  EXPECT_EQ(reader.GetColumns()->GetVisibleIndex(leak), -1);
}

// Record files hold their texts in UTF-16; the cache holds UTF-8, as the
// list shows it and as a document's properties read, so a German record's
// captions and values are shown and its user field shares the document's
// column.
TEST_F(FolderScan, TheTextsOfARecordAreCachedInUtf8) {
  ASSERT_TRUE(testing::WriteRecordFile(  // the storage wrappers take ANSI texts
      folder_ / "a.vsf", {
                             {section::kDeviceInformation, 4, "Ger\xE4tename", display_type::kText, "Autoklav S\xFC" "d"},
                             {section::kUserFields, 0, "Station", display_type::kText, "Au\xDF" "en"},
                         }));
  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  CCacheReader reader;
  reader.SetDatabaseFile(JoinCachePath(folder_.path().string(), kRecordCacheName));
  ASSERT_TRUE(reader.Open());
  const std::string file = folder_.path().string() + "/a.vsf";
  // The single byte FC written above comes back as the two bytes C3 BC, its UTF-8 form. The
  // caption and the user field's value below change in the same way.
  EXPECT_EQ(reader.GetValue(file, GetColumnKey(3)), "Autoklav S\xC3\xBC" "d");
  EXPECT_EQ(reader.GetColumns()->GetLabel(GetColumnKey(3)), "Ger\xC3\xA4tename");
  EXPECT_EQ(reader.GetValue(file, MakeNamedColumnKey(section::kUserFields, "Station")), "Au\xC3\x9F" "en");
}

// A scan that finds nothing must still report once, or a view waiting for it would never learn
// that it is done. The second part lets the listener die before the scan starts.
TEST_F(FolderScan, AnEmptyFolderStillTellsAndAGoneListenerIsNotCalled) {
  auto listener = std::make_shared<Counter>();
  ASSERT_TRUE(Scan(FileType::kRecordFiles, listener));
  EXPECT_GE(listener->changes, 1);
  std::weak_ptr<Counter> gone;
  {
    auto searcher = std::make_shared<CFileSearcher>();
    auto short_lived = std::make_shared<Counter>();
    gone = short_lived;
    searcher->SetListener(short_lived);
    searcher->SetMode(FileType::kRecordFiles);
    // Drops the last owner. The scan must then find its listener gone and finish without calling
    // it.
    short_lived.reset();
    ASSERT_TRUE(searcher->Start(folder_.path().string(), kRecordCacheName, nullptr));
    EXPECT_TRUE(searcher->WaitFinished(kelo::sys::testing::kEventBound));
  }
  EXPECT_TRUE(gone.expired());
}

// Starts a second scan of the same folder while the first may still run. The second is handed the
// first to wait for, so its Start returns at once and the waiting is left to its own thread.
TEST_F(FolderScan, ANewScanWaitsForTheOldOneWithoutBlockingTheCaller) {
  for (int i = 0; i < 20; ++i)
    ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / ("r" + std::to_string(i) + ".vsf"), "S", "1", i, Date(2023, 1, 1)));
  auto first = std::make_shared<CFileSearcher>();
  first->SetMode(FileType::kRecordFiles);
  ASSERT_TRUE(first->Start(folder_.path().string(), kRecordCacheName, nullptr));
  auto second = std::make_shared<CFileSearcher>();
  second->SetMode(FileType::kRecordFiles);
  ASSERT_TRUE(second->Start(folder_.path().string(), kRecordCacheName, first));
  // A searcher that has been started refuses a further start.
  EXPECT_FALSE(second->Start(folder_.path().string(), kRecordCacheName, nullptr));
  first.reset();  // the caller lets go; the threads finish on their own
  ASSERT_TRUE(second->WaitFinished(kelo::sys::testing::kEventBound));
  // Each record is listed exactly once, although two scans went over the folder.
  EXPECT_EQ(Files().size(), 20u);
}

// Neither file gets a row: the record has the wrong extension for this mode, and the document is
// not complete.
TEST_F(FolderScan, PdfModeReadsOnlyDocuments) {
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "r.vsf", "S", "1", 1, Date(2023, 1, 1)));
  std::ofstream(folder_ / "X.PDF") << "%PDF-1.4\nnot much\n";
  ASSERT_TRUE(Scan(FileType::kPdfDocuments));
  EXPECT_TRUE(Files(kPdfCacheName).empty());
  // The mode decides which cache is made, so the one for records must not even exist.
  EXPECT_FALSE(fs::exists(folder_ / kRecordCacheName));
}

// Records and their documents in nested date folders, some released, some
// with a user field of their own, and files that are neither.
void WriteMixedFolder(const fs::path& root, int count, std::time_t written) {
  // The place follows from the number: record 1 goes to 2023/02/1/r1.vsf, the file that the test
  // below changes. Each fifth record is written with user and routine-test fields, the others in
  // the simple form.
  for (int i = 0; i < count; ++i) {
    const fs::path folder = root / ("2023/0" + std::to_string(1 + i % 3)) / std::to_string(i % 4);
    fs::create_directories(folder);
    const fs::path path = folder / ("r" + std::to_string(i) + ".vsf");
    if (i % 5 == 0) {
      ASSERT_TRUE(testing::WriteRecordFile(
          path, {{section::kDeviceInformation, 4, "Device", display_type::kText, "Steri " + std::to_string(i)},
                 {section::kUserFields, 0, "Ward " + std::to_string(i % 3), display_type::kText, "W" + std::to_string(i)},
                 {section::kRoutineTest, 0, "Leak", display_type::kText, i % 2 ? "ok" : "failed"}}));
    } else {
      ASSERT_TRUE(testing::WriteSimpleRecord(path, "Steri " + std::to_string(i), std::to_string(i % 7), i,
                                             Date(2023, 1 + i % 12, 1 + i % 28, i % 24), i % 3 ? "" : "anna", i % 2));
    }
    // A time of its own for each record, counted from a fixed start, so that the same call makes
    // the same folder again.
    SetWritten(path, written + i);
    const std::string n = std::to_string(i);
    // Odd numbers get a document that carries its values as named properties, even numbers one
    // that lists them by section and column, so both ways of reading a document are used.
    std::ofstream(fs::path(path).replace_extension(".pdf"), std::ios::binary)
        << (i % 2 ? testing::MakeRecordPdf({}, {{"/DeviceName", "Steri " + n}, {"/ClearingIdentity", "anna"}})
                  : testing::MakeRecordPdf({{section::kDeviceInformation, "4", "Device", "65536", "Steri " + n, "", ""},
                                            {section::kUserFields, "", "Ward " + n, "65536", "W" + n, "", ""}},
                                           {}));
    SetWritten(fs::path(path).replace_extension(".pdf"), written + i);
  }
  // From here on come files that must get no row. They keep the present time, so the scan does not
  // list them as damaged yet.
  std::ofstream(root / "2023/broken.pdf") << "%PDF-1.4\nnot much\n";
  std::ofstream(root / "2023/broken.vsf") << "not a storage";
  std::ifstream whole(root / "2023/01/0/r0.vsf", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
  // The first half of record 0, which begins like a whole record.
  std::ofstream(root / "2023/02/cut.vsf", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  std::ofstream(root / "2023/empty.vsf");
}

// With several readers the files finish in any order, and the cache must not show it. One, three
// and eight readers go through the same steps, and the contents of each step are compared with
// those of the single reader.
TEST_F(FolderScan, SeveralReadersStoreWhatOneReaderStores) {
  constexpr int kRecords = 40;
  // A fixed time, because the write times are part of what is compared and must be the same in
  // each round.
  constexpr std::time_t kWritten = 1700000000;
  const fs::path changed = folder_ / "2023/02/1/r1.vsf";
  std::vector<CacheContent> cold, rescanned, documents;
  for (int readers : {1, 3, 8}) {
    SCOPED_TRACE(readers);
    WriteMixedFolder(folder_.path(), kRecords, kWritten);
    ASSERT_TRUE(Scan(FileType::kRecordFiles, nullptr, readers));
    cold.push_back(ReadCache(folder_.path()));
    ASSERT_TRUE(Scan(FileType::kPdfDocuments, nullptr, readers));
    documents.push_back(ReadCache(folder_.path(), kPdfCacheName));
    // Written again later with other values: read again, the others kept.
    ASSERT_TRUE(testing::WriteSimpleRecord(changed, "Steri changed", "1", 1, Date(2023, 5, 5)));
    // Far later than the times of the other files, which lie at most 39 seconds after the start.
    SetWritten(changed, kWritten + 100000);
    ASSERT_TRUE(Scan(FileType::kRecordFiles, nullptr, readers));
    rescanned.push_back(ReadCache(folder_.path()));
    // Files and caches are removed so that the next round starts from nothing and cannot live on
    // rows of this one.
    fs::remove_all(folder_ / "2023");
    fs::remove(folder_ / kRecordCacheName);
    fs::remove(folder_ / kPdfCacheName);
  }
  // The number of good records; the broken, cut and empty files are not among the rows. Without
  // this check, caches that were all empty would agree as well.
  ASSERT_EQ(cold[0].rows.size(), static_cast<std::size_t>(kRecords));
  EXPECT_EQ(cold[0].rows[changed.string()][GetColumnKey(3)], ColumnValue(std::string("Steri 1")));
  EXPECT_EQ(rescanned[0].rows[changed.string()][GetColumnKey(3)], ColumnValue(std::string("Steri changed")));
  EXPECT_EQ(rescanned[0].rows[changed.string()]["LastWriteTime"], ColumnValue(std::int64_t{kWritten + 100000}));
  EXPECT_EQ(rescanned[0].rows.size(), cold[0].rows.size());
  ASSERT_EQ(documents[0].rows.size(), static_cast<std::size_t>(kRecords));
  EXPECT_EQ(documents[0].rows[fs::path(changed).replace_extension(".pdf").string()][GetColumnKey(3)],
            ColumnValue(std::string("Steri 1")));
  // Round 0 is the one with a single reader and serves as the measure for the others.
  for (std::size_t i = 1; i < cold.size(); ++i) {
    EXPECT_TRUE(cold[i] == cold[0]) << "cold scan " << i;
    EXPECT_TRUE(rescanned[i] == rescanned[0]) << "rescan " << i;
    EXPECT_TRUE(documents[i] == documents[0]) << "documents " << i;
  }
}

// Stops a scan from within its first notice. What has been committed by then must be whole rows in
// a sound database, and the next scan has to complete the list.
TEST_F(FolderScan, AStopDuringAScanEndsItWithOnlyWholeRowsWritten) {
  constexpr int kRecords = 120;
  constexpr std::time_t kWritten = 1700000000;
  for (int i = 0; i < kRecords; ++i) {
    // Spread over six folders; name, device, cycle and time all derive from the number, so a row
    // can be checked against its own file name.
    const fs::path path = folder_ / std::to_string(i % 6) / ("r" + std::to_string(i) + ".vsf");
    fs::create_directories(path.parent_path());
    ASSERT_TRUE(testing::WriteSimpleRecord(path, "Steri " + std::to_string(i), "1", i, Date(2023, 1, 1)));
    SetWritten(path, kWritten + i);
  }
  auto searcher = std::make_shared<CFileSearcher>();
  auto listener = std::make_shared<Counter>();
  // The first commit comes with the first row; the stop right after it.
  listener->on_change = [raw = searcher.get()] { raw->RequestStop(); };
  searcher->SetListener(listener);
  searcher->SetReaders(4);
  searcher->SetMode(FileType::kRecordFiles);
  ASSERT_TRUE(searcher->Start(folder_.path().string(), kRecordCacheName, nullptr));
  ASSERT_TRUE(searcher->WaitFinished(kelo::sys::testing::kEventBound));

  const std::string cache = JoinCachePath(folder_.path().string(), kRecordCacheName);
  // Asked of another process, so the check reads the file as it lies on disk and not through this
  // process's connections.
  const auto check = kelo::sys::testing::RunCommand("sqlite3 " + kelo::sys::testing::Quoted(cache) + " 'PRAGMA integrity_check'");
  EXPECT_EQ(check.status, 0);
  EXPECT_EQ(check.output, "ok\n");
  const CacheContent content = ReadCache(folder_.path());
  // At least one row, since the notice follows a commit, and fewer than all, or the stop would
  // have had no effect.
  EXPECT_GE(content.rows.size(), 1u);
  EXPECT_LT(content.rows.size(), static_cast<std::size_t>(kRecords));
  for (const auto& [file, row] : content.rows) {
    // The number behind the r: r17.vsf gives 17, and with it Steri 17, cycle 17 and a time 17
    // seconds after the start. A row with values mixed from two files would fail here.
    const std::string number = fs::path(file).stem().string().substr(1);
    EXPECT_EQ(row.at(GetColumnKey(3)), ColumnValue("Steri " + number)) << file;
    EXPECT_EQ(row.at(GetColumnKey(10)), ColumnValue(std::int64_t{std::stoi(number)})) << file;
    EXPECT_EQ(row.at("LastWriteTime"), ColumnValue(std::int64_t{kWritten + std::stoi(number)})) << file;
  }
  // The next scan reads the rest.
  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  // The rows from the stopped scan stay, and the missing ones are added to make 120.
  EXPECT_EQ(ReadCache(folder_.path()).rows.size(), static_cast<std::size_t>(kRecords));
}

}  // namespace
}  // namespace kelo::views::file_list
