// The draggable row list under a virtual display: rows are selected by
// clicks, the drag starts from the list's own begin-drag event, and the drop
// goes to a text drop target with the data object the list made (pointer
// drags are not reliable on a virtual display).
#include "programs/orlan/warnings/row_list.h"

#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/child_window.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan::warnings {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// A target that takes instrument texts, or refuses every drop.
class TextTarget : public wxTextDropTarget {
 public:
  TextTarget(bool takes, std::vector<std::string>& dropped) : takes_(takes), dropped_(dropped) {}
  bool OnDropText(wxCoord, wxCoord, const wxString& text) override {
    if (takes_) dropped_.push_back(text.utf8_string());
    return takes_;
  }

 private:
  bool takes_;
  std::vector<std::string>& dropped_;
};

std::unique_ptr<DbRow> Record(std::int64_t id) {
  return std::make_unique<DbRow>(std::vector<Field>{{"InstrID", id}, {"InstrName", std::string("I") + std::to_string(id)}});
}

class RowListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = kelo::ui::MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "rows", wxDefaultPosition, wxSize(420, 300));
    list_ = kelo::ui::MakeChildWindow<MyListCtrl>(frame_.get(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                                  wxLC_REPORT | wxBORDER_SIMPLE);
    list_->InsertColumn(0, "Instrument", wxLIST_FORMAT_LEFT, 300);
    list_->SetDragAllowed(true);
    target_ = kelo::ui::MakeChildWindow<wxPanel>(frame_.get(), wxID_ANY, wxDefaultPosition, wxSize(400, 60));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list_, 1, wxEXPAND);
    sizer->Add(target_, 0, wxEXPAND);
    frame_->SetSizer(sizer);
    for (std::int64_t id : {11, 12, 13}) list_->AppendRow("I" + std::to_string(id), -1, Record(id));
    list_->AppendRow("no record", -1, nullptr);
    // The drop goes where the test says, with the source's data object.
    list_->SetDragRunner([this](MyListCtrl&, wxDataObject& data) -> wxDragResult {
      ++drags_;
      if (drop_on_ == nullptr) return wxDragNone;
      auto& text = dynamic_cast<wxTextDataObject&>(data);
      return drop_on_->OnDropText(1, 1, text.GetText()) ? wxDragCopy : wxDragNone;
    });
    frame_->Show();
    ASSERT_TRUE(WaitUntil([this] { return frame_->IsShownOnScreen(); }));
    Settle();
  }
  void TearDown() override {
    frame_.reset();
    Settle();
  }

  void ClickRow(long row) {
    wxRect rect;
    ASSERT_TRUE(list_->GetItemRect(row, rect));
    ASSERT_TRUE(ClickOn(list_, rect.GetPosition() + wxPoint(20, rect.height / 2)));
    ASSERT_TRUE(WaitUntil([&] { return list_->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }));
  }
  void Drag() {
    wxListEvent begin(wxEVT_LIST_BEGIN_DRAG, list_->GetId());
    begin.SetEventObject(list_);
    list_->GetEventHandler()->ProcessEvent(begin);
    Settle();
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (long row = 0; row < list_->GetItemCount(); ++row) rows.push_back(list_->GetItemText(row).utf8_string());
    return rows;
  }

  kelo::ui::TopLevelWindowPtr<wxFrame> frame_;
  MyListCtrl* list_ = nullptr;
  wxPanel* target_ = nullptr;
  std::vector<std::string> dropped_;
  TextTarget taking_{true, dropped_};
  TextTarget refusing_{false, dropped_};
  TextTarget* drop_on_ = nullptr;
  int drags_ = 0;
};

TEST_F(RowListTest, NothingSelectedOrNotAllowedStartsNoDrag) {
  drop_on_ = &taking_;
  Drag();
  EXPECT_EQ(drags_, 0);
  ClickRow(0);
  list_->SetDragAllowed(false);
  Drag();
  EXPECT_EQ(drags_, 0);
  EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(RowListTest, ADropATargetTookRemovesExactlyTheDraggedRowAndOtherEndsKeepIt) {
  ClickRow(1);
  Screenshot(frame_.get(), "orlan_row_list_selected");
  drop_on_ = nullptr;  // let go where nothing takes it
  Drag();
  drop_on_ = &refusing_;
  Drag();
  EXPECT_EQ(drags_, 2);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"I11", "I12", "I13", "no record"}));

  drop_on_ = &taking_;
  Drag();
  EXPECT_EQ(dropped_, std::vector<std::string>{"tblInstruments:12"});
  EXPECT_EQ(Rows(), (std::vector<std::string>{"I11", "I13", "no record"}));
  EXPECT_EQ(list_->RecordOf(1)->GetInteger("InstrID"), 13);
}

TEST_F(RowListTest, TheLastSelectedRowIsDraggedAndARowWithoutRecordNever) {
  drop_on_ = &taking_;
  for (long row : {0L, 2L}) list_->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  Drag();
  EXPECT_EQ(dropped_, std::vector<std::string>{"tblInstruments:13"});
  ClickRow(2);  // the row without a record, alone
  Drag();
  EXPECT_EQ(dropped_.size(), 1u);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"I11", "I12", "no record"}));
}

TEST_F(RowListTest, ClearingAndDestroyingFreeEachRecordOnce) {
  list_->ClearRows();
  EXPECT_EQ(list_->GetItemCount(), 0);
  for (std::int64_t id = 1; id <= 50; ++id) list_->AppendRow("again", -1, Record(id));
  EXPECT_EQ(list_->RecordOf(49)->GetInteger("InstrID"), 50);
  // The frame ends with its rows: the leak and double-free checks of the
  // sanitizers watch every record.
  frame_.reset();
  Settle();
}

}  // namespace
}  // namespace kelo::orlan::warnings
