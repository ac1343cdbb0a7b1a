// Users, the company, name indices and the group lookup, the password form
// with its lock-out delay, and the older key layout taken over by a strong
// room.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/corelib/text/base32_compact.h"
#include "platform/corelib/variants/variant_safe_array.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_users_indices.h"
#include "store/tests/user_file_fixture.h"

using kelo::corelib::CBase32Compact;

namespace kelo::store::test {

using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::smfSingleWriter;
using kelo::storage::spfGdpr;
using kelo::storage::sptPassword;
using kelo::corelib::CVariantSafeArray;
using kelo::corelib::CKeloStorage;

namespace {

using UsersTest = UserFileTest;

template <class T>
T Section(const CKeloStorage& parent, LPCSTR name) {
  CKeloStorage node = parent.CreateStorage(name);
  node.SetClass(T::GetClassId());
  return T(node);
}

// The digest as openssl computes it, in the compact coding.
CString OpensslKey(const char* name) {
  std::string command = std::string("printf '%s' '") + name + "' | openssl md5 -binary | od -An -tx1 -v";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return CString();
  BYTE digest[16] = {};
  unsigned value = 0;
  int count = 0;
  while (count < 16 && std::fscanf(pipe, "%x", &value) == 1) digest[count++] = static_cast<BYTE>(value);
  pclose(pipe);
  if (count != 16) return CString();
  char key[27] = {};
  CBase32Compact::Encode(key, digest, 16);
  return CString(key);
}

TEST_F(UsersTest, NewUserHasItsDefaultsAndKeepsChangedValues) {
  CKeloStoreUsers users = Section<CKeloStoreUsers>(root_, "Users");
  ScopedChangeCounter counter(users.GetStorage());
  auto user = users.CreateUser(true);
  ASSERT_TRUE(user);
  EXPECT_EQ(counter->Count(STORE_CHANGE_TYPE_INSERT), 1);
  EXPECT_EQ(user->GetName().GetLength(), 26);
  EXPECT_TRUE(CKeloStoreUser::IsKindOf(user->GetStorage()));
  for (ULONG id = 3; id <= 11; ++id) EXPECT_TRUE(user->GetProperty(id).IsValid()) << id;
  EXPECT_FALSE(user->GetProperty(10).HasDisplay());
  EXPECT_EQ(user->GetGroupName(), "Caption") << "the manager's text for an unknown group";
  EXPECT_TRUE(user->MustChangePassword());
  EXPECT_NE(user->GetProperty(4).GetFlags() & spfGdpr, 0u);

  ASSERT_TRUE(user->SetMustChangePassword(false, false));
  ASSERT_TRUE(user->SetGroup("Operators", false));
  ASSERT_TRUE(users.Maintain(nullptr));
  EXPECT_FALSE(user->MustChangePassword());
  EXPECT_EQ(user->GetGroupName(), "Operators");
  EXPECT_EQ(users.GetCount(), 1);
}

TEST_F(UsersTest, NamesAndCountryCodes) {
  auto user = Section<CKeloStoreUsers>(root_, "Users").CreateUser(false);
  struct Case {
    LPCSTR first, last, withComma, withBlank;
  };
  const Case cases[] = {
      {"Ada", "Lovelace", "Lovelace, Ada", "Lovelace Ada"},
      {"Ada", "", "", ""},
      {"", "Lovelace", "Lovelace", "Lovelace"},
  };
  for (const Case& c : cases) {
    user->GetProperty(4).SetValueString(c.first, false, true);
    user->GetProperty(5).SetValueString(c.last, false, true);
    EXPECT_EQ(user->GetFullName(true), c.withComma);
    EXPECT_EQ(user->GetFullName(false), c.withBlank);
  }

  CKeloStoreCompany company = Section<CKeloStoreCompany>(root_, "Company");
  company.GetStorage().CreateProperty(8).SetValueString("2", false, true);
  ASSERT_TRUE(company.SetDefaults());
  EXPECT_EQ(company.GetProperty(8).GetValue().vt, VT_UI4) << "an index kept as text is stored as a number";
  EXPECT_EQ(company.GetProperty(8).GetValueULong(), 2u);
  const std::pair<ULONG, LPCSTR> countries[] = {{0, "AL"}, {1, "DE"}, {2, ""}};
  for (const auto& [index, code] : countries) {
    company.GetProperty(8).SetValueULong(index, false, true);
    EXPECT_EQ(company.GetCountry(true), code) << index;
  }
  EXPECT_EQ(company.GetCountry(false), "Nowhere");
}

TEST_F(UsersTest, StoreOfAnotherClassIsEmpty) {
  CKeloStorage group = root_.CreateStorage("Group");
  group.SetClass(CKeloStoreGroup::GetClassId());
  group.CreateProperty(4).SetValueString("x", false, true);
  CKeloStoreUser user(group);
  EXPECT_FALSE(user.HasNode());
  EXPECT_TRUE(user.GetFirstName().IsEmpty());
  EXPECT_FALSE(user.SetGroup("x", false));
  EXPECT_FALSE(user.SetFailedLogons(3, false));
}

TEST_F(UsersTest, IndexKeysAreMd5DigestsInTheCompactCoding) {
  const CString key = UserIndexKey("Administrators");
  EXPECT_EQ(key.GetLength(), 26);
  EXPECT_EQ(key, UserIndexKey("Administrators"));
  EXPECT_NE(key, UserIndexKey("administrators"));
  EXPECT_TRUE(UserIndexKey("").IsEmpty());
  const CString peer = OpensslKey("Administrators");
  if (!peer.IsEmpty()) {
    EXPECT_EQ(key, peer);
  }
}

TEST_F(UsersTest, UserFindsItsGroupThroughTheIndex) {
  auto groups = Section<CKeloStoreGroups>(root_, "Groups");
  auto indices = Section<CKeloStoreUsersIndices>(root_, "UsersIndices");
  auto user = Section<CKeloStoreUsers>(root_, "Users").CreateUser(false);
  auto group = groups.CreateGroup(3, false);
  group->SetGroupName("Sterile goods", false);

  ASSERT_TRUE(user->SetGroup("Sterile goods", false));
  EXPECT_FALSE(user->GetGroup()) << "no index entry yet";
  auto groupIndices = indices.GetGroupIndices(false, false);
  ASSERT_TRUE(groupIndices) << "the lookup leaves the group indices behind";

  auto entry = groupIndices->Find(user->GetGroupKey(), true, true);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetName(), user->GetGroupKey());
  ASSERT_TRUE(entry->SetGroupStorageName(group->GetName()));
  ASSERT_TRUE(entry->SetGroupName(group->GetGroupName()));
  auto found = user->GetGroup();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetName(), group->GetName());
  EXPECT_EQ(found->GetType(), 3u);

  // A key whose node has another class gives an empty entry.
  groupIndices->GetStorage().CreateStorage("Foreign").SetClass(CKeloStoreUser::GetClassId());
  auto foreign = groupIndices->Find("Foreign", false, false);
  ASSERT_TRUE(foreign);
  EXPECT_FALSE(foreign->HasNode());
  EXPECT_TRUE(groupIndices->Remove("Foreign"));
  EXPECT_FALSE(groupIndices->Find("Foreign", false, false));
}

TEST_F(UsersTest, GroupChoicesStartWithTheUnknownGroupText) {
  auto indices = Section<CKeloStoreUsersIndices>(root_, "UsersIndices");
  auto groupIndices = indices.GetGroupIndices(true, false);
  groupIndices->Find("k1", true, false)->SetGroupName("  Admins");
  groupIndices->Find("k2", true, false);
  groupIndices->Find("k3", true, false)->SetGroupName("Nurses");

  CVariantSafeArray choices;
  ASSERT_TRUE(indices.GetGroupChoices(choices));
  ASSERT_EQ(choices.GetLength(), 4u);
  const char* expected[] = {"Caption", "Admins", "Nurses", ""};
  for (ULONG i = 0; i < 4; ++i) {
    CComVariant element;
    choices.GetAt(i, &element);
    ASSERT_EQ(element.vt, VT_BSTR);
    EXPECT_EQ(CString(element.bstrVal), expected[i]) << i;
  }

  // Without indices and without the text there is nothing to offer.
  ReleaseModuleStoreManager();
  CKeloStoreUsersIndices empty = Section<CKeloStoreUsersIndices>(root_, "Empty");
  CVariantSafeArray untouched;
  EXPECT_FALSE(empty.GetGroupChoices(untouched));
  EXPECT_EQ(untouched.vt, VT_EMPTY);
}

TEST_F(UsersTest, LockOutDelayDoublesFromTheFifthFailureAndSaturates) {
  const std::pair<ULONG, ULONG> cases[] = {
      {0, 0}, {4, 0}, {5, 32}, {6, 64}, {10, 1024}, {30, 1u << 30},
      {31, 0x80000000u}, {32, 0x80000000u}, {1000, 0x80000000u}, {0xFFFFFFFFu, 0x80000000u},
  };
  CKeloStoreFilePassWord form(CKeloStoreFilePassWord::FORM_ENTER);
  ASSERT_TRUE(form.Create(smfSingleWriter));
  ASSERT_TRUE(form.SetDefaults());
  auto user = Section<CKeloStoreUsers>(root_, "Users").CreateUser(false);
  for (const auto& [failures, seconds] : cases) {
    ASSERT_TRUE(user->SetFailedLogons(failures, false));
    ASSERT_TRUE(form.SetDelayFromUser(user->GetStorage()));
    EXPECT_EQ(form.GetDelay(), seconds) << failures << " failures";
  }
  auto group = Section<CKeloStoreGroups>(root_, "Groups").CreateGroup(3, false);
  EXPECT_FALSE(form.SetDelayFromUser(group->GetStorage()));
}

TEST_F(UsersTest, PasswordFormsHoldTheirFieldsByType) {
  struct Case {
    LONG type;
    std::vector<ULONG> present, absent;
  };
  const Case cases[] = {
      {CKeloStoreFilePassWord::FORM_SET_TEMPORARY, {3, 4, 6, 7}, {5, 8}},
      {CKeloStoreFilePassWord::FORM_ENTER, {3, 4, 5, 8}, {6, 7}},
      {CKeloStoreFilePassWord::FORM_CHANGE, {3, 4, 5, 6, 7, 8}, {}},
  };
  for (const Case& c : cases) {
    CKeloStoreFilePassWord form(c.type);
    ASSERT_TRUE(form.Create(smfSingleWriter));
    EXPECT_TRUE(CKeloStoreFilePassWord::IsKindOf(form.GetStorage()));
    ASSERT_TRUE(form.SetDefaults());
    for (ULONG id : c.present) EXPECT_TRUE(form.GetProperty(id).IsValid()) << c.type << ": " << id;
    for (ULONG id : c.absent) EXPECT_FALSE(form.GetProperty(id).IsValid()) << c.type << ": " << id;
    for (ULONG id : {5u, 6u, 7u}) {
      if (form.GetProperty(id).IsValid()) {
        EXPECT_EQ(form.GetProperty(id).GetType(), static_cast<ULONG>(sptPassword));
      }
    }
    EXPECT_EQ(form.SetPassword("secret"), c.type != CKeloStoreFilePassWord::FORM_SET_TEMPORARY);
    EXPECT_EQ(form.SetDelay(3), c.type != CKeloStoreFilePassWord::FORM_SET_TEMPORARY);
  }
  EXPECT_FALSE(CKeloStoreFilePassWord().SetDefaults()) << "a form without a type";
}

TEST_F(UsersTest, StrongRoomTakesOverTheOlderKeyLayout) {
  CKeloStoreCompany company = Section<CKeloStoreCompany>(root_, "Company");
  const CKeloStorage& node = company.GetStorage();
  node.CreateStream("Certificate").Write("cert", 4);
  node.CreateStream("Key").Write("key!", 4);
  auto strongRoom = company.GetStrongRoom(true, false);
  ASSERT_TRUE(strongRoom);
  ASSERT_TRUE(company.Maintain(nullptr));

  EXPECT_FALSE(node.GetStream("Certificate").IsValid());
  EXPECT_FALSE(node.GetStream("Key").IsValid());
  auto key = strongRoom->GetKey(false, false);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->GetState(), CKeloStoreKey::STATE_MIGRATED);
  EXPECT_EQ(key->GetDate().GetStatus(), COleDateTime::valid);
  auto stream = key->GetStream(false, false);
  ASSERT_TRUE(stream);
  std::vector<BYTE> bytes;
  ULONG size = 0;
  ASSERT_TRUE(stream->ReadAll(bytes, size));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "key!");
  auto certificate = strongRoom->GetCertificate(false, false);
  ASSERT_TRUE(certificate);
  EXPECT_TRUE(certificate->GetStream(false, false));

  // With one older stream only, nothing moves.
  CKeloStoreUser user = Section<CKeloStoreUser>(root_, "User");
  user.GetStorage().CreateStream("Key").Write("key!", 4);
  auto userRoom = user.GetStrongRoom(true, false);
  ASSERT_TRUE(userRoom->Migrate(nullptr));
  EXPECT_TRUE(user.GetStorage().GetStream("Key").IsValid());
  EXPECT_FALSE(userRoom->GetKey(false, false));
  // A key without its stream hands out none and makes none.
  auto bare = userRoom->GetKey(true, false);
  EXPECT_FALSE(bare->GetStream(false, false));
  EXPECT_FALSE(bare->GetStorage().GetStream("Key").IsValid());
}

}  // namespace
}  // namespace kelo::store::test
