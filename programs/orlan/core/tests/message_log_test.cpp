/*
 * Sends messages through a MessageLog and checks where each one ends up: the in-memory entries,
 * the tblOrlanTrail table, and the hooks for passing on, message boxes and owner notices. The
 * hooks record into vectors of the fixture, so no window is needed. Rows reads the trail back
 * through the open database, while Checked lets a separate script check the same file with the
 * same salt. Messages reach the trail only after SetDatabase has been called; until then they wait
 * in the log.
 */
#include "programs/orlan/core/message_log.h"

#include <wx/log.h>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "programs/orlan/core/mem_logger.h"
#include "kits/companion/data/schema.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::orlan {
namespace {

using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

constexpr char kSalt[] = "saltig";

struct Row {
  std::string text, user;
  std::int64_t user_id, level;
  bool operator==(const Row&) const = default;
};

class MessageLogTest : public ::testing::Test {
 protected:
  MessageLogTest() : folder_("orlan_log"), log_(kSalt, Hooks()) {}

  void SetUp() override {
    path_ = (folder_ / "OrlanSys.db").string();
    ASSERT_TRUE(db_.OpenKeyed(path_, "").ok());
    // The trail as the controller's updater makes it in the set.
    ASSERT_TRUE(kelo::controller::data::ApplySchema(db_, "OrlanSys.db").ok());
  }

  MessageLogHooks Hooks() {
    MessageLogHooks hooks;
    hooks.pass_on = [this](int level, const std::string& text) { passed_.emplace_back(level, text); };
    hooks.show_box = [this](const std::string& text, const std::string& caption, LogEntry::Icon icon) {
      boxes_.emplace_back(text, caption, icon);
    };
    hooks.notify_owner = [this](const std::string& text) { notices_.push_back(text); };
    // Mia is the one known user, with id 12; other names, the built-in speakers included, give 0,
    // which is the user id the expected rows carry.
    hooks.find_user_id = [](const std::string& user) -> std::int64_t { return user == "Mia" ? 12 : 0; };
    return hooks;
  }

  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    // EntryID gives the order of writing, which the tests on waiting messages depend on. If the
    // statement cannot be prepared, the result is simply empty.
    auto statement =
        db_.Prepare("SELECT EntryText, EntryUserName, EntryUserID, EntryLevel FROM tblOrlanTrail ORDER BY EntryID");
    while (statement && statement->Step() == kelo::sqlite::Statement::StepResult::kRow)
      rows.push_back({statement->ColumnText(0), statement->ColumnText(1), statement->ColumnInt64(2),
                      statement->ColumnInt64(3)});
    return rows;
  }

  std::string Checked() const {
    // The script opens the database file itself, so it sees what was really stored. For a good
    // trail it prints "ok" and the number of rows, as in "ok 4".
    const auto checked = RunCommand("python3 " + Quoted(std::string(KELO_ORLAN_TESTING_DIR) + "/audit_checker.py") +
                                    " " + Quoted(path_) + " " + kSalt);
    return checked.output;
  }

  kelo::sys::testing::TempFolder folder_;
  std::string path_;
  kelo::sqlite::Database db_;
  std::vector<std::pair<int, std::string>> passed_;
  std::vector<std::tuple<std::string, std::string, LogEntry::Icon>> boxes_;
  std::vector<std::string> notices_;
  // Declared last so that it is built after, and destroyed before, the database and the vectors
  // its hooks write to.
  MessageLog log_;
};

TEST_F(MessageLogTest, EachLevelFindsItsSpeakerIconAndWayIntoTheTrail) {
  log_.SetDatabase(&db_);
  log_.SetWindowShown(true);
  // The last two digits carry the severity: 1002 gives 2, a warning, and 203 gives level 3 in the
  // trail. The part after "@" names the user and is cut from the stored text.
  log_.Log(1002, "This instrument already exists in this compilation!@Mia");
  log_.Log(203, "Fehlbestand gebucht.@Mia");
  log_.Log(206, "trace@Mia");
  log_.Log(101, "DB26:file is not a database");
  log_.Log(204, "no user@");
  // Without an "@" a user message serves as both text and user name, whereas "no user@" has an
  // empty name and gets kUnknownUser.
  log_.Log(204, "bare");
  // Six messages give four rows: 1002 and 206 stay out of the trail but are still kept as entries.
  EXPECT_EQ(Rows(), (std::vector<Row>{{"Fehlbestand gebucht.", "Mia", 12, 3},
                                      {"DB26:file is not a database", kDatabaseSpeaker, 0, 1},
                                      {"no user", kUnknownUser, 0, 4},
                                      {"bare", "bare", 0, 4}}));
  ASSERT_EQ(log_.entries().size(), 6u);
  EXPECT_EQ(log_.entries()[0].icon, LogEntry::Icon::kWarning);
  EXPECT_EQ(log_.entries()[0].text, "This instrument already exists in this compilation!");
  EXPECT_EQ(log_.entries()[2].icon, LogEntry::Icon::kQuestion);
  // The hook gets the raw text, "@Mia" included, with "U" and the level in front. Plain toolkit
  // levels such as 2 are passed on without that prefix.
  EXPECT_EQ(passed_[0], std::make_pair(1002, std::string("U1002 - This instrument already exists in this compilation!@Mia")));
  // The window is shown, so the warning needs no box.
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(Checked(), "ok 4\n");
}

TEST_F(MessageLogTest, AWarningWhileTheWindowIsHiddenShowsABoxAndNotifiesTheOwner) {
  log_.SetDatabase(&db_);
  // SetWindowShown was not called, and a new log counts the window as hidden. Level 2 then opens a
  // box, while level 3 below does not.
  log_.Log(2, "Disk almost full");
  log_.Log(3, "Started");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], std::make_tuple(std::string("Disk almost full"), std::string(kSystemSpeaker), LogEntry::Icon::kWarning));
  EXPECT_EQ(notices_, std::vector<std::string>{"Disk almost full"});
  EXPECT_EQ(passed_[0], std::make_pair(2, std::string("Disk almost full")));
  EXPECT_EQ(Rows(), (std::vector<Row>{{"Disk almost full", kSystemSpeaker, 0, 2}, {"Started", kSystemSpeaker, 0, 3}}));
}

TEST_F(MessageLogTest, MessagesBeforeTheDatabasesLandFirstInOrder) {
  log_.SetWindowShown(true);
  log_.Log(203, "first@Mia");
  log_.Log(3, "second");
  // The table exists but the log has no database yet, so both messages are only held in memory.
  EXPECT_TRUE(Rows().empty());
  log_.SetDatabase(&db_);
  log_.Log(204, "third@Mia");
  // The two waiting messages are written ahead of the third, so the trail keeps the order in which
  // they were logged.
  EXPECT_EQ(Rows(), (std::vector<Row>{{"first", "Mia", 12, 3}, {"second", kSystemSpeaker, 0, 3}, {"third", "Mia", 12, 4}}));
  for (const LogEntry& entry : log_.entries()) EXPECT_TRUE(entry.written) << entry.text;
}

TEST_F(MessageLogTest, QuotesAndBackslashesAreStoredOnceAndTheHashHoldsForAnyText) {
  log_.SetDatabase(&db_);
  log_.SetWindowShown(true);
  // A quote pasted into SQL text would end the string early, and a backslash escaped by hand would
  // be stored doubled; the row must hold exactly what was logged.
  log_.Log(203, "it's C:\\tray\\one@Mia");
  // Characters of two and three UTF-8 bytes, plus a quote in the user name, must hash the same in
  // the log and in the script.
  log_.Log(203, "Sieb für 5 € 'Größe' 中@O'Neil");
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, "it's C:\\tray\\one");
  EXPECT_EQ(rows[1].user, "O'Neil");
  EXPECT_EQ(Checked(), "ok 2\n");
}

TEST_F(MessageLogTest, AFailedWriteKeepsTheEntriesForTheNextMessage) {
  log_.SetWindowShown(true);
  log_.SetDatabase(&db_);
  // With its table renamed, the insert fails while the database itself stays open.
  ASSERT_TRUE(db_.Run("ALTER TABLE tblOrlanTrail RENAME TO tblAside;").ok());
  log_.Log(203, "kept@Mia");
  // This box appears although the window is shown and the message is only level 3: a trail that
  // cannot be written is reported regardless.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(std::get<0>(boxes_[0]), "Cannot write audittrail!");
  EXPECT_FALSE(log_.entries()[0].written);
  ASSERT_TRUE(db_.Run("ALTER TABLE tblAside RENAME TO tblOrlanTrail;").ok());
  // The next message triggers the retry, and the kept entry goes in first.
  log_.Log(204, "next@Mia");
  EXPECT_EQ(Rows(), (std::vector<Row>{{"kept", "Mia", 12, 3}, {"next", "Mia", 12, 4}}));
}

// The toolkit's own log functions and the program's levels reach the trail
// through the installed target, and the target before it still hears them.
TEST_F(MessageLogTest, TheToolkitsLogReachesTheTrailThroughTheInstalledTarget) {
  // Stands in for the log target that was active before, and records what is handed down to it.
  struct Previous : wxLog {
    std::vector<std::pair<int, std::string>> heard;
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override {
      heard.emplace_back(static_cast<int>(level), text.utf8_string());
    }
  };
  Previous previous;
  wxLog* const before = wxLog::SetActiveTarget(&previous);
  const CMemLogger* installed = nullptr;
  MessageLogHooks hooks = Hooks();
  // The log needs its hooks before the logger exists, and the logger needs the log. The pointer
  // captured by reference closes that circle; while it is null, messages are not passed on.
  hooks.pass_on = [&installed](int level, const std::string& text) {
    if (installed != nullptr) installed->PassOn(level, text);
  };
  MessageLog log(kSalt, std::move(hooks));
  log.SetDatabase(&db_);
  log.SetWindowShown(true);
  {
    // Creating the logger makes it the active wx target, and leaving this block puts the previous
    // target back.
    CMemLogger logger(log);
    installed = &logger;
    wxLogMessage("Started");
    LogAtLevel(204, "Tray packed@Mia");
    // Cleared before the logger is destroyed, so the hook cannot call a dead object.
    installed = nullptr;
  }
  EXPECT_EQ(wxLog::GetActiveTarget(), &previous);
  // The recording target lives on this stack frame, so wx must let go of it before the test
  // returns.
  wxLog::SetActiveTarget(before);
  EXPECT_EQ(Rows(), (std::vector<Row>{{"Started", kSystemSpeaker, 0, 3}, {"Tray packed", "Mia", 12, 4}}));
  // wxLogMessage arrives as wx's own level 3 with its text unchanged, while 204 gets the "U204 - "
  // prefix.
  EXPECT_EQ(previous.heard, (std::vector<std::pair<int, std::string>>{{3, "Started"}, {204, "U204 - Tray packed@Mia"}}));
  EXPECT_EQ(Checked(), "ok 2\n");
}

}  // namespace
}  // namespace kelo::orlan
