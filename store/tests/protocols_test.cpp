#include <gtest/gtest.h>

#include "store/kelo_store_protocols.h"
#include "store/tests/service_store_fixture.h"
#include "store/tests/store_test_support.h"

using kelo::store::CKeloStoreProtocol;

using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreProtocols;

namespace kelo::store_test {

using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::smfSingleReader;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using Entry = CKeloStoreProtocol;

constexpr char kDateFormat[] = "%Y-%m-%d %H:%M";

class ProtocolStoreTest : public FixedClockTest {
 protected:
  void SetUp() override {
    FixedClockTest::SetUp();
    root_ = NewRoot();
    ASSERT_TRUE(root_.SetClass(CKeloStoreFileProtocol::GetClassId()));
    file_.Attach(root_);
    list_ = file_.GetProtocols(true, false);
    ASSERT_TRUE(list_);
  }

  // An entry node placed under a name of the test's choosing.
  CKeloStorage PlaceEntry(const char* name) {
    CKeloStorage node = list_->GetStorage().CreateStorage(name);
    node.SetClass(Entry::GetClassId());
    return node;
  }

  // An entry as the protocol engine writes it; the date is shown to the minute.
  CManagedObjectPtr<Entry> AddEvent(const COleDateTime& date, const char* remark) {
    auto entry = list_->AddEntry(false);
    entry->GetProperty(Entry::DATE).SetFormat(kDateFormat);
    entry->SetDate(date, false);
    entry->SetAction("Login", false);
    entry->SetType("Info", false);
    entry->SetDescription("User logged in", false);
    entry->SetUser("anna", false);
    entry->SetComments("", false);
    if (remark != nullptr) entry->SetRemark(remark, false);
    return entry;
  }

  CKeloStorage root_;
  CKeloStoreFileProtocol file_;
  CManagedObjectPtr<CKeloStoreProtocols> list_;
};

TEST_F(ProtocolStoreTest, EntriesAreNumberedFromTheCount) {
  EXPECT_EQ(list_->GetEntryCount(), 0u);
  auto first = list_->AddEntry(false);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetName(), "Protocol00000000");
  EXPECT_EQ(list_->GetEntryCount(), 1u);
  auto second = list_->AddEntry(false);
  EXPECT_EQ(second->GetName(), "Protocol00000001");
  EXPECT_EQ(second->GetNumber(), 1);
  EXPECT_EQ(list_->GetEntryCount(), 2u);
  EXPECT_EQ(CKeloStoreProtocols::EntryName(255), "Protocol000000FF");

  // Entries written past a stale count are skipped, never replaced.
  ASSERT_TRUE(list_->SetEntryCount(3, false));
  PlaceEntry("Protocol00000003");
  PlaceEntry("Protocol00000004");
  EXPECT_FALSE(list_->GetEntry(3));
  // Entries are opened without the storage's cache, so each holder lets go
  // of one before it is looked up again.
  EXPECT_EQ(list_->AddEntry(false)->GetName(), "Protocol00000005");
  EXPECT_EQ(list_->GetEntryCount(), 6u);
  EXPECT_TRUE(list_->GetEntry(3));
  EXPECT_TRUE(list_->GetEntry(5));
  EXPECT_FALSE(list_->GetEntry(2));  // counted, but never written
  EXPECT_FALSE(list_->GetEntry(6));
}

// Entries are handed out by a LONG number: the last one is the largest
// LONG, and a count past it (a damaged file) adds nothing.
TEST_F(ProtocolStoreTest, NoEntryIsNumberedPastTheLargestLong) {
  ASSERT_TRUE(list_->SetEntryCount(0x7FFFFFFF, false));
  auto last = list_->AddEntry(false);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->GetName(), "Protocol7FFFFFFF");
  EXPECT_EQ(last->GetNumber(), 0x7FFFFFFF);
  EXPECT_EQ(list_->GetEntryCount(), 0x80000000u);
  last = nullptr;
  EXPECT_FALSE(list_->AddEntry(false));
  for (ULONG stale : {0x80000000u, 0xFF000003u, 0xFFFFFFFFu}) {
    ASSERT_TRUE(list_->SetEntryCount(stale, false));
    EXPECT_FALSE(list_->AddEntry(false)) << stale;
    EXPECT_EQ(list_->GetEntryCount(), stale);
  }
}

TEST_F(ProtocolStoreTest, NumbersComeFromTheNodeName) {
  struct Case {
    const char* name;
    LONG number;
  };
  const Case cases[] = {{"Protocol0000001A", 26}, {"Protocol7FFFFFFF", 0x7FFFFFFF}, {"Prot", -1}, {"12345678", 0x12345678}};
  for (const Case& c : cases) {
    Entry entry(PlaceEntry(c.name));
    EXPECT_EQ(entry.GetNumber(), c.number) << c.name;
  }
  EXPECT_EQ(Entry().GetNumber(), -1);
}

TEST_F(ProtocolStoreTest, FingerprintsTellEventsApart) {
  auto plain = AddEvent(Date(2024, 1, 15, 10, 0, 5), nullptr);
  auto later = AddEvent(Date(2024, 1, 15, 10, 0, 50), nullptr);  // the same minute
  auto remarked = AddEvent(Date(2024, 1, 15, 10, 0, 5), "checked");
  auto nextMinute = AddEvent(Date(2024, 1, 15, 10, 1, 0), nullptr);
  EXPECT_EQ(plain->GetDateText(), "2024-01-15 10:00");
  EXPECT_TRUE(plain->IsSameAs(later));
  EXPECT_FALSE(plain->IsSameAs(remarked));
  EXPECT_FALSE(plain->IsSameAs(nextMinute));
  EXPECT_FALSE(plain->IsSameAs(nullptr));

  remarked->SetRemarkDate(Date(2024, 2, 1, 9, 30), false);
  EXPECT_EQ(remarked->GetRemarkDateText(), "2024-02-01 09:30");
  EXPECT_EQ(remarked->GetFingerprint(), "2024-01-15 10:00LoginInfoUser logged inannachecked2024-02-01 09:30");
  // Without the entry's date the remark date has no format to be shown in.
  remarked->GetStorage().RemoveProperty(Entry::DATE);
  EXPECT_EQ(remarked->GetRemarkDateText(), "");
}

TEST_F(ProtocolStoreTest, MissingDateReadsAsNoDate) {
  auto entry = list_->AddEntry(false);
  entry->GetStorage().RemoveProperty(Entry::DATE);
  COleDateTime out(1.0);
  EXPECT_EQ(entry->GetDate(&out).GetStatus(), COleDateTime::null);
  EXPECT_EQ(out.GetStatus(), COleDateTime::null);
  EXPECT_EQ(entry->GetDateText(), "");
  EXPECT_FALSE(entry->SetAction(nullptr, false));
}

TEST_F(ProtocolStoreTest, CopiesTakeTheNextNumber) {
  kelo::store::test::ScopedChangeCounter events(list_->GetStorage());
  auto source = AddEvent(Date(2024, 1, 15, 10), "note");
  auto copy = list_->AddCopy(source, true);
  EXPECT_EQ(events->Count(STORE_CHANGE_TYPE_INSERT), 1);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetNumber(), 1);
  EXPECT_TRUE(copy->IsSameAs(source));
  EXPECT_EQ(list_->GetEntryCount(), 2u);
  EXPECT_FALSE(list_->AddCopy(nullptr, false));
  EXPECT_EQ(list_->GetEntryCount(), 2u);
}

TEST_F(ProtocolStoreTest, EntriesSurviveCommitAndReopen) {
  const std::string path = TempPath("protocol.vsf");
  {
    CKeloStorage file = CKeloStorage::CreateFile(path.c_str(), smfSingleWriter);
    ASSERT_TRUE(file.SetClass(CKeloStoreFileProtocol::GetClassId()));
    CKeloStoreFileProtocol protocol(file);
    auto list = protocol.GetProtocols(true, false);
    for (int i = 0; i < 3; ++i) {
      auto entry = list->AddEntry(false);
      entry->SetDate(Date(2024, 1, 15, 10, i), false);
      entry->SetAction(i == 1 ? "Release" : "Login", false);
    }
    list->GetEntry(1)->SetRemark("signed twice", false);
    ASSERT_TRUE(file.Commit());
  }
  CKeloStoreFileProtocol protocol(CKeloStorage::OpenFile(path.c_str(), smfSingleReader));
  ASSERT_TRUE(protocol.HasNode());
  auto list = protocol.GetProtocols(false, false);
  EXPECT_EQ(list->GetEntryCount(), 3u);
  auto entry = list->GetEntry(1);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetAction(), "Release");
  EXPECT_EQ(entry->GetRemark(), "signed twice");
  EXPECT_EQ(entry->GetDate(), Date(2024, 1, 15, 10, 1));
  EXPECT_EQ(list->GetEntry(2)->GetRemark(), "");
}

TEST_F(ProtocolStoreTest, DamagedProtocolsReadAsFarAsTheyAreSound) {
  // A file of another class, a list of another class, a count that is no number.
  CKeloStorage other = NewRoot();
  EXPECT_FALSE(CKeloStoreFileProtocol(other).HasNode());
  CKeloStorage root = NewRoot();
  root.SetClass(CKeloStoreFileProtocol::GetClassId());
  CKeloStorage wrongList = root.CreateStorage("Protocols");
  wrongList.SetClass(Entry::GetClassId());
  CKeloStoreFileProtocol file(root);
  EXPECT_FALSE(file.GetProtocols(false, false));
  EXPECT_FALSE(file.GetProtocols(true, false));  // the foreign node is left alone

  list_->GetStorage().CreateProperty(CKeloStoreProtocols::ENTRY_COUNT).SetValueString("many", false, true);
  EXPECT_EQ(list_->GetEntryCount(), 0u);
  PlaceEntry("Protocol00000000");
  CKeloStorage foreign = list_->GetStorage().CreateStorage("Protocol00000001");
  foreign.SetClass(CKeloStoreFileProtocol::GetClassId());
  auto entry = list_->AddEntry(false);
  EXPECT_EQ(entry->GetName(), "Protocol00000002");
  EXPECT_FALSE(list_->GetEntry(1));  // of another class
}

}  // namespace
}  // namespace kelo::store_test
