/*
 * Runs the GUI layer against a live toolkit: calls between threads, window lifetime, message
 * boxes, language, calendar names, scroll bars and screenshots. The cases run on the GUI thread
 * themselves, so work queued for the event loop is awaited through WaitUntil on a condition which
 * that work makes true. A modal box blocks its case, so the code that acts on the box is queued
 * before it opens. The dialog provider, the help handler and the message locale belong to the
 * whole process, and the cases that set them reset them before they end.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/calctrl.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <clocale>
#include <filesystem>
#include <future>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/sys/testing/run_command.h"
#include "platform/sys/threads.h"
#include "platform/ui/catalog_language.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/fixed_scroll_bars.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/help_context.h"
#include "platform/ui/message_box.h"
#include "platform/ui/screenshot.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/top_level_window.h"
#include "platform/ui/translation.h"
#include "platform/ui/view_control.h"
#include "platform/ui/window_map_wait.h"

namespace {

using kelo::sys::CallResult;
using kelo::ui::GuiThread;
using kelo::ui::testing::WaitUntil;

TEST(GuiThread, WorkersReachTheGuiThreadByPostAndBySend) {
  const DWORD gui = GetCurrentThreadId();
  // 0 means "not run yet"; the wait on posted_on below depends on it.
  std::atomic<DWORD> posted_on{0}, sent_on{0};
  auto worker = std::async(std::launch::async, [&] {
    GuiThread::Post([&] { posted_on = GetCurrentThreadId(); });
    return GuiThread::Send([&] { sent_on = GetCurrentThreadId(); }, 30000, nullptr);
  });
  // Calling worker.get() straight away would block the very thread that Send is waiting for, so
  // the GUI thread keeps handling events until the worker is through.
  ASSERT_TRUE(WaitUntil([&] { return worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(worker.get(), CallResult::kDone);
  // The worker's end says nothing about the posted call, which Post does not wait for, so it gets
  // a wait of its own.
  EXPECT_TRUE(WaitUntil([&] { return posted_on.load() != 0; }));
  EXPECT_EQ(posted_on.load(), gui);
  EXPECT_EQ(sent_on.load(), gui);
  EXPECT_TRUE(GuiThread::IsGuiThread());
}

TEST(ViewControlHost, AClassThatIsNotInstalledIsAFailureAndHoldsNothing) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "host");
  kelo::ui::CViewControlHost host;
  // A well-formed id passes the parser and fails only when the component is to be created.
  EXPECT_FALSE(SUCCEEDED(host.Create("{0BADC0DE-0000-4000-8000-000000000001}", frame, 4711)));
  // Text that is no id is turned down by the parser, before the overload that takes a parsed id is
  // called.
  EXPECT_EQ(host.Create("not a class id", frame, 4711), CO_E_CLASSSTRING);
  // Here the id parses, and the null parent ends the call before a component is looked for.
  EXPECT_EQ(host.Create("{0BADC0DE-0000-4000-8000-000000000001}", nullptr, 4711), E_INVALIDARG);
  EXPECT_FALSE(host.IsCreated());
  EXPECT_EQ(host.GetWindow(), nullptr);
  EXPECT_TRUE(kelo::ui::IsClassIdText("{9DBAB2E0-1E6E-4117-B563-8A762C1B5B3B}"));
  EXPECT_FALSE(kelo::ui::IsClassIdText("DeviceView"));
  frame->Destroy();
}

// Counts its live instances in an int of the caller's, which shows when the toolkit really deletes
// a dialog as opposed to when Destroy was called. The int must outlive the dialog, since the
// destructor writes to it.
class CountedDialog : public wxDialog {
 public:
  explicit CountedDialog(int& alive) : wxDialog(nullptr, wxID_ANY, "counted"), alive_(alive) { ++alive_; }
  ~CountedDialog() override { --alive_; }

 private:
  int& alive_;
};

TEST(TopLevelWindow, TheHolderEndsItsWindowByDestroyAndAWindowLetGoIsLeftAlone) {
  int alive = 0;
  CountedDialog* ended = nullptr;
  {
    kelo::ui::TopLevelWindowPtr<CountedDialog> held = kelo::ui::MakeTopLevelWindow<CountedDialog>(alive);
    // Kept as a plain pointer because the holder is gone after the brace; it may be used only
    // while the deletion is still pending.
    ended = held.get();
  }
  // Destroyed, not deleted: the toolkit deletes it once its events are handled.
  EXPECT_EQ(alive, 1);
  EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(ended));
  EXPECT_TRUE(WaitUntil([&] { return alive == 0; }));

  // release() hands out the pointer without running the deleter, so no Destroy is called here.
  CountedDialog* let_go = kelo::ui::MakeTopLevelWindow<CountedDialog>(alive).release();
  EXPECT_EQ(alive, 1);
  EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(let_go));
  let_go->Destroy();
  // This wait also keeps `alive` in scope until the destructor has counted down.
  EXPECT_TRUE(WaitUntil([&] { return alive == 0; }));
}

// The step runs once the shown window is on the screen, once; a window that
// is never shown runs it at the bound; a wait that is gone never runs it.
TEST(WindowMapWait, TheStepRunsOnceTheWindowIsMappedOrAtTheBoundAndNeverAfterTheWaitIsGone) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "mapped");
  frame->Show();
  int runs = 0;
  bool mapped_then = false;
  kelo::ui::CWindowMapWait mapped(frame, 60000, [&] {
    ++runs;
    mapped_then = frame->IsShownOnScreen();
  });
  // The constructor only arms a signal and a timer or queues a call, so the step cannot have run
  // before events are handled.
  EXPECT_EQ(runs, 0) << "only from the event loop";
  ASSERT_TRUE(WaitUntil([&] { return mapped.HasRun(); }));
  EXPECT_TRUE(mapped_then);
  // Both the map event and the bound lead to the step; settling gives a second run the chance to
  // show up in the count.
  kelo::ui::testing::Settle();
  EXPECT_EQ(runs, 1);

  auto* hidden = new wxFrame(nullptr, wxID_ANY, "hidden");
  int bound_runs = 0;
  // The window is never shown, so no map event comes and only the timer of 100 ms can run the
  // step.
  kelo::ui::CWindowMapWait bound(hidden, 100, [&] { ++bound_runs; });
  EXPECT_TRUE(WaitUntil([&] { return bound_runs == 1; }));

  int gone_runs = 0;
  {
    // The frame is mapped by now, so the step is queued on the wait's own event handler and the
    // bound of 1 is not used. Leaving the block destroys that handler together with the queued
    // call.
    kelo::ui::CWindowMapWait gone(frame, 1, [&] { ++gone_runs; });
  }
  kelo::ui::testing::Settle();
  EXPECT_EQ(gone_runs, 0);
  frame->Destroy();
  hidden->Destroy();
}

// Keeps each message box request and answers IDNO whatever buttons were asked for, so a case can
// tell that the answer came from here and was passed on unchanged.
class RecordingProvider : public kelo::ui::IDialogProvider {
 public:
  int ShowMessageBox(const kelo::ui::MessageBoxRequest& request) override {
    requests.push_back(request);
    return kelo::ui::IDNO;
  }
  std::optional<std::string> ChooseFile(const kelo::ui::FileRequest&) override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(const kelo::ui::FolderRequest&) override { return std::nullopt; }
  std::vector<kelo::ui::MessageBoxRequest> requests;
};

TEST(MessageBox, TheDefaultIconAndCaptionAreFilledInAndTheProviderAnswers) {
  using namespace kelo::ui;
  // `type` is what the caller passes and `shown` what the provider must receive: a set without an
  // icon gains one according to its buttons, retry/cancel stays without, and an icon already given
  // is kept.
  struct Case {
    UINT type;
    UINT shown;
  } cases[] = {
      {MB_OK, MB_OK | MB_ICONWARNING},
      {MB_OKCANCEL, MB_OKCANCEL | MB_ICONWARNING},
      {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
      {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION},
      {MB_RETRYCANCEL, MB_RETRYCANCEL},
      {MB_YESNO | MB_ICONERROR, MB_YESNO | MB_ICONERROR},
  };
  RecordingProvider provider;
  SetDialogProvider(&provider);
  for (const Case& c : cases) EXPECT_EQ(ShowMessageBox(nullptr, "text", "", c.type, "details"), IDNO);
  // Only the pointer is stored, so it has to be withdrawn before the provider goes out of scope.
  SetDialogProvider(nullptr);
  // Must hold before the loop below, which indexes the requests by case.
  ASSERT_EQ(provider.requests.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(provider.requests[i].type, cases[i].shown) << i;
    EXPECT_EQ(provider.requests[i].caption, "kelo-tests");
    EXPECT_EQ(provider.requests[i].details, "details");
  }
}

// The modal dialog shown now, once it is up.
wxDialog* WaitForModalDialog() {
  wxDialog* found = nullptr;
  WaitUntil([&] {
    // The list holds frames as well as dialogs, hence the cast. If several modal dialogs are up,
    // the last one in the list is taken.
    for (wxWindow* window : wxTopLevelWindows)
      if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal() && dialog->IsShownOnScreen())
        found = dialog;
    return found != nullptr;
  });
  // Still null when the wait ran out, which callers have to check.
  return found;
}

TEST(MessageBox, F1InABoxAsksForItsHelpIdAboveThePromptBaseAndThePreviousContextHoldsAfter) {
  using namespace kelo::ui;
  std::vector<DWORD> asked;
  SetHelpHandler([&](DWORD context) { asked.push_back(context); });
  CScopedHelpContext outer(77);
  // Help id 0x1234 is asked for as 0x30000 + 0x1234 = 0x31234; id 0 sets no context of its own, so
  // the outer 77 is asked for.
  struct Case {
    DWORD help_id;
    DWORD asked;
  } cases[] = {{0x1234, 0x31234}, {0, 77}};
  for (const Case& c : cases) {
    asked.clear();
    bool shown = false;
    // Queued before the box opens, because ShowMessageBox does not return until the box ends; the
    // box's own event loop runs this.
    wxTheApp->CallAfter([&] {
      wxDialog* box = WaitForModalDialog();
      shown = box != nullptr;
      if (!box) return;
      // A simulated key goes to whichever window has the keyboard, so the box has to be in front
      // and active first. The result of the wait is not checked: a key that went elsewhere leaves
      // `asked` empty and fails below.
      box->Raise();
      box->SetFocus();
      WaitUntil([&] { return box->IsActive(); }, 5000);
      wxUIActionSimulator().Char(WXK_F1);
      WaitUntil([&] { return !asked.empty(); });
      // Ends the modal loop, which lets ShowMessageBox return and the case go on.
      box->EndModal(wxID_CANCEL);
    });
    ShowMessageBox(nullptr, "Press F1", "Help", MB_OK, {}, c.help_id);
    EXPECT_TRUE(shown);
    EXPECT_EQ(asked, std::vector<DWORD>{c.asked}) << c.help_id;
    EXPECT_EQ(GetHelpContext(), 77u);
  }
  // The handler refers to the local `asked`, so it must be gone before the case ends; without a
  // handler RequestHelp answers false.
  SetHelpHandler({});
  EXPECT_FALSE(RequestHelp());
}

// The toolkit's own titles and stock buttons follow the language shown; a
// language the toolkit has no catalogue for keeps its English.
TEST(ToolkitLanguage, TheToolkitsTitlesAndStockButtonsSpeakTheLanguageShown) {
  const struct {
    const char* language;
    const char* print;
    const char* cancel;
    const char* save;
  } cases[] = {
      {"de", "Drucken", "Abbrechen", "Speichern"},
      {"fr", "Imprimer", "Annuler", "Enregistrer"},
      {"en", "Print", "Cancel", "Save"},
      {"xx", "Print", "Cancel", "Save"},
  };
  // The languages are switched one after another in the same process, so each row also shows that
  // nothing of the row before it remains.
  for (const auto& c : cases) {
    kelo::ui::UseToolkitLanguage(c.language);
    EXPECT_EQ(kelo::ui::TrUtf8("Print"), c.print) << c.language;
    // Without flags the label comes without its mnemonic ampersand and can be compared as plain
    // text.
    EXPECT_EQ(wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS).utf8_string(), c.cancel) << c.language;
    EXPECT_EQ(wxGetStockLabel(wxID_SAVE, wxSTOCK_NOFLAGS).utf8_string(), c.save) << c.language;
  }
  std::setlocale(LC_MESSAGES, "C");
}

// Run by the case below, in processes of their own, since a process names
// its calendars' months and weekdays once: the width a calendar asks for,
// and the C library's time locale after the set-up.
TEST(DISABLED_CalendarNames, TellTheWidthOfACalendar) {
  // Only the presence of the variable counts, not its value.
  const bool user_forms = std::getenv("KELO_TEST_USER_DATE_FORMS") != nullptr;
  if (user_forms) kelo::ui::UseUserDateForms();
  wxFrame frame(nullptr, wxID_ANY, "calendar");
  // A fixed date keeps the measured width independent of the day the test runs.
  auto* calendar = new wxCalendarCtrl(&frame, wxID_ANY, wxDateTime(3, wxDateTime::Mar, 2027));
  frame.SetClientSize(calendar->GetBestSize());
  frame.Show();
  ASSERT_TRUE(WaitUntil([&] { return calendar->IsShownOnScreen(); }));
  EXPECT_TRUE(kelo::ui::testing::Screenshot(&frame, user_forms ? "calendar_names_user" : "calendar_names_c"));
  // The case below picks this line out of the output with a regular expression, so the wording of
  // both must change together. setlocale with a null pointer only asks for the locale.
  std::printf("calendar width %d, time locale %s\n", calendar->GetBestSize().x, std::setlocale(LC_TIME, nullptr));
}

// Under a German locale the calendar's weekdays have the German names of
// two letters, not the C locale's three, so its columns are narrower; the
// C library keeps its time locale.
TEST(CalendarNames, ACalendarNamesTheDaysInTheUsersLocaleAndTheCLibraryKeepsItsOwn) {
  // The path of the running test program, so the child processes run this same binary.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  const auto shown = [&](const char* set_up) {
    // LC_ALL and LC_TIME would take precedence over LANG, so they are removed for the child.
    const std::string output =
        kelo::sys::testing::RunCommand(std::string("env -u LC_ALL -u LC_TIME LANG=de_DE.UTF-8 ") + set_up + " '" +
                                       program + "' --gtest_also_run_disabled_tests " +
                                       "--gtest_filter=DISABLED_CalendarNames.TellTheWidthOfACalendar")
            .output;
    std::smatch found;
    EXPECT_TRUE(std::regex_search(output, found, std::regex("calendar width ([0-9]+), time locale (\\S+)")))
        << output;
    // Output without the line gives width 0 and an empty locale.
    return found.empty() ? std::make_pair(0, std::string()) : std::make_pair(std::stoi(found[1]), found[2].str());
  };
  const auto [german_width, german_time] = shown("KELO_TEST_USER_DATE_FORMS=1");
  const auto [c_width, c_time] = shown("");
  EXPECT_LT(german_width, c_width);
  // A failed German run has width 0 and would pass the comparison above; this catches it.
  EXPECT_GT(german_width, 0);
  EXPECT_EQ(german_time, c_time);
}

// A box made on a page not laid out yet has the page's first, tiny size:
// with fixed bars it is grown to hold them, and a sizer keeps it so.
TEST(FixedScrollBars, ATinyMultiLineBoxIsGrownToHoldItsBars) {
  wxFrame frame(nullptr, wxID_ANY, "bars");
  auto* page = new wxPanel(&frame);
  page->Hide();
  auto* box = new wxTextCtrl(page, wxID_ANY, wxString(), wxDefaultPosition, wxSize(20, 20),
                             wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL);
  kelo::ui::UseFixedScrollBars(*box);
  // Two fixed bars and the corner between them: more than 20 pixels.
  const wxSize grown = box->GetSize();
  EXPECT_GT(grown.x, 20);
  EXPECT_GT(grown.y, 20);
  // Sizers respect the minimum size, so the grown size has to be recorded there too.
  EXPECT_EQ(box->GetMinSize(), grown);
}

TEST(Screenshot, AShownWindowIsWrittenAsPng) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "shot", wxPoint(20, 20), wxSize(240, 120));
  new wxStaticText(frame, wxID_ANY, "Screenshot", wxPoint(10, 10));
  // A window that is not on the screen is refused, so this comes before Show.
  EXPECT_FALSE(kelo::ui::SaveScreenshot(frame, kelo::ui::testing::ScreenshotFolder() + "/hidden.png"));
  frame->Show();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
  ASSERT_TRUE(kelo::ui::testing::Screenshot(frame, "ui_screenshot"));
  const std::string path = kelo::ui::testing::ScreenshotFolder() + "/ui_screenshot.png";
  // Checks that the file has content and was not merely created.
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  frame->Destroy();
}

}  // namespace
