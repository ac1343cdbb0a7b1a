/*
 * Exports instruments from a test database into transfer files and reads those files back with
 * independent tools. SetUp fixes the time zone, resets the server's tables and lays out a settings
 * database, a picture and a document in a temporary folder. A test picks the site kind with
 * SetSite, builds an export, adds instruments and calls Run; SetSite must come first because the
 * export reads the settings while it is constructed. The resulting file is then queried through
 * the sqlite3 program and a Python script, so the export's own code does not vouch for itself.
 */
#include "programs/orlan/integration/transfer_export.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "programs/orlan/integration/testing/orlandb_server.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::orlan {
namespace {

using sys::testing::Quoted;
using sys::testing::RunCommand;

// 2026-01-01 12:00 UTC.
constexpr std::time_t kNow = 1767268800;
// Both contents hold a zero byte, so a copy that treated them as C strings would come out short
// and be noticed.
constexpr char kPicture[] = "\x89PNG\r\n\x1a\n\0\xff picture";
constexpr char kDocument[] = "%PDF-1.4 \0 manual";

class TransferExportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { database_ = std::make_unique<testing::OrlanDbServer>(); }
  static void TearDownTestSuite() { database_.reset(); }

  void SetUp() override {
    // The export's time stamps, whatever zone the machine is in.
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    ASSERT_EQ(database_->problem(), "");
    ASSERT_TRUE(database_->Reset());
    connection_ = database_->Connect();
    ASSERT_NE(connection_, nullptr);
    std::filesystem::create_directories(folder_ / "pictures");
    std::filesystem::create_directories(folder_ / "InstrumentDocuments");
    // The array size minus its closing zero gives the full length; strlen would stop at the
    // embedded zero.
    std::ofstream(folder_ / "pictures" / "schere.png", std::ios::binary).write(kPicture, sizeof kPicture - 1);
    std::ofstream(folder_ / "InstrumentDocuments" / "anleitung.pdf", std::ios::binary)
        .write(kDocument, sizeof kDocument - 1);
    ASSERT_TRUE(settings_.OpenKeyed((folder_ / "settings.db").string(), "").ok());
    ASSERT_TRUE(settings_.Execute("CREATE TABLE IF NOT EXISTS tblSystemSettings (SysSetName TEXT, SysSetValue TEXT);"));
  }

  // Deletes first, so a repeated call leaves one row per setting. The version is pasted into the
  // SQL and must contain no quote.
  void SetSite(const std::string& version) {
    ASSERT_TRUE(settings_.Execute("DELETE FROM tblSystemSettings;"));
    ASSERT_TRUE(settings_.Execute("INSERT INTO tblSystemSettings VALUES ('VERSION_FLAG', '" + version +
                                  "'), ('UNIT_NAME', 'Zentral-Sterilisation');"));
  }

  // The export keeps callbacks that point to this fixture and must not outlive it. Bare picture
  // names are looked up in the pictures folder, and the fixed time makes stamps and file names
  // predictable.
  std::unique_ptr<TransferFileExport> Export(int entry) {
    TransferFolders folders{folder_ / "Exports", folder_ / "InstrumentDocuments",
                            [this](const std::string& name) { return folder_ / "pictures" / name; }};
    return std::make_unique<TransferFileExport>(
        *connection_, &settings_, folders, entry, [this](int level, const std::string& text) {
          logged_.push_back(std::to_string(level) + " " + text);
        }, kNow);
  }

  // What the sqlite3 program reads from the file.
  // The statements go by a file, so no quoting of the shell meets them.
  std::string Read(const std::filesystem::path& file, const std::string& sql) const {
    const auto script = folder_ / "read.sql";
    // The unnamed stream closes at the end of this statement, so the script is on disk before
    // sqlite3 reads it.
    std::ofstream(script) << sql << "\n";
    return RunCommand("sqlite3 -separator '|' " + Quoted(file.string()) + " < " + Quoted(script.string())).output;
  }

  // Declared first, so the folder outlives the settings database opened inside it.
  sys::testing::TempFolder folder_{"orlan_transfer"};
  kelo::sqlite::Database settings_;
  static inline std::unique_ptr<testing::OrlanDbServer> database_;
  std::unique_ptr<controller::odbc::OdbcConnection> connection_;
  std::vector<std::string> logged_;
};

TEST_F(TransferExportTest, EachSiteKindWritesItsTablesItemsAndMarkers) {
  // One export and the text sqlite3 should print for the tables it writes; users and history are
  // compared for the unit site only.
  struct Case {
    const char* site;
    int entry;
    std::vector<int> instruments;
    std::string tables;
    std::string items;
    std::string instrument_rows;
    std::string files;
    std::string users;
    std::string history;
  };
  const std::string kCentreTables = "tblDataset,tblDocBin,tblInstrFiles,tblInstruments,tblPicBin\n";
  // A unit's file has two tables more than a centre's: the users and the instrument history.
  const std::string kUnitTables = "tblDataset,tblDocBin,tblInstHistory,tblInstrFiles,tblInstruments,tblPicBin,tblUser\n";
  const std::string unit_items =
      "Bezeichnung|Rückgabe\nBemerkung|\nHerkunft|Zentral-Sterilisation\nUrheber|Ute\nEmpfänger|Eva\nEinheit|OP\n"
      "Satzart|VUR-LSE-Export\n";
  const std::string items =
      "Bezeichnung|Lieferung\nBemerkung|mit ' Apostroph\nHerkunft|Zentral-Sterilisation\nUrheber|Anna Meier\n"
      "Empfänger|Huber Eva\nEinheit|Station 3\n";
  // The centre case adds 7 twice and must still export it once. It also carries intern.pdf, which
  // the unit case leaves out because of its creator number. The last case shows that a unit's
  // users travel even when no instrument was added.
  const Case cases[] = {
      {"VOVIZU", 1, {7, 8, 7}, kCentreTables,
       items + "Satzart|VovIzu-Export\n",
       "7|-1|-2|1|1|2026-01-01 12:00:00|schere.png\n8|-1|-2|1|1|2026-01-01 12:00:00|NULL\n",
       "1|7|anleitung.pdf|-2\n2|8|intern.pdf|-2\n", "", ""},
      {"VUR", 2, {7, 8}, kUnitTables,
       unit_items, "7|1|-3|1|1|2024-01-01 00:00:00|schere.png\n8|1|-3|1|1|2024-01-01 00:00:00|NULL\n", "1|7|anleitung.pdf|1\n",
       "1|Meier|ameier|1\n2|Müller|mueller|1\n", "1|7|0\n2|8|0\n"},
      {"VUR", 2, {}, kUnitTables, unit_items, "", "", "1|Meier|ameier|1\n2|Müller|mueller|1\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.site + std::string(" ") + std::to_string(c.instruments.size()));
    SetSite(c.site);
    auto transfer = Export(c.entry);
    ASSERT_TRUE(transfer->valid());
    std::size_t added = 0;
    for (const int id : c.instruments) added += transfer->AddInstrument(id) ? 1 : 0;
    // On failure the last log line is printed, as the return value tells only the stage.
    ASSERT_EQ(transfer->Run(), 0) << (logged_.empty() ? "" : logged_.back());
    const auto file = transfer->path();
    EXPECT_EQ(file.extension(), ".sdt");
    struct stat status{};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The file holds copied records, so nobody but its owner may read it.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(Read(file, "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master ORDER BY name);"),
              c.tables);
    // The time stamp and check sum are left out here and checked by the script below. Sorting by
    // rowid gives the order of insertion.
    EXPECT_EQ(Read(file, "SELECT Item, Value FROM tblDataset WHERE Item NOT IN ('Zeitstempel', 'Prüfsumme') ORDER BY rowid;"),
              c.items);
    EXPECT_EQ(Read(file, "SELECT group_concat(Item, ',') FROM tblDataset;"),
              "Bezeichnung,Bemerkung,Herkunft,Urheber,Empfänger,Einheit,Zeitstempel,Prüfsumme,Satzart\n");
    // The check sum as the importing site computes it, from the file's texts.
    const auto checker = folder_ / "check_sum.py";
    // Joins time stamp, originator, origin and description, encodes them as cp1252 and compares
    // the upper-case MD5. The encoding matters for "Rückgabe": its ü is one byte in cp1252 and two
    // in UTF-8, so the digests would differ.
    std::ofstream(checker) << "import hashlib, sqlite3, sys\n"
                              "d = dict(sqlite3.connect(sys.argv[1]).execute('SELECT Item, Value FROM tblDataset'))\n"
                              "t = d['Zeitstempel'] + d['Urheber'] + d['Herkunft'] + d['Bezeichnung']\n"
                              "print(hashlib.md5(t.encode('cp1252')).hexdigest().upper() == d['Prüfsumme'], d['Zeitstempel'])\n";
    const auto digest = RunCommand("python3 " + Quoted(checker.string()) + " " + Quoted(file.string()));
    EXPECT_EQ(digest.output, "True 2026-01-01 12:00:00\n");
    EXPECT_EQ(Read(file, "SELECT InstrID, fkInstrCreationPersID, fkInstrSet, fkInstrStatID, InstrExpiryDate IS NULL,"
                         " InstrCreationTS, ifnull(InstrPicturePath, 'NULL') FROM tblInstruments ORDER BY rowid;"),
              c.instrument_rows);
    EXPECT_EQ(Read(file, "SELECT InstrFileID, fkIstrID, InstrFileName, fkInstrFileCreationPersID FROM tblInstrFiles;"),
              c.files);
    if (c.site == std::string("VUR")) {
      EXPECT_EQ(Read(file, "SELECT UserID, UserName, UserLogin, UserDeleted FROM tblUser;"), c.users);
      // The password column stays, empty; a missing one stays NULL.
      EXPECT_EQ(Read(file, "SELECT UserID, quote(UserPassword) FROM tblUser;"), "1|''\n2|NULL\n");
      std::ifstream stream(file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
      // Searches the raw bytes of the file instead of a column, so the password would be found
      // wherever SQLite might have left it.
      EXPECT_EQ(bytes.find("Pw-Meier-7319"), std::string::npos);
      EXPECT_EQ(Read(file, "SELECT InstHistID, fkInstrID, fkExtOutID FROM tblInstHistory;"), c.history);
    }
    // Pictures and documents are found through the copied instrument rows, so an export without
    // instruments has none.
    const bool has_picture = !c.instruments.empty();
    EXPECT_EQ(Read(file, "SELECT PicName, hex(PicData) FROM tblPicBin;"),
              has_picture ? "schere.png|89504E470D0A1A0A00FF2070696374757265\n" : "");
    // The document is stored under the full path it was read from, unlike the picture, which keeps
    // its bare name.
    EXPECT_EQ(Read(file, "SELECT DocPath, length(DocData) FROM tblDocBin;"),
              has_picture ? (folder_ / "InstrumentDocuments" / "anleitung.pdf").string() + "|" +
                                std::to_string(sizeof kDocument - 1) + "\n"
                          : "");
    // Adding 7, 8 and 7 counts two, since the repeated number is turned down.
    EXPECT_EQ(added, c.instruments.empty() ? 0u : 2u);
  }
}

// Both exports get the same clock value and so want the same file name; the second has to move on
// to another one.
TEST_F(TransferExportTest, TwoExportsInOneSecondAreTwoFiles) {
  SetSite("VOVIZU");
  auto first = Export(1);
  auto second = Export(1);
  ASSERT_EQ(first->Run(), 0);
  ASSERT_EQ(second->Run(), 0);
  EXPECT_NE(first->path(), second->path());
  EXPECT_EQ(first->path().parent_path(), second->path().parent_path());
  std::size_t files = 0;
  // The listing includes names that start with a dot, so a count of two also shows that no
  // temporary file was left.
  for (const auto& entry : std::filesystem::directory_iterator(folder_ / "Exports")) files += entry.is_regular_file();
  EXPECT_EQ(files, 2u);
}

TEST_F(TransferExportTest, AnInvalidSiteOrEntryExportsNothing) {
  // The first flag has a trailing blank and must not be accepted as VOVIZU; the second asks for an
  // entry the table does not have.
  const struct {
    const char* site;
    int entry;
    const char* logged;
  } cases[] = {
      {"VOVIZU ", 1, "1001 Systemfehler: Systemeintrag VERSION_FLAG ungültig!"},
      {"VUR", 99, "1001 Systemfehler: ungültiger Exporteintrag!"},
  };
  for (const auto& c : cases) {
    SetSite(c.site);
    // The whole log is compared with a single line, so lines of the previous case must go.
    logged_.clear();
    auto transfer = Export(c.entry);
    EXPECT_FALSE(transfer->valid());
    EXPECT_EQ(transfer->Run(), 1);
    EXPECT_EQ(logged_, std::vector<std::string>{c.logged});
  }
  // A refused export returns before it touches the disk: not even its folder is made.
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Exports"));
}

}  // namespace
}  // namespace kelo::orlan
