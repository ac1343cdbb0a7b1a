// Notices whose texts hold letters beyond ASCII, written into the message
// view as the program hosts it (created by class id, with its log file),
// by the GUI thread and by a device thread, which reads device printouts in
// a single-byte ANSI page of its own: under each ANSI page the program
// chooses, every letter of the string table and of the arguments reaches
// the view's lines and its log as it stands.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/module_resources.h"
#include "platform/contracts/view_ids.h"
#include "platform/contracts/view_interfaces.h"
#include "platform/corelib/notices/notice.h"
#include "platform/registry/ansi_code_page_setting.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/view_control.h"

namespace {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::CNotice;
using kelo::views::IGuiMessageView2;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

constexpr UINT kConnected = 101;
constexpr UINT kNotMade = 102;
constexpr UINT kMaintaining = 103;
constexpr UINT kFee = 104;

constexpr kelo::com::StringEntry kStrings[] = {
    {kConnected, u"Ger\u00e4te verbunden: %1 von %2"},
    {kNotMade, u"Appareil non cr\u00e9\u00e9 : %1"},
    {kMaintaining, u"Die Ger\u00e4teeinstellungen werden gewartet..."},
    {kFee, u"Geb\u00fchr f\u00fcr %1: %2 \u20ac"},
};
KELO_STRING_TABLE(kStrings);

// One notice as a writer gives it: its text's id and its arguments (UTF-8
// here, in the writing thread's page when written), and the line the user
// reads.
struct Case {
  UINT id;
  std::vector<std::string> arguments;
  const char* shown;
};
const Case kCases[] = {
    {kConnected, {"1", "1"}, "Ger\u00e4te verbunden: 1 von 1"},
    {kNotMade, {"St\u00e9rilisateur \u00e0 l'\u00e9tage"}, "Appareil non cr\u00e9\u00e9 : St\u00e9rilisateur \u00e0 l'\u00e9tage"},
    {kMaintaining, {}, "Die Ger\u00e4teeinstellungen werden gewartet..."},
    {kFee, {"Stra\u00dfe 5", "12"}, "Geb\u00fchr f\u00fcr Stra\u00dfe 5: 12 \u20ac"},
};

// The arguments in the ANSI page of the calling thread, as its caller has them.
std::string InThisThreadsPage(const std::string& utf8) { return kelo::text::FromUtf16(kelo::text::Utf8ToUtf16(utf8)); }

void WriteCase(const CNotice& notice, const Case& c) {
  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments) arguments.push_back(InThisThreadsPage(argument));
  if (arguments.empty())
    notice.WriteString(c.id, CNotice::kDefaultThreshold);
  else if (arguments.size() == 1)
    notice.WriteFormat(c.id, arguments[0].c_str(), CNotice::kDefaultThreshold);
  else
    notice.WriteFormat2(c.id, arguments[0].c_str(), arguments[1].c_str(), CNotice::kDefaultThreshold);
}

// What follows the time stamp.
std::string Message(const std::string& line) {
  const std::size_t tab = line.find('\t');
  return tab == std::string::npos ? line : line.substr(tab + 1);
}

class NoticeLetters : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "messages", wxDefaultPosition, wxSize(640, 240));
    ASSERT_EQ(CoCreateInstance(kelo::views::CLSID_ComGuiMessageView, nullptr, CLSCTX_INPROC_SERVER,
                               IGuiMessageView2::kIid, reinterpret_cast<void**>(&view_)),
              S_OK);
    CComPtr<IViewControlWindow> hosting;
    view_->QueryInterface(IViewControlWindow::kIid, reinterpret_cast<void**>(&hosting));
    ASSERT_TRUE(hosting);
    wxWindow* window = nullptr;
    ASSERT_EQ(hosting->CreateControlWindow(frame_, 4711, &window), S_OK);
    list_ = dynamic_cast<wxListCtrl*>(window);
    ASSERT_TRUE(list_);
    frame_->Show();
    ASSERT_TRUE(WaitUntil([&] { return window->IsShownOnScreen(); }));
  }
  void TearDown() override {
    view_ = nullptr;
    if (frame_) frame_->Destroy();
    Settle();
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> lines;
    for (long i = 0; i < list_->GetItemCount(); ++i) lines.push_back(list_->GetItemText(i, 1).utf8_string());
    return lines;
  }
  std::vector<std::string> Logged(const std::filesystem::path& log) const {
    std::ifstream file(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(Message(line));
    }
    return lines;
  }

  kelo::sys::testing::TempFolder folder_{"kelo_notice_letters"};
  wxFrame* frame_ = nullptr;
  CComPtr<IGuiMessageView2> view_;
  wxListCtrl* list_ = nullptr;
};

TEST_F(NoticeLetters, EachLetterReachesTheViewAndItsLogFromTheGuiThreadAndADeviceThread) {
  // The pages as the program's start chooses them: a UTF-8 desktop in
  // German, whose device threads read in Windows-1252, and a Latin-1 one.
  for (const char* locale : {"de_DE.UTF-8", "de_DE.ISO-8859-1"}) {
    SCOPED_TRACE(locale);
    const kelo::text::testing::ScopedAnsiCodePage restored(GetACP());
    const kelo::text::testing::ScopedLocaleVariable desktop("LC_ALL", locale);
    const kelo::registry::AnsiCodePageChoice choice = kelo::registry::UseInstallationAnsiCodePage();
    ASSERT_EQ(choice.singleBytePage, kelo::text::kCodePageWindows1252);
    const std::filesystem::path log = folder_.path() / (std::string(locale) + ".Log");
    ASSERT_EQ(view_->SetLog(CComVariant(CComBSTR(log.c_str()))), S_OK);
    CComPtr<IStream> stream;
    view_->QueryInterface(IStream::kIid, reinterpret_cast<void**>(&stream));
    ASSERT_TRUE(stream);
    ULARGE_INTEGER empty{};
    stream->SetSize(empty);
    const CManagedObjectPtr<CNotice> notice(new CNotice(view_.Get(), CNotice::kDefaultThreshold));
    std::vector<std::string> expected;
    for (const Case& c : kCases) {
      WriteCase(*notice, c);
      std::thread device([&] {
        kelo::text::UseSingleByteAnsiCodePageInThisThread();
        WriteCase(*notice, c);
      });
      device.join();
      expected.insert(expected.end(), {c.shown, c.shown});
    }
    EXPECT_TRUE(WaitUntil([&] { return Shown() == expected; })) << ::testing::PrintToString(Shown());
    EXPECT_TRUE(WaitUntil([&] { return Logged(log) == expected; })) << ::testing::PrintToString(Logged(log));
  }
}

}  // namespace
