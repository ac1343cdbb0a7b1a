// Password policies on a real user file: the rules of the user's group and
// the file's settings, the check of a new password with its messages, the
// description, the days left under a fixed clock, and the change of a
// password that is due before a session is handed out.
#include <gtest/gtest.h>

#include "platform/atl/coledatetimespan.h"
#include "engines/security/password_policies.h"
#include "engines/security/security_ids.h"
#include "engines/security/security_texts.h"
#include "engines/security/tests/security_test_fixture.h"
#include "store/kelo_store_groups.h"

using kelo::store::CKeloStoreFilePassWord;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreKey;
using kelo::store::CKeloStorePasswordPolicies;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;

namespace kelo::security::test {

using kelo::storage::smfSingleWriter;
using kelo::storage::sofNone;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

// A default Policy switches every rule off: zero sets no length or expiry, false asks for no kind
// of character. The tests name only the fields they need.
struct Policy {
  ULONG valid_days = 0;
  ULONG min_length = 0;
  bool upper = false, lower = false, digits = false;
};

class PasswordPoliciesTest : public SecurityEngineTest {
 protected:
  // Puts the user into a new group with this policy; the file's settings
  // get the given minimum length and valid days.
  void SetPolicy(const Policy& policy, ULONG file_min_length = 0, ULONG file_valid_days = 0) {
    CComVariant result, hint;
    // The group is made once, on the first call in a test. Later calls write new values over its
    // rules, so a test can go through several policies without making a second group of the same
    // name.
    if (!group_.IsValid()) {
      CComPtr<IDispatch> made;
      ASSERT_EQ(users_->CreateGroup(&made), S_OK);
      group_ = CKeloStorage(made.Get());
      ASSERT_TRUE(CKeloStoreGroup(group_).SetGroupName("St\xE9rilisation", false));
      ASSERT_EQ(users_->Validate(made.Get(), &result, &hint), S_OK);
    }
    CKeloStoreGroup group(group_);
    CManagedObjectPtr<CKeloStorePasswordPolicies> rules = group.GetPasswordPolicies(true, false);
    ASSERT_TRUE(rules);
    CKeloStorage storage = rules->GetStorage();
    // The names are more than labels: the rule texts of Check and Describe are built from them, as
    // in "Longueur minimale: 8" or "Majuscule". A name changed here has to change in the expected
    // texts below as well.
    const struct {
      ULONG id;
      ULONG value;
      const char* name;
    } values[] = {{4, policy.valid_days, "Jours"},       {5, policy.min_length, "Longueur minimale"},
                  {6, policy.upper, "Majuscule"},          {7, policy.lower, "Minuscule"},
                  {8, policy.digits, "Chiffre"}};
    for (const auto& value : values) {
      CKeloProperty property = storage.CreateProperty(value.id, sofNone);
      ASSERT_TRUE(property.IsValid());
      // Ids 4 and 5 hold numbers. From 6 on the value is a yes or no, carried through the table as
      // 0 or 1 and stored as a bool.
      if (value.id <= 5) {
        ASSERT_TRUE(property.SetValueULong(value.value, false, true));
      } else {
        ASSERT_TRUE(property.SetValueBool(value.value != 0, false, true));
      }
      ASSERT_TRUE(property.SetName(value.name));
    }
    CComPtr<IDispatch> settings;
    ASSERT_EQ(users_->GetSettings(&settings), S_OK);
    CKeloStorage file_settings(settings.Get());
    // The file's settings number their properties differently from the group's rules: the minimum
    // length is under 6 here but under 5 there, where 6 is the upper-case flag. The valid days are
    // under 4 in both.
    ASSERT_TRUE(file_settings.CreateProperty(6, sofNone).SetValueULong(file_min_length, false, true));
    ASSERT_TRUE(file_settings.CreateProperty(4, sofNone).SetValueULong(file_valid_days, false, true));
    CKeloStoreUser user(user_);
    // The user joins the group by its name, so this text has to match the one given to
    // SetGroupName above.
    ASSERT_TRUE(user.SetGroup("St\xE9rilisation", false));
    ASSERT_EQ(users_->Validate(user_.GetDispatch(), &result, &hint), S_OK);
    ASSERT_EQ(users_->Commit(), S_OK);
  }

  void TearDown() override {
    // The handle is dropped before the base fixture tears down the user file it came from.
    group_ = CKeloStorage();
    SecurityEngineTest::TearDown();
  }

  // Empty until the first SetPolicy. GoogleTest builds a new fixture for each test, so no group is
  // carried over to the next one.
  CKeloStorage group_;

  // Reads the rules through a wrapper of its own. Tests call it again after SetPolicy instead of
  // relying on an object loaded earlier.
  CPasswordPolicies Loaded() {
    CPasswordPolicies policies;
    CKeloStoreUser user(user_);
    policies.Load(&user);
    return policies;
  }

  // A form as the host fills it.
  static void Fill(CKeloStoreFilePassWord& form, const char* current, const char* fresh, const char* repeated) {
    EXPECT_TRUE(form.Create(smfSingleWriter));
    EXPECT_TRUE(form.SetDefaults(CKeloStoreFilePassWord::FORM_CHANGE));
    CKeloStorage storage = form.GetStorage();
    // Ids 5, 6 and 7 are the current password, the new one and its repetition. They are written
    // after SetDefaults so that the defaults cannot replace them.
    storage.CreateProperty(5, sofNone).SetValueString(current, false, true);
    storage.CreateProperty(6, sofNone).SetValueString(fresh, false, true);
    storage.CreateProperty(7, sofNone).SetValueString(repeated, false, true);
  }
};

// The larger number wins, for the length and for the days alike: 6 in the group and 8 in the file
// give 8 characters and 8 days, 10 and 8 give 10. Each case uses one number for both values.
TEST_F(PasswordPoliciesTest, TheStricterOfGroupAndFileWins) {
  const struct {
    ULONG group, file, expected;
  } cases[] = {{6, 8, 8}, {10, 8, 10}, {0, 0, 0}};
  for (const auto& c : cases) {
    SetPolicy({.valid_days = c.group, .min_length = c.group}, c.file, c.file);
    const CPasswordPolicies policies = Loaded();
    EXPECT_EQ(policies.GetMinLength(), static_cast<LONG>(c.expected)) << c.group << " " << c.file;
    EXPECT_EQ(policies.GetValidDays(), static_cast<LONG>(c.expected));
  }
}

TEST_F(PasswordPoliciesTest, ANewPasswordIsCheckedRuleByRuleInOrder) {
  SetPolicy({.min_length = 8, .upper = true, .lower = true, .digits = true});
  const CPasswordPolicies policies = Loaded();
  const CString too_short = SecurityText(IDS_PASSWORD_TOO_SHORT);
  const CString differ = SecurityText(IDS_PASSWORDS_DIFFER);
  const CString same = SecurityText(IDS_OLD_EQUALS_NEW);
  const CString empty = SecurityText(IDS_PASSWORD_EMPTY);
  // Each broken rule adds a line, joined by CR LF with none at the end. "abc" against "abd" is
  // shorter than 8, differs from its repetition and lacks a capital and a digit, but has its
  // lower-case letter: four lines. An unchanged password fails only under kMustDifferFromOld.
  // Literals such as "\xDC" "bung" are split because a hex escape would also take in the b.
  const struct {
    const char* current;
    const char* fresh;
    const char* repeated;
    ULONG flags;
    bool passes;
    CString text;
  } cases[] = {
      {"", "abc", "abd", 0, false, too_short + "\r\n" + differ + "\r\nMajuscule\r\nChiffre"},
      {"", "", "", 0, false, empty + "\r\n" + too_short + "\r\nMajuscule\r\nMinuscule\r\nChiffre"},
      {"Ancien-99", "Ancien-99", "Ancien-99", CPasswordPolicies::kMustDifferFromOld, false, same},
      {"Ancien-99", "Ancien-99", "Ancien-99", 0, true, ""},
      {"", "Nouveau-2026", "Nouveau-2026", CPasswordPolicies::kMustDifferFromOld, true, ""},
      // Letters beyond ASCII count for their case (texts of the ANSI code
      // page: "Übung-2026", "ÉTÉ-2026à", "été-à-12").
      {"", "\xDC" "bung-2026", "\xDC" "bung-2026", 0, true, ""},
      {"", "\xC9T\xC9-2026\xE0", "\xC9T\xC9-2026\xE0", 0, true, ""},
      {"", "\xE9t\xE9-\xE0-12", "\xE9t\xE9-\xE0-12", 0, false, "Majuscule"},
  };
  for (const auto& c : cases) {
    CKeloStoreFilePassWord form;
    Fill(form, c.current, c.fresh, c.repeated);
    // The text starts out filled to show that Check replaces it, and leaves it empty when the
    // password passes.
    CString text = "left over";
    EXPECT_EQ(policies.Check(form, c.flags, &text), c.passes) << c.fresh;
    EXPECT_EQ(text.str(), c.text.str()) << c.fresh;
  }
}

TEST_F(PasswordPoliciesTest, AnEmptyPasswordNeverPassesEvenWithoutRules) {
  // No Load here: the empty password is refused even by an object that holds no rules.
  const CPasswordPolicies none;
  CKeloStoreFilePassWord form;
  Fill(form, "", "", "");
  CString text;
  EXPECT_FALSE(none.Check(form, 0, &text));
  EXPECT_EQ(text.str(), SecurityText(IDS_PASSWORD_EMPTY).str());
  EXPECT_TRUE(none.Describe().IsEmpty());
}

// The length is given with its number, the character rules by name alone, joined by a comma; rules
// that are off do not appear.
TEST_F(PasswordPoliciesTest, TheDescriptionNamesTheRules) {
  SetPolicy({.min_length = 8});
  EXPECT_EQ(Loaded().Describe().str(), "Longueur minimale: 8");
  SetPolicy({.min_length = 8, .upper = true, .digits = true});
  EXPECT_EQ(Loaded().Describe().str(), "Longueur minimale: 8, Majuscule, Chiffre");
}

TEST_F(PasswordPoliciesTest, DaysLeftAndDueUnderAFixedClock) {
  SetPolicy({.valid_days = 90});
  CPasswordPolicies policies = Loaded();
  CKeloStoreUser user(user_);
  CManagedObjectPtr<CKeloStoreStrongRoom> room = user.GetStrongRoom(false, false);
  CManagedObjectPtr<CKeloStoreKey> key = room->GetKey(false, false);
  // The age of a password counts from the date of the key in the user's strong room, so each case
  // adds its age to that date instead of reading the real clock.
  const COleDateTime set = key->GetDate();
  // The days left are cut toward zero. With 90 valid days, an age of 89 days 23 hours leaves one
  // hour, so 0; 90 days 12 hours is half a day over, still 0 and not yet due. At 91 days 1 hour
  // the result is -1 and the change is due.
  const struct {
    COleDateTimeSpan age;
    int days_left;
    bool due;
  } cases[] = {
      {COleDateTimeSpan(0, 0, 0, 0), 90, false},
      {COleDateTimeSpan(89, 23, 0, 0), 0, false},
      {COleDateTimeSpan(90, 12, 0, 0), 0, false},
      {COleDateTimeSpan(91, 1, 0, 0), -1, true},
  };
  for (const auto& c : cases) {
    const COleDateTime now = set + c.age;
    EXPECT_EQ(policies.GetDaysLeft(user, now), c.days_left) << c.age.GetTotalDays();
    EXPECT_EQ(policies.IsChangeDue(user, now), c.due) << c.age.GetTotalDays();
  }
  // Without expiry the age does not matter; the must-change flag alone does.
  SetPolicy({});
  // Loaded again because the object from above still holds the 90 days.
  policies = Loaded();
  EXPECT_FALSE(policies.IsChangeDue(user, set + COleDateTimeSpan(4000.0)));
  ASSERT_TRUE(user.SetMustChangePassword(true, false));
  EXPECT_TRUE(Loaded().IsChangeDue(user, set));
}

TEST_F(PasswordPoliciesTest, APasswordDueForChangeIsChangedBeforeTheSession) {
  SetPolicy({.min_length = 8, .digits = true});
  CKeloStoreUser user(user_);
  ASSERT_TRUE(user.SetMustChangePassword(true, false));

  // Refused by the policy: no session, and the old password still opens.
  host_->answers = {kUserPassword};
  // "court" has five letters and no digit, so it breaks both rules set above.
  host_->new_password = host_->repetition = "court";
  EXPECT_FALSE(Session(company_, user_, E_FAIL));
  EXPECT_TRUE(user.MustChangePassword());

  host_->new_password = host_->repetition = "Nouveau-2026";
  // The old password answers the form for the change, the new one the log-on that follows.
  host_->answers = {kUserPassword, "Nouveau-2026"};
  // Set back so that the form of the refused attempt is not counted below.
  host_->forms = 0;
  CComPtr<ISecuritySession2> session = Session(company_, user_);
  ASSERT_TRUE(session);
  EXPECT_EQ(host_->forms, 2);  // the change, then the log-on with the new password
  EXPECT_FALSE(user.MustChangePassword());
  CManagedObjectPtr<CKeloStoreStrongRoom> room = user.GetStrongRoom(false, false);
  // The change must lock the certificate under the new password; clearing the must-change flag
  // alone would not be enough.
  EXPECT_FALSE(CStrongRoomKeys::OpenCertificate(room.Get(), kUserPassword));
  EXPECT_TRUE(CStrongRoomKeys::OpenCertificate(room.Get(), "Nouveau-2026"));
}

TEST_F(PasswordPoliciesTest, ChangePasswordTakesOnlyAUserAndNeedsTheOldPassword) {
  EXPECT_EQ(engine_->ChangePassword(company_.GetDispatch()), E_FAIL);
  host_->answers = {"pas le bon"};
  host_->new_password = host_->repetition = "Nouveau-2026";
  EXPECT_EQ(engine_->ChangePassword(user_.GetDispatch()), E_FAIL);
  // A wrong old password counts as a failed log-on, even though no session was asked for.
  EXPECT_EQ(CKeloStoreUser(user_).GetFailedLogons(), 1u);
  // Only the answer changes; the new password and its repetition are still set from above. The
  // successful change also brings the count of failed log-ons back to 0.
  host_->answers = {kUserPassword};
  EXPECT_EQ(engine_->ChangePassword(user_.GetDispatch()), S_OK);
  EXPECT_EQ(CKeloStoreUser(user_).GetFailedLogons(), 0u);
}

}  // namespace
}  // namespace kelo::security::test
