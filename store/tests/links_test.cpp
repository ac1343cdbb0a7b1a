// Links: node names of GUID and free names, copies that never overwrite,
// the fields a link accepts, its permission objects and its registry
// definitions.
#include <gtest/gtest.h>

#include "store/kelo_store_links.h"
#include "store/kelo_store_registry_definitions.h"
#include "store/tests/user_file_fixture.h"

namespace kelo::store::test {

using kelo::storage::smfSingleWriter;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr char kProduct[] = "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}";

class LinksTest : public UserFileTest {
 protected:
  void SetUp() override {
    UserFileTest::SetUp();
    links_ = CKeloStoreLinks::Create(smfSingleWriter);
    ASSERT_TRUE(links_);
  }

  CManagedObjectPtr<CKeloStoreLinks> links_;
};

TEST_F(LinksTest, GuidNamesLiveUnderTheirCompactName) {
  auto link = links_->CreateLink(kProduct);
  ASSERT_TRUE(link);
  ASSERT_TRUE(link->SetField(CKeloStoreLink::NAME, kProduct));
  const CString compact = CKeloStoreLinks::GetStorageNameOf(kProduct);
  EXPECT_EQ(compact.GetLength(), 26);
  EXPECT_EQ(link->GetName(), kProduct);
  EXPECT_EQ(CKeloStorage(link->GetStorage()).GetName(), compact);
  EXPECT_TRUE(links_->GetLink(kProduct));
  EXPECT_TRUE(links_->GetLink(compact));
  EXPECT_EQ(CKeloStoreLinks::GetStorageNameOf("Free name"), "Free name");
  EXPECT_FALSE(link->IsEnabled());
  EXPECT_TRUE(links_->Remove(link, false)) << "removed under the name it lives by";
  EXPECT_FALSE(links_->Exists(kProduct));
}

TEST_F(LinksTest, AddLinkCopiesOnlyUnderAFreeName) {
  auto source = CKeloStoreLinks::Create(smfSingleWriter)->NewLink();
  ASSERT_TRUE(source);
  source->SetField(CKeloStoreLink::NAME, "Washer");
  source->SetField(CKeloStoreLink::MANUFACTURER, "Maker A");
  auto added = links_->AddLink(source, true);
  ASSERT_TRUE(added);
  EXPECT_EQ(added->GetManufacturer(), "Maker A");
  EXPECT_TRUE(CKeloStoreLink::IsKindOf(added->GetStorage()));

  source->SetField(CKeloStoreLink::MANUFACTURER, "Maker B");
  EXPECT_FALSE(links_->AddLink(source, true)) << "the name is taken";
  EXPECT_EQ(links_->GetLink("Washer")->GetManufacturer(), "Maker A");
}

TEST_F(LinksTest, FindByNameIgnoresLeadingBlanksOfTheStoredName) {
  auto link = links_->CreateLink("Sealer");
  link->SetField(CKeloStoreLink::NAME, "  Sealer");
  EXPECT_TRUE(links_->FindByName("Sealer"));
  EXPECT_FALSE(links_->FindByName("  Sealer"));
}

TEST_F(LinksTest, FieldsALinkAccepts) {
  auto link = links_->NewLink();
  ASSERT_TRUE(link);
  struct Case {
    LPCSTR id, text;
    bool accepted;
  };
  const Case cases[] = {{"12", "0", false}, {"7", "x", false}, {"10", "Maker", true}, {"11", "Product", true}};
  for (const Case& c : cases) EXPECT_EQ(link->SetFieldFromText(c.id, c.text), c.accepted) << c.id;
  EXPECT_NE(link->GetProperty(CKeloStoreLink::LINK_TYPE).GetDisplay() & spdInvisible, 0u) << "still hidden";
  ASSERT_TRUE(link->SetField(CKeloStoreLink::LINK_TYPE, "X"));
  EXPECT_EQ(link->GetProperty(CKeloStoreLink::LINK_TYPE).GetDisplay() & spdInvisible, 0u);
  EXPECT_EQ(link->GetProduct(), "Product");
  EXPECT_FALSE(link->GetProperty(7).IsValid());
}

TEST_F(LinksTest, PermissionObjectsByGroupKind) {
  CKeloStorage node = root_.CreateStorage(CKeloStoreObjectLink::GetStorageName());
  node.SetClass(CKeloStoreObject::GetClassId());
  CKeloStoreObjectLink object(node);
  ASSERT_TRUE(object.InitRights(3));
  for (ULONG id : {4u, 5u, 6u}) EXPECT_EQ(SettingOf(object.GetProperty(id)), (Setting{1, false}));
  object.GetProperty(5).SetValueULong(0, false, true);
  ASSERT_TRUE(object.InitRights(6));
  EXPECT_EQ(SettingOf(object.GetProperty(4)), (Setting{1, true})) << "values stay, flags follow";
  EXPECT_EQ(SettingOf(object.GetProperty(5)), (Setting{0, true}));

  CKeloStorage labels = root_.CreateStorage(CKeloStoreObjectLabel::GetStorageName());
  labels.SetClass(CKeloStoreObject::GetClassId());
  CKeloStoreObjectLabel label(labels);
  ASSERT_TRUE(label.InitRights(0));
  EXPECT_EQ(labels.GetAllPropertyIds(), std::vector<ULONG>{3});
  ASSERT_TRUE(label.InitRights(2));
  EXPECT_EQ(SettingOf(label.GetProperty(4)), (Setting{0, true}));
}

TEST_F(LinksTest, RegistryDefinitionFields) {
  auto link = links_->NewLink();
  EXPECT_FALSE(link->GetRegistryDefinitions(false));
  auto definitions = link->GetRegistryDefinitions(true);
  ASSERT_TRUE(definitions);
  EXPECT_EQ(definitions->GetProperty(3).GetDisplay(), static_cast<ULONG>(spdTitle | spdDevice));
  auto definition = definitions->AddDefinition();
  ASSERT_TRUE(definition);
  EXPECT_FALSE(definition->SetField("25", "1", "", "", ""));
  EXPECT_FALSE(definition->SetField("19", "1", "", "", ""));
  EXPECT_FALSE(definition->GetProperty(25).IsValid());
  ASSERT_TRUE(definition->SetField("22", "17", "", "", ""));
  EXPECT_EQ(definition->GetProperty(22).GetValueULong(), 17u);
  ASSERT_TRUE(definition->SetField("23", "v", "Port", "2", "a"));
  EXPECT_EQ(definition->GetProperty(23).GetType(), 10u);
  EXPECT_EQ(definition->GetProperty(23).GetDisplay(), 60u);
  EXPECT_EQ(definition->GetProperty(23).GetControl(), 2u);
  ASSERT_TRUE(definition->SetField("20", "  spaced  ", "", "", ""));
  EXPECT_EQ(definition->GetField20(), "spaced");
  EXPECT_TRUE(definition->GetField24().IsEmpty());

  auto first = definitions->GetFirst();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetField22(), "17");
  EXPECT_FALSE(definitions->GetNext());
}

}  // namespace
}  // namespace kelo::store::test
