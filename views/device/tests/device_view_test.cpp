// The device view as the main window hosts it: created by class id under a
// virtual display, bound to a device database, following the changes the
// devices engine makes to the device storages (also from other threads),
// counting alarms, sorting and showing each module's state icons.
#include "views/device/device_view.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listctrl.h>

#include <string>
#include <thread>

#include "platform/contracts/view_ids.h"
#include "platform/contracts/view_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "devices/framework/testing/test_device.h"
#include "devices/framework/testing/test_sink.h"
#include "platform/com/guid_text.h"
#include "platform/registry/registry.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/view_control.h"
#include "views/device/device_row.h"

namespace kelo::views::device {

using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// A device database as the database engine hands it out.
struct Database {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  // Initialised after root, because the section is created inside it.
  CKeloStorage devices = Section(root, "Devices", kDeviceListClass);

  // The class id matters as much as the name: Information below asks for the section by
  // kInformationClass, not by "0000.Information".
  static CKeloStorage Section(const CKeloStorage& parent, const char* name, const char* class_id) {
    CKeloStorage section = parent.CreateStorage(name);
    section.SetClass(class_id);
    return section;
  }
  // The values are written with false as the second argument, while tests that wait for the view
  // to follow a change pass true. A device added to a database already bound therefore has to be
  // announced with NotifyClients.
  CKeloStorage Add(const char* name, ULONG state, const char* module_class, const char* alarm = "") {
    CKeloStorage device = devices.CreateStorage(name);
    CKeloStorage information = Section(device, "0000.Information", kInformationClass);
    Named(information, kDeviceName, "Name").SetValueString(name, false, true);
    Named(information, kCompany, "Company").SetValueString("Quorvane", false, true);
    Named(information, kState, "State").SetValueULong(state, false, true);
    information.GetProperty(kActivated).SetValueULong(1, false, true);
    Named(information, kAlarm, "Alarm").SetValueString(alarm, false, true);
    // This property and the next cover two separate reasons for leaving a column out: one is
    // excluded by its id, the other by its display setting. Both have a name, so a missing name
    // cannot be what hides them.
    Named(information, kNeverShown, "Internal").SetValueULong(1, false, true);
    CKeloProperty hidden = Named(information, 30, "Hidden");
    hidden.SetValueULong(1, false, true);
    hidden.SetDisplay(1);
    Section(device, "Components", kComponentsClass).GetProperty(kModuleClass).SetValueString(module_class, false, true);
    return device;
  }
  // The property returned refers to the stored one, so a value set on it lands in the section.
  static CKeloProperty Named(const CKeloStorage& section, ULONG id, const char* name) {
    CKeloProperty property = section.GetProperty(id);
    property.SetName(name);
    return property;
  }
  CKeloProperty Information(const char* device, ULONG id) const {
    return devices.GetStorage(device, sofNoCreate).GetStorage(kInformationClass, sofNoCreate).GetProperty(id);
  }
};

const std::string kTestModule = kelo::com::GuidToString(CLSID_DeviceTest);

// Gives a test its own control in a real frame. The sink is advised before a storage is bound, so
// the alarm count sent for devices already in the database is caught as well.
class DeviceView : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "device view", wxDefaultPosition, wxSize(640, 320));
    ASSERT_EQ(host_.Create(kelo::views::CLSID_ComGuiDeviceView, frame_, 201), S_OK);
    view_ = host_.Query<IGuiDeviceView2>();
    ASSERT_TRUE(view_);
    // Reaches the implementation for what the interface does not offer, such as the list and the
    // repaint count. The cast holds because the control is created in this process, without a
    // proxy. The pointer holds no reference of its own; view_ keeps the object alive.
    control_ = static_cast<CComGuiDeviceView*>(view_.Get());
    events_ = MakeComObject<CTestSink>(DIID__IGuiDeviceViewEvents);
    ASSERT_NE(events_->Advise(view_.Get()), 0u);
    frame_->Show();
    // Repaints are counted and a screenshot is taken later, which needs a window that is really on
    // the screen.
    ASSERT_TRUE(WaitUntil([&] { return host_.GetWindow()->IsShownOnScreen(); }));
  }

  // Takes things down in the reverse order of their use: events, storage, interface, control,
  // frame. The checks are for a SetUp that stopped half way.
  void TearDown() override {
    if (events_) events_->Unadvise();
    if (view_) view_->SetStorage(nullptr);
    view_ = nullptr;
    host_.Destroy();
    // wxWidgets deletes a top-level window later, from the event loop, so Settle follows to let
    // that happen before the next test.
    frame_->Destroy();
    Settle();
  }

  wxListCtrl& List() const { return *control_->GetList(); }
  std::string Cell(long row, int column) const { return List().GetItemText(row, column).utf8_string(); }
  // GetItem fills in just the fields named by the mask, so the image has to be asked for.
  int Image(long row) const {
    wxListItem item;
    item.SetId(row);
    item.SetMask(wxLIST_MASK_IMAGE);
    List().GetItem(item);
    return item.GetImage();
  }
  // The sink records clicks too, so the alarm events are picked out by their id.
  std::vector<CTestSink::Call> Alarms() const {
    std::vector<CTestSink::Call> alarms;
    for (const CTestSink::Call& call : events_->Calls()) {
      if (call.id == DISPID_DEVICE_VIEW_ON_ALARM) alarms.push_back(call);
    }
    return alarms;
  }

  wxFrame* frame_ = nullptr;
  kelo::ui::CViewControlHost host_;
  CComPtr<IGuiDeviceView2> view_;
  CComGuiDeviceView* control_ = nullptr;
  CComPtr<CTestSink> events_;
};

TEST_F(DeviceView, ListsTheDevicesOfTheDatabaseWithTheirVisibleProperties) {
  Database database;
  // Both names have ten characters, which leaves the order to the names themselves.
  database.Add("Steriliser", 4, kTestModule.c_str());
  // Listed in the order of the device list: names of one length sort by name.
  database.Add("Washer-one", 3, "{00000000-0000-0000-0000-000000000000}", "Door open");
  ASSERT_EQ(view_->SetStorage(database.root.GetDispatch()), S_OK);
  ASSERT_EQ(List().GetItemCount(), 2);
  // Name, company, state and alarm; never property 7 nor a hidden one.
  ASSERT_EQ(List().GetColumnCount(), 4);
  // The columns are Name 0, Company 1, State 2 and Alarm 3, which the cell checks below rely on.
  wxListItem heading;
  List().GetColumn(2, heading);
  EXPECT_EQ(heading.GetText(), "State");
  EXPECT_EQ(Cell(0, 0), "Steriliser");
  EXPECT_EQ(Cell(0, 2), "4");
  EXPECT_EQ(Cell(1, 2), "Alarm");  // the alarm's name stands for the state
  EXPECT_EQ(Image(0), 5);          // the view's own icons: connected
  // State 3 alone would give image 4; the alarm takes precedence and gives 7.
  EXPECT_EQ(Image(1), 7);
  // The alarm that was there before the view was bound is counted.
  ASSERT_TRUE(WaitUntil([&] { return !Alarms().empty(); }));
  EXPECT_EQ(Alarms().back().args[0].lVal, 1);
  Settle();
  ASSERT_TRUE(Screenshot(frame_, "device-view"));

  // Binding the same database again gives the same columns and rows once.
  ASSERT_EQ(view_->SetStorage(database.root.GetDispatch()), S_OK);
  // A binding that added to the old one would show 8 columns and 4 rows.
  EXPECT_EQ(List().GetColumnCount(), 4);
  EXPECT_EQ(List().GetItemCount(), 2);

  ASSERT_EQ(view_->SetStorage(nullptr), S_OK);
  EXPECT_EQ(List().GetItemCount(), 0);
  EXPECT_EQ(List().GetColumnCount(), 0);
  CComVariant items;
  // With nothing selected the call fails; it does not hand out an empty array.
  EXPECT_EQ(view_->GetSelectedItems(&items), E_FAIL);
}

TEST_F(DeviceView, FollowsDevicesAddedChangedAndDeleted) {
  Database database;
  database.Add("Steriliser", 3, kTestModule.c_str());
  ASSERT_EQ(view_->SetStorage(database.root.GetDispatch()), S_OK);
  ASSERT_EQ(List().GetItemCount(), 1);

  // The devices engine changes a state on its own thread.
  CKeloProperty state = database.Information("Steriliser", kState);
  // The main thread waits in join and handles no events meanwhile, so a change notice that blocked
  // until the GUI thread had dealt with it would hang here. The list catches up while WaitUntil
  // runs the event loop.
  std::thread engine([&] { state.SetValueULong(5, true, true); });
  engine.join();
  ASSERT_TRUE(WaitUntil([&] { return Cell(0, 2) == "5"; }));
  EXPECT_EQ(Image(0), 6);

  // Five refreshes before the list repaints give one repaint.
  Settle();
  // Taken after Settle, so that repaints still due from the state change are not counted with the
  // refreshes.
  const unsigned repaints = control_->GetRepaintCount();
  for (int n = 0; n < 5; ++n) ASSERT_EQ(view_->Refresh(), S_OK);
  Settle();
  EXPECT_EQ(control_->GetRepaintCount(), repaints + 1);

  // An alarm set and changed counts one device; cleared, none.
  CKeloProperty alarm = database.Information("Steriliser", kAlarm);
  alarm.SetValueString("Door open", true, true);
  alarm.SetValueString("Door still open", true, true);
  // Two events for two changes: binding a database without alarms sent none. The argument counts
  // devices with an alarm, not changes, so it stays at 1.
  ASSERT_TRUE(WaitUntil([&] { return Alarms().size() == 2; }));
  EXPECT_EQ(Alarms().back().args[0].lVal, 1);
  alarm.SetValueString("", true, true);
  ASSERT_TRUE(WaitUntil([&] { return Alarms().size() == 3; }));
  EXPECT_EQ(Alarms().back().args[0].lVal, 0);

  // A new device comes in at the end.
  CKeloStorage washer = database.Add("Washer", 4, kTestModule.c_str());
  database.devices.NotifyClients(STORE_CHANGE_TYPE_INSERT, washer.GetDispatch());
  // Checked without waiting, because an insert announced on the GUI thread is handled within the
  // call, unlike the removal below.
  ASSERT_EQ(List().GetItemCount(), 2);
  EXPECT_EQ(Cell(1, 0), "Washer");

  // A deleted device goes only when the posted removal is handled.
  database.devices.NotifyClients(STORE_CHANGE_TYPE_DELETE, washer.GetDispatch());
  EXPECT_EQ(List().GetItemCount(), 2);
  ASSERT_TRUE(WaitUntil([&] { return List().GetItemCount() == 1; }));
  EXPECT_EQ(Cell(0, 0), "Steriliser");
}

TEST_F(DeviceView, SortsTheStateColumnUpDownAndBack) {
  Database database;
  database.Add("A", 4, kTestModule.c_str());
  database.Add("B", 10, kTestModule.c_str());
  database.Add("C", 9, kTestModule.c_str());
  ASSERT_EQ(view_->SetStorage(database.root.GetDispatch()), S_OK);
  ASSERT_EQ(view_->Sort(0), S_OK);
  // Both calls succeed yet choose no column, as the -1 shows, so S_OK alone does not mean that the
  // list was sorted.
  ASSERT_EQ(view_->Sort(7), S_OK);
  EXPECT_EQ(control_->GetSortColumn(), -1);

  ASSERT_EQ(view_->Sort(gdvsState), S_OK);  // ascending, as text
  EXPECT_EQ(control_->GetSortDirection(), kSortAscending);
  EXPECT_EQ(List().GetSortIndicator(), 2);
  EXPECT_TRUE(List().IsAscendingSortIndicator());
  // The states are A 4, B 10 and C 9. As text "10" comes before "4" and "9", which gives BAC; by
  // number it would be ACB.
  EXPECT_EQ(Cell(0, 0) + Cell(1, 0) + Cell(2, 0), "BAC");
  ASSERT_EQ(view_->Sort(gdvsState), S_OK);
  EXPECT_EQ(control_->GetSortDirection(), kSortDescending);
  EXPECT_FALSE(List().IsAscendingSortIndicator());
  EXPECT_EQ(Cell(0, 0) + Cell(1, 0) + Cell(2, 0), "CAB");
  ASSERT_EQ(view_->Sort(gdvsState), S_OK);  // back to the order of insertion
  EXPECT_EQ(control_->GetSortDirection(), kSortAsAdded);
  // The arrow disappears from the heading together with the sorting.
  EXPECT_EQ(List().GetSortIndicator(), -1);
  EXPECT_EQ(Cell(0, 0) + Cell(1, 0) + Cell(2, 0), "ABC");
}

TEST_F(DeviceView, SelectionFocusAndClicks) {
  Database database;
  database.Add("A", 1, kTestModule.c_str());
  database.Add("B", 4, kTestModule.c_str());
  ASSERT_EQ(view_->SetStorage(database.root.GetDispatch()), S_OK);
  // Starts as true so that the check fails if the call leaves the value unwritten.
  BOOL focused = VARIANT_TRUE;
  ASSERT_EQ(view_->IsFocused(&focused), S_OK);
  EXPECT_EQ(focused, VARIANT_FALSE);
  control_->OnDoubleClick();
  control_->OnRightClick();
  ASSERT_EQ(events_->Calls().size(), 1u);  // only the right click, with nothing
  EXPECT_EQ(events_->Calls()[0].id, DISPID_DEVICE_VIEW_ON_RIGHTCLICK);
  EXPECT_EQ(events_->Calls()[0].args[0].vt, VT_EMPTY);

  ASSERT_EQ(view_->SelectAll(), S_OK);
  ULONG count = 0;
  ASSERT_EQ(view_->GetSelectedCount(&count), S_OK);
  EXPECT_EQ(count, 2u);
  ULONG operations = 0;
  ASSERT_EQ(view_->GetPossibleOperations(&operations), S_OK);
  // The result is the union over the selected rows, not what they have in common: A in state 1
  // brings Connect and Delete, B in state 4 brings Disconnect and Delete.
  EXPECT_EQ(operations, ULONG{gdvoConnect | gdvoDisconnect | gdvoDelete});
  CComVariant items;
  ASSERT_EQ(view_->GetSelectedItems(&items), S_OK);
  ASSERT_EQ(items.vt, VT_ARRAY | VT_VARIANT);

  // Both rows are still selected, so the event naming B shows that a double click reports the
  // focused row and not the selection.
  List().SetItemState(1, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
  control_->OnDoubleClick();
  ASSERT_EQ(events_->Calls().size(), 2u);
  const CKeloStorage clicked(events_->Calls()[1].args[0]);
  EXPECT_STREQ(clicked.GetName().GetString(), "B");

  CComVariant number(4L);
  // The path must come as a string; a number is refused.
  EXPECT_EQ(view_->SetRegistry(number), E_FAIL);
}

TEST_F(DeviceView, ModeAndSortAreKeptUnderTheRegistryPathGiven) {
  const std::string path = "Software\\Kelo-tests\\device-view-" + std::to_string(::getpid());
  // A guard object, because a failing ASSERT returns from the test at once and would skip cleanup
  // written at its end.
  struct RemoveKey {
    std::string path;
    ~RemoveKey() {
      const std::string key = path.substr(0, path.rfind('\\'));
      RegDeleteTreeW(HKEY_CURRENT_USER, std::u16string(key.begin(), key.end()).c_str());
    }
  } remove{path};
  Database database;
  database.Add("A", 4, kTestModule.c_str());
  database.Add("B", 3, kTestModule.c_str());

  // An empty path keeps nothing.
  CComVariant empty("");
  ASSERT_EQ(view_->SetRegistry(empty), S_OK);
  ASSERT_EQ(view_->SetStorage(database.root.GetDispatch()), S_OK);
  ASSERT_EQ(view_->Sort(gdvsState), S_OK);
  // Binding again is a moment at which settings could be saved, as the later unbinding shows. The
  // key must still be absent, since the path is empty.
  ASSERT_EQ(view_->SetStorage(database.root.GetDispatch()), S_OK);
  HKEY key = nullptr;
  EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, (path + "\\ViewDevice").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);

  // In the order of insertion it would be AB; state "3" before "4" puts B first.
  EXPECT_EQ(Cell(0, 0) + Cell(1, 0), "BA");  // the sort holds over the new binding

  CComVariant registry(path.c_str());
  ASSERT_EQ(view_->SetRegistry(registry), S_OK);
  ASSERT_EQ(view_->put_Mode(2), S_OK);
  EXPECT_TRUE(List().HasFlag(wxLC_ICON));
  ASSERT_EQ(view_->SetStorage(nullptr), S_OK);  // saved under the old binding
  // The settings go into a subkey named ViewDevice below the path given.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, (path + "\\ViewDevice").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);

  // Another view with that path starts as this one was left.
  kelo::ui::CViewControlHost other;
  ASSERT_EQ(other.Create(kelo::views::CLSID_ComGuiDeviceView, frame_, 202), S_OK);
  CComPtr<IGuiDeviceView2> second = other.Query<IGuiDeviceView2>();
  // The path is given before the storage, in the same order as for the first view.
  ASSERT_EQ(second->SetRegistry(registry), S_OK);
  ASSERT_EQ(second->SetStorage(database.root.GetDispatch()), S_OK);
  ULONG mode = 0;
  ASSERT_EQ(second->get_Mode(&mode), S_OK);
  EXPECT_EQ(mode, 2u);
  const auto* control = static_cast<CComGuiDeviceView*>(second.Get());
  EXPECT_TRUE(control->GetList()->HasFlag(wxLC_ICON));
  EXPECT_EQ(control->GetSortDirection(), kSortAscending);
  // BA again, this time without a call of Sort on this view: the direction came from the registry.
  EXPECT_EQ(control->GetList()->GetItemText(0, 0) + control->GetList()->GetItemText(1, 0), "BA");
  // The second control is a child of frame_, so it is unbound, released and destroyed here, before
  // TearDown destroys the frame.
  second->SetStorage(nullptr);
  second = nullptr;
  other.Destroy();
}

// A module's own state icons, read from the folder its registration names.
class ModuleIcons {
 public:
  ModuleIcons() {
    folder_ = wxFileName::CreateTempFileName("kelo-icons");
    // CreateTempFileName has created a file of that name; it must go before a folder can take its
    // place.
    wxRemoveFile(folder_);
    wxFileName::Mkdir(folder_);
    for (int id = 3000; id < 3008; ++id) {
      wxImage image(32, 32);
      // The green part rises by 30 with the id, from 0 to 210 for 3007, so the pictures differ and
      // still fit a byte.
      image.SetRGB(wxRect(0, 0, 32, 32), 0, static_cast<unsigned char>(id - 3000) * 30, 0);
      image.SaveFile(folder_ + wxString::Format("/%d.png", id), wxBITMAP_TYPE_PNG);
    }
    const std::string key = "CLSID\\" + kClass + "\\StateIcons";
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                        &handle, nullptr) == ERROR_SUCCESS) {
      const std::string path = folder_.utf8_string();
      RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                     static_cast<DWORD>(path.size() + 1));
      RegCloseKey(handle);
    }
  }
  // Removes the whole class key, not just StateIcons, since the constructor created both.
  ~ModuleIcons() {
    const std::string key = "CLSID\\" + kClass;
    // Widens character by character, which is right here because the key is plain ASCII.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, std::u16string(key.begin(), key.end()).c_str());
    wxFileName::Rmdir(folder_, wxPATH_RMDIR_RECURSIVE);
  }
  static inline const std::string kClass = "{5D0B8C41-2E7A-4F4B-9C21-7A103E5561F0}";

 private:
  wxString folder_;
};

TEST_F(DeviceView, EachModuleBringsItsEightIconsOnce) {
  ModuleIcons icons;
  Database database;
  database.Add("A", 4, ModuleIcons::kClass.c_str());
  database.Add("B", 3, ModuleIcons::kClass.c_str());
  database.Add("C", 4, kTestModule.c_str());  // registers no icons
  ASSERT_EQ(view_->SetStorage(database.root.GetDispatch()), S_OK);
  // The view's own icons take the places 0 to 7 and this module's the places 8 to 15, so connected
  // is 13 and disconnected 12.
  EXPECT_EQ(Image(0), 8 + 5);
  EXPECT_EQ(Image(1), 8 + 4);
  EXPECT_EQ(Image(2), 5);
  // Eight own icons and eight for the module. A and B share that module; loading per device would
  // give 24.
  EXPECT_EQ(List().GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), 16);
  EXPECT_EQ(List().GetImageList(wxIMAGE_LIST_NORMAL)->GetImageCount(), 16);
}

}  // namespace
}  // namespace kelo::views::device
