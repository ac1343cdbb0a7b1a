/*
 * Tests the searcher that walks a records folder, picks the files of a time range and keeps them
 * in an SQLite list. A test fills a folder with files of chosen write times, lets Walked run one
 * search to its end, and then asks the searcher itself or reads the list file with the sqlite3
 * tool. After the walk, PrepareCache opens a pass, NextCacheSource hands out its sources one by
 * one, and MarkProcessed notes what was written where. The next PrepareCache starts over with the
 * files not yet marked.
 */
#include "frame/backup/jobs/file_searcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::backup {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace fs = std::filesystem;
using sys::testing::Quoted;
using sys::testing::RunCommand;
using sys::testing::TempFolder;

constexpr std::time_t kDay = 24 * 60 * 60;
// 2020-01-01 00:00:00 UTC, the backup's first day; its last is 2020-01-31.
constexpr std::time_t kStart = 1577836800;
// The last second that still belongs to the range: 31 days after the start is 2020-02-01 00:00:00,
// and one second less is 2020-01-31 23:59:59.
constexpr std::time_t kEnd = kStart + 31 * kDay - 1;

// A records folder of device folders whose files carry the times a test gives.
class RecordsFolder {
 public:
  // Creates the folders on the way, writes the relative path as the content and then sets the
  // write time. That order matters, since writing afterwards would set the time back to now.
  fs::path Add(const std::string& relative, std::time_t written) {
    const fs::path path = folder_.path() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << relative;
    // The file clock may count from another epoch than time_t, so the time is carried over as a
    // distance from now: a file written an hour ago gives -3600 seconds, which is added to the
    // file clock's own now.
    const auto since_epoch = std::chrono::seconds(written) - std::chrono::seconds(std::time(nullptr));
    fs::last_write_time(path, fs::file_time_type::clock::now() + since_epoch);
    return path;
  }
  std::string Path(const std::string& relative) const { return (folder_.path() / relative).string(); }
  const fs::path& root() const { return folder_.path(); }

 private:
  TempFolder folder_{"kelo_records"};
};

// A searcher that has walked the folder for the range.
CManagedObjectPtr<CRazuFileSearcher> Walked(const RecordsFolder& records, std::time_t from, std::time_t to) {
  // The range and the root are set before Start, and Stop comes only after WaitForExit, so the
  // walk has ended by itself and the list is complete when a test gets the searcher.
  CManagedObjectPtr<CRazuFileSearcher> searcher = MakeManaged<CRazuFileSearcher>();
  searcher->SetTimeRange(from, to);
  // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
  // function that answers one.
  EXPECT_TRUE(searcher->SetRoot(records.root().string()));
  EXPECT_TRUE(searcher->Start(0));
  EXPECT_TRUE(searcher->WaitForExit());
  searcher->Stop();
  return searcher;
}

// Uses up the current pass: NextCacheSource moves on with each call and answers false at the end.
std::vector<std::string> CacheSources(CRazuFileSearcher& searcher) {
  std::vector<std::string> sources;
  for (std::string source; searcher.NextCacheSource(&source);) sources.push_back(source);
  return sources;
}

// sql holds no double quote, dollar or backquote: it stands in double quotes.
std::string Sql(const std::string& database, const std::string& sql) {
  // Single quotes inside sql reach the tool unchanged, so text literals can be written as usual.
  // The tool puts a bar between columns and a newline after each row, which is the form the
  // expected strings take.
  const auto result = RunCommand("sqlite3 " + Quoted(database) + " \"" + sql + "\"");
  EXPECT_EQ(result.status, 0) << result.output;
  return result.output;
}

TEST(FileSearcher, TakesTheRecordsAndPrintoutsOfTheRange) {
  struct Case {
    const char* path;
    std::time_t written;
    const char* listed;  // Extention, DeviceId and Filename; empty when not taken
  };
  // The rows cover the edges: first and last hit the bounds exactly and are taken, before and
  // after miss them by one second and are not. An upper-case extension is listed in lower case,
  // while the title keeps its case and leading zeros behind an underscore. The device id comes
  // from the braces, even inside a longer folder name, and is empty without them.
  const Case cases[] = {
      {"{D1}/r1.vsf", kStart + 9 * kDay, ".vsf|{D1}|_r1"},
      {"{D1}/r1.pdf", kStart + 10 * kDay, ".pdf|{D1}|_r1"},
      {"{D1}/UP.VSF", kStart + 2 * kDay, ".vsf|{D1}|_UP"},
      {"{D1}/0012.vsf", kStart + 3 * kDay, ".vsf|{D1}|_0012"},
      {"{D1}/first.vsf", kStart, ".vsf|{D1}|_first"},
      {"{D1}/last.vsf", kEnd, ".vsf|{D1}|_last"},
      {"{D1}/before.vsf", kStart - 1, ""},
      {"{D1}/after.pdf", kEnd + 1, ""},
      {"{D1}/notes.txt", kStart + kDay, ""},
      {"{D1}/sub{D9}x/r2.vsf", kStart + kDay, ".vsf|{D9}|_r2"},
      {"plain/r1.vsf", kStart + kDay, ".vsf||_r1"},
  };
  RecordsFolder records;
  for (const Case& c : cases) records.Add(c.path, c.written);
  CManagedObjectPtr<CRazuFileSearcher> searcher = Walked(records, kStart, kEnd);
  for (const Case& c : cases) {
    const std::string row = Sql(searcher->list_path(), "SELECT Extention, DeviceId, Filename, Processed FROM List WHERE Source = '" +
                                                           records.Path(c.path) + "'");
    // A file not taken has no row, so the query prints nothing; one that is taken prints, for
    // example, ".vsf|{D1}|_r1|0", the 0 meaning not processed yet.
    EXPECT_EQ(row, *c.listed == 0 ? "" : std::string(c.listed) + "|0\n") << c.path;
  }
}

// The birth of a file is now, inside this range: its earlier last write,
// before the range, is what counts.
TEST(FileSearcher, TheEarlierTimeDecides) {
  RecordsFolder records;
  records.Add("{D1}/old.vsf", kStart - kDay);
  records.Add("{D1}/new.vsf", kStart + kDay);
  // The end lies a day ahead so that the files' birth, which is now, falls inside the range and
  // could let old.vsf in if it counted.
  CManagedObjectPtr<CRazuFileSearcher> searcher = Walked(records, kStart, std::time(nullptr) + kDay);
  ASSERT_TRUE(searcher->PrepareCache());
  EXPECT_EQ(CacheSources(*searcher), std::vector<std::string>{records.Path("{D1}/new.vsf")});
  EXPECT_EQ(searcher->GetCreationTime(records.Path("{D1}/new.vsf")), kStart + kDay);
  // 0 is the answer for a file that is not in the list.
  EXPECT_EQ(searcher->GetCreationTime(records.Path("{D1}/old.vsf")), 0);
}

// Companions are a .vsf and a .pdf with the same device id and title. {D2}/r1.vsf shows that the
// title alone is not enough, and the plain pair shows that two empty device ids match as well.
TEST(FileSearcher, CompanionsShareDeviceAndTitle) {
  RecordsFolder records;
  for (const char* path : {"{D1}/r1.vsf", "{D1}/r1.pdf", "{D2}/r1.vsf", "{D1}/UP.VSF", "{D1}/UP.pdf", "plain/r1.vsf",
                           "plain/r1.pdf", "{D3}/alone.pdf"})
    records.Add(path, kStart + kDay);
  records.Add("{D3}/alone.vsf", kEnd + 1);
  CManagedObjectPtr<CRazuFileSearcher> searcher = Walked(records, kStart, kEnd);
  const struct {
    const char* source;
    const char* companion;
  } cases[] = {
      {"{D1}/r1.vsf", "{D1}/r1.pdf"}, {"{D1}/r1.pdf", "{D1}/r1.vsf"}, {"{D2}/r1.vsf", ""},
      // The path's own upper-case extension has no companion; the printout
      // finds the record by the listed extension.
      {"{D1}/UP.VSF", ""}, {"{D1}/UP.pdf", "{D1}/UP.VSF"},
      {"plain/r1.vsf", "plain/r1.pdf"},
      // A record outside the range is no companion.
      {"{D3}/alone.pdf", ""}, {"{D3}/alone.vsf", ""}};
  for (const auto& c : cases) {
    const std::string expected = *c.companion == 0 ? "" : records.Path(c.companion);
    EXPECT_EQ(searcher->GetCompanion(records.Path(c.source)), expected) << c.source;
  }
}

TEST(FileSearcher, EachPassTakesWhatIsLeftOldestFirst) {
  RecordsFolder records;
  // The times run b, c, a, unlike the order of creation and of the names, so only sorting by time
  // gives the expected sequence.
  const std::string a = records.Add("{D1}/a.vsf", kStart + 3 * kDay).string();
  const std::string b = records.Add("{D1}/b.vsf", kStart + 1 * kDay).string();
  const std::string c = records.Add("{D2}/c.pdf", kStart + 2 * kDay).string();
  CManagedObjectPtr<CRazuFileSearcher> searcher = Walked(records, kStart, kEnd);
  ASSERT_TRUE(searcher->PrepareCache());
  EXPECT_EQ(searcher->GetCacheCount(), 3);
  EXPECT_EQ(CacheSources(*searcher), (std::vector<std::string>{b, c, a}));
  ASSERT_TRUE(searcher->MarkProcessed(b, "/archive/Records/{D1}/b.vsf"));
  // A target written again keeps one row with the latest source.
  ASSERT_TRUE(searcher->MarkProcessed(b, "/archive/archive.vpl"));
  // Three marks but two targets: archive.vpl was first noted for b and now for a, so the count
  // below is 2 and that row names a.
  ASSERT_TRUE(searcher->MarkProcessed(a, "/archive/archive.vpl"));
  EXPECT_EQ(searcher->GetProcessedCount(), 2);
  std::vector<std::string> written;
  for (std::string source, target; searcher->NextProcessed(&source, &target);) written.push_back(source + ">" + target);
  EXPECT_EQ(written, (std::vector<std::string>{b + ">/archive/Records/{D1}/b.vsf", a + ">/archive/archive.vpl"}));
  EXPECT_TRUE(searcher->IsProcessed(a));
  EXPECT_FALSE(searcher->IsProcessed(c));
  // Handing out a source does not count as processing it: c was read from the cache above but
  // never marked, so it remains.
  EXPECT_EQ(searcher->GetRemainingCount(), 1);

  // A new pass empties the table of processed targets and takes only sources not marked before.
  // IsProcessed then answers false even for a, although a does not come back into the cache.
  ASSERT_TRUE(searcher->PrepareCache());
  EXPECT_EQ(CacheSources(*searcher), std::vector<std::string>{c});
  EXPECT_EQ(searcher->GetProcessedCount(), 0);
  EXPECT_FALSE(searcher->IsProcessed(a));
  EXPECT_EQ(searcher->GetRemainingCount(), 1);
}

// What the job has written so far is in the list for any reader while the
// pass is still going: the system's own tool reads its tables and rows.
TEST(FileSearcher, TheListReadsWithTheSqliteToolDuringAPass) {
  RecordsFolder records;
  const std::string first = records.Add("{D1}/0012.vsf", kStart + kDay).string();
  records.Add("{D1}/0013.vsf", kStart + 2 * kDay);
  CManagedObjectPtr<CRazuFileSearcher> searcher = Walked(records, kStart, kEnd);
  ASSERT_TRUE(searcher->PrepareCache());
  std::string source;
  ASSERT_TRUE(searcher->NextCacheSource(&source));
  // Marks the row while the pass is still open; the separate sqlite3 process can see it only if
  // the searcher has committed it by then.
  ASSERT_TRUE(searcher->MarkProcessed(source, "/archive/Records/{D1}/0012.vsf"));

  const std::string schema = Sql(searcher->list_path(), ".schema");
  EXPECT_NE(schema.find("List(Source TEXT PRIMARY KEY UNIQUE,Extention TEXT,CreationTime INTEGER,Size INTEGER,"
                        "DeviceId TEXT,Filename TEXT,Processed INTEGER)"),
            std::string::npos)
      << schema;
  EXPECT_NE(schema.find("Processed(Target TEXT PRIMARY KEY UNIQUE,Source TEXT)"), std::string::npos) << schema;
  // The mark shows in two places: as the flag in List, here, and as a row with its target in
  // Processed, below.
  EXPECT_EQ(Sql(searcher->list_path(), "SELECT Filename, Processed FROM List ORDER BY CreationTime"),
            "_0012|1\n_0013|0\n");
  EXPECT_EQ(Sql(searcher->list_path(), "SELECT Source, Target FROM Processed"),
            first + "|/archive/Records/{D1}/0012.vsf\n");

  // A text that looks like a number stays the text it was.
  const fs::path copy = records.root() / "copy.db";
  // The insert goes into a copy, so the searcher's own list stays as it was for the rest of the
  // pass.
  fs::copy_file(searcher->list_path(), copy);
  // SQLite converts by the declared column type: a numeric column would turn '0012' into 12, a
  // TEXT column keeps it. The walked files are listed with an underscore, so the condition finds
  // the inserted row alone.
  EXPECT_EQ(Sql(copy.string(), "INSERT INTO List(Source, Filename, DeviceId) VALUES('0012', '0012', '0012');"
                               "SELECT typeof(Source), typeof(Filename), typeof(DeviceId), Filename FROM List "
                               "WHERE Filename = '0012'"),
            "text|text|text|0012\n");
  // Marking the first source does not restart the pass: the next call goes on to the other file.
  std::string next;
  ASSERT_TRUE(searcher->NextCacheSource(&next));
  EXPECT_NE(next, source);
}

TEST(FileSearcher, TheListIsPrivateAndGoesWithTheSearcher) {
  RecordsFolder records;
  records.Add("{D1}/r1.vsf", kStart + kDay);
  // Declared outside the block because the path is still needed after the searcher is gone.
  std::string list;
  {
    CManagedObjectPtr<CRazuFileSearcher> searcher = Walked(records, kStart, kEnd);
    list = searcher->list_path();
    struct stat file = {}, folder = {};
    ASSERT_EQ(stat(list.c_str(), &file), 0);
    ASSERT_EQ(stat(fs::path(list).parent_path().c_str(), &folder), 0);
    // The mask drops the file type but keeps the setuid, setgid and sticky bits, so the comparison
    // also fails if one of those is set.
    EXPECT_EQ(file.st_mode & 07777, 0600);
    EXPECT_EQ(folder.st_mode & 07777, 0700);
    EXPECT_EQ(Sql(list, "SELECT COUNT(*) FROM List"), "1\n");
  }
  // The only reference ended with the block, and the list file and its folder went with it.
  EXPECT_FALSE(fs::exists(list));
  EXPECT_FALSE(fs::exists(fs::path(list).parent_path()));
}

// A new run removes the list folders of ended runs, and only those: the
// folder of a live run stays, and so does a folder of another name.
TEST(FileSearcher, ANewListRemovesTheListsOfEndedRunsOnly) {
  TempFolder temporary("kelo_temporary");
  const char* const was = std::getenv("TMPDIR");
  // A copy, because setenv may invalidate the text getenv pointed to; from here on the pointer is
  // only compared with null.
  const std::string previous = was == nullptr ? "" : was;
  ASSERT_EQ(setenv("TMPDIR", temporary.path().c_str(), 1), 0);
  const fs::path ended = temporary.path() / "kelo-backup-ended";
  const fs::path other = temporary.path() / "other";
  for (const fs::path& folder : {ended, other}) fs::create_directories(folder);
  // An empty file in a folder with the list folders' name prefix plays the remains of a run that
  // has ended.
  std::ofstream(ended / "files.db") << "";
  RecordsFolder records;
  CManagedObjectPtr<CRazuFileSearcher> live = Walked(records, kStart, kEnd);
  // The second searcher makes its list while the first is still held, which puts the folder of a
  // live run in reach of the cleanup.
  CManagedObjectPtr<CRazuFileSearcher> next = Walked(records, kStart, kEnd);
  // The environment belongs to the whole process, so it is put back for the tests that follow; a
  // variable that was not set is removed, not set to an empty text.
  if (was == nullptr) unsetenv("TMPDIR");
  else setenv("TMPDIR", previous.c_str(), 1);

  EXPECT_FALSE(fs::exists(ended));
  EXPECT_TRUE(fs::exists(other));
  // The list file lies one folder below TMPDIR, hence two steps up.
  EXPECT_EQ(fs::path(live->list_path()).parent_path().parent_path(), temporary.path());
  EXPECT_TRUE(fs::exists(live->list_path()));
  // The first list can still be queried, and it has no rows because the records folder is empty.
  EXPECT_EQ(Sql(live->list_path(), "SELECT COUNT(*) FROM List"), "0\n");
  EXPECT_TRUE(fs::exists(next->list_path()));
}

TEST(FileSearcher, RefusesARootWhileItWalksOrNone) {
  // Without a root the calls do not fail hard: they answer false, 0 or an empty string.
  CManagedObjectPtr<CRazuFileSearcher> searcher = MakeManaged<CRazuFileSearcher>();
  EXPECT_FALSE(searcher->SetRoot(""));
  EXPECT_FALSE(searcher->PrepareCache());
  EXPECT_EQ(searcher->GetCacheCount(), 0);
  std::string source;
  EXPECT_FALSE(searcher->NextCacheSource(&source));
  EXPECT_EQ(searcher->GetCompanion("/x/{D1}/r.vsf"), "");
}

TEST(FileSearcher, DeviceIdOfAPath) {
  // The id starts at the last opening brace and includes both braces, so {B} wins over {A}.
  // Without a closing brace it runs to the end of the path, and without an opening one it is
  // empty.
  const struct {
    const char* path;
    const char* id;
  } cases[] = {{"/r/{A}/x.vsf", "{A}"}, {"/r/{A}/{B}/x.vsf", "{B}"}, {"/r/x.vsf", ""}, {"/r/{A/x.vsf", "{A/x.vsf"}};
  for (const auto& c : cases) EXPECT_EQ(DeviceIdOfPath(c.path), c.id) << c.path;
}

}  // namespace
}  // namespace kelo::backup
