// Sessions, rights and log-out against stand-ins of the user, security and
// audit-trail engines; the idle log-out under a clock and key state of the
// test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/sys/clock.h"
#include "frame/app/active_hook.h"
#include "frame/app/collection_rights_needed.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/user_session.h"
#include "frame/app/workers/thread_import.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_object_users.h"

using kelo::store::CKeloStoreObjectRecord;
using kelo::store::CKeloStoreObjectSecurity;

namespace kelo::app {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace testing;

constexpr const char* kDevices = "U6r3zuapAjmqqmm5Pz177tjxFi";
constexpr ULONG kAdd = 4;
constexpr ULONG kModify = 5;
// A rights word has two independent halves: bit 0 grants the right and bit 16 has its use audited.
// A word of 0x10000 is therefore audited but still refused.
constexpr ULONG kGranted = 0x1;
constexpr ULONG kAudited = 0x10000;

// The application runs on fake engines, a fake command bus and fake dialogs, so a test sets what
// the user engine allows and how a dialog is answered, then reads back the calls, audit entries
// and broadcasts they recorded. Smith is the named user of most tests; the empty user name stands
// for nobody, the session in force before any log-in.
class UserSession : public ::testing::Test {
 protected:
  void SetUp() override {
    host_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    host_->Add(kelo::engines::kProgIdEngineSecurity, security_.Get());
    host_->Add(kelo::engines::kProgIdEngineProtocol, protocol_.Get());
    // The host is filled with the three engines before the application receives it.
    app_.SetEngineHost(host_.Get());
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    smith_ = users_->AddUser("Ab3kUser00000000000000000a", "John", "Smith");
  }
  bool Right(const char* object, ULONG right, bool ask = false) {
    return app_.IsRightEnabled(CComBSTR(object), right, ask);
  }
  void Grant(const std::string& user, const char* object, ULONG right, ULONG word) {
    // The assignment replaces an earlier word for the same user, object and right. A right that
    // should be both granted and audited needs both bits in one call, not two calls.
    users_->rights[user][{object, right}] = word;
  }
  void AuditSecurity(const std::string& user) {
    Grant(user, CKeloStoreObjectSecurity::GetStorageName(), CKeloStoreObjectSecurity::LOG_ON, kAudited);
    Grant(user, CKeloStoreObjectSecurity::GetStorageName(), CKeloStoreObjectSecurity::LOG_OFF, kAudited);
  }

  TemporaryProfile profile_;
  CComPtr<FakeEngineHost> host_ = MakeComObject<FakeEngineHost>();
  CComPtr<FakeUserEngine> users_ = MakeComObject<FakeUserEngine>();
  CComPtr<FakeSecurityEngine> security_ = MakeComObject<FakeSecurityEngine>();
  CComPtr<FakeProtocolEngine> protocol_ = MakeComObject<FakeProtocolEngine>();
  FakeCommandBus bus_;
  FakeDialogs dialogs_;
  // The application is declared after the bus and the dialogs it points to, so it is destroyed
  // before them.
  CKeloApp app_;
  CKeloStorage smith_;
};

TEST_F(UserSession, WithoutAUserEngineNothingThatNeedsARightIsAllowed) {
  {
    // This second application has no engine host at all, which is the hardest case: rights are
    // refused, not granted, when there is nobody to ask.
    CKeloApp bare;
    EXPECT_FALSE(bare.IsRightEnabled(CComBSTR(kDevices), kAdd, false));
    EXPECT_FALSE(bare.IsAuditEnabled(CComBSTR(kDevices), kAdd));
    EXPECT_STREQ(bare.GetUserNameA(), " - ");
    EXPECT_EQ(bare.GetUserSession(), nullptr);
  }
  // Making another application had put it in place of this one; once the inner block ends, the
  // fixture's application must be the current one again.
  EXPECT_EQ(CKeloApp::GetApp(), &app_);
  // Nor when the user engine gives nobody no session.
  users_->sessions_refused = true;
  EXPECT_FALSE(Right(kDevices, kAdd));
  CCollectionRightsNeeded needed;
  EXPECT_TRUE(needed.IsGranted());  // nothing needed
  needed.Add(kDevices, kAdd);
  // The empty list was granted a moment ago under the same refusing engine, so the answer changes
  // only because something is now needed.
  EXPECT_FALSE(needed.IsGranted());
}

TEST_F(UserSession, TheRightsWordGrantsLowAndAuditsHigh) {
  Grant("", kDevices, kAdd, kGranted);
  Grant("", kDevices, kModify, kAudited);
  EXPECT_TRUE(Right(kDevices, kAdd));
  // The word for this right is 0x10000: its upper half is set and its lower half is zero, so
  // auditing alone must not let the user through.
  EXPECT_FALSE(Right(kDevices, kModify));  // audited, not granted
  EXPECT_TRUE(app_.IsAuditEnabled(CComBSTR(kDevices), kModify));
  EXPECT_FALSE(app_.IsAuditEnabled(CComBSTR(kDevices), kAdd));
  // No word was ever set for right 6, and an unknown right counts as refused.
  EXPECT_FALSE(Right(kDevices, 6));
  EXPECT_EQ(dialogs_.logins, 0);  // a refused right with ask false offers no log-in

  CCollectionRightsNeeded needed;
  needed.Add(kDevices, kAdd);
  needed.Add(kDevices, kAdd);
  // Adding the same object and right twice counts once, while the same object with another right
  // is a new entry.
  EXPECT_EQ(needed.GetCount(), 1u);
  EXPECT_TRUE(needed.IsGranted());
  needed.Add(kDevices, kModify);
  EXPECT_EQ(needed.GetCount(), 2u);
  // One refused entry is enough to refuse the list, although the first is still granted.
  EXPECT_FALSE(needed.IsGranted());
}

TEST_F(UserSession, AskingForARefusedRightOffersTheLogIn) {
  // Only Smith has the right, so the first check, made for nobody, must fail. The call can return
  // true only if the right is checked again for the new user after the log-in.
  Grant("Smith, John", kDevices, kModify, kGranted);
  dialogs_.login_ok = true;
  dialogs_.login_user = smith_.GetDispatch();
  EXPECT_TRUE(Right(kDevices, kModify, true));
  EXPECT_EQ(dialogs_.logins, 1);
  EXPECT_STREQ(app_.GetUserNameA(), "Smith, John");
  EXPECT_TRUE(app_.OnUpdateFileLogout());
  EXPECT_EQ(bus_.broadcasts, (std::vector<std::string>{kMsgSessionChanged}));
}

TEST_F(UserSession, LogInAndOutWriteTheirAuditEntriesAndAnnounceChangesOnce) {
  // Nobody and Smith both get audited log-on and log-off words, so entries are due before the
  // log-in as well as after it.
  AuditSecurity("");
  AuditSecurity("Smith, John");
  dialogs_.login_ok = true;
  dialogs_.login_user = smith_.GetDispatch();
  ASSERT_TRUE(app_.Login());
  ASSERT_EQ(protocol_->entries.size(), 1u);
  EXPECT_EQ(protocol_->entries[0].right, CKeloStoreObjectSecurity::LOG_ON);
  EXPECT_EQ(protocol_->entries[0].object, CKeloStoreObjectSecurity::GetStorageName());
  // The entry's old value carries the outcome of the log-on as a boolean, true here and false for
  // the cancelled password change in a later test.
  EXPECT_EQ(protocol_->entries[0].old_value.vt, VT_BOOL);
  EXPECT_EQ(protocol_->entries[0].old_value.boolVal, VARIANT_TRUE);
  // The same user once more: no change to announce.
  ASSERT_TRUE(app_.Login());
  EXPECT_EQ(bus_.broadcasts.size(), 1u);

  app_.OnFileLogout();
  // The count is log-on, repeated log-on and log-off. Logging in as the same user again is audited
  // each time but broadcast only once, which is why the broadcasts reach 2 and not 3.
  ASSERT_EQ(protocol_->entries.size(), 3u);
  EXPECT_EQ(protocol_->entries[2].right, CKeloStoreObjectSecurity::LOG_OFF);
  EXPECT_EQ(bus_.broadcasts.size(), 2u);
  EXPECT_STREQ(app_.GetUserNameA(), " - ");
  EXPECT_FALSE(app_.OnUpdateFileLogout());
  // Logging out while only nobody is logged in writes no entry.
  app_.OnFileLogout();
  EXPECT_EQ(protocol_->entries.size(), 3u);
}

TEST_F(UserSession, ANamedUserNeedsASigningSession) {
  security_->signs = false;
  dialogs_.login_ok = true;
  dialogs_.login_user = smith_.GetDispatch();
  // The answers are used up in order: Retry leads to a second attempt that fails the same way, and
  // Cancel ends it. Two boxes are therefore expected.
  dialogs_.box_answers = {IDRETRY, IDCANCEL};
  EXPECT_FALSE(app_.Login());
  // Retry asked once more, Cancel logged out.
  EXPECT_EQ(dialogs_.boxes.size(), 2u);
  EXPECT_FALSE(app_.OnUpdateFileLogout());
  EXPECT_STREQ(app_.GetUserNameA(), " - ");
}

TEST_F(UserSession, AfterAFailedLogInNoOneIsOfferedTheLogOut) {
  // Nobody holds the company's signing session, which names no one.
  security_->company_signs = true;
  security_->signs = false;
  dialogs_.login_ok = true;
  dialogs_.login_user = smith_.GetDispatch();
  dialogs_.box_answers = {IDCANCEL};
  EXPECT_FALSE(app_.Login());
  // A session does exist after the failure, but it belongs to nobody. The log-out command must
  // depend on a named user, not on a session being there.
  EXPECT_NE(app_.GetUserSession(), nullptr);
  EXPECT_FALSE(app_.OnUpdateFileLogout());
  EXPECT_STREQ(app_.GetUserNameA(), " - ");
}

// An imported release nobody could sign waits for a user who may release.
TEST_F(UserSession, ALogInWithTheReleaseRightOffersTheSetAsideImports) {
  CThreadImport* imports = app_.GetImportThread(true);
  ASSERT_NE(imports, nullptr);
  imports->SetAside("/import/release.xml");
  dialogs_.login_ok = true;
  dialogs_.login_user = smith_.GetDispatch();
  ASSERT_TRUE(app_.Login());
  // Smith has no release right yet, so the log-in must leave the file set aside and post no
  // command.
  EXPECT_STREQ(imports->PeekFirst(), "");
  EXPECT_TRUE(bus_.Posted().empty());

  Grant("Smith, John", CKeloStoreObjectRecord::GetStorageName(), CKeloStoreObjectRecord::VALIDATE, kGranted);
  // The same user logs in again and nothing but the granted right has changed. The offer must hang
  // on the log-in itself, not on a change of user.
  ASSERT_TRUE(app_.Login());
  EXPECT_STREQ(imports->PeekFirst(), "/import/release.xml");
  EXPECT_EQ(bus_.Posted(), std::vector<UINT>{ID_CMD_IMPORT_RECORD});
  // Offered once: the next log-in finds nothing set aside.
  ASSERT_TRUE(app_.Login());
  EXPECT_EQ(bus_.Posted().size(), 1u);
}

TEST_F(UserSession, ACancelledPasswordChangeLogsNobodyIn) {
  AuditSecurity("");
  // The last argument makes this user change the password at log-on, and the next line has that
  // dialog cancelled.
  CKeloStorage jones = users_->AddUser("Xy9kUser00000000000000000b", "Ann", "Jones", true);
  dialogs_.password_change_ok = false;
  // The application's session of nobody audits the log-on of a release.
  ASSERT_TRUE(app_.IsAuditEnabled(CComBSTR(CKeloStoreObjectSecurity::GetStorageName()),
                                  CKeloStoreObjectSecurity::LOG_ON));
  CUserSession::Holder release;
  EXPECT_FALSE(CUserSession::CreateForUserOnce(release, jones.GetDispatch()));
  EXPECT_FALSE(release);
  EXPECT_EQ(dialogs_.password_changes, 1);
  // The order of steps is checked through the engine's record of calls: the password dialog must
  // come before a session is asked for, so cancelling leaves no call for a user session behind.
  for (const std::string& call : users_->calls) EXPECT_NE(call, "GetSession user");
  // The log-on is audited as failed.
  ASSERT_FALSE(protocol_->entries.empty());
  EXPECT_EQ(protocol_->entries[0].right, CKeloStoreObjectSecurity::LOG_ON);
  // The refused log-on still leaves an entry, with false as its outcome, so failed attempts can be
  // told from successful ones.
  EXPECT_EQ(protocol_->entries[0].old_value.boolVal, VARIANT_FALSE);
}

TEST_F(UserSession, UsersAreFoundByTheirNames) {
  users_->AddUser("Qq1kUser00000000000000000c", "Ann", "Jones");
  struct Case {
    const char* name;
    bool found;
  };
  // Names match without regard to case, commas or spaces, and in either order, so "john smith" and
  // "SMITHJOHN" both find Smith. The identifier must match exactly, including case, and a surname
  // alone or an empty text finds no one.
  const Case cases[] = {
      {"Smith, John", true}, {"john smith", true}, {"SMITHJOHN", true}, {"Ab3kUser00000000000000000a", true},
      {"ab3kuser00000000000000000a", false}, {"Smith", false}, {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<IDispatch> user = FindUserStorageByName(c.name);
    EXPECT_EQ(static_cast<bool>(user), c.found);
    if (user) {
      EXPECT_STREQ(CKeloStorage(user.Get()).GetName(), "Ab3kUser00000000000000000a");
    }
  }
  EXPECT_FALSE(FindUserStorageByName(nullptr));
}

TEST_F(UserSession, ReleaseAndExportSessions) {
  CUserSession::Holder release;
  EXPECT_TRUE(CUserSession::CreateForUser(release, smith_.GetDispatch(), kSessionRetry));
  EXPECT_TRUE(CUserSession::IsNamedUserIn(release));
  security_->signs = false;
  // A failed attempt with kSessionKeepPrevious keeps the session held.
  EXPECT_TRUE(CUserSession::CreateForUser(release, smith_.GetDispatch(), kSessionKeepPrevious));
  // Signing fails from here on, yet the call above returned true, because the holder still has the
  // named session from before.
  EXPECT_TRUE(CUserSession::IsNamedUserIn(release));
  EXPECT_FALSE(CUserSession::CreateForUser(release, smith_.GetDispatch(), 0));
  // Without the flag the same failure also clears the holder, so a caller cannot go on with the
  // old session by mistake.
  EXPECT_FALSE(release);

  CUserSession::Holder empty;
  EXPECT_FALSE(CUserSession::EnsureForExport(empty, 0x10002));
  CUserSession::Holder exporting;
  CUserSession::Create(exporting, false);
  // The holder has a session of nobody, and with these flags that is enough for an export. The
  // empty holder above was refused, so a session of some kind is required.
  EXPECT_TRUE(CUserSession::EnsureForExport(exporting, kSessionDefaultLogin | kSessionKeepPrevious));
  EXPECT_FALSE(CUserSession::IsNamedUserIn(exporting));
}

TEST_F(UserSession, TheInstallationIdentifierIsFitForAFileName) {
  EXPECT_STREQ(app_.GetInstallationIdentifier(), "Praxis_Nord_Sued___Co");
  EXPECT_STREQ(app_.GetConfigFileName(), "Kelo-Praxis_Nord_Sued___Co");
  ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
  const CString file = app_.___GetConfigFile();
  // The last 30 characters are the file name: 5 for "Kelo-", 21 for the identifier and 4 for the
  // extension. The folder before it is not checked.
  EXPECT_EQ(std::string(file).substr(std::string(file).size() - 30), "Kelo-Praxis_Nord_Sued___Co.zsl");
  EXPECT_EQ(std::string(CFileSystemHandler::GetInstance()->GetFileName(25)),
            profile_.base().string() + "/Transfer/Kelo-Cfg-Praxis_Nord_Sued___Co.zsl");
  {
    // An application made meanwhile names the files by its own engines,
    // which have no user file, until it goes.
    CKeloApp standing_in;
    // While the second application exists, file names come from its engines. It has none, so the
    // transfer file has no name, and an empty text is returned instead of a path with a gap in it.
    EXPECT_STREQ(CFileSystemHandler::GetInstance()->GetFileName(25), "");
  }
  EXPECT_EQ(std::string(CFileSystemHandler::GetInstance()->GetFileName(25)),
            profile_.base().string() + "/Transfer/Kelo-Cfg-Praxis_Nord_Sued___Co.zsl");
  CProfileSettings::SetRecentConfigFile("  /srv/transfer/chosen.zsl  ");
  // A file chosen by the user takes precedence over the name built from the identifier, and blanks
  // around it are trimmed.
  EXPECT_STREQ(app_.___GetConfigFile(), "/srv/transfer/chosen.zsl");
  // The library is one shared instance, so it is unloaded here to keep its texts from reaching
  // later tests.
  CResourceLibrary::GetInstance().Unload();
  // Without an identifier there is no transfer file at all.
  {
    CKeloApp bare;
    EXPECT_STREQ(bare.___GetClearingFile(true), "");
  }
}

// A key state the test sets.
class TestKeys : public IKeyState {
 public:
  // Reading the flag also clears it, so one input counts for one check only and the following idle
  // period can run undisturbed.
  bool TakeInputSeen() override { return std::exchange(seen, false); }
  bool seen = false;
};

TEST(ActiveHook, TheIdleLogOutFiresOncePerIdlePeriodAndNeverAtTheStart) {
  kelo::sys::ManualClock clock(0, 133617096000000000ULL);
  // The override makes the program read the test's clock until the end of the scope, so hours pass
  // without waiting.
  kelo::sys::ScopedClockOverride frozen(clock);
  TestKeys keys;
  CManagedObjectPtr<CActiveHook> hook = CActiveHook::GetInstance();
  hook->SetKeyState(&keys);
  EXPECT_EQ(CActiveHook::GetInstance().Get(), hook.Get());
  EXPECT_FALSE(hook->IsIdleFor(5));  // just started
  // 4 minutes 59 seconds are 299000 ms, one second short of the limit. The next step reaches
  // exactly 300000 ms, which must already count as idle for 5 minutes.
  clock.Advance(4 * 60 * 1000 + 59 * 1000);
  EXPECT_FALSE(hook->IsIdleFor(5));
  clock.Advance(1000);
  EXPECT_TRUE(hook->IsIdleFor(5));
  clock.Advance(60 * 60 * 1000);
  EXPECT_FALSE(hook->IsIdleFor(5));  // fired already
  keys.seen = true;
  // Fresh input sets the idle time back to zero, so this call is false although the hook is armed
  // again. Five more minutes must pass before it fires a second time.
  EXPECT_FALSE(hook->IsIdleFor(5));  // input arms it again
  clock.Advance(5 * 60 * 1000);
  EXPECT_TRUE(hook->IsIdleFor(5));
  EXPECT_FALSE(hook->IsIdleFor(0));  // no time: no log-out
}

}  // namespace
}  // namespace kelo::app
