// What one row of the device list shows and allows, read from its device's
// information section, and the columns' widths.
#include "views/device/device_row.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "views/device/column_map.h"

namespace kelo::views::device {

using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

// Not zero, so that a row returning the bare offset without its module's base would fail the test.
constexpr int kBase = 16;

// The members are initialised in this order, since information is created inside root.
struct Device {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage information = root.CreateStorage("Device").CreateStorage("0000.Information");

  void Set(ULONG id, std::optional<ULONG> value, const char* name = nullptr) {
    // Leaves the property unset, so that a case can tell a missing value from 0.
    if (!value) return;
    CKeloProperty property = information.GetProperty(id);
    property.SetValueULong(*value, false, true);
    if (name) property.SetName(name);
  }
  void SetText(ULONG id, const char* text, const char* name) {
    CKeloProperty property = information.GetProperty(id);
    property.SetValueString(text, false, true);
    property.SetName(name);
  }
  CItemDataDeviceView Row(int index = 0) const { return CItemDataDeviceView(information, kBase, index); }
};

// An empty optional stands for a property the device does not have, and an empty alarm text for no
// alarm property.
struct StateCase {
  std::optional<ULONG> state;
  std::optional<ULONG> activated;
  std::optional<ULONG> flags;
  const char* alarm;
  int image;  // offset from the module's icon 3000
  ULONG operations;
};

TEST(DeviceRow, StateImagesAndOperations) {
  // The cases come in pairs that differ in one input. An alarm turns image 5 into 7 and leaves the
  // operations alone. State 1 loses Connect when the device is not activated. State 5 allows
  // nothing until flags is 1, which permits Disconnect. A missing state and the unknown state 9
  // share image 0, but the missing one allows no operation.
  const StateCase cases[] = {
      {std::nullopt, 1, 0, "", 0, 0},
      {9, 1, 0, "", 0, gdvoDelete | gdvoDisconnect},
      {4, 1, 0, "", 5, gdvoDelete | gdvoDisconnect},
      {4, 1, 0, "Door open", 7, gdvoDelete | gdvoDisconnect},
      {1, 0, 0, "", 1, gdvoDelete},
      {2, 0, 0, "", 1, gdvoDisconnect | gdvoDelete},
      {0, 1, 0, "", 1, gdvoConnect | gdvoDelete},
      {1, 1, 0, "", 2, gdvoConnect | gdvoDelete},
      {2, 1, 0, "", 3, gdvoDisconnect | gdvoDelete},
      {5, 1, 0, "", 6, 0},
      {5, 1, 1, "", 6, gdvoDisconnect},
      {3, std::nullopt, std::nullopt, "", 4, gdvoDisconnect | gdvoDelete},
  };
  for (const StateCase& c : cases) {
    Device device;
    device.Set(kState, c.state, "State");
    device.Set(kActivated, c.activated);
    device.Set(kFlags, c.flags);
    if (*c.alarm) device.SetText(kAlarm, c.alarm, "Alarm");
    const CItemDataDeviceView row = device.Row();
    // 99 stands for a missing state in the failure message and is not given to the row.
    const ULONG state = c.state.value_or(99);
    // The expected image is base plus offset, so the alarm case wants 16 + 7 = 23.
    EXPECT_EQ(row.GetImage(), kBase + c.image) << "state " << state << " alarm " << c.alarm;
    EXPECT_EQ(row.GetPossibleOperations(), c.operations) << "state " << state << " flags " << c.flags.value_or(0);
  }
}

TEST(DeviceRow, TextsShowTheAlarmInTheStateColumn) {
  Device device;
  device.SetText(kDeviceName, "Steriliser 1", "Name");
  device.Set(kState, 4, "State");
  device.information.GetProperty(kLocation).SetValueString("Room 2", false, true);  // no name: no text
  EXPECT_STREQ(device.Row().GetText(kDeviceName).GetString(), "Steriliser 1");
  EXPECT_STREQ(device.Row().GetText(kState).GetString(), "4");
  EXPECT_STREQ(device.Row().GetText(kLocation).GetString(), "");
  device.SetText(kAlarm, "Door open", "Door alarm");
  // The column shows the alarm property's name, "Door alarm", and not its value, "Door open".
  EXPECT_STREQ(device.Row().GetText(kState).GetString(), "Door alarm");
  // A row over an unbound storage gives empty texts instead of failing.
  EXPECT_STREQ(CItemDataDeviceView(CKeloStorage(), kBase, 0).GetText(kDeviceName).GetString(), "");
}

TEST(DeviceRow, SortingComparesTextsOrTheOrderOfInsertion) {
  Device ten;
  Device nine;
  ten.SetText(kDeviceName, "10", "Name");
  nine.SetText(kDeviceName, "9", "Name");
  const CItemDataDeviceView first = ten.Row(0);
  const CItemDataDeviceView second = nine.Row(1);
  EXPECT_LT(first.Compare(second, kDeviceName, kSortAscending), 0);  // as text, "10" < "9"
  EXPECT_GT(first.Compare(second, kDeviceName, kSortDescending), 0);
  // In this mode the row's index decides, 0 before 1, and the column id plays no part.
  EXPECT_LT(first.Compare(second, kDeviceName, kSortAsAdded), 0);
  EXPECT_GT(second.Compare(first, kDeviceName, kSortAsAdded), 0);
  // Two missing texts compare as equal.
  EXPECT_EQ(first.Compare(second, kCompany, kSortAscending), 0);  // neither has it
}

TEST(ColumnMap, AssignmentsGoWidthsStayAndGrow) {
  CColumnMap columns;
  EXPECT_EQ(columns.GetColumn(4), -1);
  columns.Add(0, 4);
  columns.Add(1, 8);
  // GrowWidth keeps the larger width: 40 followed by 30 stays 40. Column 0 gets 18 more for the
  // image, so 50 becomes 68.
  columns.GrowWidth(0, 50);  // the image's room is added
  columns.GrowWidth(1, 40);
  columns.GrowWidth(1, 30);
  EXPECT_EQ(columns.GetWidth(0), 68);
  EXPECT_EQ(columns.GetWidth(1), 40);
  // Unlike GrowWidth, SetWidth may make a column narrower.
  columns.SetWidth(1, 20);
  // Column 5 was not added, so the width is dropped and reads back as -1.
  columns.SetWidth(5, 20);
  EXPECT_EQ(columns.GetWidth(1), 20);
  EXPECT_EQ(columns.GetWidth(5), -1);
  EXPECT_EQ(columns.GetPropertyId(1), 8);
  // Forgets which property a column shows but keeps the widths, so that columns assigned again
  // later can take them up.
  columns.ClearAssignments();
  EXPECT_EQ(columns.GetCount(), 0);
  EXPECT_EQ(columns.GetColumn(8), -1);
  EXPECT_EQ(columns.GetWidth(0), 68);
}

}  // namespace
}  // namespace kelo::views::device
