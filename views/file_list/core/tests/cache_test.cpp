/*
 * Drives the SQLite cache behind a file list through its writer and its reader and compares the
 * outcome with fixed expectations and with what the sqlite3 command line says about the same file.
 * The fixture fills a database through the writer, commits, and then opens the reader as a second
 * connection, so the order write, commit, open matters. The tests on that fixture cover filters,
 * sorting, the rebuild on a version change, column keys and the way rows are stored. The location
 * tests do without the fixture: they point TMPDIR at a folder of their own and check when a cache
 * moves into the user's private folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include <sqlite3.h>

#include "platform/oleaut/date.h"
#include "platform/sys/testing/temp_folder.h"
#include "views/file_list/core/cache_location.h"
#include "views/file_list/core/cache_reader.h"
#include "views/file_list/core/cache_writer.h"
#include "views/file_list/core/record_columns.h"

namespace kelo::views::file_list {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::TempFolder;

// Runs the command through the shell and gathers what it prints on standard output. A pipe that
// cannot be opened gives an empty string, the exit status is dropped, and error messages are
// missing unless the command itself redirects them with 2>&1.
std::string Output(const std::string& command) {
  std::string out;
  // With pclose as the deleter the child is waited for on each way out; a null pipe is not passed
  // to it.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return out;
  // fgets fills at most 4095 characters and a terminator, so a longer line arrives in pieces that
  // the loop joins again.
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) out += buffer.data();
  return out;
}

// Quotes a text as one shell word. Nothing can be escaped inside single quotes, so a quote in the
// text closes the word, adds an escaped quote and opens the word again: it's becomes 'it'\''s'.
std::string Shell(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Keeps the last columns, header and count that a refresh handed over. The count starts at -1, so
// a loop up to it runs zero times when no refresh has set it.
struct Sink : ListViewSink {
  std::vector<ListColumn> columns;
  std::vector<HeaderItem> header;
  int count = -1;
  void SetColumns(const std::vector<ListColumn>& c) override { columns = c; }
  void SetItemCount(int n) override { count = n; }
  void SetHeader(const std::vector<HeaderItem>& h) override { header = h; }
};

// Builds an entry whose value is a text whatever its type says: a start time is passed as a text
// such as a20230115100000 with the date type beside it. The numeric value and the visible flag
// keep their defaults until the caller sets them.
ColumnEntry Text(const char* label, std::string value, std::uint32_t type = display_type::kText) {
  ColumnEntry entry;
  entry.label = label;
  entry.value = ColumnValue(std::move(value));
  entry.type = type;
  return entry;
}

// A cache of four files written the way the scan writes them.
class Cache : public ::testing::Test {
 protected:
  // Fills and commits the database before the reader opens it. The reader is a connection of its
  // own and sees committed rows alone, so the COMMIT has to come before any test reads.
  void SetUp() override {
    writer_.SetDatabaseFile(JoinCachePath(folder_.path().string(), kRecordCacheName));
    ASSERT_TRUE(writer_.Open());
    // Charge and cycle hold the same digits, so that text order and number order of one set of
    // values can be told apart. Two paths differ in case alone, and the start texts run from year
    // to second, so comparing them as texts also compares them in time.
    struct Row {
      const char* file;
      const char* device;
      const char* charge;
      const char* cycle;
      const char* start;
      const char* released_by;
    } rows[] = {
        {"/r/A.vsf", "Steri 1", "9", "9", "a20230115100000", ""},
        {"/r/b.vsf", "Steri 2", "10", "10", "a20230201000000", "anna"},
        {"/r/c.vsf", "Washer", "100", "100", "a20230228180000", "it's me"},
        {"/r/a.vsf", "Steri 3", "2", "2", "a20230301000000", ""},
    };
    for (const Row& row : rows) {
      CColumnValues values;
      values.Put(GetColumnKey(3), Text("Device", row.device));
      values.Put(GetColumnKey(8), Text("Charge", row.charge));
      values.Put(GetColumnKey(10), Text("Cycle", row.cycle));
      values.Put(GetColumnKey(5), Text("Start", row.start, display_type::kDateTime));
      // Two of the four rows have neither the release nor the passed entry; the CLEARED filters
      // below depend on this difference.
      if (*row.released_by) {
        values.Put(GetColumnKey(9), Text("Released by", row.released_by));
        ColumnEntry passed = Text("Passed", "1");
        passed.numeric_value = ColumnValue(1.0);
        passed.visible = false;
        values.Put(GetColumnKey(13), passed);
      }
      // The columns are catalogued first, because Show further down updates rows of Columns that
      // must already exist.
      writer_.GetColumns()->InsertColumns(values);
      ASSERT_TRUE(writer_.GetList()->Update(row.file, 1000, values));
    }
    // This order becomes the view order: device is column 0, charge 1, cycle 2, start 3 and
    // released by 4. The sorting and filter row tests use these indexes.
    for (int column : {3, 8, 10, 5, 9}) Show(column);
    // SQLite refuses a COMMIT outside a transaction, so this also shows that the writer had one
    // open. Later statements that need a transaction must begin their own.
    ASSERT_TRUE(writer_.database().Execute("COMMIT"));
    reader_.SetDatabaseFile(writer_.path());
    ASSERT_TRUE(reader_.Open());
  }

  // Makes a column visible at the next free place, counting from 0. SQLite numbers its parameters
  // from 1, and a key without a row in Columns changes nothing.
  void Show(int column) {
    auto update = writer_.database().Prepare("UPDATE Columns SET Visible=1, ColumnOrder=? WHERE Key=?");
    update->BindInt64(1, shown_++);
    update->BindText(2, GetColumnKey(column));
    update->Step();
  }

  // Refreshes the list and returns its files in the order in which it shows them, with the current
  // filter applied. The check is an EXPECT because ASSERT can only be used in functions that
  // return void.
  std::vector<std::string> Files() {
    Sink sink;
    EXPECT_TRUE(reader_.Refresh(sink, true));
    std::vector<std::string> files;
    for (int i = 0; i < sink.count; ++i) files.push_back(reader_.GetList()->GetFile(i));
    return files;
  }

  // Declared first and therefore destroyed last, after the reader and the writer whose database
  // file lies in it.
  TempFolder folder_{"file_list_cache"};
  CCacheWriter writer_;
  CCacheReader reader_;
  int shown_ = 0;
};

TEST_F(Cache, FiltersSelectWhatTheCommandLineSelects) {
  // The field names are written in mixed case and the dates as day, month and year; SetFilter
  // turns both into SQL on the stored columns.
  const char* filters[] = {
      "devicename = 'Steri%' and STARTDATETIME >= '01.02.2023'",
      "CLEARED = 'oui'",
      "CLEARED = 'no'",
      "STARTDATETIME >= '01.02.2023' AND STARTDATETIME <= '28.02.2023'",
      "(devicename = 'washer' OR chargennumber = '9') AND STARTDATETIME >= '01.01.2023'",
      "clearingidentity = 'it''s me'",
      "DEVICECYCLE >= '10'",
  };
  // Some rows show a rule. The limit '28.02.2023' still takes c.vsf, which started at 18:00 that
  // day, so an upper date without a time reaches to the end of the day. 'washer' finds Washer, so
  // case does not count. DEVICECYCLE >= '10' finds 10 and 100 but not 9 or 2, which a text
  // comparison would have let in.
  const std::vector<std::vector<std::string>> expected = {
      {"/r/b.vsf", "/r/a.vsf"},
      {"/r/b.vsf", "/r/c.vsf"},
      {"/r/A.vsf", "/r/a.vsf"},
      {"/r/b.vsf", "/r/c.vsf"},
      {"/r/A.vsf", "/r/c.vsf"},
      {"/r/c.vsf"},
      {"/r/b.vsf", "/r/c.vsf"},
  };
  for (std::size_t i = 0; i < std::size(filters); ++i) {
    ASSERT_TRUE(reader_.SetFilter(filters[i])) << filters[i];
    std::vector<std::string> ours = Files();
    // The order of the list is not what this test checks, so both sides are sorted. The sort goes
    // by bytes, which puts A.vsf before a.vsf, and the same order is expected from the command
    // line's ORDER BY.
    std::sort(ours.begin(), ours.end());
    std::vector<std::string> want = expected[i];
    std::sort(want.begin(), want.end());
    EXPECT_EQ(ours, want) << filters[i];
    // The stored form is plain SQL that the command line runs to the same rows,
    // except that it, unlike the list, does not count a missing value as empty.
    const std::string text = reader_.GetList()->filter().text();
    // The filter text holds single quotes itself, so the whole statement goes through Shell to
    // reach sqlite3 as one argument.
    std::string cli = Output("sqlite3 " + Shell(reader_.path()) + " " +
                          Shell("SELECT File FROM List WHERE " + text + " ORDER BY File;"));
    // Shaped like the command line's output, one path to a line with a line break after the last
    // one too.
    std::string joined;
    for (const std::string& file : want) joined += file + "\n";
    // The two rows that this filter finds have no release entry. SQL does not count a comparison
    // with NULL as true, so the command line would leave them out.
    if (std::string(filters[i]) != "CLEARED = 'no'") {
      EXPECT_EQ(cli, joined) << text;
    }
  }
}

// Sorts by view index and reads both the rows and the heading images after each call. Repeated
// calls on one column go through ascending, descending and unsorted, and sorting another column
// starts there anew.
TEST_F(Cache, SortingFollowsTheColumnTypeAndCyclesPerHeading) {
  Sink sink;
  ASSERT_TRUE(reader_.Refresh(sink, true));
  ASSERT_EQ(sink.columns.size(), 5u);
  CTableColumns& columns = *reader_.GetColumns();
  // Refreshes before reading, since a new sort order shows only after a refresh. The refresh also
  // renews the sink's header, so the image checks have to follow a call of this.
  auto column_texts = [&](int column) {
    std::vector<std::string> texts;
    reader_.Refresh(sink, false);
    for (int row = 0; row < sink.count; ++row) texts.push_back(reader_.GetText(row, column));
    return texts;
  };
  ASSERT_TRUE(columns.Sort(2));  // the cycle counter: INTEGER
  // As texts these values would come in the order 10, 100, 2, 9.
  EXPECT_EQ(column_texts(2), (std::vector<std::string>{"2", "9", "10", "100"}));
  EXPECT_EQ(sink.header[2].image, 0);
  ASSERT_TRUE(columns.Sort(2));
  EXPECT_EQ(column_texts(2), (std::vector<std::string>{"100", "10", "9", "2"}));
  EXPECT_EQ(sink.header[2].image, 2);
  ASSERT_TRUE(columns.Sort(2));
  reader_.Refresh(sink, false);
  // The third call ends the sorting by this column: its image is now 1, the same that it shows
  // below while another column is sorted.
  EXPECT_EQ(sink.header[2].image, 1);
  ASSERT_TRUE(columns.Sort(1));  // the charge number: TEXT
  EXPECT_EQ(column_texts(1), (std::vector<std::string>{"10", "100", "2", "9"}));
  EXPECT_EQ(sink.header[2].image, 1);
  // Row 0 in charge order is the one with charge 10, b.vsf, whose stored a20230201000000 is shown
  // as a date and time.
  EXPECT_EQ(column_texts(3)[0], "01.02.2023 00:00:00");
  // Paths keep their case: two files that differ only in it are two rows.
  EXPECT_EQ(reader_.GetValue("/r/A.vsf", GetColumnKey(3)), "Steri 1");
  EXPECT_EQ(reader_.GetValue("/r/a.vsf", GetColumnKey(3)), "Steri 3");
  EXPECT_EQ(reader_.GetList()->GetColor("/r/b.vsf"), 1);
}

// Sets the stored version back and expects the next open to build the database anew, with its rows
// and columns gone. A further open at the right version must then leave the file as it is.
TEST_F(Cache, AnotherVersionIsBuiltAgain) {
  // Both connections of the fixture are closed first, so that neither holds the file while it is
  // altered and built again.
  reader_.Close();
  writer_.Close();
  {
    // The block ends this connection before the next reader opens the file.
    Database db;
    ASSERT_TRUE(db.Open(writer_.path()));
    ASSERT_TRUE(db.Execute("UPDATE Version SET Version=4"));
  }
  CCacheReader again;
  again.SetDatabaseFile(writer_.path());
  ASSERT_TRUE(again.Open());
  EXPECT_EQ(again.GetVersion(), 5);
  // GetRowId answers -1 for a file that has no row.
  EXPECT_EQ(again.GetList()->GetRowId("/r/b.vsf"), -1);
  EXPECT_TRUE(again.GetColumns()->GetVisibilityList(true).empty());
  again.Close();
  // Unchanged version: nothing is lost.
  CCacheReader third;
  third.SetDatabaseFile(writer_.path());
  ASSERT_TRUE(third.Open());
  EXPECT_EQ(Output("sqlite3 " + Shell(writer_.path()) + " 'SELECT Version FROM Version'"), "5\n");
}

// Column keys become names in SQL statements, so a key of another form must be refused before it
// gets that far. The test also goes past the number of columns a table may have and checks that
// the rows stay readable.
TEST_F(Cache, HostileKeysAndTooManyColumnsChangeNoStatement) {
  CColumnValues values;
  EXPECT_FALSE(values.Put("F1; DROP TABLE List", Text("x", "y")));
  // Has the form of a valid key except for the last character, a bracket that would end a
  // bracketed name in SQL.
  EXPECT_FALSE(values.Put("FAAAAAAAAAAAAAAAAAAAAAAAAAA_1]", Text("x", "y")));
  // The suffixes run from 1000 to 3999, so the keys are of one length. 3000 columns are more than
  // SQLite's default limit of 2000 for a table.
  for (int i = 0; i < 3000; ++i)
    ASSERT_TRUE(values.Put("FAAAAAAAAAAAAAAAAAAAAAAAAAA_" + std::to_string(1000 + i), Text("x", "y")));
  // The transaction of the fixture ended with its COMMIT, so this one is begun here.
  EXPECT_TRUE(writer_.database().Execute("BEGIN"));
  EXPECT_TRUE(writer_.GetList()->Update("/r/many.vsf", 1, values));
  EXPECT_TRUE(writer_.database().Execute("COMMIT"));
  // The update succeeds although not all values get a column. The three added to the limit are the
  // columns that hold no property: the file, its time and its colour.
  EXPECT_LE(std::stoi(Output("sqlite3 " + Shell(writer_.path()) + " 'SELECT COUNT(*) FROM pragma_table_info(\"List\")'")),
            int(CTableList::kMaxPropertyColumns) + 3);
  // A crafted catalogue row is never used as a column name.
  ASSERT_TRUE(writer_.database().Execute(
      "INSERT INTO Columns(Key, Label, Visible, ColumnOrder, SortingProperties) VALUES('x]; DROP TABLE List; --', 'bad', 1, -1, 1)"));
  // The four files of the fixture and many.vsf. The row inserted above has order -1 and would come
  // first if its key were taken.
  EXPECT_EQ(Files().size(), 5u);
  // Text left over after a complete condition makes the whole filter fail.
  EXPECT_FALSE(reader_.SetFilter("x = 'a'; DROP TABLE List"));
  EXPECT_TRUE(reader_.SetFilter("[x]; DROP TABLE List; --] = 'a'"));  // no condition in it
  EXPECT_EQ(Files().size(), 5u);
}

// A new file's row is written by its insert alone, a known one by an
// update: both read back alike, kind for kind.
TEST_F(Cache, ANewRowReadsBackAsAnUpdatedOne) {
  CColumnValues values;
  values.Put(GetColumnKey(3), Text("Device", "10"));  // a number in a TEXT column stays a text
  ColumnEntry count = Text("Count", "");
  // Replaces the empty text by an integer; the kind of the value, not the display type, is what
  // the comparison below is about.
  count.value = ColumnValue(std::int64_t{42});
  values.Put(MakeColumnKey(section::kProcessData, 90), count);
  ColumnEntry temperature = Text("Temperature", "");
  temperature.value = ColumnValue(134.5);
  values.Put(MakeColumnKey(section::kProcessData, 91), temperature);
  ColumnEntry numeric_only = Text("Numeric", "");
  // Leaves this entry with a numeric value and no value proper, a case that the insert and the
  // update must store alike.
  numeric_only.value = ColumnValue();
  numeric_only.numeric_value = ColumnValue(std::int64_t{1});
  values.Put(MakeColumnKey(section::kProcessData, 92), numeric_only);
  values.Put(GetColumnKey(9), Text("Released by", "it's me"));
  // Gives known.vsf a row without values, so that the next call for it has to update while the
  // call for new.vsf has to insert.
  EXPECT_TRUE(writer_.GetList()->Update("/r/known.vsf", 5, CColumnValues()));
  std::int64_t known = -1;
  std::int64_t fresh = -1;
  ASSERT_TRUE(writer_.GetList()->Update("/r/known.vsf", 2000, values, &known));
  ASSERT_TRUE(writer_.GetList()->Update("/r/new.vsf", 2000, values, &fresh));
  EXPECT_EQ(known, writer_.GetList()->GetRowId("/r/known.vsf"));
  EXPECT_EQ(fresh, writer_.GetList()->GetRowId("/r/new.vsf"));
  // Quote mode prints values as SQL literals, so the text '10', the number 42 and NULL can be told
  // apart. The shell's single quotes are already open here, so the file name gets double quotes,
  // which SQLite reads as a string when no column has that name.
  const std::string row = "sqlite3 -cmd '.mode quote' " + Shell(writer_.path()) + " 'SELECT * FROM List WHERE File=";
  const std::string known_row = Output(row + "\"/r/known.vsf\"'");
  const std::string new_row = Output(row + "\"/r/new.vsf\"'");
  // A search from the end that may start nowhere but at 0 tests whether the text begins this way.
  // An error message instead of a row is caught here.
  ASSERT_EQ(known_row.rfind("'/r/known.vsf',", 0), 0u) << known_row;
  ASSERT_EQ(new_row.rfind("'/r/new.vsf',", 0), 0u) << new_row;
  // The file names differ by design, so the comparison starts at the first comma, behind the name.
  EXPECT_EQ(known_row.substr(known_row.find(',')), new_row.substr(new_row.find(',')));
  EXPECT_NE(new_row.find(",2000,0,"), std::string::npos) << new_row;
  EXPECT_NE(new_row.find(",'10'"), std::string::npos) << new_row;
  for (const char* value : {",'it''s me'", ",42", ",134.5", ",NULL"})
    EXPECT_NE(new_row.find(value), std::string::npos) << value << " in " << new_row;
}

// Turns filter rows into the stored text and back. The rows follow the visible columns, so row 0
// is the device and row 3 the start; rows left alone add no condition and stay unmarked when read
// back.
TEST_F(Cache, FilterRowsMakeTheTextAndReadItBack) {
  std::vector<FilterRow> rows = reader_.GetColumns()->GetFilterRows();
  ASSERT_EQ(rows.size(), 5u);
  rows[0].kind = 2;
  rows[0].first = "abc";
  rows[3].kind = 3;
  rows[3].first = "01.02.2023";
  rows[3].second = "28.02.2023";
  const std::string k1 = GetColumnKey(3), k2 = GetColumnKey(5);
  const std::string text = CTableColumns::BuildFilter(rows);
  // Kind 2 becomes a LIKE and kind 3 a range. The dates were given without a time: the lower one
  // gets 00:00:00 and the upper one 23:59:59, so the last day is included as a whole.
  EXPECT_EQ(text, "( [" + k1 + "] LIKE 'abc' ) AND ( ( [" + k2 + "] >= 'a20230201000000' ) AND ( [" + k2 +
                      "] <= 'a20230228235959' ) )");
  // The text is loaded into fresh rows, so nothing set by hand above can pass for something read
  // back.
  std::vector<FilterRow> loaded = reader_.GetColumns()->GetFilterRows();
  ASSERT_TRUE(CTableColumns::LoadFilter(loaded, text));
  EXPECT_TRUE(loaded[0].marked);
  EXPECT_EQ(loaded[0].kind, 2);
  EXPECT_EQ(loaded[0].first, "abc");
  EXPECT_EQ(loaded[3].kind, 3);
  // The time of day is written out now: the range is the same as the one typed, the wording is
  // not.
  EXPECT_EQ(loaded[3].first, "01.02.2023 00:00:00");
  EXPECT_EQ(loaded[3].second, "28.02.2023 23:59:59");
  EXPECT_FALSE(loaded[1].marked);
}

// The temporary folder of the test, for the fallback caches.
class TemporaryFolderOverride {
 public:
  // The environment belongs to the whole process, so the old value is kept for the destructor. An
  // empty old value stands for a variable that was not set.
  explicit TemporaryFolderOverride(const fs::path& folder) {
    if (const char* old = ::getenv("TMPDIR")) old_ = old;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  // Restores TMPDIR when the test ends, also when a failed ASSERT leaves early. Tests declare this
  // object after their TempFolder, so the variable is back before that folder goes.
  ~TemporaryFolderOverride() {
    if (old_.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

TEST(CacheLocation, AFolderThatCannotHoldTheCacheUsesAPrivateFolder) {
  TempFolder temp("file_list_fallback");
  TemporaryFolderOverride override_temp(temp.path());
  // A plain file where a folder is needed: nothing can be created below it, whatever rights the
  // user has.
  std::ofstream(temp / "plain").put('x');
  const std::string wanted = JoinCachePath((temp / "plain" / "Records").string(), kPdfCacheName);
  CCacheReader reader;
  reader.SetDatabaseFile(wanted);
  ASSERT_TRUE(reader.CreateFolder());
  // The expected name is worked out by other tools. printf adds no line break, so the sum covers
  // the path alone, and its letters are made upper case to match.
  const std::string md5 = Output("printf %s " + Shell(wanted) + " | md5sum | cut -c1-32 | tr a-f A-F");
  const fs::path user_folder = temp / ("kelo-list-" + std::to_string(::geteuid()));
  // Cuts off the line break that ends the command's output.
  EXPECT_EQ(reader.path(), (user_folder / md5.substr(0, 32)).string());
  // lstat describes the name itself, so a link to a folder would not pass for the folder.
  struct stat info {};
  ASSERT_EQ(::lstat(user_folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  reader.Close();
  // A second visit finds the same file, also under a relative spelling.
  const fs::path working = fs::current_path();
  // The second spelling needs this working folder. Its "./" and doubled slashes must be resolved
  // before the name is formed, or the sum would differ and a second cache would appear.
  fs::current_path(temp.path());
  for (const std::string& spelling : {wanted, JoinCachePath("./plain//Records/", kPdfCacheName)}) {
    CCacheReader again;
    again.SetDatabaseFile(spelling);
    EXPECT_TRUE(again.CreateFolder());
    EXPECT_EQ(again.path(), reader.path()) << spelling;
  }
  fs::current_path(working);
}

// A connection of this process writes the folder's cache while a scan
// claims it: the claim must leave that connection's lock in place, which
// another process (the sqlite3 command line) sees as a locked database.
TEST(CacheLocation, ClaimingTheCacheKeepsTheLocksThisProcessHolds) {
  // SQLite keeps its locks as POSIX record locks, and a process loses all of those on a file as
  // soon as it closes any descriptor of that file. A claim that simply opened and closed the cache
  // would therefore end the holder's lock.
  TempFolder folder("file_list_claim");
  const std::string path = JoinCachePath(folder.path().string(), kRecordCacheName);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
  // Closes the connection on each way out, a failed ASSERT included.
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(holder, sqlite3_close);
  // BEGIN IMMEDIATE takes the write lock at once instead of at the first change.
  ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE Held(x); BEGIN IMMEDIATE; INSERT INTO Held VALUES (1)", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  // With a timeout of 0 a locked database is reported at once. The message goes to the error
  // stream, hence the redirection.
  const std::string try_write = "sqlite3 -cmd '.timeout 0' " + Shell(path) + " 'BEGIN IMMEDIATE; ROLLBACK;' 2>&1";
  ASSERT_NE(Output(try_write).find("locked"), std::string::npos) << "the lock holds before the claim";
  ASSERT_TRUE(ClaimFolderCache(path));
  EXPECT_NE(Output(try_write).find("locked"), std::string::npos) << "the claim dropped this process's lock";
  EXPECT_EQ(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
}

// Asks for the fallback path while the user's folder is first a link, then a folder open to
// others, then a folder of the owner alone. The first two are refused; between the last two the
// permissions are the one thing that changes.
TEST(CacheLocation, ALinkOrAnOpenFolderIsNotTaken) {
  TempFolder temp("file_list_fallback");
  TemporaryFolderOverride override_temp(temp.path());
  const fs::path user_folder = temp / ("kelo-list-" + std::to_string(::geteuid()));
  fs::create_directory(temp / "elsewhere");
  fs::create_directory_symlink(temp / "elsewhere", user_folder);
  EXPECT_FALSE(FallbackCachePath("/x/VsfCache.sld"));
  // Removes the link, not the folder it points at.
  fs::remove(user_folder);
  fs::create_directory(user_folder);
  // Set explicitly, because the mode of a new folder also depends on the umask.
  fs::permissions(user_folder, fs::perms::all);
  EXPECT_FALSE(FallbackCachePath("/x/VsfCache.sld"));
  fs::permissions(user_folder, fs::perms::owner_all);
  EXPECT_TRUE(FallbackCachePath("/x/VsfCache.sld"));
}

// What someone who may write into a shared records folder plants under the
// cache's name: the scan writes its cache into the private folder instead
// and leaves whatever the name points at as it was.
TEST(CacheLocation, APlantedNameIsLeftAloneAndThePrivateCacheTaken) {
  struct Planted {
    const char* what;
    // Makes the planted name; answers false when this user cannot.
    bool (*plant)(const fs::path& name, const fs::path& target);
    // Whether the target is there after planting, which must still hold after the scan.
    bool target_exists;
  };
  const Planted cases[] = {
      {"a link to a missing path",
       [](const fs::path& name, const fs::path& target) { return ::symlink(target.c_str(), name.c_str()) == 0; },
       false},
      {"a link to an empty file",
       [](const fs::path& name, const fs::path& target) {
         // Braces make a temporary that creates the empty file and closes it at once. With
         // parentheses the line would declare a variable named target instead.
         std::ofstream{target};
         return ::symlink(target.c_str(), name.c_str()) == 0;
       },
       true},
      {"a second name of an empty file",
       [](const fs::path& name, const fs::path& target) {
         // A hard link has nothing of a link in its type: it looks like a plain empty file and
         // differs in its link count.
         std::ofstream{target};
         return ::link(target.c_str(), name.c_str()) == 0;
       },
       true},
      {"a FIFO",
       [](const fs::path& name, const fs::path&) { return ::mkfifo(name.c_str(), 0666) == 0; },
       false},
      {"an empty file of another user",
       [](const fs::path& name, const fs::path&) {
         // Hands the file to a user id that is not the caller's and leaves the group alone.
         // Without root the call fails with EPERM, which the loop takes as a reason to skip the
         // case.
         std::ofstream{name};
         return ::chown(name.c_str(), ::geteuid() + 4321, static_cast<gid_t>(-1)) == 0;
       },
       false},
  };
  for (const Planted& planted : cases) {
    SCOPED_TRACE(planted.what);
    TempFolder temp("file_list_planted");
    TemporaryFolderOverride override_temp(temp.path());
    fs::create_directories(temp / "Records");
    fs::create_directories(temp / "elsewhere");
    const fs::path name = temp / "Records" / kRecordCacheName;
    const fs::path target = temp / "elsewhere" / "victim";
    // errno is read right after the call, before anything else can change it.
    if (!planted.plant(name, target)) {
      // Only root gives a file away.
      if (errno != EPERM) ADD_FAILURE() << "cannot plant: " << std::strerror(errno);
      continue;
    }
    // Taken of the name itself. The same inode and mode afterwards mean that the name was neither
    // replaced nor changed.
    struct stat before {};
    ::lstat(name.c_str(), &before);
    CCacheWriter writer;
    writer.SetDatabaseFile(JoinCachePath((temp / "Records").string(), kRecordCacheName));
    ASSERT_TRUE(writer.Open());
    EXPECT_EQ(fs::path(writer.path()).parent_path(), temp / ("kelo-list-" + std::to_string(::geteuid())));
    writer.Close();
    // For a link to a missing path this also proves that no file was created through the link.
    EXPECT_EQ(fs::exists(target), planted.target_exists);
    if (planted.target_exists) EXPECT_EQ(fs::file_size(target), 0u);
    struct stat after {};
    ASSERT_EQ(::lstat(name.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // The size says something for regular files alone; that of a link is the length of its target
    // path.
    if (S_ISREG(after.st_mode)) EXPECT_EQ(after.st_size, 0);
  }
}

}  // namespace
}  // namespace kelo::views::file_list
