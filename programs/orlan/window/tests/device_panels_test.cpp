// The device panels under a virtual display against a MariaDB server the
// test starts: the menu of a device with a load, chosen as a person does,
// removes the load's row and tells the main window.
#include "programs/orlan/window/device_panels.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/core/message_log.h"
#include "programs/orlan/integration/testing/orlandb_server.h"
#include "programs/orlan/window/notifications.h"
#include "programs/orlan/window/tests/popup_menus.h"
#include "platform/ui/child_window.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Each test starts from a reset database and a frame with two panels on one connection: washer_
// holds load 5, steriliser_ holds none. The frame's handler flattens every wxEVT_ORLAN_NOTIFY into
// one string in notices_, so a test compares code, load and text at once: 813, 5 and CLEAR become
// "813 5 CLEAR", and an empty text leaves a trailing blank.
class DevicePanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(database_.problem(), "");
    ASSERT_TRUE(database_.Reset());
    connection_ = database_.Connect();
    ASSERT_NE(connection_, nullptr);
    frame_ = kelo::ui::MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "devices", wxDefaultPosition, wxSize(400, 300));
    frame_->Bind(wxEVT_ORLAN_NOTIFY, [this](wxCommandEvent& notice) {
      notices_.push_back(std::to_string(notice.GetInt()) + " " + std::to_string(notice.GetExtraLong()) + " " +
                         notice.GetString().ToStdString());
    });
    list_ = kelo::ui::MakeChildWindow<DeviceListPanel>(frame_.get());
    washer_ = list_->AddDevice(nullptr, connection_.get());
    washer_->SetStateText("Aufzeichnung gestartet");
    washer_->AssignLoad(5, "Beladung 5");
    steriliser_ = list_->AddDevice(nullptr, connection_.get());
    steriliser_->SetStateText("bereit");
    frame_->Show();
    // Simulated clicks need panels that are really on the screen, so the wait is for the one added
    // last.
    ASSERT_TRUE(WaitUntil([this] { return steriliser_->IsShownOnScreen(); }));
    Settle();
  }
  void TearDown() override {
    // The frame goes while connection_ and notices_ still exist, since its panels were given the
    // bare connection pointer and its handler writes to notices_.
    frame_.reset();
    Settle();
  }
  // The output starts with the column's name, so a table left with load 6 alone reads
  // "LoadID\n6\n".
  std::string Loads() {
    return database_.server().Admin("USE orlandb; SELECT LoadID FROM tblLoad ORDER BY LoadID;").output;
  }
  bool RightClick(DevicePanel* panel, std::vector<int> keys) {
    return testing::RightClickAndChoose(panel, panel, wxPoint(3, 3), std::move(keys));
  }

  testing::OrlanDbServer database_;
  // Declared after database_ and so destroyed before it: the connection closes while the server
  // object still exists.
  std::unique_ptr<controller::odbc::OdbcConnection> connection_;
  MessageLog log_{std::string{}, MessageLogHooks{}};
  CMemLogger logger_{log_};
  kelo::ui::TopLevelWindowPtr<wxFrame> frame_;
  // The frame owns these windows; the pointers are not to be used once frame_ is reset.
  DeviceListPanel* list_ = nullptr;
  DevicePanel* washer_ = nullptr;
  DevicePanel* steriliser_ = nullptr;
  std::vector<std::string> notices_;
};

TEST_F(DevicePanelsTest, RemovingTheLoadDeletesItsRowAndTellsTheMainWindow) {
  // Without a load there is no menu.
  EXPECT_FALSE(RightClick(steriliser_, {WXK_ESCAPE}));
  // The right click lights the panel even though no menu opened.
  EXPECT_TRUE(steriliser_->highlighted());
  // Two steps down reach the entry that removes the load; one step, as in the next test, reaches
  // the one that shows it.
  ASSERT_TRUE(RightClick(washer_, {WXK_DOWN, WXK_DOWN, WXK_RETURN}));
  ASSERT_TRUE(WaitUntil([this] { return !notices_.empty(); }));
  EXPECT_EQ(notices_, std::vector<std::string>{"813 5 CLEAR"});
  EXPECT_EQ(Loads(), "LoadID\n6\n");
  EXPECT_FALSE(washer_->has_load());
  EXPECT_EQ(washer_->LoadText(), kNoLoadText);
  // One device lit: the one clicked last.
  EXPECT_TRUE(washer_->highlighted());
  EXPECT_FALSE(steriliser_->highlighted());
  Screenshot(frame_.get(), "orlan_device_panels");
}

TEST_F(DevicePanelsTest, ShowingTheLoadTellsTheMainWindowWhichAndARefusedDeleteKeepsTheLoad) {
  ASSERT_TRUE(RightClick(washer_, {WXK_DOWN, WXK_RETURN}));
  ASSERT_TRUE(WaitUntil([this] { return !notices_.empty(); }));
  EXPECT_EQ(notices_, std::vector<std::string>{"810 5 "});
  // Drops the 810 notice, so that the empty list at the end speaks for RemoveLoad alone.
  notices_.clear();
  // Without its table the delete must fail on the server, while the panel still holds load 5.
  ASSERT_EQ(database_.server().Admin("USE orlandb; DROP TABLE tblLoad;").status, 0);
  EXPECT_FALSE(washer_->RemoveLoad());
  // Gives a notice still in the queue time to arrive; otherwise the check for none could pass too
  // early.
  Settle();
  EXPECT_TRUE(washer_->has_load());
  EXPECT_EQ(washer_->load_id(), 5);
  EXPECT_TRUE(notices_.empty());
}

}  // namespace
}  // namespace kelo::orlan
