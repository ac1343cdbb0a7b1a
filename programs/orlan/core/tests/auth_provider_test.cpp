/*
 * Checks logins against a scripted python peer and a real controller process, and the settings
 * against registry values. The fixture starts the peer and fills an in-memory user table;
 * VerifyUser is tested directly, AuthProvider through callbacks caught by an Outcome. Provider
 * tests first wait for the Outcome, then call WaitForLogin, and only then read the provider's
 * current user. The peer's capture file shows which requests really went out.
 */
#include "programs/orlan/core/auth_provider.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "programs/orlan/core/tests/controller_process.h"
#include "programs/orlan/core/testing/login_peer.h"
#include "kits/companion/data/testing/data_set_guard.h"
#include "platform/registry/registry.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::orlan {
namespace {

// The peer and the settings share this key; tests of a failing key swap in other bytes on the
// client side only.
const kelo::controller::Bytes kKey(32, 0x3C);

class AuthProviderTest : public ::testing::Test {
 protected:
  // The peer writes its capture file into the folder, so folder_ is declared first: it exists
  // before the peer starts and is removed after the peer has ended.
  AuthProviderTest() : folder_("orlan_login"), peer_(kKey, (folder_ / "capture").string()) {}

  void SetUp() override {
    // Port 0 means the peer never reported a port; failing here keeps the test body from running
    // against nothing.
    ASSERT_NE(peer_.port(), 0);
    settings_.port = peer_.port();
    settings_.client_key = kKey;
    ASSERT_TRUE(db_.Open(":memory:"));
    // Two active rows share the name alice with different groups, and carol is an administrator
    // marked deleted. The lookups below rest on both oddities.
    ASSERT_TRUE(db_.Run("CREATE TABLE tblUser(UserID INTEGER, UserText VARCHAR(50), UserGroup VARCHAR(50),"
                        " UserDeleted INTEGER);"
                        "INSERT INTO tblUser VALUES(4, 'alice', 'Administration', 0), (5, 'bob', 'Packing', 0),"
                        " (6, 'alice', 'Packing', 0), (7, 'carol', 'Administration', 1);")
                    .ok());
  }

  kelo::sys::testing::TempFolder folder_;
  testing::LoginPeer peer_;
  AuthSettings settings_;
  kelo::sqlite::Database db_;
};

// The result of one login, waited for within a generous bound.
struct Outcome {
  // Guards result between the sink and Wait, which may run on different threads.
  std::mutex lock;
  std::condition_variable arrived;
  std::optional<LoginResult> result;
  // The callback keeps a pointer to this Outcome, so the Outcome must outlive the login it was
  // handed to.
  AuthProvider::Done sink() {
    return [this](const LoginResult& got) {
      std::lock_guard<std::mutex> hold(lock);
      result = got;
      arrived.notify_all();
    };
  }
  // The predicate makes a result that came before the call count at once and ignores spurious
  // wake-ups. False means 30 seconds passed without one.
  bool Wait() {
    std::unique_lock<std::mutex> hold(lock);
    return arrived.wait_for(hold, std::chrono::seconds(30), [this] { return result.has_value(); });
  }
};

// Code -1 goes with the kinds that carry no usable answer. The mallory row has code 0 and still
// must not be ok, because success needs both code 0 and kAnswered.
TEST_F(AuthProviderTest, TheControllersAnswerDecides) {
  const struct {
    const char* user;
    const char* password;
    LoginResult::Kind kind;
    long code;
  } cases[] = {{"alice", "right", LoginResult::Kind::kAnswered, 0},
               {"alice", "wrong", LoginResult::Kind::kAnswered, 1},
               {"mallory", "right", LoginResult::Kind::kOtherUser, 0},
               {"chatty", "x", LoginResult::Kind::kTooLong, -1},
               {"garbled", "x", LoginResult::Kind::kMalformed, -1},
               {"silent", "x", LoginResult::Kind::kSilence, -1}};
  for (const auto& c : cases) {
    const auto started = std::chrono::steady_clock::now();
    const LoginResult result = VerifyUser(settings_, c.user, c.password);
    EXPECT_EQ(result.kind, c.kind) << c.user << " " << result.reason;
    EXPECT_EQ(result.code, c.code) << c.user;
    EXPECT_EQ(result.ok(), c.code == 0 && c.kind == LoginResult::Kind::kAnswered) << c.user;
    // The bound covers the silent peer too, so a login without an answer has to give up by itself.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8)) << c.user;
  }
  // This peer stays silent towards a client with another key, so the result is kSilence; on port 1
  // no listener is expected, hence kNotReached.
  settings_.client_key = kelo::controller::Bytes(32, 0x01);
  EXPECT_EQ(VerifyUser(settings_, "alice", "right").kind, LoginResult::Kind::kSilence);
  settings_.port = 1;
  EXPECT_EQ(VerifyUser(settings_, "alice", "right").kind, LoginResult::Kind::kNotReached);
}

TEST_F(AuthProviderTest, TheTextGoesUnchangedWithItsSeparatorAndZero) {
  // The literal is split because "\x11b" would be read as one hexadecimal escape. The q after the
  // second \x11 is no hexadecimal digit and needs no split.
  const LoginResult result = VerifyUser(settings_, "a\x11" "b", "p\x11q");
  EXPECT_EQ(result.kind, LoginResult::Kind::kAnswered);
  const std::vector<std::string> captured = peer_.Captured();
  ASSERT_EQ(captured.size(), 1u);
  // "a" U+0011 "b" U+0011 "p" U+0011 "q", each unit little endian.
  EXPECT_EQ(captured[0], "6100110062001100700011007100");
}

// While "slow" is pending, a second Login returns false and its callback is not used. The third
// argument demands an administrator: bob's Login still returns true, but his Outcome carries
// kNotAdministrator.
TEST_F(AuthProviderTest, ALoginRemembersTheUserAndASecondWaitsItsTurn) {
  AuthProvider provider(settings_);
  ASSERT_TRUE(provider.LoadUsers(&db_));
  Outcome slow;
  ASSERT_TRUE(provider.Login("slow", "x", false, slow.sink()));
  Outcome refused;
  EXPECT_FALSE(provider.Login("alice", "right", false, refused.sink()));
  ASSERT_TRUE(slow.Wait());
  provider.WaitForLogin();
  EXPECT_TRUE(slow.result->ok());
  EXPECT_EQ(provider.user_name(), "slow");
  EXPECT_FALSE(refused.result.has_value());

  Outcome alice;
  ASSERT_TRUE(provider.Login("alice", "right", true, alice.sink()));
  ASSERT_TRUE(alice.Wait());
  provider.WaitForLogin();
  EXPECT_EQ(provider.user_name(), "alice");
  EXPECT_EQ(provider.GetCurrentUserId(), 4);

  Outcome bob;
  ASSERT_TRUE(provider.Login("bob", "right", true, bob.sink()));
  ASSERT_TRUE(bob.Wait());
  EXPECT_EQ(bob.result->kind, LoginResult::Kind::kNotAdministrator);
  // Two requests, from slow and alice: neither the login refused while busy nor bob's reached the
  // peer, so the administrator check comes before any sending.
  EXPECT_EQ(peer_.Captured().size(), 2u);
}

// The first alice row, id 4 in Administration, wins over id 6 in Packing. Deleted carol is neither
// listed nor an administrator, and an unknown name gives id 0.
TEST_F(AuthProviderTest, UsersAreTheActiveRowsAndTheFirstOfANameDecides) {
  AuthProvider provider(settings_);
  ASSERT_TRUE(provider.LoadUsers(&db_));
  EXPECT_EQ(provider.UserNames(), (std::vector<std::string>{"alice", "bob", "alice"}));
  EXPECT_TRUE(provider.IsAdministrator("alice"));
  EXPECT_FALSE(provider.IsAdministrator("bob"));
  EXPECT_FALSE(provider.IsAdministrator("carol"));
  EXPECT_EQ(provider.FindUserId("alice"), 4);
  EXPECT_EQ(provider.FindUserId("nobody"), 0);
}

TEST_F(AuthProviderTest, AnActiveUserStaysAndADeletedOneIsLoggedOut) {
  AuthProvider provider(settings_);
  ASSERT_TRUE(provider.LoadUsers(&db_));
  Outcome alice;
  ASSERT_TRUE(provider.Login("alice", "right", false, alice.sink()));
  ASSERT_TRUE(alice.Wait());
  provider.WaitForLogin();
  ASSERT_TRUE(provider.HasUser());
  // True means the user was logged out by this call, so false is the good case here.
  EXPECT_FALSE(provider.CheckUserStillActive(&db_));
  EXPECT_EQ(provider.user_name(), "alice");
  // Marks both alice rows, 4 and 6, so no active row of that name remains.
  ASSERT_TRUE(db_.Run("UPDATE tblUser SET UserDeleted = 1 WHERE UserText = 'alice';").ok());
  EXPECT_TRUE(provider.CheckUserStillActive(&db_));
  EXPECT_FALSE(provider.HasUser());
}

// The controller's own answers, its check through the main program's host
// included; the python3 peer above gives those it never gives.
TEST(AuthAgainstControllerTest, TheControllerAnswersThroughTheMainProgram) {
  kelo::sys::testing::TempFolder data("orlan_login_controller");
  // The controller gets the same key as the settings, so only the last case, with its changed key,
  // fails the client check.
  testing::ControllerProcess controller(data.path(), kKey);
  ASSERT_TRUE(controller.ready());
  AuthSettings settings;
  settings.port = controller.tcp_port();
  settings.client_key = kKey;
  settings.timeout_ms = 10000;
  const struct {
    const char* user;
    const char* password;
    bool right_key;
    LoginResult::Kind kind;
    // A wrong password and an unknown user give the same code, so the answer does not tell them
    // apart. "Müller" also shows that a name outside ASCII comes back unchanged in answer_user.
    long code;
  } cases[] = {{"sys", "geheim", true, LoginResult::Kind::kAnswered, 0},
               {"sys", "wrong", true, LoginResult::Kind::kAnswered, -2147023570},
               {"Müller", "geheim", true, LoginResult::Kind::kAnswered, -2147023570},
               // The refusal word of a failed client check is no answer.
               {"sys", "geheim", false, LoginResult::Kind::kMalformed, -1}};
  for (const auto& c : cases) {
    // A fresh copy for each case keeps the wrong key from leaking into later ones.
    AuthSettings used = settings;
    if (!c.right_key) used.client_key = kelo::controller::Bytes(32, 0x3D);
    const LoginResult result = VerifyUser(used, c.user, c.password);
    EXPECT_EQ(result.kind, c.kind) << c.user << " " << c.password << " " << result.reason;
    EXPECT_EQ(result.code, c.code) << c.user << " " << c.password;
    if (c.kind == LoginResult::Kind::kAnswered) EXPECT_EQ(result.answer_user, c.user);
  }
  // No user table is loaded: a login that does not demand an administrator works without one.
  AuthProvider provider(settings);
  Outcome sys;
  ASSERT_TRUE(provider.Login("sys", "geheim", false, sys.sink()));
  ASSERT_TRUE(sys.Wait());
  provider.WaitForLogin();
  EXPECT_TRUE(sys.result->ok());
  EXPECT_EQ(provider.user_name(), "sys");
}

TEST(AuthSettingsTest, TheUsersValuesReplaceTheLocalDefaults) {
  kelo::controller::data::testing::DataSetGuard guard;
  const AuthSettings defaults = ReadAuthSettings(kKey);
  EXPECT_EQ(defaults.host, "127.0.0.1");
  EXPECT_EQ(defaults.port, 3000);
  EXPECT_EQ(defaults.client_key, kKey);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quorvane\\Orlan\\Application", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char host[] = "10.0.0.7";
  // sizeof counts the terminating zero, which REG_SZ data should include.
  ASSERT_EQ(RegSetValueExA(key, "AuthHost", 0, REG_SZ, reinterpret_cast<const BYTE*>(host), sizeof host), ERROR_SUCCESS);
  const struct {
    DWORD type;
    std::string data;
    // The bytes b9 0b 00 00 are 0x0bb9 = 3001, lowest byte first. The third case is 65536, one
    // above the largest port, and like the text "port" it falls back to 3000. The explicit lengths
    // keep the zero bytes in the strings.
    int port;
  } cases[] = {{REG_DWORD, std::string("\xb9\x0b\0\0", 4), 3001},
               {REG_SZ, std::string("3002\0", 5), 3002},
               {REG_DWORD, std::string("\0\0\x01\0", 4), 3000},
               {REG_SZ, std::string("port\0", 5), 3000}};
  for (const auto& c : cases) {
    ASSERT_EQ(RegSetValueExA(key, "AuthPort", 0, c.type, reinterpret_cast<const BYTE*>(c.data.data()),
                             static_cast<DWORD>(c.data.size())),
              ERROR_SUCCESS);
    const AuthSettings read = ReadAuthSettings({});
    EXPECT_EQ(read.host, "10.0.0.7");
    EXPECT_EQ(read.port, c.port) << c.port;
  }
  RegCloseKey(key);
}

}  // namespace
}  // namespace kelo::orlan
