// The protocol view as the frame's protocol window hosts it: created by
// class id under a virtual display, bound to an audit-trail file, drawing
// rows on demand, widening its columns and telling of double clicks.
#include "views/protocol/protocol_view.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <string>

#include "platform/contracts/view_ids.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "devices/framework/testing/test_sink.h"
#include "platform/atl/coledatetime.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/view_control.h"
#include "store/kelo_store_protocols.h"
#include "views/protocol/protocol_view_interface.h"

using kelo::store::CKeloStoreFileProtocol;

using kelo::store::CKeloStoreProtocol;
using kelo::store::CKeloStoreProtocols;

namespace kelo::views::protocol {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// The storage must get its class id before file attaches to it. list stays open as a member so
// that a test can add entries after the view is bound.
struct Trail {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStoreFileProtocol file;
  CManagedObjectPtr<CKeloStoreProtocols> list;

  explicit Trail(int entries) {
    root.SetClass(CKeloStoreFileProtocol::GetClassId());
    file.Attach(root);
    list = file.GetProtocols(true, false);
    for (int n = 0; n < entries; ++n) Add("entry " + std::to_string(n));
  }
  // Each caller here drops the returned pointer at once, which closes the entry and lets the view
  // read it.
  CManagedObjectPtr<CKeloStoreProtocol> Add(const std::string& description) {
    auto entry = list->AddEntry(false);
    // This format leaves out the seconds, so the date set below reads "2026-03-01 10:00" in the
    // first column.
    entry->GetProperty(CKeloStoreProtocol::DATE).SetFormat("%Y-%m-%d %H:%M");
    entry->SetDate(COleDateTime(2026, 3, 1, 10, 0, 0), false);
    entry->SetType("Info", false);
    entry->SetAction("Release", false);
    entry->SetDescription(description.c_str(), false);
    entry->SetUser("anna", false);
    // The line break and the tab are there for the cell text: column 5 has to show them as
    // "checked, signed ok".
    entry->SetComments("checked\r\nsigned\tok", false);
    return entry;
  }
};

class ProtocolView : public ::testing::Test {
 protected:
  // The control is created before the frame is shown, and the wait makes sure that a test starts
  // with a window on screen. A failed assertion ends the setup early and may leave view_ null.
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "protocol view", wxDefaultPosition, wxSize(720, 300));
    ASSERT_EQ(host_.Create(kelo::views::CLSID_ComGuiProtocolView, frame_, 201), S_OK);
    view_ = host_.Query<IGuiProtocolView>();
    ASSERT_TRUE(view_);
    // The cast holds because this class id creates a CComGuiProtocolView; it opens the way to
    // GetList, which List and Cell rely on.
    control_ = static_cast<CComGuiProtocolView*>(view_.Get());
    frame_->Show();
    ASSERT_TRUE(WaitUntil([&] { return host_.GetWindow()->IsShownOnScreen(); }));
  }
  // Runs after a failed setup too, hence the check of view_. The storage is unbound and the
  // interface pointer given up before the host destroys the control. wxFrame::Destroy puts off the
  // deletion, so Settle lets the pending events run before the next test.
  void TearDown() override {
    if (view_) view_->SetStorage(nullptr);
    view_ = nullptr;
    host_.Destroy();
    frame_->Destroy();
    Settle();
  }
  wxListCtrl& List() const { return *control_->GetList(); }
  std::string Cell(long row, int column) const { return List().GetItemText(row, column).utf8_string(); }

  wxFrame* frame_ = nullptr;
  kelo::ui::CViewControlHost host_;
  CComPtr<IGuiProtocolView> view_;
  CComGuiProtocolView* control_ = nullptr;
};

TEST_F(ProtocolView, ListsTheEntriesOfTheTrailInItsColumns) {
  wxListItem heading;
  List().GetColumn(2, heading);
  EXPECT_EQ(heading.GetText(), "Azione");
  EXPECT_EQ(List().GetColumnCount(), kColumnCount);

  // With 250 entries the list is longer than the 100 rows the cache holds, and the cells are asked
  // for at both ends.
  Trail trail(250);
  ASSERT_EQ(view_->SetStorage(trail.root.GetDispatch()), S_OK);
  ASSERT_EQ(List().GetItemCount(), 250);
  EXPECT_EQ(Cell(0, 0), "2026-03-01 10:00");
  EXPECT_EQ(Cell(0, 1), "Info");
  EXPECT_EQ(Cell(0, 2), "Release");
  EXPECT_EQ(Cell(249, 3), "entry 249");
  EXPECT_EQ(Cell(7, 5), "checked, signed ok");
  Settle();
  ASSERT_TRUE(Screenshot(frame_, "protocol-view"));

  // A long description widens its column, also in a view made later.
  const int before = List().GetColumnWidth(3);
  // This becomes row 250. Its description of 100 characters is cut to 80 and "..." in the cell,
  // which is still wide enough to make column 3 grow.
  trail.Add(std::string(100, 'W'));  // an entry is read only while no one holds it open
  ASSERT_EQ(view_->SetStorage(trail.root.GetDispatch()), S_OK);
  EXPECT_EQ(Cell(250, 3), std::string(80, 'W') + "...");
  // The new width is waited for, since it need not be there as soon as the cell's text has been
  // read.
  ASSERT_TRUE(WaitUntil([&] { return List().GetColumnWidth(3) > before; }));
  {
    // The second view is bound to no storage, so a matching width can only come from what the
    // first view left behind for later ones.
    wxFrame* second = new wxFrame(nullptr, wxID_ANY, "second protocol view");
    kelo::ui::CViewControlHost other;
    ASSERT_EQ(other.Create(kelo::views::CLSID_ComGuiProtocolView, second, 201), S_OK);
    EXPECT_EQ(static_cast<wxListCtrl*>(other.GetWindow())->GetColumnWidth(3), List().GetColumnWidth(3));
    other.Destroy();
    second->Destroy();
  }

  // A changed entry shows after Refresh; a new one only after binding again.
  trail.list->GetEntry(250)->SetComments("changed", false);
  trail.Add("late");
  // The row was read for the width check above and its texts are still held, so the old comment
  // shows until Refresh.
  EXPECT_EQ(Cell(250, 5), "checked, signed ok");
  ASSERT_EQ(view_->Refresh(), S_OK);
  EXPECT_EQ(Cell(250, 5), "changed");
  // The trail now has 252 entries, but the count stays at the 251 found when the storage was
  // bound.
  EXPECT_EQ(List().GetItemCount(), 251);

  // Anything but an audit-trail file shows nothing.
  CKeloStorage other = CKeloStorage::CreateTemporary(1);
  // This storage never got the audit trail's class id. SetStorage still answers S_OK and drops the
  // earlier rows.
  ASSERT_EQ(view_->SetStorage(other.GetDispatch()), S_OK);
  EXPECT_EQ(List().GetItemCount(), 0);
  ASSERT_EQ(view_->SetStorage(nullptr), S_OK);
  EXPECT_EQ(List().GetItemCount(), 0);
}

TEST_F(ProtocolView, ADoubleClickTellsTheFocusedRow) {
  CComPtr<CTestSink> events = MakeComObject<CTestSink>(DIID__IGuiProtocolViewEvents);
  ASSERT_NE(events->Advise(view_.Get()), 0u);
  Trail trail(3);
  ASSERT_EQ(view_->SetStorage(trail.root.GetDispatch()), S_OK);
  CComVariant item;
  // Binding a storage focuses no row, so there is no item to give, and the activation sent below
  // must not reach the sink.
  EXPECT_EQ(view_->GetFocusedItem(&item), E_FAIL);
  wxListEvent none(wxEVT_LIST_ITEM_ACTIVATED, List().GetId());
  List().GetEventHandler()->ProcessEvent(none);
  EXPECT_TRUE(events->Calls().empty());

  // Only the focus is set, not the selection. Rows count from zero, so 2 is the last of the three
  // entries.
  List().SetItemState(2, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
  ASSERT_EQ(view_->GetFocusedItem(&item), S_OK);
  EXPECT_EQ(item.vt, VT_UI4);
  EXPECT_EQ(item.ulVal, 2u);
  // The event is given no row index, so the 2 that arrives at the sink has to come from the list's
  // focused row.
  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, List().GetId());
  List().GetEventHandler()->ProcessEvent(activated);
  ASSERT_EQ(events->Calls().size(), 1u);
  EXPECT_EQ(events->Calls()[0].id, DISPID_PROTOCOL_VIEW_EVENTS_ON_DBLCLK);
  EXPECT_EQ(events->Calls()[0].args[0].ulVal, 2u);
  events->Unadvise();
}

}  // namespace
}  // namespace kelo::views::protocol
