/*
 * Checks the store that remembers which transfers have already taken place. Values describing one
 * transfer go in through StoreTransfer or GetTransfer, and TestTransfer then answers true when
 * given values are new or differ from the record. Below the list node sits one type node per kind,
 * and a type node holds records that are found by the digest in the values' text, except for
 * pushed clearings, which share a single record. The fixture prepares an empty list below a fresh
 * root, so no test sees the records of another. The last test commits to a file and reopens it
 * read-only.
 */
#include <gtest/gtest.h>

#include "store/kelo_store_transfers.h"
#include "store/tests/service_store_fixture.h"
#include "store/tests/store_test_support.h"

using kelo::store::CKeloStoreTransfer;
using kelo::store::CKeloStoreTransferTypes;
using kelo::store::CKeloStoreTransferValues;

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreTransferType;
using kelo::store::CKeloStoreTransfers;

namespace kelo::store_test {

using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::smfSingleReader;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;

namespace {

using Types = CKeloStoreTransferTypes;
using Values = CKeloStoreTransferValues;

// Both keys have 32 hexadecimal digits, the form from which a record name can be made. They differ
// so that storing both leads to two records wherever the kind keeps one record per digest.
constexpr char kDigest[] = "0123456789ABCDEF0123456789ABCDEF";
constexpr char kOtherDigest[] = "FEDCBA9876543210FEDCBA9876543210";

class TransferStoreTest : public FixedClockTest {
 protected:
  void SetUp() override {
    FixedClockTest::SetUp();
    root_ = NewRoot();
    // The users wrapper and the node are local to this method; the tests go on working through
    // transfers_, which is attached to the same node.
    CKeloStore users(root_);
    CKeloStorage node = users.OpenChildStorage(CKeloStoreTransfers::GetClassId(),
                                               CKeloStoreTransfers::GetStorageName(), true, false);
    transfers_.Attach(node);
    ASSERT_TRUE(transfers_.HasNode());
  }

  // Values carry the mode of their kind from ForKind, and the digest in the first text doubles as
  // the lookup key. The id is the same for all values made here, so the reopening test can
  // recognise it after a round trip.
  static Values Content(LONG kind, const char* text, const COleDateTime& time, const char* text2 = "") {
    Values values = Values::ForKind(kind, 0);
    values.SetText(text);
    values.SetText2(text2);
    values.SetTime(time);
    values.SetId("{5A4C1F3E-0000-4000-8000-000000000001}");
    return values;
  }

  CKeloStorage root_;
  CKeloStoreTransfers transfers_;
};

TEST_F(TransferStoreTest, KindsNamesAndModes) {
  struct Case {
    LONG kind;
    const char* name;
    LONG mode;
  };
  // Kinds 1 to 7 have a name; 0, 8 and 9 stand for the values just outside that range and give a
  // null name and mode 0. Among the valid kinds, 3 alone has mode 2.
  const Case cases[] = {{0, nullptr, 0},           {1, "tProductState", 1}, {2, "tClearingPull", 1},
                        {3, "tClearingPush", 2},   {4, "tMsi", 1},          {5, "tConfigStock", 1},
                        {6, "tConfigDevices", 1},  {7, "tConfigLinks", 1},  {8, nullptr, 0},
                        {9, nullptr, 0}};
  for (const Case& c : cases) {
    LPCOLESTR name = Types::GetName(c.kind);
    // A missing name must be a null pointer and not an empty text, so it is compared as a pointer
    // before any CString is built.
    if (c.name == nullptr) {
      EXPECT_EQ(name, nullptr) << c.kind;
    } else {
      EXPECT_EQ(CString(name), c.name) << c.kind;
    }
    EXPECT_EQ(Values::ModeOfKind(c.kind), c.mode) << c.kind;
    EXPECT_EQ(Values::ForKind(c.kind, 4).GetMode(), c.mode) << c.kind;
  }
  // Values made without a time report the null status instead of some default date, and after
  // SetKind the mode is that of the new kind.
  Values values(2, 17);
  EXPECT_EQ(values.GetNumber(), 17);
  EXPECT_EQ(values.GetTime().GetStatus(), COleDateTime::null);
  values.SetKind(7);
  EXPECT_EQ(values.GetMode(), 1);
}

TEST_F(TransferStoreTest, ParseTimeReadsFourteenDigits) {
  struct Case {
    const char* text;
    COleDateTime::DateTimeStatus status;
  };
  // The digits read as year, month, day, hour, minute and second: 2023 01 02 13 04 05.
  EXPECT_EQ(CKeloStoreTransfer::ParseTime("20230102130405"), Date(2023, 1, 2, 13, 4, 5));
  // Length is judged before content. Texts of 10 or 13 characters and a null pointer count as no
  // time at all, while 14 characters that form no date, such as month 13 or plain letters, are
  // invalid. Callers can thus tell an absent time from a broken one.
  for (const Case& c : {Case{"2023010213", COleDateTime::null}, Case{"2023010213040", COleDateTime::null},
                        Case{nullptr, COleDateTime::null}, Case{"20231302130405", COleDateTime::invalid},
                        Case{"yyyymmddhhmmss", COleDateTime::invalid}}) {
    EXPECT_EQ(CKeloStoreTransfer::ParseTime(c.text).GetStatus(), c.status) << (c.text ? c.text : "null");
  }
}

TEST_F(TransferStoreTest, StoredContentIsKnownUntilItChanges) {
  const Values stored = Content(Types::CONFIG_STOCK, kDigest, Date(2024, 1, 10, 8, 30), "stock");
  // True means that the values are not yet recorded, here because the list is still empty.
  EXPECT_TRUE(transfers_.TestTransfer(Types::CONFIG_STOCK, stored));
  EXPECT_EQ(transfers_.GetStorage().GetChildCount(), 0u);  // testing creates nothing

  ASSERT_TRUE(transfers_.StoreTransfer(Types::CONFIG_STOCK, stored));
  auto type = transfers_.GetTransferType(Types::CONFIG_STOCK, false, false);
  ASSERT_TRUE(type);
  EXPECT_EQ(type->GetName(), "tConfigStock");
  // The lookup takes its key from the first text of the values; with both flags false it creates
  // nothing when the record is absent.
  auto record = transfers_.GetTransfer(Types::CONFIG_STOCK, &stored, false, false);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetName(), CString(CKeloStorage::MakeCompactNameOfHex(kDigest).m_str));
  EXPECT_EQ(record->GetText(), kDigest);
  EXPECT_EQ(record->GetText2(), "stock");
  EXPECT_EQ(record->GetMode(), 1u);
  EXPECT_EQ(record->GetTime(), Date(2024, 1, 10, 8, 30));

  struct Case {
    const char* what;
    Values values;
    bool differs;
  };
  // A record counts as changed when the given time is later by a whole second or when a given text
  // is different. The second case adds 0.2 / 86400 of a day, which is a fifth of a second, and is
  // still the same time. Earlier times, a missing time and an empty second text are no difference.
  const Case cases[] = {
      {"same", stored, false},
      {"same time, a fraction later", Content(5, kDigest, COleDateTime(double(Date(2024, 1, 10, 8, 30)) + 0.2 / 86400), "stock"), false},
      {"earlier", Content(5, kDigest, Date(2024, 1, 9), "stock"), false},
      {"no time, no texts", Content(5, kDigest, COleDateTime(), ""), false},
      {"later", Content(5, kDigest, Date(2024, 1, 10, 8, 30, 1), "stock"), true},
      {"other second text", Content(5, kDigest, Date(2024, 1, 10, 8, 30), "links"), true},
  };
  for (const Case& c : cases) EXPECT_EQ(transfers_.TestTransfer(Types::CONFIG_STOCK, c.values), c.differs) << c.what;
  EXPECT_EQ(record->GetTime(), Date(2024, 1, 10, 8, 30));  // tests leave the record alone

  // Index 4 is the "later" case, so inserting or reordering cases above would change what is
  // stored here. Its digest is the same, so the existing record is updated: the count stays 1, and
  // the record object fetched earlier shows 08:30:01.
  ASSERT_TRUE(transfers_.StoreTransfer(Types::CONFIG_STOCK, cases[4].values));
  EXPECT_EQ(type->GetStorage().GetChildCount(), 1u);
  EXPECT_EQ(record->GetTime(), Date(2024, 1, 10, 8, 30, 1));
  EXPECT_TRUE(transfers_.StoreTransfer(Types::CONFIG_STOCK, Content(5, kOtherDigest, Date(2024, 1, 11))));
  EXPECT_EQ(type->GetStorage().GetChildCount(), 2u);
}

// For this kind the record name does not depend on the digest. The second store therefore
// overwrites the first, and the text that remains is the latest digest.
TEST_F(TransferStoreTest, PushedClearingsShareOneRecord) {
  ASSERT_TRUE(transfers_.StoreTransfer(Types::CLEARING_PUSH, Content(3, kDigest, Date(2024, 1, 1))));
  ASSERT_TRUE(transfers_.StoreTransfer(Types::CLEARING_PUSH, Content(3, kOtherDigest, Date(2024, 1, 2))));
  auto type = transfers_.GetTransferType(Types::CLEARING_PUSH, false, false);
  EXPECT_EQ(type->GetStorage().GetChildCount(), 1u);
  // Even values with an empty text find the record, because the text plays no part in the name for
  // this kind.
  const Values any = Content(3, "", COleDateTime());
  auto record = type->GetTransfer(Types::CLEARING_PUSH, &any, false, false);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetName(), CString(CKeloStorage::MakeCompactNameOfHex("00000000000000000000000000000000").m_str));
  EXPECT_EQ(record->GetMode(), 2u);
  EXPECT_EQ(record->GetText(), kOtherDigest);
  EXPECT_FALSE(transfers_.TestTransfer(Types::CLEARING_PUSH, Content(3, kOtherDigest, Date(2024, 1, 2))));
  // The first digest was replaced, so offering it again is a change although its time equals the
  // recorded one.
  EXPECT_TRUE(transfers_.TestTransfer(Types::CLEARING_PUSH, Content(3, kDigest, Date(2024, 1, 2))));
}

TEST_F(TransferStoreTest, NewTypesAndRecordsAreToldWhenAsked) {
  kelo::store::test::ScopedChangeCounter listEvents(transfers_.GetStorage());
  const Values values = Content(Types::PRODUCT_STATE, kDigest, Date(2024, 1, 1));
  // This one call creates the type node and the record in it. The list counts a single insertion,
  // that of the type node.
  auto record = transfers_.GetTransfer(Types::PRODUCT_STATE, &values, true, true);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetText(), kDigest);  // a new record takes the values at once
  EXPECT_EQ(listEvents->Count(STORE_CHANGE_TYPE_INSERT), 1);
  auto type = transfers_.GetTransferType(Types::PRODUCT_STATE, false, false);
  kelo::store::test::ScopedChangeCounter typeEvents(type->GetStorage());
  const Values other = Content(Types::PRODUCT_STATE, kOtherDigest, Date(2024, 1, 1));
  // The first call inserts the record and the second finds it, so the type node reports one
  // insertion. The list stays at 1, which shows that new records are told on their type node and
  // not on the list.
  transfers_.GetTransfer(Types::PRODUCT_STATE, &other, true, true);
  transfers_.GetTransfer(Types::PRODUCT_STATE, &other, true, true);
  EXPECT_EQ(typeEvents->Count(STORE_CHANGE_TYPE_INSERT), 1);
  EXPECT_EQ(listEvents->Count(STORE_CHANGE_TYPE_INSERT), 1);
}

TEST_F(TransferStoreTest, KeysThatAreNoDigestFindNothing) {
  // The keys fail in different ways: no hexadecimal digits, 16 digits instead of 32, and the right
  // length with a final G.
  for (const char* key : {"not a digest", "0123456789ABCDEF", "0123456789ABCDEF0123456789ABCDEG"}) {
    const Values values = Content(Types::MSI, key, Date(2024, 1, 1));
    // An unusable key is reported as different, yet storing it fails. A true result from
    // TestTransfer is therefore no promise that StoreTransfer will succeed.
    EXPECT_TRUE(transfers_.TestTransfer(Types::MSI, values)) << key;
    EXPECT_FALSE(transfers_.StoreTransfer(Types::MSI, values)) << key;
  }
  auto type = transfers_.GetTransferType(Types::MSI, false, false);
  ASSERT_TRUE(type);  // made by the store attempt, but empty
  EXPECT_EQ(type->GetStorage().GetChildCount(), 0u);
  // Kinds 8 and 0 have no name, so no type node can be made for them even when creation is asked
  // for.
  EXPECT_FALSE(transfers_.GetTransferType(8, true, false));
  EXPECT_FALSE(transfers_.StoreTransfer(0, Content(0, kDigest, Date(2024, 1, 1))));
}

TEST_F(TransferStoreTest, RecordWithoutValuesStampsItself) {
  // The clock has to be set before the record is created, since creation takes the stamp from it:
  // 4 March 2024, 05:06:07 becomes 20240304050607.
  SetNow(2024, 3, 4, 5, 6, 7);
  // Without values there is no digest to name the record after, so it gets a fixed name, the mode
  // of kind 1 and an id of its own.
  auto record = CKeloStoreTransferType::LookUpTransfer(root_, 1, nullptr, true, false);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetName(), "KeloTransfer");
  EXPECT_EQ(record->GetMode(), 1u);
  EXPECT_EQ(record->GetProperty(CKeloStoreTransfer::TIME).Build(), "20240304050607");
  // A GUID in text form has 36 characters, and the two braces make 38.
  EXPECT_EQ(record->GetId().GetLength(), 38);
  EXPECT_TRUE(CKeloStorage::IsGuidString(record->GetId()));
  EXPECT_FALSE(CKeloStoreTransferType::LookUpTransfer(CKeloStorage(), 1, nullptr, true, false));

  // An empty or missing time stamp is no date, and any given time differs.
  const Values dated = Content(1, "", Date(2000, 1, 1));
  // The year 2000 lies before the 2024 stamp, so the difference found below comes from the record
  // having lost its date and not from the given time being later.
  record->SetTimeText("");
  EXPECT_EQ(record->GetTime().GetStatus(), COleDateTime::null);
  EXPECT_TRUE(record->Differs(dated));
  record->GetStorage().RemoveProperty(CKeloStoreTransfer::TIME);
  EXPECT_EQ(record->GetTime().GetStatus(), COleDateTime::null);
  EXPECT_TRUE(record->Differs(dated));
}

TEST_F(TransferStoreTest, RecordsSurviveCommitAndReopen) {
  const std::string path = TempPath("users.vus");
  {
    // The writer and its stores live in this inner block, so they are gone before the same path is
    // opened for reading.
    CKeloStorage file = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
    CKeloStore users(file);
    CKeloStoreTransfers transfers(users.OpenChildStorage(CKeloStoreTransfers::GetClassId(),
                                                         CKeloStoreTransfers::GetStorageName(), true, false));
    ASSERT_TRUE(transfers.StoreTransfer(Types::CONFIG_DEVICES, Content(6, kDigest, Date(2024, 1, 10, 8, 30), "d")));
    ASSERT_TRUE(file.Commit());
  }
  CKeloStore users(CKeloStorage::OpenFile(path.c_str(), smfSingleReader));
  ASSERT_TRUE(users.HasNode());
  // With a null name and no creation, the node is found by its class alone.
  CKeloStoreTransfers transfers(users.OpenChildStorage(CKeloStoreTransfers::GetClassId(), nullptr, false, false));
  ASSERT_TRUE(transfers.HasNode());
  EXPECT_FALSE(transfers.TestTransfer(Types::CONFIG_DEVICES, Content(6, kDigest, Date(2024, 1, 10, 8, 30), "d")));
  EXPECT_TRUE(transfers.TestTransfer(Types::CONFIG_LINKS, Content(7, kDigest, Date(2024, 1, 10, 8, 30), "d")));
  // The key has no time, because the digest is enough to find the record.
  const Values key = Content(6, kDigest, COleDateTime());
  auto record = transfers.GetTransfer(Types::CONFIG_DEVICES, &key, false, false);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetId(), "{5A4C1F3E-0000-4000-8000-000000000001}");
  // A type node of another class is no type.
  EXPECT_FALSE(CKeloStoreTransfers(users.GetStorage()).HasNode());
}

}  // namespace
}  // namespace kelo::store_test
