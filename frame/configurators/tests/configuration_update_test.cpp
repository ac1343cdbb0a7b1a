// Applying a received device or link list: updates in place with one audit
// entry per changed entry, additions and deletions through the operations,
// and the rule that decides when the user reviews the received part first.
#include <string>
#include <vector>

#include "frame/configurators/auditors.h"
#include "frame/configurators/configuration_list_update.h"
#include "frame/configurators/configuration_review.h"
#include "frame/configurators/tests/audit_fixture.h"
#include "store/kelo_store_object_device.h"

using kelo::store::CKeloStoreObjectDevice;

namespace kelo::configurators::test {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

constexpr ULONG kTitle = 7;

CKeloStorage List(std::initializer_list<std::pair<LPCSTR, LPCSTR>> entries) {
  CKeloStorage list = CKeloStorage::CreateTemporary(smfSingleWriter).CreateStorage("Devices");
  for (const auto& [name, title] : entries) list.CreateStorage(name).CreateProperty(kTitle).SetValueString(title, false, true);
  return list;
}

std::vector<std::string> Names(const CKeloStorage& list) {
  std::vector<std::string> names;
  for (const CKeloStorage& entry : ListEntries(list)) names.push_back(entry.GetName().GetString());
  return names;
}

// Adds and deletes as the engine would, on the current list.
class ListOperations : public IListOperations {
 public:
  ListOperations(CKeloStorage current, const kelo::app::CEngineServices& engines,
                 kelo::app::IUserRights& rights)
      : current_(std::move(current)), engines_(engines), rights_(rights) {}
  bool Add(const CKeloStorage& received, CString& message) override {
    added.push_back(received.GetName().GetString());
    message = "added";
    return current_.AddCopyOf(received, true);
  }
  bool Delete(const CKeloStorage& current, CString& message) override {
    deleted.push_back(current.GetName().GetString());
    message = " ";
    return current_.RemoveStorage(current.GetName().GetString());
  }
  CManagedObjectPtr<CAuditor> MakeAuditor() override { return MakeManagedAs<CAuditor, CAuditorDevice>(engines_, rights_); }

  std::vector<std::string> added;
  std::vector<std::string> deleted;

 private:
  CKeloStorage current_;
  const kelo::app::CEngineServices& engines_;
  kelo::app::IUserRights& rights_;
};

class ConfigurationUpdate : public AuditFixture {
 protected:
  void SetUp() override {
    AuditFixture::SetUp();
    rights_.Set(CKeloStoreObjectDevice::GetStorageName(), {4, 5, 6}, kGrantedAndAudited);
  }
};

TEST_F(ConfigurationUpdate, AddsUpdatesAndDeletesEachAuditedAndASecondRunChangesNothing) {
  CKeloStorage current = List({{"A", "Hall"}, {"B", "Basement"}, {"C", "Gone"}});
  const CKeloStorage received = List({{"A", "Hall"}, {"B", "Attic"}, {"D", "New"}});
  ListOperations operations(current, engines_, rights_);

  ListUpdateResult result = UpdateList(received, current, operations);
  EXPECT_EQ(result.updated, 2);
  EXPECT_EQ(result.added, 1);
  EXPECT_EQ(result.deleted, 1);
  EXPECT_EQ(result.failed, 0);
  EXPECT_EQ(operations.deleted, std::vector<std::string>{"C"});
  EXPECT_EQ(operations.added, std::vector<std::string>{"D"});
  EXPECT_EQ(result.messages.size(), 1u) << "the blank text is left out";
  EXPECT_EQ(Names(current), (std::vector<std::string>{"A", "B", "D"}));
  ASSERT_EQ(Entries().size(), 1u) << "only the changed device is audited";
  EXPECT_EQ(NameOf(Entries()[0].new_value), "B");
  EXPECT_EQ(Text(Entries()[0].old_value, kTitle), "Basement");
  EXPECT_EQ(Text(Entries()[0].new_value, kTitle), "Attic");

  ListOperations again(current, engines_, rights_);
  result = UpdateList(received, current, again);
  EXPECT_EQ(result.added + result.deleted + result.failed, 0);
  EXPECT_TRUE(again.added.empty() && again.deleted.empty());
  EXPECT_EQ(Entries().size(), 1u) << "nothing new, nothing audited";
}

TEST_F(ConfigurationUpdate, AnIdenticalListIsUpdatedInPlaceWithoutReviewOrAudit) {
  CKeloStorage current = List({{"A", "Hall"}, {"B", "Basement"}});
  const CKeloStorage received = List({{"A", "Hall"}, {"B", "Basement"}});
  ConfigurationFacts facts;
  facts.has_data = true;
  facts.sealed = true;
  facts.removes_everything = RemovesEverything(received, current);
  EXPECT_EQ(ConfigurationReviewReason(facts, false), ReviewReason::kNone);

  ListOperations operations(current, engines_, rights_);
  const ListUpdateResult result = UpdateList(received, current, operations);
  EXPECT_EQ(result.updated, 2);
  EXPECT_EQ(result.added + result.deleted + result.failed, 0);
  EXPECT_TRUE(Entries().empty());
}

TEST(ConfigurationReviewRule, OpensTheReviewOnlyWhereTheDocumentIsNotTrusted) {
  const CKeloStorage current = List({{"A", "x"}, {"B", "y"}});
  EXPECT_TRUE(RemovesEverything(List({{"C", "z"}}), current));
  EXPECT_TRUE(RemovesEverything(List({}), current));
  EXPECT_FALSE(RemovesEverything(List({{"B", "z"}}), current));
  EXPECT_FALSE(RemovesEverything(List({}), List({})));

  auto with = [](auto change) {
    ConfigurationFacts facts;
    facts.has_data = true;
    facts.sealed = true;
    change(facts);
    return facts;
  };
  struct Case {
    const char* what;
    ConfigurationFacts facts;
    bool company;
    ReviewReason expected;
  } cases[] = {
      {"sealed and changed, expert off", with([](auto& f) { f.differs = true; }), false, ReviewReason::kNone},
      {"sealed and changed, expert on", with([](auto& f) { f.differs = f.expert = true; }), false,
       ReviewReason::kExpertDiffers},
      {"plain and changed", with([](auto& f) { f.sealed = false, f.differs = true; }), false, ReviewReason::kPlainDocument},
      {"plain and identical", with([](auto& f) { f.sealed = false; }), false, ReviewReason::kNone},
      {"no document: the current part reviewed as it is", with([](auto& f) { f.has_data = f.sealed = false; }), false,
       ReviewReason::kNone},
      {"sealed, removes every entry", with([](auto& f) { f.differs = f.removes_everything = true; }), false,
       ReviewReason::kRemovesEverything},
      {"no received list", with([](auto& f) { f.has_received = false; }), false, ReviewReason::kPartMissing},
      {"no received company counts as empty", with([](auto& f) { f.has_received = false; }), true, ReviewReason::kNone},
      {"empty before the first transfer",
       with([](auto& f) { f.has_content = false, f.transfer_record = true; }), false, ReviewReason::kFirstEmptyTransfer},
      {"empty after a transfer",
       with([](auto& f) { f.has_content = false, f.transfer_record = f.transfer_entry = true; }), false,
       ReviewReason::kNone},
      {"empty without a transfer record", with([](auto& f) { f.has_content = false; }), false, ReviewReason::kNone},
      {"empty before the first transfer, no document",
       with([](auto& f) { f.has_data = f.sealed = f.has_content = false, f.transfer_record = true; }), false,
       ReviewReason::kNone},
      {"empty company before the first transfer, no document",
       with([](auto& f) { f.has_data = f.sealed = f.has_content = false, f.transfer_record = true; }), true,
       ReviewReason::kNone},
      {"expert on, no current part", with([](auto& f) { f.expert = true, f.has_current = false; }), false,
       ReviewReason::kPartMissing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConfigurationReviewReason(c.facts, c.company), c.expected) << c.what;
    EXPECT_EQ(ReviewReasonText(c.expected).IsEmpty(), c.expected == ReviewReason::kNone) << c.what;
  }
}

}  // namespace
}  // namespace kelo::configurators::test
