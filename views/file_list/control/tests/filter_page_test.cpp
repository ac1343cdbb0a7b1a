// The filter option page and its value fields: conditions typed per
// column become the list's filter text and are read back from it.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "platform/contracts/view_ids.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/view_control.h"
#include "views/common/filter_edit.h"
#include "views/file_list/control/filter_patterns.h"
#include "views/file_list/control/filter_page.h"
#include "views/file_list/control/text_convert.h"
#include "views/file_list/core/cache_location.h"
#include "views/file_list/core/cache_writer.h"
#include "views/file_list/core/record_columns.h"

namespace kelo::views::file_list {
namespace {

using kelo::sys::testing::TempFolder;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Tests the filter option page on a cache catalogue with two columns, one of text and one of date
// and time. The fixture writes the catalogue, closes the writer, then hosts the page and binds it
// to the folder, so a test starts with one row per column. Values typed into the field go into the
// row when another row is selected, and GetFilter turns the rows into filter text that SetFilter
// can take apart again. The second test leaves the rows alone and checks which texts the value
// field accepts while typing.
class FilterPage : public ::testing::Test {
 protected:
  void SetUp() override {
    CCacheWriter writer;
    writer.SetDatabaseFile(JoinCachePath(folder_.path().string(), kRecordCacheName));
    ASSERT_TRUE(writer.Open());
    int order = 0;
    // The order of this list fixes the row numbers in the tests: row 0 is the device, row 1 the
    // start time.
    for (auto [column, label, type] : {std::tuple{3, "Device", display_type::kText},
                                       {5, "Start", display_type::kDateTime}}) {
      ColumnEntry entry;
      entry.label = label;
      entry.type = type;
      entry.format = type == display_type::kDateTime ? "%d.%m.%Y %H:%M:%S" : "";
      entry.value = ColumnValue(std::string("x"));
      ASSERT_TRUE(writer.GetColumns()->InsertColumn(GetColumnKey(column), entry));
      // The place of the column is written straight into the table, counting from 0, while the
      // parameters of the statement count from 1.
      auto show = writer.database().Prepare("UPDATE Columns SET ColumnOrder=? WHERE Key=?");
      show->BindInt64(1, order++);
      show->BindText(2, GetColumnKey(column));
      show->Step();
    }
    // Done before the page is created, so the page opens a finished catalogue that no writer
    // holds.
    writer.Close();
    frame_ = new wxFrame(nullptr, wxID_ANY, "filter page", wxDefaultPosition, wxSize(600, 360));
    ASSERT_EQ(host_.Create(CLSID_ComGuiFileListFilter, frame_, 4713), S_OK);
    page_ = host_.Query<IGuiFileListFilter>();
    ASSERT_TRUE(page_);
    frame_->Show();
    ASSERT_TRUE(WaitUntil([&] { return host_.GetWindow()->IsShownOnScreen(); }));
    CComVariant none;
    ASSERT_EQ(page_->SetFolder(CComBSTR(folder_.path().c_str()), 0, none), S_OK);
    window_ = dynamic_cast<CFilterPageWindow*>(host_.GetWindow());
    ASSERT_NE(window_, nullptr);
  }
  // Lets go of the page before its host, and of the host before the frame. The window pointer is
  // only borrowed and must not be used after this.
  void TearDown() override {
    page_ = nullptr;
    host_.Destroy();
    frame_->Destroy();
    Settle();
  }

  std::string Filter() {
    CComVariant text;
    EXPECT_EQ(page_->GetFilter(&text), S_OK);
    return text.vt == VT_BSTR ? Utf8Of(text.bstrVal) : "<none>";
  }

  TempFolder folder_{"file_list_filter"};
  wxFrame* frame_ = nullptr;
  kelo::ui::CViewControlHost host_;
  CComPtr<IGuiFileListFilter> page_;
  CFilterPageWindow* window_ = nullptr;
};

TEST_F(FilterPage, TypedValuesBecomeTheFilterAndReadBack) {
  EXPECT_EQ(Filter(), "");
  const std::string device = GetColumnKey(3), start = GetColumnKey(5);
  window_->Select(0);
  // Kind 2 turns the typed abc into the pattern abc%, and the same kind is recognised when the
  // filter is read back.
  window_->Choose(2);
  window_->field(CFilterPageWindow::kValue)->ChangeValue("abc");
  window_->Select(1);  // storing the first row gives abc%
  EXPECT_EQ(window_->rows()[0].first, "abc%");
  EXPECT_TRUE(window_->rows()[0].marked);
  window_->Choose(2);
  window_->field(CFilterPageWindow::kValue)->ChangeValue("01.02.2023");
  window_->Select(0);  // a day alone is the whole day
  // The row was given kind 2, but a date without a time becomes the range from 00:00:00 to
  // 23:59:59, which is kind 3 and fills the second value.
  EXPECT_EQ(window_->rows()[1].kind, 3);
  EXPECT_EQ(window_->rows()[1].second, "01.02.2023 23:59:59");
  ASSERT_TRUE(Screenshot(frame_, "file-list-filter-page"));
  const std::string text = Filter();
  EXPECT_EQ(text, "( [" + device + "] LIKE 'abc%' ) AND ( ( [" + start + "] >= 'a20230201000000' ) AND ( [" + start +
                      "] <= 'a20230201235959' ) )");

  CComVariant none;
  // Binding again empties the rows, so what is checked next can only come from the text given to
  // SetFilter.
  ASSERT_EQ(page_->SetFolder(CComBSTR(folder_.path().c_str()), 0, none), S_OK);
  EXPECT_EQ(Filter(), "");
  ASSERT_EQ(page_->SetFilter(CComVariant(text.c_str())), S_OK);
  EXPECT_EQ(window_->rows()[0].kind, 2);
  EXPECT_EQ(window_->rows()[1].first, "01.02.2023 00:00:00");
  EXPECT_EQ(Filter(), text);
  // "Sans filtre" drops the row's condition.
  window_->Select(0);
  window_->Choose(0);
  EXPECT_FALSE(window_->rows()[0].marked);
  EXPECT_EQ(Filter().find(device), std::string::npos);
  // Unlike the list control, which clears its filter on an empty variant, the page refuses one.
  EXPECT_EQ(page_->SetFilter(CComVariant()), E_FAIL);
}

// Answers the box of a refused pattern and counts it.
class CBoxAnswer : public kelo::ui::IDialogProvider {
 public:
  // Registers itself for the whole process, and the destructor sets none instead of the former
  // provider, so two of these must not overlap.
  CBoxAnswer() { kelo::ui::SetDialogProvider(this); }
  ~CBoxAnswer() override { kelo::ui::SetDialogProvider(nullptr); }
  int ShowMessageBox(const kelo::ui::MessageBoxRequest&) override {
    ++boxes;
    return kelo::ui::IDOK;
  }
  std::optional<std::string> ChooseFile(const kelo::ui::FileRequest&) override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(const kelo::ui::FolderRequest&) override { return std::nullopt; }
  int boxes = 0;
};

TEST_F(FilterPage, ValueFieldsTakeOnlyWhatCanStillMatch) {
  CBoxAnswer answer;
  CFilterEdit* field = window_->field(CFilterPageWindow::kValue);
  ASSERT_TRUE(field->SetRegEx("(0|[-]?[1-9][0-9]*)?"));
  // A lone minus can still grow into -5 and is accepted. After -0 nothing can match, because the
  // digit behind a minus must be 1 to 9.
  EXPECT_TRUE(field->Accepts("-"));
  EXPECT_FALSE(field->Accepts("-0"));
  EXPECT_TRUE(field->Accepts("-5"));
  // A pattern that does not compile brings up one box and leaves the former pattern in use.
  EXPECT_FALSE(field->SetRegEx("(unclosed"));
  EXPECT_EQ(answer.boxes, 1);
  EXPECT_EQ(field->pattern(), "(0|[-]?[1-9][0-9]*)?");
  ASSERT_TRUE(field->SetRegEx(kDateTimePattern));
  // 2024 is a leap year, so 29 February passes. Days, months and times of one digit and a year of
  // two digits are fine, and so is no text.
  for (const char* text : {"29.02.2024 10:00:00", "31.12.2023 23:59:59", "1/3/23 0:0:0", ""})
    EXPECT_TRUE(field->Accepts(text)) << text;
  // These are refused before they are complete: 2023 has no 29 February and April no 31st,
  // whatever would follow.
  for (const char* text : {"29.02.2023 1", "31.04", "1.,", "30.,2.2023", "x"}) EXPECT_FALSE(field->Accepts(text)) << text;
  field->Enable();
  field->ChangeValue("");
  field->SetValue("1");
  field->SetValue("1x");  // refused: the text stays as it was
  EXPECT_EQ(field->GetValue(), "1");
  // The remaining "1" may begin a date but is not one yet: Accepts asks about a beginning, IsValid
  // about the whole value.
  EXPECT_FALSE(field->IsValid());
}

}  // namespace
}  // namespace kelo::views::file_list
