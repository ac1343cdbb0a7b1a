// What the wrappers rely on of the storage objects, checked against the
// storage plug-in with roots on disk and in memory.
#include <gtest/gtest.h>

#include "platform/atl/ccomvariant.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/corelib/storage_client/tests/storage_fixture.h"
#include "platform/oleaut/variant.h"

namespace kelo::corelib::test {

using kelo::storage::IKeloStorage;
using kelo::storage::IKeloStream;
using kelo::storage::IKeloStreamEnumerator;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCache;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::storage::spfSecure;
using kelo::storage::spuRequired;

namespace {

constexpr char kClassA[] = "{11111111-2222-3333-4444-555555555555}";
constexpr char kClassB[] = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}";

class StorageContractTest : public StorageTest {};

TEST_P(StorageContractTest, ChildOrderSurvivesCommitReopenAndCopy) {
  for (const char* name : {"Zulu", "alpha", "0200.Sensors", "Mike", "b"}) ASSERT_TRUE(root_.CreateStorage(name).IsValid());
  ASSERT_TRUE(root_.CreateStream("Log").IsValid());
  std::vector<std::u16string> order = ChildNames(root_.GetStorageEnumerator());
  ASSERT_EQ(order.size(), 5u);  // streams and property sets are not storages
  EXPECT_EQ(ChildNames(root_.GetStorageEnumerator()), order) << "a second walk gives the same order";

  Reopen();
  EXPECT_EQ(ChildNames(root_.GetStorageEnumerator()), order);

  CKeloStorage copy = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_EQ(copy.GetInterface()->Copy(root_.GetDispatch()), S_OK);
  EXPECT_EQ(ChildNames(copy.GetStorageEnumerator()), order);
}

TEST_P(StorageContractTest, NamesMatchWithoutRegardToCase) {
  CKeloStorage child = root_.CreateStorage("Data");
  ASSERT_TRUE(child.CreateStream("Samples").IsValid());
  EXPECT_EQ(root_.GetStorage("DATA").GetInterface(), child.GetInterface()) << "the open child";
  Reopen({&child});
  CKeloStorage reopened = root_.GetStorage("dAtA");
  ASSERT_TRUE(reopened.IsValid()) << "a child that is not open yet";
  EXPECT_TRUE(reopened.GetStream("SAMPLES").IsValid());
  EXPECT_FALSE(root_.GetStorage("Dat").IsValid());
}

TEST_P(StorageContractTest, ChildIsFoundByClassAndByPath) {
  CKeloStorage first = root_.CreateStorage("First");
  CKeloStorage second = root_.CreateStorage("Second");
  ASSERT_TRUE(first.SetClass(kClassA));
  ASSERT_TRUE(second.SetClass(kClassB));
  ASSERT_TRUE(second.CreateStorage("Inner").IsValid());
  Reopen({&first, &second});

  EXPECT_EQ(root_.GetStorage(kClassB).GetName(), "Second");
  EXPECT_EQ(root_.GetStorage((CString(kClassB) + "\\Inner").GetString()).GetName(), "Inner");
  EXPECT_EQ(root_.GetStorage("second\\INNER").GetName(), "Inner");
  EXPECT_FALSE(root_.GetStorage("{99999999-2222-3333-4444-555555555555}").IsValid());
  EXPECT_EQ(root_.GetStorage("First").GetClass(), kClassA) << "classes come back upper case in braces";
}

TEST_P(StorageContractTest, ClassTextsAreGuidsOnly) {
  CKeloStorage child = root_.CreateStorage("Child");
  EXPECT_EQ(child.GetClass(), "{00000000-0000-0000-0000-000000000000}");
  CComBSTR bad("not a class");
  EXPECT_EQ(child.GetInterface()->SetClass(bad), E_FAIL);
  CComBSTR lower("{aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee}");
  ASSERT_EQ(child.GetInterface()->SetClass(lower), S_OK);
  EXPECT_EQ(child.GetClass(), kClassB);
}

TEST_P(StorageContractTest, CreatingAnExistingChildThatIsNotOpenFails) {
  // Not kept in the storage's caches: the element exists but is not open.
  ASSERT_TRUE(root_.CreateStorage("Kept", sofNoCache).IsValid());
  IDispatch* out = nullptr;
  CComBSTR kept("Kept");
  EXPECT_EQ(root_.GetInterface()->CreateStorage(kept, 0, &out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  CKeloStorage open = root_.GetStorage("Kept");
  EXPECT_EQ(root_.CreateStorage("Kept").GetInterface(), open.GetInterface()) << "an open child is handed out";
}

TEST_P(StorageContractTest, PropertyRules) {
  IKeloStorage* storage = root_.GetInterface();
  IDispatch* out = nullptr;
  EXPECT_EQ(storage->GetProperty(5, sofNoCreate, &out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  CKeloProperty fresh = root_.GetProperty(5, sofNone);
  ASSERT_TRUE(fresh.IsValid()) << "every id yields a property object";
  EXPECT_FALSE(fresh.HasValue());
  EXPECT_TRUE(fresh.IsEmpty());
  EXPECT_TRUE(PropertyIds(root_.GetPropertyEnumerator()).empty()) << "nothing was written";

  VARIANT_BOOL has = 1;
  ASSERT_EQ(fresh.GetInterface()->HasValue(&has), S_OK);
  EXPECT_EQ(has, VARIANT_FALSE);
  ASSERT_TRUE(fresh.SetValueString("", false, true));
  ASSERT_EQ(fresh.GetInterface()->HasValue(&has), S_OK);
  EXPECT_EQ(has, VARIANT_TRUE) << "presence is -1";
  EXPECT_TRUE(fresh.IsEmpty()) << "an empty text is empty";
  ASSERT_TRUE(fresh.SetValueULong(0, false, true));
  EXPECT_FALSE(fresh.IsEmpty()) << "0 has the text \"0\"";

  // Values alone are enumerated until one property has a name; then only
  // the named ones are.
  root_.GetProperty(7).SetValueULong(7, false, true);
  EXPECT_EQ(PropertyIds(root_.GetPropertyEnumerator()), (std::vector<ULONG>{5, 7}));
  root_.GetProperty(9).SetName("Named");
  EXPECT_EQ(PropertyIds(root_.GetPropertyEnumerator()), (std::vector<ULONG>{9}));
  EXPECT_EQ(root_.GetAllPropertyIds(), (std::vector<ULONG>{9, 5, 7})) << "the wrapper adds the values";

  EXPECT_EQ(storage->RemoveProperty(1234), S_OK);
  EXPECT_EQ(storage->RemoveProperty(7), S_OK);
  EXPECT_FALSE(root_.GetProperty(7, sofNoCreate).IsValid());
}

TEST_P(StorageContractTest, PropertiesAndMetadataSurviveCommitAndReopen) {
  CKeloStorage child = root_.CreateStorage("Section");
  CKeloProperty property = child.GetProperty(3);
  ASSERT_TRUE(property.SetValueDouble(1.25, VT_R8, false, true));
  ASSERT_TRUE(property.SetName("Temperature"));
  ASSERT_TRUE(property.SetFlags(spfSecure));  // a volatile property is kept in memory only
  ASSERT_TRUE(property.SetUi(spuRequired));
  ASSERT_TRUE(property.SetRangeDouble(0, 134, VT_R8));
  ASSERT_TRUE(property.SetInfo("info"));
  property = CKeloProperty();
  Reopen({&child});

  CKeloProperty again = root_.GetStorage("Section").GetProperty(3, sofNoCreate);
  ASSERT_TRUE(again.IsValid());
  EXPECT_EQ(again.GetValueDouble(), 1.25);
  EXPECT_EQ(again.GetName(), "Temperature");
  EXPECT_EQ(again.GetFlags(), static_cast<ULONG>(spfSecure));
  EXPECT_EQ(again.GetUi(), static_cast<ULONG>(spuRequired));
  double from = -1, to = -1;
  EXPECT_TRUE(again.GetRangeDouble(from, to));
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 134);
  EXPECT_EQ(again.GetInfo(), "info");
  EXPECT_FALSE(again.HasMask());
}

TEST_P(StorageContractTest, ShortReadsOfNumbersAndReadsAtTheEndFail) {
  CKeloStream stream = root_.CreateStream("Data");
  ASSERT_TRUE(stream.Write("\x01\x02", 2));
  IKeloStream* raw = stream.GetInterface();

  CComVariant number(0u);
  CComVariant start(0u);
  CComVariant read;
  EXPECT_EQ(raw->Read(&number, &start, &read), E_FAIL) << "a 4-byte number with 2 bytes left";
  ASSERT_EQ(read.vt, VT_UI4);
  EXPECT_EQ(read.ulVal, 2u);

  BYTE bytes[8] = {};
  ULONG count = 0;
  EXPECT_TRUE(stream.Read(bytes, 8, 0u, &count)) << "bytes may come short";
  EXPECT_EQ(count, 2u);

  CComVariant more(0u);
  CComVariant none;
  EXPECT_EQ(raw->Read(&more, nullptr, &none), E_FAIL) << "at the end";
  ASSERT_EQ(none.vt, VT_UI4);
  EXPECT_EQ(none.ulVal, 0u);
}

TEST_P(StorageContractTest, EnumeratorsSkipPropertySetsWhichStillCount) {
  root_.CreateStorage("Child");
  root_.CreateStream("Stream");
  CKeloProperty property = root_.GetProperty(3);
  property.SetValueULong(1, false, true);
  property.SetName("Name");
  EXPECT_EQ(ChildNames(root_.GetStorageEnumerator()), std::vector<std::u16string>{u"Child"});
  CComPtr<IKeloStreamEnumerator> streams = root_.GetStreamEnumerator();
  ASSERT_TRUE(streams);
  CComBSTR name;
  ASSERT_EQ(streams->GetFirst(&name), S_OK);
  EXPECT_EQ(name.View(), u"Stream");
  EXPECT_EQ(streams->GetNext(&name), E_FAIL);
  EXPECT_EQ(root_.GetChildCount(), 4u) << "child, stream, value set and name set";
}

INSTANTIATE_TEST_SUITE_P(Roots, StorageContractTest, ::testing::Values(Root::kDisk, Root::kMemory), RootName);

}  // namespace
}  // namespace kelo::corelib::test
