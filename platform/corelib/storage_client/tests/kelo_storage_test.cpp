#include "platform/corelib/storage_client/kelo_storage.h"

#include <gtest/gtest.h>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/corelib/storage_client/storage_map.h"
#include "platform/corelib/storage_client/tests/storage_fixture.h"

namespace kelo::corelib::test {

using kelo::storage::IKeloStorage;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCache;
using kelo::storage::sofNoCreate;
using kelo::storage::spfVolatile;
using kelo::storage::spuOnce;
using kelo::storage::spuRequired;

namespace {

constexpr char kRecordClass[] = "{9F9703FC-BE65-4876-BC96-1B6E38B83508}";
constexpr char kDeviceClass[] = "{13A66127-23AF-4680-867E-3C06B57F0887}";
constexpr char kNullClass[] = "{00000000-0000-0000-0000-000000000000}";

class KeloStorageTest : public StorageTest {};

TEST(KeloStorageWrapperTest, OnlyStorageObjectsMakeAWrapper) {
  CKeloStorage root = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(root.IsValid());
  CComVariant unknown(static_cast<IUnknown*>(root.GetInterface()));
  CComVariant nullDispatch(static_cast<IDispatch*>(nullptr));
  CComVariant text("text");
  CComVariant empty;
  for (const CComVariant* v : {&unknown, &nullDispatch, &text, &empty})
    EXPECT_FALSE(CKeloStorage(*v).IsValid()) << "VARIANT type " << v->vt;
  EXPECT_TRUE(CKeloStorage(CComVariant(root.GetDispatch())).IsValid());
  CKeloStream stream = root.CreateStream("Stream");
  EXPECT_FALSE(CKeloStorage(static_cast<IUnknown*>(stream.GetInterface())).IsValid());
  EXPECT_FALSE(CKeloStorage::IsKeloStorage(stream.GetInterface()));

  CKeloStorage none;
  EXPECT_FALSE(none.CreateStorage("x").IsValid());
  EXPECT_FALSE(none.GetProperty(3).IsValid());
  EXPECT_EQ(none.GetChildCount(), 0u);
  EXPECT_TRUE(none.GetClass().IsEmpty());
  EXPECT_FALSE(none.Commit());
  EXPECT_FALSE(CKeloStorage::OpenFile(static_cast<LPCSTR>(nullptr), smfSingleWriter).IsValid());
  EXPECT_FALSE(CKeloStorage::OpenFile(TempFile("missing.vsf").c_str(), smfSingleWriter).IsValid());
}

TEST_P(KeloStorageTest, UniqueChildrenGetCompactNames) {
  CKeloStorage a = root_.CreateStorage(nullptr);
  CKeloStorage b = root_.CreateStorage(nullptr);
  ASSERT_TRUE(a.IsValid() && b.IsValid());
  EXPECT_EQ(a.GetName().GetLength(), 26);
  EXPECT_NE(a.GetName(), b.GetName());
  GUID guid{};
  EXPECT_EQ(CKeloStorage::GuidFromCompactName(CComBSTR(a.GetName().GetString()), &guid), 0u);
  EXPECT_EQ(root_.CreateStream(nullptr).GetName().GetLength(), 26);
  EXPECT_FALSE(root_.GetStorage(static_cast<LPCSTR>(nullptr)).IsValid());
}

TEST_P(KeloStorageTest, GetOrCreateFindsByClassOrByName) {
  CKeloStorage byClass = root_.GetOrCreateStorage(kDeviceClass, "0100.Device");
  ASSERT_TRUE(byClass.IsValid());
  EXPECT_EQ(byClass.GetName(), "0100.Device");
  EXPECT_TRUE(byClass.IsClass(kDeviceClass));
  CKeloStorage byName = root_.GetOrCreateStorage("0000.Information", kRecordClass);
  EXPECT_TRUE(byName.IsClass(kRecordClass));
  byClass.GetProperty(3).SetValueULong(1, false, true);
  Reopen({&byClass, &byName});

  CKeloStorage again = root_.GetOrCreateStorage(kDeviceClass, "another name");
  EXPECT_EQ(again.GetName(), "0100.Device") << "found through its class";
  EXPECT_EQ(again.GetProperty(3).GetValueULong(), 1u);
  EXPECT_EQ(root_.GetOrCreateStorage("0000.information", nullptr).GetName(), "0000.Information");
  CKeloStorage unnamed = root_.GetOrCreateStorage(kRecordClass, nullptr);
  EXPECT_EQ(unnamed.GetName(), "0000.Information") << "the first child of the class";
  EXPECT_TRUE(again.IsClass("{13a66127-23af-4680-867e-3c06b57f0887}")) << "a class is a GUID, in any case";
  EXPECT_FALSE(again.IsClass(kRecordClass));
  EXPECT_EQ(ChildNames(root_.GetStorageEnumerator()).size(), 2u);
}

TEST_P(KeloStorageTest, RemovesAndRenamesChildren) {
  root_.CreateStorage("Old", sofNoCache);  // an open element cannot be renamed
  CKeloStream stream = root_.CreateStream("Log");
  CKeloProperty property = root_.GetProperty(4);
  property.SetValueULong(4, false, true);
  EXPECT_TRUE(root_.RenameStorage("Old", "New"));
  EXPECT_TRUE(root_.GetStorage("New").IsValid());
  EXPECT_TRUE(root_.RemoveStream(stream));
  EXPECT_FALSE(root_.GetStream("Log").IsValid());
  EXPECT_TRUE(root_.RemoveProperty(property));
  EXPECT_FALSE(root_.GetProperty(4, sofNoCreate).IsValid());
  EXPECT_TRUE(root_.RemoveStorage("New"));
  EXPECT_FALSE(root_.RemoveStorage(CKeloStorage()));
  EXPECT_FALSE(root_.RenameStream(static_cast<LPCSTR>(nullptr), "x"));
  EXPECT_TRUE(ChildNames(root_.GetStorageEnumerator()).empty());
}

TEST_P(KeloStorageTest, AddCopyOfAsChildAndIntoItself) {
  CKeloStorage source = root_.CreateStorage("Source");
  source.SetClass(kDeviceClass);
  source.GetProperty(3).SetValueString("serial", false, true);
  source.CreateStorage("Inner").GetProperty(5).SetValueULong(5, false, true);

  CKeloStorage target = root_.CreateStorage("Target");
  ASSERT_TRUE(target.AddCopyOf(source, true));
  CKeloStorage copy = target.GetStorage("Source");
  EXPECT_TRUE(copy.IsClass(kDeviceClass));
  EXPECT_EQ(copy.GetProperty(3).GetValue(), CComVariant("serial"));
  EXPECT_EQ(copy.GetStorage("Inner").GetProperty(5).GetValueULong(), 5u);

  CKeloStorage keeper = root_.CreateStorage("Keeper");
  keeper.SetClass(kRecordClass);
  CKeloStorage classless = CKeloStorage::CreateTemporary(smfSingleWriter);
  classless.GetProperty(8).SetValueULong(8, false, true);
  ASSERT_EQ(classless.GetClass(), kNullClass);
  ASSERT_TRUE(keeper.AddCopyOf(classless, false));
  EXPECT_TRUE(keeper.IsClass(kRecordClass)) << "a copy without class keeps the former one";
  EXPECT_EQ(keeper.GetProperty(8).GetValueULong(), 8u);
  EXPECT_FALSE(keeper.AddCopyOf(CKeloStorage(), false));
}

TEST_P(KeloStorageTest, MergeCopiesValuesOfSameNamedStorages) {
  CKeloStorage source = CKeloStorage::CreateTemporary(smfSingleWriter).CreateStorage("Device");
  CKeloProperty named = source.GetProperty(3);
  named.SetName("Serial");
  named.SetValueString("S-1", false, true);
  source.GetProperty(4).SetValueULong(44, false, true);  // a value without a name
  source.CreateStorage("Shared").GetProperty(6).SetValueULong(6, false, true);
  source.CreateStorage("OnlySource").GetProperty(7).SetValueULong(7, false, true);

  CKeloStorage target = root_.CreateStorage("Device");
  target.GetProperty(3).SetValueString("kept", false, true);
  CKeloProperty volatileTarget = target.GetProperty(4);
  volatileTarget.SetFlags(spfVolatile);
  target.CreateStorage("Shared");

  EXPECT_TRUE(target.Merge(source, true, false, false));
  EXPECT_EQ(target.GetProperty(3).GetValue(), CComVariant("S-1")) << "copied values replace present ones";
  EXPECT_FALSE(target.GetProperty(3).HasName()) << "only values are copied";
  EXPECT_FALSE(target.GetProperty(4).HasValue()) << "a volatile target keeps its own unless forced";
  EXPECT_EQ(target.GetStorage("Shared").GetProperty(6).GetValueULong(), 6u);
  EXPECT_FALSE(target.GetStorage("OnlySource").IsValid()) << "missing children are not created";

  EXPECT_TRUE(target.Merge(source, false, false, true));
  EXPECT_EQ(target.GetProperty(4).GetValueULong(), 44u) << "the value without a name is merged too";

  CKeloStorage other = root_.CreateStorage("Other");
  CKeloStorage otherShared = other.CreateStorage("Shared");
  source.GetStorage("Shared").GetProperty(6).SetValueULong(60, false, true);
  EXPECT_FALSE(other.Merge(source, true, false, true)) << "names differ";
  EXPECT_FALSE(other.GetProperty(3).HasValue());
  EXPECT_EQ(otherShared.GetProperty(6).GetValueULong(), 60u) << "children are merged all the same";
}

TEST_P(KeloStorageTest, CheckRequiredReportsTheFirstEmptyRequiredProperty) {
  CKeloProperty filled = root_.GetProperty(3);
  filled.SetUi(spuRequired);
  filled.SetValueString("x", false, true);
  ULONG missing = 0;
  EXPECT_TRUE(root_.CheckRequired(&missing));
  CKeloProperty blank = root_.GetProperty(6);
  blank.SetName("Operator");
  blank.SetUi(spuRequired | spuOnce);
  blank.SetValueString("", false, true);
  EXPECT_FALSE(root_.CheckRequired(&missing));
  EXPECT_EQ(missing, 6u);
  blank.SetValueString("Jane", false, true);
  EXPECT_TRUE(root_.CheckRequired());
  root_.GetProperty(9).SetUi(spuRequired);  // neither name nor value
  EXPECT_FALSE(root_.CheckRequired(&missing));
  EXPECT_EQ(missing, 9u);
  EXPECT_FALSE(CKeloStorage().CheckRequired());
}

TEST_P(KeloStorageTest, EnumeratorsHandOutWrappersInStorageOrder) {
  for (const char* name : {"c", "a", "b"}) root_.CreateStorage(name);
  std::vector<std::u16string> order = ChildNames(root_.GetStorageEnumerator());
  CKeloStorageEnumerator storages(root_.GetStorageEnumerator());
  std::vector<std::u16string> seen;
  for (CKeloStorage s = storages.GetFirst(); s.IsValid(); s = storages.GetNext()) {
    EXPECT_EQ(storages.GetIndex(), seen.size());
    seen.push_back(CComBSTR(s.GetName().GetString()).View().data());
  }
  EXPECT_EQ(seen, order);

  CKeloStorageEnumerator first(root_.GetStorageEnumerator());
  ASSERT_TRUE(first.GetFirst().IsValid());
  CKeloStorageEnumerator copy(first);
  EXPECT_EQ(copy.GetIndex(), 0u);
  CString second = copy.GetNext().GetName();
  EXPECT_NE(first.GetNext().GetName(), second) << "copies share one position";

  CKeloStorageEnumerator none(root_.CreateStorage("leaf").GetStorageEnumerator());
  EXPECT_FALSE(none.GetFirst().IsValid());
  EXPECT_EQ(none.GetIndex(), 0u);

  root_.CreateStream("s1");
  CKeloStreamEnumerator streams(root_.GetStreamEnumerator());
  EXPECT_EQ(streams.GetFirst().GetName(), "s1");
  EXPECT_FALSE(streams.GetNext().IsValid());
  root_.GetProperty(12).SetValueULong(1, false, true);
  CKeloPropertyEnumerator properties(root_.GetPropertyEnumerator());
  EXPECT_EQ(properties.GetFirst().GetId(), 12u);
  EXPECT_FALSE(properties.GetNext().IsValid());
}

TEST(StorageMapTest, OrdersByExactName) {
  CKeloStorage root = CKeloStorage::CreateTemporary(smfSingleWriter);
  CStorageMap map;
  map.Add(root.CreateStorage("data"));
  CKeloStorage first = root.CreateStorage("Data");
  map.Add(first);
  map.Add(CKeloStorage());
  CKeloStorage other = CKeloStorage::CreateTemporary(smfSingleWriter).CreateStorage("Data");
  map.Add(other);
  std::vector<CString> names;
  std::vector<IKeloStorage*> objects;
  for (CKeloStorage* s = map.GetFirst(); s != nullptr; s = map.GetNext()) {
    names.push_back(s->GetName());
    objects.push_back(s->GetInterface());
  }
  EXPECT_EQ(names, (std::vector<CString>{"Data", "data"}));
  EXPECT_EQ(objects[0], other.GetInterface()) << "a second \"Data\" replaces the first";
}

INSTANTIATE_TEST_SUITE_P(Roots, KeloStorageTest, ::testing::Values(Root::kDisk, Root::kMemory), RootName);

}  // namespace
}  // namespace kelo::corelib::test
