// The record list's column, sorting and filter dialogs as the record list
// window opens them, over the real list and option controls on a profile
// with the build's plug-ins: what is chosen in a dialog reaches the list
// after OK and nothing does after Cancel. Each dialog writes a screenshot
// into the build tree.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/contracts/view_ids.h"
#include "frame/views/testing/quiet_view_host.h"
#include "frame/app/testing/temporary_profile.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/record_list/dialog_file_list_columns.h"
#include "frame/dialogs/record_list/dialog_file_list_filter.h"
#include "frame/views/doc_list.h"
#include "frame/views/document_window.h"
#include "frame/views/view_host.h"
#include "frame/views/view_list_files.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/date.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"
#include "views/file_list/core/tests/cache_fixture.h"

using kelo::views::file_list::IGuiFileListFilter;

namespace kelo::dialogs {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;
using kelo::views::CViewRecords;

// The controls of the option pages, as the record list module makes them.
constexpr int kMoveRight = 201, kMoveLeft = 202, kUp = 203, kVisibleList = 205, kUnsortedList = 206,
              kDescending = 208, kNoFilter = 209, kSingleValue = 210, kValue = 211, kFilterColumns = 213;
// Column ids as the list control knows them, not positions on the screen; Rows finds the position
// through the heading, so hidden or moved columns do not upset a test.
constexpr ULONG kDeviceColumn = 3, kCycleColumn = 10;

// An OLE date counts days from 30 December 1899, so 1 February 2023 is 44958.
double Date(int year, int month, int day) {
  kelo::oleaut::DateParts parts;
  parts.year = year, parts.month = month, parts.day = day;
  double date = 0;
  kelo::oleaut::DateFromParts(parts, &date);
  return date;
}

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// Presses a button of the dialog as a click would.
void Press(wxWindow* dialog, int id) {
  // The event is handled before ProcessEvent returns, so the next step of a test already sees its
  // effect, and no real mouse is needed.
  wxWindow* button = dialog->FindWindow(id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

// Checks a radio button of the dialog as a click would.
void Pick(wxWindow* dialog, int id) {
  auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(id));
  ASSERT_NE(radio, nullptr) << id;
  // SetValue sends no event, so the page would not learn of the choice without the one made below.
  radio->SetValue(true);
  wxCommandEvent chosen(wxEVT_RADIOBUTTON, id);
  chosen.SetEventObject(radio);
  radio->GetEventHandler()->ProcessEvent(chosen);
}

// Selects an entry of a list box as the user's click does.
void Choose(wxListBox* box, const std::string& label) {
  ASSERT_NE(box, nullptr);
  // The search is case-sensitive and takes the whole label, so a filtered column has to be asked
  // for with its "*".
  const int index = box->FindString(wxString::FromUTF8(label), true);
  ASSERT_NE(index, wxNOT_FOUND) << label;
  // SetSelection is silent too; the event carries the index as a real click's would.
  box->SetSelection(index);
  wxCommandEvent selected(wxEVT_LISTBOX, box->GetId());
  selected.SetEventObject(box);
  selected.SetInt(index);
  box->GetEventHandler()->ProcessEvent(selected);
}

// A null box gives an empty list, so the result of a dynamic_cast can be passed in unchecked and
// the comparison then fails.
std::vector<std::string> Entries(wxListBox* box) {
  std::vector<std::string> entries;
  for (unsigned i = 0; box && i < box->GetCount(); ++i) entries.push_back(Utf8(box->GetString(i)));
  return entries;
}

// Sets up a record window over a folder of three records and drives its modal dialogs. A command
// that opens a dialog does not return until the dialog closes, so a DialogActor is made
// beforehand, and its timer works in the dialog while the command waits. Tests then compare the
// list's headings, rows and filter with what was chosen.
class RecordListDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fixture = kelo::views::file_list::testing;
    // Two devices share the start "Steri" and one does not, for the filters; the numbers 9, 10 and
    // 100 sort differently as text and as numbers.
    ASSERT_TRUE(fixture::WriteSimpleRecord(folder_ / "a.vsf", "Steri 1", "10", 9, Date(2023, 2, 1), "anna", 1));
    ASSERT_TRUE(fixture::WriteSimpleRecord(folder_ / "b.vsf", "Steri 2", "9", 10, Date(2023, 2, 2)));
    ASSERT_TRUE(fixture::WriteSimpleRecord(folder_ / "c.vsf", "Washer", "100", 100, Date(2023, 3, 1)));
    frame_ = new wxFrame(nullptr, wxID_ANY, "Records", wxDefaultPosition, wxSize(900, 500));
    frame_->Show();
    window_ = kelo::views::CDocumentWindow::Create(frame_, kelo::views::kTemplateRecords, host_);
    ASSERT_NE(window_, nullptr);
    window_->SetSize(frame_->GetClientSize());
    // The window starts without a folder; setting the path is what makes the list read the
    // records.
    static_cast<kelo::views::CDocList&>(window_->GetDocument()).SetPath(folder_.path().c_str());
    view_ = window_->GetDocument().FindView<CViewRecords>();
    ASSERT_NE(view_, nullptr);
    list_ = dynamic_cast<wxListCtrl*>(view_->GetControl().GetWindow());
    ASSERT_NE(list_, nullptr);
    // The list fills while events run, so the count has to be waited for. More than two columns
    // are needed because the column test moves the third.
    ASSERT_TRUE(WaitUntil([&] { return list_->GetItemCount() == 3 && list_->GetColumnCount() > 2; }));
  }
  void TearDown() override {
    // Destroy only queues a top-level window for deletion; settling afterwards lets it go while
    // host_, which the document window refers to, still exists.
    if (frame_) frame_->Destroy();
    Settle();
  }

  // Runs the command with `act` done in the dialog once it is up; the
  // dialog is then closed with `button`.
  void InDialog(const std::function<void()>& command, std::function<void(CDialogFileListOption&)> act, int button,
                const std::string& screenshot = {}) {
    // Must exist before the command runs, as the command blocks in the dialog's own loop.
    DialogActor actor(std::move(act), button, screenshot);
    command();
    // Fails when no dialog came up, for which a command that returns at once would otherwise go
    // unnoticed.
    EXPECT_TRUE(actor.acted());
  }

  // Waits on a timer, which also ticks inside the dialog's own loop, for
  // the dialog to come up, then acts in it and closes it.
  class DialogActor {
   public:
    DialogActor(std::function<void(CDialogFileListOption&)> act, int button, std::string screenshot)
        : act_(std::move(act)), button_(button), screenshot_(std::move(screenshot)) {
      // The handler captures this, so the actor must outlive its timer; as a member, the timer
      // ends with it.
      timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
      timer_.Start(50);
    }
    bool acted() const { return acted_; }

   private:
    void Tick() {
      CDialogFileListOption* dialog = Shown();
      if (!dialog || !dialog->GetControlWindow()) {
        // Gives up after 600 ticks of 50 ms, about 30 seconds, so that acted() stays false instead
        // of the timer running on.
        if (++ticks_ > 600) timer_.Stop();
        return;
      }
      // Stopped before acting: the act may wait for events itself, as the typing test does, and
      // another tick would then act in the dialog a second time.
      timer_.Stop();
      Settle();
      // A failed ASSERT inside the act leaves only the act, so the button below is still pressed
      // and the blocked command can return.
      act_(*dialog);
      if (!screenshot_.empty()) {
        EXPECT_TRUE(Screenshot(dialog, screenshot_));
      }
      acted_ = true;
      // Comes last because the button ends the dialog, after which no screenshot could be taken.
      Press(dialog, button_);
    }

    std::function<void(CDialogFileListOption&)> act_;
    int button_;
    std::string screenshot_;
    wxTimer timer_;
    int ticks_ = 0;
    bool acted_ = false;
  };

  // Looks through the program's top-level windows, as the view makes the dialog itself and hands
  // out no pointer to it. A dialog that exists but is not yet visible does not count.
  static CDialogFileListOption* Shown() {
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<CDialogFileListOption*>(window); dialog && dialog->IsShownOnScreen())
        return dialog;
    return nullptr;
  }

  std::vector<std::string> Headings() const {
    std::vector<std::string> headings;
    for (int i = 0; i < list_->GetColumnCount(); ++i) {
      wxListItem item;
      // GetColumn fills in only what the mask asks for; without it the text would stay empty.
      item.SetMask(wxLIST_MASK_TEXT);
      list_->GetColumn(i, item);
      headings.push_back(Utf8(item.GetText()));
    }
    return headings;
  }
  std::string Label(ULONG column) const {
    CComVariant label;
    // An empty variant in place of a row asks for the column's heading instead of a cell.
    view_->GetListControl()->GetValue(CComVariant(), column, &label);
    return label.vt == VT_BSTR ? CString(label.bstrVal).GetString() : std::string();
  }
  std::vector<std::string> Rows(ULONG column) const {
    std::vector<std::string> rows;
    // Stays -1 for a column that is not shown, and the result is then empty rather than another
    // column's cells.
    int index = -1;
    const std::vector<std::string> headings = Headings();
    // A filtered column's heading has a "*" in front.
    for (std::size_t i = 0; i < headings.size(); ++i)
      if (headings[i] == Label(column) || headings[i] == "*" + Label(column)) index = static_cast<int>(i);
    for (int row = 0; index >= 0 && row < list_->GetItemCount(); ++row) rows.push_back(Utf8(list_->GetItemText(row, index)));
    return rows;
  }

  kelo::app::testing::TemporaryProfile profile_;
  kelo::sys::testing::TempFolder folder_{"record_list_dialogs"};
  // Nothing of the window is asked by the option dialogs.
  kelo::app::testing::CQuietViewHost host_;
  wxFrame* frame_ = nullptr;
  kelo::views::CDocumentWindow* window_ = nullptr;
  CViewRecords* view_ = nullptr;
  wxListCtrl* list_ = nullptr;
};

// The same steps run twice, ended by Cancel and then by OK. The check at their start also shows,
// in the second run, that the cancelled dialog left nothing behind for the next one.
TEST_F(RecordListDialogs, ColumnsChosenAndOrderedReachTheListOnlyOnOk) {
  const std::vector<std::string> before = Headings();
  ASSERT_GE(before.size(), 3u);
  // With columns A, B, C the first step hides A, leaving B, C; raising C then gives C, B. The
  // third column is picked by name, so its shift after the hiding does not matter.
  auto hide_first_and_raise_third = [&](CDialogFileListOption& dialog) {
    auto* visible = dynamic_cast<wxListBox*>(dialog.FindWindow(kVisibleList));
    ASSERT_EQ(Entries(visible), before);
    Choose(visible, before[0]);
    Press(&dialog, kMoveRight);
    Choose(visible, before[2]);
    Press(&dialog, kUp);
  };
  InDialog([&] { EXPECT_FALSE(view_->ChooseColumns()); }, hide_first_and_raise_third, IDCANCEL);
  EXPECT_EQ(Headings(), before) << "cancel stores nothing";

  InDialog([&] { EXPECT_TRUE(view_->OnCommand(kelo::views::ID_FILE_LIST_COLUMNS)); }, hide_first_and_raise_third,
           IDOK, "record-list-columns-dialog");
  // The same result built by hand: dropping A leaves B, C, and the swap makes it C, B, with later
  // columns unchanged.
  std::vector<std::string> expected(before.begin() + 1, before.end());
  std::swap(expected[0], expected[1]);
  ASSERT_TRUE(WaitUntil([&] { return Headings() == expected; })) << Headings().size();
  EXPECT_EQ(list_->GetItemCount(), 3);
  EXPECT_TRUE(Screenshot(frame_, "record-list-columns-chosen"));
}

TEST_F(RecordListDialogs, ASortOrderChosenSortsTheList) {
  const std::string cycle = Label(kCycleColumn);
  // An empty label would match no entry in the dialog, so it is ruled out before anything is
  // opened.
  ASSERT_FALSE(cycle.empty());
  InDialog([&] { EXPECT_TRUE(view_->OnCommand(kelo::views::ID_FILE_LIST_SORTING)); },
           [&](CDialogFileListOption& dialog) {
             Choose(dynamic_cast<wxListBox*>(dialog.FindWindow(kUnsortedList)), cycle);
             Press(&dialog, kMoveLeft);
             Pick(&dialog, kDescending);
           },
           IDOK, "record-list-sorting-dialog");
  // Descending by number. Sorted as text the rows would read 9, 100, 10, so this also shows that
  // the column is compared by value.
  ASSERT_TRUE(WaitUntil([&] { return Rows(kCycleColumn) == std::vector<std::string>{"100", "10", "9"}; }));
  EXPECT_TRUE(Screenshot(frame_, "record-list-sorted"));
}

// Goes the whole way by keyboard: F3 opens the dialog and the value is typed key by key. A second
// dialog then drops the filter and is cancelled, which must leave the filter text and the rows as
// they were.
TEST_F(RecordListDialogs, AFilterTypedAfterF3IsAppliedAndCancelKeepsIt) {
  const std::string device = Label(kDeviceColumn);
  // F3 in the list opens the filter dialog.
  list_->SetFocus();
  // The simulated key goes to the focused window, so F3 would miss the list if it were sent
  // earlier.
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == list_; }));
  // Used directly instead of through InDialog, because the simulated F3 returns at once and the
  // dialog opens only while the test waits for events.
  DialogActor typing([&](CDialogFileListOption& dialog_shown) {
    CDialogFileListOption* dialog = &dialog_shown;
    Choose(dynamic_cast<wxListBox*>(dialog->FindWindow(kFilterColumns)), device);
    Pick(dialog, kSingleValue);
    auto* value = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(kValue));
    ASSERT_NE(value, nullptr);
    // The field can be typed into only after the single-value choice above.
    ASSERT_TRUE(value->IsEnabled());
    value->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == value; }));
    wxUIActionSimulator keys;
    for (char key : std::string("steri 1")) {
      // Each key is waited for before the next is sent, so none is lost or overtaken; a growing
      // length shows that it arrived.
      const size_t length = value->GetValue().length();
      keys.Char(key);
      ASSERT_TRUE(WaitUntil([&] { return value->GetValue().length() != length; })) << key;
    }
  }, IDOK, "record-list-filter-dialog");
  wxUIActionSimulator().Char(WXK_F3);
  // acted() turns true before the button is pressed, so the dialog must also be gone before the
  // list is looked at.
  ASSERT_TRUE(WaitUntil([&] { return typing.acted() && !Shown(); }));
  ASSERT_TRUE(WaitUntil([&] { return list_->GetItemCount() == 1; }));
  EXPECT_EQ(Rows(kDeviceColumn), std::vector<std::string>{"Steri 1"});
  CComVariant applied;
  ASSERT_EQ(view_->GetListControl()->GetFilter(&applied), S_OK);
  ASSERT_EQ(applied.vt, VT_BSTR);
  // The typed value matches as a beginning, and in any letter case: "steri 1" finds the record of
  // "Steri 1".
  EXPECT_NE(std::string(CString(applied.bstrVal).GetString()).find("LIKE 'steri 1%'"), std::string::npos);
  EXPECT_TRUE(Screenshot(frame_, "record-list-filtered"));

  // The dialog starts from the list's filter; dropping it and cancelling
  // leaves the list as it is.
  InDialog([&] { EXPECT_FALSE(view_->ChooseFilter()); },
           [&](CDialogFileListOption& dialog) {
             auto* columns = dynamic_cast<wxListBox*>(dialog.FindWindow(kFilterColumns));
             // The star shows that the dialog took over the list's filter; without it this entry
             // would not be found.
             Choose(columns, "*" + device);
             Pick(&dialog, kNoFilter);
           },
           IDCANCEL);
  CComVariant kept;
  ASSERT_EQ(view_->GetListControl()->GetFilter(&kept), S_OK);
  EXPECT_EQ(CString(kept.bstrVal), CString(applied.bstrVal));
  EXPECT_EQ(list_->GetItemCount(), 1);
}

// A refresh lists the folder's files again under the list's filter: by
// F5 in the list and after OK in the column and sorting dialogs. Each
// time a new record shows that the list was read again.
TEST_F(RecordListDialogs, F5AndOkInTheColumnAndSortingDialogsKeepTheFilter) {
  namespace fixture = kelo::views::file_list::testing;
  // Set on the control directly, without a dialog. Of the three records it leaves the two Steri
  // ones and drops the Washer.
  ASSERT_EQ(view_->GetListControl()->SetFilter(CComVariant("devicename = 'Steri%'")), S_OK);
  ASSERT_TRUE(WaitUntil([&] { return list_->GetItemCount() == 2; }));
  auto filter = [&] {
    CComVariant text;
    view_->GetListControl()->GetFilter(&text);
    return text.vt == VT_BSTR ? std::string(CString(text.bstrVal).GetString()) : std::string();
  };
  // Read back rather than assumed, since the control rewrites the condition: the "=" with a "%"
  // returns as LIKE.
  const std::string chosen = filter();
  ASSERT_NE(chosen.find("LIKE 'Steri%'"), std::string::npos) << chosen;
  // Sorted before comparing, so the list's row order does not matter: for 3 the rows must be
  // exactly Steri 1, Steri 2 and Steri 3. A Washer row would show that the filter was lost.
  auto steri_rows = [&](std::size_t count) {
    std::vector<std::string> devices = Rows(kDeviceColumn);
    std::sort(devices.begin(), devices.end());
    std::vector<std::string> expected;
    for (std::size_t i = 1; i <= count; ++i) expected.push_back("Steri " + std::to_string(i));
    return devices == expected;
  };

  // Written behind the list's back, so it can appear only when the folder is read again.
  ASSERT_TRUE(fixture::WriteSimpleRecord(folder_ / "d.vsf", "Steri 3", "11", 11, Date(2023, 3, 2)));
  list_->SetFocus();
  ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == list_; }));
  wxUIActionSimulator().Char(WXK_F5);
  EXPECT_TRUE(WaitUntil([&] { return steri_rows(3); })) << Rows(kDeviceColumn).size();
  EXPECT_EQ(filter(), chosen);

  ASSERT_TRUE(fixture::WriteSimpleRecord(folder_ / "e.vsf", "Steri 4", "12", 12, Date(2023, 3, 3)));
  // Nothing is changed in the dialog; OK alone has to bring the refresh.
  InDialog([&] { EXPECT_TRUE(view_->OnCommand(kelo::views::ID_FILE_LIST_COLUMNS)); }, [](CDialogFileListOption&) {},
           IDOK);
  EXPECT_TRUE(WaitUntil([&] { return steri_rows(4); })) << Rows(kDeviceColumn).size();
  EXPECT_EQ(filter(), chosen);

  ASSERT_TRUE(fixture::WriteSimpleRecord(folder_ / "f.vsf", "Steri 5", "13", 13, Date(2023, 3, 4)));
  InDialog([&] { EXPECT_TRUE(view_->OnCommand(kelo::views::ID_FILE_LIST_SORTING)); }, [](CDialogFileListOption&) {},
           IDOK);
  EXPECT_TRUE(WaitUntil([&] { return steri_rows(5); })) << Rows(kDeviceColumn).size();
  EXPECT_EQ(filter(), chosen);
  EXPECT_TRUE(Screenshot(frame_, "record-list-filter-kept"));
}

TEST_F(RecordListDialogs, WithoutAFolderOrAControlTheDialogsDoNothing) {
  // A list without a folder opens none.
  frame_->DestroyChildren();
  // The frame's children, SetUp's window among them, are gone by now, so view_ and list_ must not
  // be used from here on; the test works with `empty`.
  window_ = kelo::views::CDocumentWindow::Create(frame_, kelo::views::kTemplateRecords, host_);
  ASSERT_NE(window_, nullptr);
  auto* empty = window_->GetDocument().FindView<CViewRecords>();
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->ChooseColumns());
  EXPECT_FALSE(empty->ChooseSorting());
  EXPECT_FALSE(empty->ChooseFilter());
  // The three calls would have blocked in a dialog had one opened; this also rules out one left
  // showing.
  EXPECT_EQ(Shown(), nullptr);

  // A control that is not installed leaves a dialog that closes with OK
  // and keeps the filter it was given.
  profile_.Unregister("{C75BAC8F-7E2C-463B-9578-8FD48FFAAD3D}");
  CDialogFileListFilter dialog;
  dialog.SetFolder(folder_.path().c_str(), 0);
  EXPECT_EQ(dialog.GetFileType(), 0u);
  dialog.filter = CComVariant("kept");
  // Queued before DoModal and run inside its loop. Capturing the local dialog by reference works
  // because DoModal returns only after the button pressed here.
  wxTheApp->CallAfter([&] {
    ASSERT_TRUE(WaitUntil([&] { return dialog.IsShownOnScreen(); }));
    // Shows that the control really is absent, so the OK below is answered by the dialog alone.
    EXPECT_FALSE(dialog.QueryControl<IGuiFileListFilter>());
    Press(&dialog, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(frame_), IDOK);
  // With no control to read a new filter from, OK must not overwrite the one given.
  EXPECT_EQ(dialog.filter, CComVariant("kept"));
  // A dialog that was given no folder has no file type, which is distinct from the type 0 set
  // above.
  EXPECT_EQ(CDialogFileListColumns().GetFileType(), kNoFileType);
}

}  // namespace
}  // namespace kelo::dialogs
