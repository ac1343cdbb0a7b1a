// The message view as the main window hosts it: created by class id under
// a virtual display, fed through its stream, its notification face and its
// window label from many threads, with its log file.
#include "views/message/message_view.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/contracts/view_ids.h"
#include "platform/contracts/view_interfaces.h"
#include "platform/corelib/notices/kelo_notification.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/stg/storage.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/view_control.h"

using kelo::corelib::IKeloNotification;

namespace kelo::views::message {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// The size includes the terminating zero, which marks the end of a text in the stream: "early"
// goes out as 6 bytes. Also called from the writer threads.
void Write(IStream* stream, const std::string& text) {
  ULONG written = 0;
  ASSERT_EQ(stream->Write(text.c_str(), static_cast<ULONG>(text.size() + 1), &written), S_OK);
  EXPECT_EQ(written, text.size() + 1);
}

// What follows the time stamp.
std::string Message(const std::string& line) {
  const std::size_t tab = line.find('\t');
  return tab == std::string::npos ? line : line.substr(tab + 1);
}

// Creates the control without its window, so a test can feed it before calling Show. control_ is a
// plain pointer that view_ keeps alive.
class MessageView : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "message view", wxDefaultPosition, wxSize(640, 240));
    ASSERT_EQ(CoCreateInstance(kelo::views::CLSID_ComGuiMessageView, nullptr, CLSCTX_INPROC_SERVER,
                               IGuiMessageView2::kIid, reinterpret_cast<void**>(&view_)),
              S_OK);
    view_->QueryInterface(IStream::kIid, reinterpret_cast<void**>(&stream_));
    ASSERT_TRUE(stream_);
    // Valid only because the in-process server hands out the object itself; a proxy could not be
    // cast to the class.
    control_ = static_cast<CComGuiMessageView*>(view_.Get());
  }

  void Show() {
    CComPtr<IViewControlWindow> hosting;
    view_->QueryInterface(IViewControlWindow::kIid, reinterpret_cast<void**>(&hosting));
    ASSERT_TRUE(hosting);
    wxWindow* window = nullptr;
    ASSERT_EQ(hosting->CreateControlWindow(frame_, 4711, &window), S_OK);
    frame_->Show();
    ASSERT_TRUE(WaitUntil([&] { return window->IsShownOnScreen(); }));
  }

  void TearDown() override {
    // The test's references go first, and the window still holds its own until the frame takes it
    // down. wxWidgets deletes a destroyed top-level frame only when events are next processed,
    // hence Settle at the end.
    stream_ = nullptr;
    view_ = nullptr;
    frame_->Destroy();
    Settle();
  }

  const std::deque<std::string>& Lines() const { return control_->GetLines(); }

  wxFrame* frame_ = nullptr;
  CComPtr<IGuiMessageView2> view_;
  CComPtr<IStream> stream_;
  CComGuiMessageView* control_ = nullptr;
};

TEST_F(MessageView, TextsWrittenBeforeTheWindowExistsAreShownWhenItComes) {
  Write(stream_, "early");
  Write(stream_, "a\r\nb");
  Show();
  ASSERT_TRUE(WaitUntil([&] { return Lines().size() == 3; }));
  EXPECT_EQ(Message(Lines()[0]), "early");
  EXPECT_EQ(Message(Lines()[1]), "a");
  EXPECT_EQ(Message(Lines()[2]), "b");
  // One time stamp for both lines of one text.
  EXPECT_EQ(Lines()[1].substr(0, Lines()[1].find('\t')), Lines()[2].substr(0, Lines()[2].find('\t')));
  EXPECT_EQ(Lines()[0].front(), '[');
  // The view follows the end.
  EXPECT_EQ(control_->GetList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 2);
}

TEST_F(MessageView, NoticesLabelsAndEmptyTexts) {
  Show();
  CComPtr<IKeloNotification> notices;
  view_->QueryInterface(IKeloNotification::kIid, reinterpret_cast<void**>(&notices));
  ASSERT_TRUE(notices);
  CComVariant none;
  CComVariant number(42L);
  // E_FAIL is the view's regular answer to a notice, not a refusal: the number still arrives as
  // the line "42".
  EXPECT_EQ(notices->Notify(none, none, none, none, number), E_FAIL);
  control_->GetList()->SetLabel("from the label");
  ULONG written = 7;
  // Zero bytes, not even a terminator, still count as one empty text.
  ASSERT_EQ(stream_->Write("", 0, &written), S_OK);
  ASSERT_TRUE(WaitUntil([&] { return Lines().size() == 3; }));
  EXPECT_EQ(Message(Lines()[0]), "42");
  EXPECT_EQ(Message(Lines()[1]), "from the label");
  EXPECT_EQ(Lines()[2], "");  // no time stamp for nothing
  // The label is only a way in: once its text is taken up, it is emptied again.
  EXPECT_TRUE(control_->GetList()->GetLabel().empty());

  // Emptying: SetSize of any size.
  ULARGE_INTEGER size{};
  size.QuadPart = 12345;
  ASSERT_EQ(stream_->SetSize(size), S_OK);
  ASSERT_TRUE(WaitUntil([&] { return Lines().empty(); }));
  EXPECT_EQ(control_->GetList()->GetItemCount(), 0);
}

// A folder of the test's own for the log, removed with it.
struct LogFolder {
  // Named by process id alone, so two of these alive at once in one process would share a folder.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kelo-message-view-" + std::to_string(::getpid()));
  ~LogFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

TEST_F(MessageView, EightThreadsWriteAtOnceAndTheLogHoldsEveryLine) {
  const LogFolder log_folder;
  const std::filesystem::path& folder = log_folder.path;
  // The folder "new" does not exist yet; the log has to make it.
  const std::filesystem::path log = folder / "new" / "messages.log";
  CComVariant path(log.string().c_str());
  ASSERT_EQ(view_->SetLog(path), S_OK);
  CComVariant number(1L);
  // A refused value leaves the earlier path in force, as the file comparison at the end shows.
  EXPECT_EQ(view_->SetLog(number), E_FAIL);
  Show();

  constexpr int kWriters = 8;
  constexpr int kTexts = 100;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int n = 0; n < kTexts; ++n) Write(stream_, "writer " + std::to_string(w) + " text " + std::to_string(n));
    });
  }
  // Joining blocks the GUI thread, so the writers can finish only because Write queues its text
  // and does not wait for the window.
  for (std::thread& writer : writers) writer.join();
  // 800 lines stay below kMaxLines, so none is dropped from the list that is compared with the
  // log.
  ASSERT_TRUE(WaitUntil([&] { return Lines().size() == kWriters * kTexts; }));
  std::vector<int> next(kWriters, 0);
  for (const std::string& line : Lines()) {
    int writer = -1;
    int text = -1;
    // Fatal on a mismatch, because writer would stay -1 and then index the vector.
    ASSERT_EQ(std::sscanf(Message(line).c_str(), "writer %d text %d", &writer, &text), 2) << line;
    // Writers may interleave freely, but each one's texts must count up from 0 without a gap.
    EXPECT_EQ(text, next[writer]++);
  }
  Settle();
  ASSERT_TRUE(Screenshot(frame_, "message-view"));

  std::ifstream file(log, std::ios::binary);
  std::ostringstream contents;
  contents << file.rdbuf();
  std::string expected;
  // The file must match the list line for line, time stamps included, so both must have taken the
  // texts in the same order.
  for (const std::string& line : Lines()) expected += line + "\r\n";
  EXPECT_EQ(contents.str(), expected);
}

// The log is named wide, as the file system names it: under the western
// page a folder "Ærø" (which the page holds in other bytes) is the
// folder that receives it, and no folder of the page's bytes is made.
TEST_F(MessageView, UnderTheWesternPageTheLogLandsInTheFolderItIsNamedBy) {
  const kelo::text::testing::ScopedAnsiCodePage western(kelo::text::kCodePageWindows1252);
  ASSERT_TRUE(western.switched());
  const LogFolder log_folder;
  const std::filesystem::path& folder = log_folder.path;
  const std::filesystem::path log = folder / "\xC3\x86r\xC3\xB8" / "messages.log";
  CComVariant path;
  // Filled in as UTF-16 by hand, so the path never passes through the ANSI page that is switched
  // here. With vt set to VT_BSTR, the variant frees the string.
  path.vt = VT_BSTR;
  path.bstrVal = SysAllocString(kelo::text::Utf8ToUtf16(log.string()).c_str());
  ASSERT_EQ(view_->SetLog(path), S_OK);
  Show();
  Write(stream_, "a line");
  // The file can exist before its line is in it, so the wait is for content. exists comes first
  // because file_size throws on a missing file.
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(log) && std::filesystem::file_size(log) > 0; }));
  // The same name in the bytes of the western page.
  EXPECT_FALSE(std::filesystem::exists(folder / "\xC6r\xF8"));
}

TEST_F(MessageView, ASelectedLineAboveTheLastStopsFollowingTheEnd) {
  Show();
  wxListCtrl& list = *control_->GetList();
  // The index of the first selected line, or -1 for none.
  const auto selected = [&] { return list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); };
  Write(stream_, "1\n2\n3");
  ASSERT_TRUE(WaitUntil([&] { return Lines().size() == 3; }));
  EXPECT_EQ(selected(), 2);
  // The old selection is cleared first, so that exactly one line is selected and the lookup above
  // is unambiguous.
  list.SetItemState(2, 0, wxLIST_STATE_SELECTED);
  list.SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  Write(stream_, "4");
  ASSERT_TRUE(WaitUntil([&] { return Lines().size() == 4; }));
  // The selection was not on the last line when "4" came, so it stays at index 1.
  EXPECT_EQ(selected(), 1);
  // Moving the selection back to the last line, index 3, resumes the following: the next line
  // takes it to 4.
  list.SetItemState(1, 0, wxLIST_STATE_SELECTED);
  list.SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  Write(stream_, "5");
  ASSERT_TRUE(WaitUntil([&] { return Lines().size() == 5; }));
  EXPECT_EQ(selected(), 4);
}

TEST_F(MessageView, TheListKeepsItsNewestLines) {
  Show();
  const std::size_t count = CComGuiMessageView::kMaxLines + 5;
  std::string text;
  for (std::size_t n = 0; n < count; ++n) text += std::to_string(n) + "\n";
  // Without this the final line feed would add an empty line, and six old lines would go, not
  // five.
  text.pop_back();
  Write(stream_, text);
  // Waiting for the first line is enough because the lines of one text appear in a single step on
  // this thread.
  ASSERT_TRUE(WaitUntil([&] { return !Lines().empty(); }));
  ASSERT_EQ(Lines().size(), CComGuiMessageView::kMaxLines);
  EXPECT_EQ(Message(Lines().front()), "5");
  EXPECT_EQ(Message(Lines().back()), std::to_string(count - 1));
  // The control's own row count has to shrink along with the stored lines.
  EXPECT_EQ(control_->GetList()->GetItemCount(), static_cast<long>(CComGuiMessageView::kMaxLines));
}

}  // namespace
}  // namespace kelo::views::message
