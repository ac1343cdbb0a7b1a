// A MastData.db of the updater's schema with a few instruments, the
// notices an editor posts, and a frame to show it in.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/frame.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "programs/orlan/editor/editor_services.h"
#include "kits/companion/data/schema.h"
#include "platform/corelib/sqlite/database.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan::editor::testing {

// Equality lets tests compare the whole list of notices, order included.
struct Notice {
  int code;
  std::int64_t id;
  std::string text;
  bool operator==(const Notice&) const = default;
};

// GoogleTest finds this by the namespace of Notice and prints a failed comparison as, say, 805/1/
// instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const Notice& notice) {
  return out << notice.code << "/" << notice.id << "/" << notice.text;
}

// Each test gets its own database file and an EditorServices whose callbacks record into the
// members below instead of reaching a main window.
class EditorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests running in parallel apart; a folder left by an earlier
    // run is removed first.
    folder_ = std::filesystem::temp_directory_path() /
              ("kelo_editor_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    file_ = folder_ / "MastData.db";
    ASSERT_TRUE(db_.Open(file_.string()));
    ASSERT_TRUE(kelo::controller::data::ApplySchema(db_, "MastData.db").ok());
    // The flags must agree with tblInstrContains: 4 has InstrHasChildren and 5 has InstrHasParent
    // because 4 holds 5. Instrument 3 is the one template, and 2 is an empty container.
    Given(
        "INSERT INTO tblInstrCritDomain (InstrCritID, InstrCritText) VALUES (0, 'none'), (1, 'low');"
        "INSERT INTO tblInstrPackageDomain VALUES (0, 'no packaging'), (1, 'tray');"
        "INSERT INTO tblInstrStatDomain (InstrStatID, InstrStatText) VALUES (0, 'ready'), (1, 'used'), "
        "(2, 'clean'), (3, 'sterile'), (4, 'collective');"
        "INSERT INTO tblExtInstrStatusDomain (InstrExtStatID, InstrExtStatText) VALUES (0, 'home'), (1, 'lent');"
        "INSERT INTO tblInstruments (InstrID, InstrName, InstrSerial, fkInstrStatID, InstrIsTemplate, "
        "InstrIsContainer, InstrHasChildren, InstrHasParent, InstrCount) VALUES "
        "(1, 'Scissors', 'SN1', 2, 0, 0, 0, 0, 1), (2, 'Tray A', 'TA', 2, 0, 1, 0, 0, 1), "
        "(3, 'Swabs', '', 4, 1, 0, 0, 0, 10), (4, 'Tray B', 'TB', 2, 0, 1, 1, 0, 1), "
        "(5, 'Clamp', '', 2, 0, 0, 0, 1, 1);"
        "INSERT INTO tblInstrContains (fkInstrParent, fkInstrChild) VALUES (4, 5);");
    kelo::ui::SetDialogProvider(&dialogs_);
  }
  // The order matters: the windows go first, since they use db_ and the callbacks, and Settle lets
  // pending events run out. The provider is taken away before dialogs_ dies, and the database is
  // closed before its folder is deleted.
  void TearDown() override {
    frame_.reset();
    kelo::ui::testing::Settle();
    kelo::ui::SetDialogProvider(nullptr);
    db_.Close();
    std::filesystem::remove_all(folder_);
  }

  // A failed ASSERT returns from this helper, not from the test that called it.
  void Given(const std::string& sql) { ASSERT_TRUE(db_.Run(sql).ok()) << sql; }
  // What another program of the site reads from the file.
  std::string Shell(const std::string& sql) {
    // Opens the file by path rather than asking db_, so a test sees what was really written. A
    // non-zero status is an EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    const auto result = kelo::sqlite::testing::CipherShell(file_, "", sql);
    EXPECT_EQ(result.status, 0) << result.output;
    return result.output;
  }
  // The callbacks capture this fixture, so nothing holding the services may outlive it.
  EditorServices Services(bool erp = false) {
    EditorServices services;
    services.db = &db_;
    services.log = [this](int level, const std::string& text) { log_.emplace_back(level, text); };
    services.erp_active = erp;
    services.data_folder = folder_;
    services.user_field_captions = {"TKZ", "VAN", "Version"};
    services.notify = [this](int code, std::int64_t id, const std::string& text) {
      notices_.push_back({code, id, text});
    };
    services.close_pane = [this] { ++closed_; };
    services.request_login = [this](int pending) { logins_.push_back(pending); };
    return services;
  }
  // A second call replaces the frame and destroys the previous one with all its children, so
  // pointers to those become invalid.
  wxFrame& Frame() {
    frame_ = kelo::ui::MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "editor", wxDefaultPosition, wxSize(900, 700));
    return *frame_;
  }
  // Matches the level exactly, not as a minimum, and keeps the order of logging.
  std::vector<std::string> Logged(int level) const {
    std::vector<std::string> lines;
    for (const auto& [at, text] : log_) {
      if (at == level) lines.push_back(text);
    }
    return lines;
  }

  std::filesystem::path folder_;
  std::filesystem::path file_;
  kelo::sqlite::Database db_;
  kelo::ui::testing::CAnsweringDialogs dialogs_;
  std::vector<std::pair<int, std::string>> log_;
  std::vector<Notice> notices_;
  int closed_ = 0;
  std::vector<int> logins_;
  // Declared last and therefore destroyed first, ahead of the database its windows use.
  kelo::ui::TopLevelWindowPtr<wxFrame> frame_;
};

}  // namespace kelo::orlan::editor::testing
