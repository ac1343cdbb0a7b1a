// The connections of a view control to the storages it shows: each
// object followed once, notifications from other threads delivered on the
// GUI thread (and dropped once closed), a device's properties closed with
// the device.
#include "views/common/advise_map.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/contracts/storage_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::views {

using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::STORE_CHANGE_TYPE_UPDATE;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

struct Heard {
  CAdviseMap::Kind kind;
  LONG type;
  bool on_gui_thread;
  bool with_child;
};

class AdviseMapTest : public ::testing::Test {
 protected:
  CKeloStorage root_ = CKeloStorage::CreateTemporary(1);
  std::vector<Heard> heard_;
  CAdviseMap map_{[this](CAdviseMap::Kind kind, LONG type, IDispatch*, IDispatch* child) {
    heard_.push_back({kind, type, kelo::ui::GuiThread::IsGuiThread(), child != nullptr});
  }};
};

TEST_F(AdviseMapTest, AnObjectIsFollowedOnceAndNullIsRefused) {
  CKeloStorage list = root_.CreateStorage("List");
  EXPECT_TRUE(map_.Advise(list.GetUnknown(), CAdviseMap::Kind::kStorage));
  EXPECT_TRUE(map_.Advise(list.GetUnknown(), CAdviseMap::Kind::kStorage));
  EXPECT_FALSE(map_.Advise(nullptr, CAdviseMap::Kind::kStorage));
  EXPECT_EQ(map_.Count(), 1u);
  CKeloStorage child = list.CreateStorage("Child");
  list.NotifyClients(STORE_CHANGE_TYPE_INSERT, child.GetDispatch());
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0].type, STORE_CHANGE_TYPE_INSERT);
  EXPECT_TRUE(heard_[0].with_child);

  map_.UnadviseAll();
  map_.UnadviseAll();
  list.NotifyClients(STORE_CHANGE_TYPE_UPDATE);
  EXPECT_EQ(heard_.size(), 1u);
  EXPECT_EQ(map_.Count(), 0u);
}

TEST_F(AdviseMapTest, OneObjectCanBeLetGoWhileTheOthersStayFollowed) {
  CKeloStorage first = root_.CreateStorage("First");
  CKeloStorage second = root_.CreateStorage("Second");
  ASSERT_TRUE(map_.Advise(first.GetUnknown(), CAdviseMap::Kind::kStorage));
  ASSERT_TRUE(map_.Advise(second.GetUnknown(), CAdviseMap::Kind::kStorage));
  EXPECT_TRUE(map_.Unadvise(first.GetUnknown()));
  EXPECT_FALSE(map_.Unadvise(first.GetUnknown()));
  EXPECT_FALSE(map_.IsAdvised(first.GetUnknown()));
  first.NotifyClients(STORE_CHANGE_TYPE_UPDATE);
  EXPECT_TRUE(heard_.empty());
  second.NotifyClients(STORE_CHANGE_TYPE_UPDATE);
  EXPECT_EQ(heard_.size(), 1u);
}

TEST_F(AdviseMapTest, ChangesMadeOnAnotherThreadArriveOnTheGuiThread) {
  CKeloStorage section = root_.CreateStorage("Section");
  CKeloProperty state = section.GetProperty(8);
  ASSERT_TRUE(map_.Advise(state.GetInterface(), CAdviseMap::Kind::kProperty));
  std::thread writer([&] { state.SetValueULong(4, true, true); });
  writer.join();
  ASSERT_TRUE(WaitUntil([&] { return !heard_.empty(); }));
  EXPECT_EQ(heard_[0].kind, CAdviseMap::Kind::kProperty);
  EXPECT_TRUE(heard_[0].on_gui_thread);

  // A notification still on its way when the connection closes is dropped.
  std::thread late([&] { state.SetValueULong(5, true, true); });
  late.join();
  map_.UnadviseAll();
  Settle();
  EXPECT_EQ(heard_.size(), 1u);
}

TEST_F(AdviseMapTest, TheChildPropertiesOfOneStorageCloseWithIt) {
  CKeloStorage first = root_.CreateStorage("First");
  CKeloStorage second = root_.CreateStorage("Second");
  CKeloProperty mine = first.CreateStorage("Information").GetProperty(4);
  CKeloProperty other = second.CreateStorage("Information").GetProperty(4);
  ASSERT_TRUE(map_.Advise(first.GetUnknown(), CAdviseMap::Kind::kStorage));
  ASSERT_TRUE(map_.Advise(mine.GetInterface(), CAdviseMap::Kind::kProperty));
  ASSERT_TRUE(map_.Advise(other.GetInterface(), CAdviseMap::Kind::kProperty));

  EXPECT_TRUE(map_.UnadviseChildProperties(nullptr));
  EXPECT_EQ(map_.Count(), 3u);
  EXPECT_TRUE(map_.UnadviseChildProperties(first.GetUnknown()));
  EXPECT_EQ(map_.Count(), 2u);
  EXPECT_FALSE(map_.IsAdvised(mine.GetInterface()));
  EXPECT_TRUE(map_.IsAdvised(other.GetInterface()));
  EXPECT_TRUE(map_.IsAdvised(first.GetUnknown()));
  mine.SetValueULong(1, true, true);
  other.SetValueULong(1, true, true);
  EXPECT_EQ(heard_.size(), 1u);
}

}  // namespace
}  // namespace kelo::views
