/*
 * Tests the connection settings against a controller peer that runs on this machine: searching,
 * testing and saving in the dialog, and connecting at the start from a stored file.
 * SettingsDialogTest installs the key the peer checks before a client starts. Tests that open the
 * dialog prepare a CModalAnswer first, because OnEditConnection returns only when the dialog has
 * closed. Results are read from the recorded box texts, the frame's state and the exact bytes of
 * the settings file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <fstream>
#include <string>

#include "programs/keloassign/core/testing/controller_peer.h"
#include "programs/keloassign/window/settings_dialog.h"
#include "programs/keloassign/window/testing/client_fixture.h"
#include "programs/keloassign/window/window_ids.h"
#include "platform/ui/testing/modal_dialogs.h"

namespace kelo::assign::testing {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::modal::Press;
using kelo::ui::testing::modal::CModalAnswer;
namespace sid = settings_ids;

// Linux lists one entry for each thread of the process in this folder.
std::size_t ThreadCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
  return count;
}

// A UDP port nobody listens on, so that a search meets no controller.
int FreeUdpPort() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in address{};
  // The port is left at zero, so the system picks a free one, which getsockname then reports.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  const int port = ntohs(address.sin_port);
  // A port outside 2500 to 65530 is replaced: 65535, for instance, gives 40001, while 45000 stays
  // as it is.
  return port >= 2500 && port <= 65530 ? port : 40001;
}

class SettingsDialogTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    UseControllerKey();
  }
  // Types the values as a user would, each change passing the dialog's
  // change handler.
  static void Fill(CSettingsDialog& dialog, const std::string& address, int tcp_port, int udp_port = 7777) {
    // Fill takes the UDP port with a default of 7777, the value the saved file is later compared
    // with.
    static_cast<wxSpinCtrl*>(dialog.FindWindow(sid::kUdpPort))->SetValue(udp_port);
    static_cast<wxTextCtrl*>(dialog.FindWindow(sid::kAddress))->SetValue(address);
    static_cast<wxTextCtrl*>(dialog.FindWindow(sid::kLocalAddress))->SetValue("127.0.0.1");
    static_cast<wxSpinCtrl*>(dialog.FindWindow(sid::kTcpPort))->SetValue(tcp_port);
    // A spin control's value set by code sends no event of its own.
    wxCommandEvent changed(wxEVT_SPINCTRL, sid::kTcpPort);
    // Sent last, so the dialog's handler sees the fields complete when it decides about the
    // buttons.
    dialog.ProcessWindowEvent(changed);
  }
  // Counts boxes whose whole text matches, which shows a message came exactly once; Holds is
  // content with a part of a text.
  std::size_t Count(const std::string& text) const {
    return static_cast<std::size_t>(std::count(dialogs_.texts.begin(), dialogs_.texts.end(), text));
  }
  bool Holds(const std::string& part) const {
    for (const std::string& text : dialogs_.texts)
      if (text.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(SettingsDialogTest, TestUsesTheFieldsAndApplyWritesTheFileOnce) {
  test_peer::ControllerPeer peer("assignment", test_peer::kPeerKey);
  const int port = peer.Port();
  ASSERT_GT(port, 0);
  CClientFrame& frame = Start();
  // Counted with the window already open, so threads the toolkit started for it are not taken for
  // leftovers of the connection.
  const std::size_t threads_with_window = ThreadCount();
  CModalAnswer<CSettingsDialog> answer(
      [&](CSettingsDialog& dialog) {
        // Nothing has changed yet, so there is nothing to apply; Fill's changes enable the button.
        EXPECT_FALSE(dialog.FindWindow(sid::kApply)->IsEnabled());
        Fill(dialog, "127.0.0.1", port, FreeUdpPort());
        // Search asks the UDP port alone: the fields that name the peer
        // do not help it, and no discovery peer answers.
        ASSERT_TRUE(Press(&dialog, sid::kSearch));
        EXPECT_TRUE(Holds("*** No UDP Connection to the Kelo Controller! ***"));
        // The search needed a silent port. Now the usual one returns, since it is the value that
        // Apply writes.
        static_cast<wxSpinCtrl*>(dialog.FindWindow(sid::kUdpPort))->SetValue(7777);
        ASSERT_TRUE(Press(&dialog, sid::kTest));
        EXPECT_TRUE(Holds("State: Kelo Controller found"));
        Settle();
        EXPECT_TRUE(Screenshot(&dialog, "keloassign_settings_dialog"));
        ASSERT_TRUE(Press(&dialog, sid::kApply));
        // Applying leaves nothing unsaved, so the OK that follows must not write again: the
        // "configuration saved" box is counted once below.
        EXPECT_FALSE(dialog.FindWindow(sid::kApply)->IsEnabled());
        ASSERT_TRUE(Press(&dialog, sid::kOk));
      });
  frame.OnEditConnection();
  EXPECT_TRUE(answer.Answered());
  EXPECT_EQ(Count("State: configuration saved."), 1u);
  EXPECT_TRUE(frame.connected());
  // The comparison is exact: section order, key order and CR LF all count.
  EXPECT_EQ(test_peer::ReadAll(frame.SettingsPath().string()),
            "[KVDDS_HOST]\r\nKVDDS_REMOTE=127.0.0.1\r\nKVDDS_LOCAL=127.0.0.1\r\n[KVDDS_SERVICE]\r\nTCP=" +
                std::to_string(port) + "\r\nUDP=7777\r\n");
  // The frame is closed and destroyed before the threads are counted, since it holds the
  // connection.
  frame.Close(true);
  started_.frame.reset();
  Settle();
  // The connection and the checks leave no thread behind.
  EXPECT_LE(ThreadCount(), threads_with_window);
}

// The start connects to the address the file holds, without asking the
// network, and tells each failure in its box while the window stays usable.
TEST_F(SettingsDialogTest, TheStartConnectsToTheStoredAddressOrTellsWhy) {
  test_peer::ControllerPeer peer("assignment", test_peer::kPeerKey);
  const int port = peer.Port();
  ASSERT_GT(port, 0);
  // This peer lives only for the block, so afterwards its port has no listener and a connection to
  // it fails.
  int dead_port = 0;
  {
    test_peer::ControllerPeer gone("assignment", test_peer::kPeerKey);
    dead_port = gone.Port();
  }
  const int silent_udp = FreeUdpPort();
  const std::string udp = "\r\nUDP=" + std::to_string(silent_udp) + "\r\n";
  // The first file is complete and connects. The second names an address but the dead port. The
  // third has a live port but no KVDDS_REMOTE, so the client has to ask by broadcast, on a UDP
  // port where nobody answers.
  const struct {
    std::string file;
    bool connected;
    const char* box;
  } cases[] = {
      {"[KVDDS_HOST]\r\nKVDDS_REMOTE=127.0.0.1\r\nKVDDS_LOCAL=127.0.0.1\r\n[KVDDS_SERVICE]\r\nTCP=" +
           std::to_string(port) + udp,
       true, nullptr},
      {"[KVDDS_HOST]\r\nKVDDS_REMOTE=127.0.0.1\r\n[KVDDS_SERVICE]\r\nTCP=" + std::to_string(dead_port) + udp,
       false, "Can't connect to the Kelo Controller!"},
      {"[KVDDS_HOST]\r\nKVDDS_LOCAL=127.0.0.1\r\n[KVDDS_SERVICE]\r\nTCP=" + std::to_string(port) + udp, false,
       "The Kelo Controller does not answer broadcasts!"},
  };
  for (const auto& c : cases) {
    dialogs_.texts.clear();
    std::filesystem::create_directories(folder_ / "data" / "conf");
    // The file has to be in place before Start, which reads it; the temporary stream closes it
    // within this statement.
    std::ofstream(folder_ / "data" / "conf" / "vddsclient.ini", std::ios::binary) << c.file;
    CClientFrame& frame = Start({}, wxLANGUAGE_ENGLISH, true);
    EXPECT_EQ(frame.connected(), c.connected) << c.file;
    EXPECT_EQ(frame.GetStatusBar()->GetStatusText(1).utf8_string(),
              c.connected ? "Connected to Kelo Controller" : "No connection to Kelo Controller");
    EXPECT_EQ(frame.waiting_window(), nullptr);
    if (c.box == nullptr) {
      // The streamed text is evaluated only when the check fails, that is, when the list has a
      // first entry.
      EXPECT_TRUE(dialogs_.texts.empty()) << dialogs_.texts.front();
      // The peer's own record is consulted as well, so the connection is not judged by the
      // window's word alone.
      EXPECT_NE(test_peer::ControllerPeer::WaitForLine(peer.capture_file(), "checked"), "0");
      // The values in use are written back as the file the settings keep.
      EXPECT_EQ(test_peer::ReadAll(frame.SettingsPath().string()),
                "[KVDDS_HOST]\r\nKVDDS_REMOTE=127.0.0.1\r\nKVDDS_LOCAL=127.0.0.1\r\n[KVDDS_SERVICE]\r\nTCP=" +
                    std::to_string(port) + udp);
    } else {
      ASSERT_EQ(dialogs_.texts.size(), 1u) << c.file;
      // rfind from position 0 tests for a prefix: the box may go on with details after the
      // expected sentence.
      EXPECT_EQ(dialogs_.texts[0].rfind(c.box, 0), 0u) << dialogs_.texts[0];
      EXPECT_TRUE(frame.FindWindow(ids::kScanField)->IsEnabled());
    }
    // The window and its connection go before the next case writes its file and starts a new
    // client.
    frame.Close(true);
    started_.frame.reset();
    Settle();
  }
}

TEST_F(SettingsDialogTest, APeerGoneDuringATestLeavesTheDialogUsable) {
  // The peer ends with the block and only its port number is kept, so the test button meets a port
  // without a listener.
  int port = 0;
  {
    test_peer::ControllerPeer peer("assignment", test_peer::kPeerKey);
    port = peer.Port();
  }
  CClientFrame& frame = Start();
  CModalAnswer<CSettingsDialog> answer([&](CSettingsDialog& dialog) {
    Fill(dialog, "127.0.0.1", port);
    ASSERT_TRUE(Press(&dialog, sid::kTest));
    EXPECT_TRUE(Holds("*** Kelo Controller NOT found! ***"));
    EXPECT_TRUE(Holds("Host seems to be: "));
    // The waiting window must be gone once the test has failed, or it would stay over the dialog.
    EXPECT_EQ(frame.waiting_window(), nullptr);
    ASSERT_TRUE(Press(&dialog, sid::kCancel));
  });
  frame.OnEditConnection();
  EXPECT_TRUE(answer.Answered());
  EXPECT_FALSE(frame.connected());
}

TEST_F(SettingsDialogTest, AnUnwritableFileGivesTheMessage) {
  CClientFrame& frame = Start();
  // A folder in the file's place: no rename can put a file there.
  std::filesystem::remove(frame.SettingsPath());
  // Creates the folder under the file's name together with a child, so it is not empty and a plain
  // remove can't clear it away either.
  std::filesystem::create_directories(frame.SettingsPath() / "block");
  CModalAnswer<CSettingsDialog> answer([&](CSettingsDialog& dialog) {
    Fill(dialog, "10.1.2.3", 3001);
    ASSERT_TRUE(Press(&dialog, sid::kApply));
    EXPECT_TRUE(Holds("Error: can't save configuration!"));
    // The dialog must not count the failed write as saved; Cancel then still closes it.
    EXPECT_FALSE(dialog.saved());
    ASSERT_TRUE(Press(&dialog, sid::kCancel));
  });
  frame.OnEditConnection();
  EXPECT_TRUE(answer.Answered());
}

}  // namespace
}  // namespace kelo::assign::testing
