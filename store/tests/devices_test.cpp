// The device list, the settings' charge number, the module list of a record
// and the devices permission object.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "store/kelo_store_device.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_modules.h"
#include "store/kelo_store_object_device.h"
#include "store/tests/measurement_store_manager.h"

namespace kelo::store::test {

using kelo::storage::smfSingleWriter;
using kelo::storage::spdPrint;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloStorage;

namespace {

class DevicesTest : public MeasurementStoreTest {};

TEST_F(DevicesTest, DevicesByIndexByNameAndWalked) {
  auto list = CKeloStoreDevices::CreateTemporary(smfSingleWriter);
  ASSERT_TRUE(list);
  EXPECT_TRUE(CKeloStoreDevices::IsKindOf(list->GetStorage()));
  // An empty list answers null for an index, and also for GetNext when no walk has been started.
  EXPECT_TRUE(list->GetDevice(0) == nullptr);
  EXPECT_FALSE(list->HasDevices());
  EXPECT_TRUE(list->GetNext() == nullptr);

  // With false, AddDevice only looks the name up. It returns null and must leave no node behind,
  // which the child count confirms.
  EXPECT_TRUE(list->AddDevice("Steriliser", false) == nullptr);
  EXPECT_EQ(list->GetStorage().GetChildCount(), 0u);
  auto made = list->AddDevice("Steriliser", true);
  ASSERT_TRUE(made);
  EXPECT_TRUE(CKeloStoreDevice::IsKindOf(made->GetStorage()));

  // A child of another class is answered as it is.
  CKeloStorage other = list->GetStorage().CreateStorage("Washer");
  ASSERT_TRUE(other.SetClass(SectionClass(Section::Sensor)));
  // The name exists already, so the child is returned even though it is not a device, and its
  // class is not changed. A caller that needs a device has to check the class.
  auto washer = list->AddDevice("Washer", true);
  ASSERT_TRUE(washer);
  EXPECT_STREQ(washer->GetStorage().GetClass(), SectionClass(Section::Sensor));

  // The count was taken when the list was empty.
  EXPECT_EQ(list->GetCount(false), 0);
  // True counts again and finds both children, while false above repeats the old 0. After adding
  // devices, a caller needs the fresh count.
  EXPECT_EQ(list->GetCount(true), 2);
  EXPECT_TRUE(list->GetDevice(2) == nullptr);
  ASSERT_TRUE(list->GetDevice(1));
  EXPECT_TRUE(list->HasDevices());
  int walked = 0;
  for (auto device = list->GetFirst(); device; device = list->GetNext()) ++walked;
  EXPECT_EQ(walked, 2);
  EXPECT_TRUE(list->AddDevice(nullptr, true) == nullptr);
}

TEST_F(DevicesTest, ChargeNumbersAreNeverHandedOutTwice) {
  CKeloStorage settingsNode = root_.CreateStorage("Settings");
  ASSERT_TRUE(settingsNode.SetClass(CKeloStoreSettings::GetClassId()));
  CKeloStoreSettings settings(settingsNode);
  EXPECT_TRUE(settings.GetDevices(false, false) == nullptr);
  auto devices = settings.GetDevices(true, false);
  ASSERT_TRUE(devices);
  EXPECT_STREQ(devices->GetName(), "Devices");
  // A charge number that was never stored reads as 0.
  EXPECT_EQ(devices->GetValue4(), 0u);
  ASSERT_TRUE(devices->SetValue4(7));
  EXPECT_EQ(settings.GetDevices(false, false)->GetValue4(), 7u);

  // Two devices starting cycles at once, each through its own store.
  constexpr int kPerThread = 50;
  std::vector<ULONG> numbers[2];
  auto take = [&](int t) {
    // Each thread has its own object on the same node, so a lock held inside one object would not
    // be enough. Reading and raising the number must be one step for all of them.
    CKeloStoreSettingsDevices own(devices->GetStorage());
    for (int i = 0; i < kPerThread; ++i) {
      ULONG number = 0;
      // Each thread writes only to its own vector, so the test needs no lock, and the vectors are
      // read after both joins.
      if (own.TakeChargeNumber(number)) numbers[t].push_back(number);
    }
  };
  std::thread a(take, 0), b(take, 1);
  a.join();
  b.join();
  std::set<ULONG> all(numbers[0].begin(), numbers[0].end());
  all.insert(numbers[1].begin(), numbers[1].end());
  // A set drops duplicates, so 100 entries prove both that no number came twice and that none of
  // the 100 calls failed.
  EXPECT_EQ(all.size(), 2u * kPerThread);
  // The stored number is the next one to hand out. Starting at 7, the threads receive 7 to 106,
  // and 107 is left in the store.
  EXPECT_EQ(*all.begin(), 7u);
  EXPECT_EQ(devices->GetValue4(), 7u + 2 * kPerThread);

  // At the last number the count would start over: nothing is handed out.
  ASSERT_TRUE(devices->SetValue4(0xFFFFFFFF));
  ULONG number = 0;
  EXPECT_FALSE(devices->TakeChargeNumber(number));
  EXPECT_EQ(devices->GetValue4(), 0xFFFFFFFFu);
  EXPECT_FALSE(CKeloStoreSettingsDevices().TakeChargeNumber(number));
}

TEST_F(DevicesTest, ModulesNameTheProgramThatWroteTheRecord) {
  CKeloStorage node = root_.CreateStorage("Modules");
  ASSERT_TRUE(node.SetClass(CKeloStoreModules::GetClassId()));
  CKeloStoreModules modules(node);
  ASSERT_TRUE(modules.SetText("Kelo"));
  EXPECT_STREQ(modules.GetText(), "Kelo");
  // With false the module is only looked up, so a name not yet listed gives null.
  EXPECT_TRUE(modules.GetModule("kelo.exe", false) == nullptr);
  auto module = modules.GetModule("kelo.exe", true);
  ASSERT_TRUE(module);
  EXPECT_TRUE(CKeloStoreModule::IsKindOf(module->GetStorage()));
  ASSERT_TRUE(module->SetModuleName("Module", "kelo.exe"));
  ASSERT_TRUE(module->SetVersion("Version", "4.2.1"));
  // A null name is accepted and changes nothing: the call succeeds and "kelo.exe" stays.
  ASSERT_TRUE(module->SetModuleName("Module", nullptr));
  EXPECT_STREQ(module->GetModuleName(), "kelo.exe");
  EXPECT_STREQ(module->GetVersion(), "4.2.1");
  EXPECT_STREQ(module->GetPropertyName(5), "Version");
  EXPECT_EQ(module->GetProperty(4).GetDisplay(), ULONG{spdPrint});
  EXPECT_EQ(modules.GetCount(false), 1);
  EXPECT_STREQ(modules.GetModuleAt(0)->GetModuleName(), "kelo.exe");
  EXPECT_TRUE(modules.GetModuleAt(1) == nullptr);
}

TEST_F(DevicesTest, DeviceRightsByGroupKind) {
  struct Case {
    ULONG kind;
    ULONG value;
    bool readOnly;
  };
  // Each row gives the value that the rights 4, 5 and 6 all start with, and whether they are
  // locked. Only kinds 3 and 4 leave them open to change.
  const Case cases[] = {{3, 1, false}, {7, 1, true}, {1, 1, true}, {6, 0, true},
                        {2, 0, true},  {5, 1, true}, {4, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The object of the previous kind has to go first. InitRights keeps values it finds, so they
    // would otherwise carry over into this case.
    root_.RemoveStorage(kDeviceObjectName);
    CKeloStorage node = root_.CreateStorage(kDeviceObjectName);
    ASSERT_TRUE(node.SetClass(CKeloStoreObject::GetClassId()));
    CKeloStoreObjectDevice object(node);
    ASSERT_TRUE(object.InitRights(c.kind));
    EXPECT_STREQ(object.GetPropertyName(3), "Caption");
    for (ULONG right : {4u, 5u, 6u}) {
      EXPECT_EQ(object.GetRight(right), c.value) << right;
      EXPECT_EQ((object.GetProperty(right).GetFlags() & spfReadOnly) != 0, c.readOnly) << right;
    }
  }
  // A user's choice survives; a kind without rows makes the caption only.
  CKeloStorage node = root_.GetStorage(kDeviceObjectName);
  // Kind 3 would start this right at 1. The 0 stored here has to outlast the InitRights call
  // below, which fills in only what is missing.
  ASSERT_TRUE(node.GetProperty(5).SetValueULong(0, false, true));
  CKeloStoreObjectDevice object(node);
  ASSERT_TRUE(object.InitRights(3));
  EXPECT_EQ(object.GetRight(5), 0u);
  root_.RemoveStorage(kDeviceObjectName);
  node = root_.CreateStorage(kDeviceObjectName);
  ASSERT_TRUE(node.SetClass(CKeloStoreObject::GetClassId()));
  ASSERT_TRUE(CKeloStoreObjectDevice(node).InitRights(0));
  EXPECT_EQ(node.GetAllPropertyIds(), std::vector<ULONG>{3});
  // root_ does not have the class of a permission object, so InitRights refuses it.
  EXPECT_FALSE(CKeloStoreObjectDevice(root_).InitRights(1));
}

}  // namespace
}  // namespace kelo::store::test
