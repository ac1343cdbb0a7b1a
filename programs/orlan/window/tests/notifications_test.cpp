// The main window's notices, posted as the program's parts post them and
// handled from its queue.
#include "programs/orlan/window/notifications.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/weakref.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/integration/instrument_label.h"
#include "programs/orlan/window/main_frame.h"
#include "programs/orlan/window/tests/cli_database.h"
#include "programs/orlan/window/tests/scissors_database.h"
#include "programs/orlan/editor/editor_commands.h"
#include "kits/companion/data/schema.h"
#include "kits/companion/jobs/exchange_text.h"
#include "kits/companion/launcher/program_launcher.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/text/code_page.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::PressKey;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

class StartedPrograms : public kelo::app::IProgramLauncher {
 public:
  // Puts itself in place of the program's launcher for as long as the object lives. The destructor
  // puts the previous one back, so a failed test leaves no dangling launcher behind.
  StartedPrograms() : previous_(kelo::app::SetProgramLauncher(this)) {}
  ~StartedPrograms() override { kelo::app::SetProgramLauncher(previous_); }
  bool StartCompanion(const std::string& program, const std::vector<std::string>& arguments) override {
    // One entry per start, with the arguments joined by spaces: program "p" with argument "x" is
    // recorded as "p x". True is returned although nothing runs, so the caller goes on as after a
    // real start.
    started.push_back(program);
    for (const std::string& argument : arguments) started.back() += " " + argument;
    return true;
  }
  int RunToEnd(const std::string&, const std::vector<std::string>&) override { return -1; }
  std::vector<std::string> started;

 private:
  // Borrowed from the program and handed back by the destructor.
  kelo::app::IProgramLauncher* previous_;
};

class NotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The context has a log and a login provider but neither a database nor a job folder, which
    // the label test below relies on.
    MainFrameContext context;
    context.log = &log_;
    context.auth = &auth_;
    frame_ = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
    frame_->Show();
    ASSERT_TRUE(WaitUntil([this] { return frame_->IsShownOnScreen(); }));
    Settle();
  }
  void TearDown() override {
    frame_.reset();
    Settle();
  }
  // Posting queues the notice and Settle lets the window handle it, so the effect can be checked
  // when Post returns.
  void Post(int code, long id = 0, const std::string& text = {}, void* sender = nullptr) {
    PostNotice(*frame_, code, id, text, sender);
    Settle();
  }
  bool Shown(const std::string& pane) { return frame_->panes().IsPaneShown(pane); }

  MessageLog log_{std::string{}, MessageLogHooks{}};
  CMemLogger logger_{log_};
  AuthProvider auth_{AuthSettings{}};
  kelo::ui::TopLevelWindowPtr<MainFrame> frame_;
};

TEST_F(NotificationsTest, ALogEntryShowsTheHiddenMessageWindowOnce) {
  Post(kNoticeLogEntry, 0, "first");
  EXPECT_TRUE(Shown("LogPane"));
  EXPECT_TRUE(frame_->IsMenuChecked(kIdMessageWindow));
  // Shown already: it stays so (a toggle would hide it).
  Post(kNoticeLogEntry, 0, "second");
  EXPECT_TRUE(Shown("LogPane"));
  EXPECT_TRUE(frame_->IsMenuChecked(kIdMessageWindow));
}

TEST_F(NotificationsTest, WithoutALoadViewTheLoadNoticesChangeNothing) {
  // The saved perspective describes the whole pane layout in one string, so comparing it finds a
  // change in panes that the test does not name.
  const std::string perspective = frame_->panes().SavePerspective().ToStdString();
  Post(kNoticeLoadChanged, 12, "UPDATE");
  Post(kNoticeLoadChanged, 12, "CLEAR");
  Post(kNoticeLoadContent, 12);
  EXPECT_EQ(frame_->panes().SavePerspective().ToStdString(), perspective);
  EXPECT_TRUE(Shown("WelcomePane"));
}

TEST_F(NotificationsTest, ANewInstrumentWithoutIdOpensAnEmptyEditorAndDisablesTheWindowUntilItCloses) {
  Post(kNoticeNewInstrument, 0);
  // The floating editor is found by its pane name; a null pointer means that no such pane is open.
  editor::IntrumentAuiNotebook* editor = frame_->FloatingEditor("NewInstrumentPane");
  ASSERT_NE(editor, nullptr);
  // Mode 1 goes with the new instrument and mode 3 with the edited one below.
  EXPECT_EQ(editor->mode(), 1);
  EXPECT_EQ(editor->selected_id(), 0);
  EXPECT_FALSE(frame_->IsEnabled());
  Screenshot(frame_.get(), "orlan_main_new_instrument");

  // The close event is built by hand with the manager and the pane it concerns, as the pane's
  // close button would send it. The handler has to enable the window again.
  wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
  close.SetManager(&frame_->panes());
  close.SetPane(&frame_->panes().GetPane("NewInstrumentPane"));
  frame_->GetEventHandler()->ProcessEvent(close);
  EXPECT_TRUE(frame_->IsEnabled());

  // The editor opens on the id from the notice, and both the notebook and its panel have to hold
  // 17.
  Post(kNoticeEditInstrument, 17);
  editor::IntrumentAuiNotebook* edit = frame_->FloatingEditor("EditInstrumentPane");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->mode(), 3);
  EXPECT_EQ(edit->selected_id(), 17);
  EXPECT_EQ(edit->panel().shown_id(), 17);
}

TEST_F(NotificationsTest, WithoutAJobServerALabelStartsNothingAndIsAnError) {
  StartedPrograms programs;
  Post(kNoticePrintLabel, 17, "tblInstruments");
  // No server could hand out the job, so the label program must not be started; the user is told
  // through the log.
  EXPECT_TRUE(programs.started.empty());
  ASSERT_FALSE(log_.entries().empty());
  EXPECT_EQ(log_.entries().back().text, "Label print error");
}

TEST_F(NotificationsTest, OnlyTheProgramsOwnLoginProviderNamesTheUser) {
  // The address of a local variable serves as a sender that is not the window's login provider.
  int stranger = 0;
  Post(kNoticeLoginUser, 0, "Login\x04" "mallory", &stranger);
  EXPECT_FALSE(frame_->IsMenuEnabled(kIdLogout));
  EXPECT_NE(frame_->GetStatusBar()->GetStatusText(1), "mallory");
  // The literal is split because a hex escape takes every hex digit that follows. Written in one
  // piece, \x04a would be the single character 0x4A, a J, and the name would lose its first
  // letter.
  Post(kNoticeLoginUser, 0, "Login\x04" "alice", &auth_);
  EXPECT_TRUE(frame_->IsMenuEnabled(kIdLogout));
  EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(1), "alice");
}

TEST_F(NotificationsTest, NotebookNoticesReachItOnlyWhileItIsShown) {
  // The notice's text becomes the label of a property in the right grid: page 3 belongs to
  // InstrVersNr and page 2 to InstrVAN.
  const auto caption = [this](const char* name) {
    return frame_->instrument_notebook().panel().right_grid()->GetPropertyByName(name)->GetLabel().utf8_string();
  };
  Post(kNoticeInstrumentPage, 3, "hidden");
  EXPECT_NE(caption("InstrVersNr"), "hidden");
  // The same kind of notice is now sent with the notebook on view. The hidden one must have been
  // dropped and not kept for later, which the second look at InstrVersNr checks.
  frame_->ShowInstrumentView({});
  Post(kNoticeInstrumentPage, 2, "shown");
  EXPECT_EQ(caption("InstrVAN"), "shown");
  EXPECT_NE(caption("InstrVersNr"), "hidden");
  Post(kNoticeAddInstrumentPage, 9);
  EXPECT_EQ(frame_->instrument_notebook().selected_id(), 9);
}

// Writes two lower-case digits per byte, the high half first, so 0x4F becomes "4f". The cast keeps
// bytes from 0x80 up from being taken as negative numbers where char is signed.
std::string Hex(const std::vector<char>& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char byte : bytes) {
    hex += kDigits[(static_cast<unsigned char>(byte) >> 4) & 0xf];
    hex += kDigits[static_cast<unsigned char>(byte) & 0xf];
  }
  return hex;
}

// The label program's part of the exchange: it fetches the job while the
// window's own loop serves it.
std::string FetchLabelJob(const std::filesystem::path& socket, const std::filesystem::path& out) {
  // Built before the fork, so that the child just has to collect pointers into strings that
  // already exist.
  std::vector<std::string> arguments = {JOB_CLIENT, out.string(), socket.string(), kLabelJobTopic, "request",
                                        kStockOutItem};
  const pid_t pid = ::fork();
  if (pid == 0) {
    // This is the child. execv wants a list ended by a null pointer and does not return when it
    // succeeds; after a failure _exit ends the child without running the test program's own exit
    // handlers.
    std::vector<char*> raw;
    for (std::string& argument : arguments) raw.push_back(argument.data());
    raw.push_back(nullptr);
    ::execv(raw[0], raw.data());
    ::_exit(127);
  }
  int status = 0;
  // The child is polled with WNOHANG while this process runs its event loop. A blocking waitpid
  // would stop the window from serving the job, and the client would wait for an answer that could
  // not come.
  if (!WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) return "timeout";
  Settle();
  std::ifstream in(out);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Builds the line that the client is expected to write. The number counts the encoded bytes and
// not the digits: the three bytes 01 02 03 give "answer 3 010203".
std::string AnswerLine(const std::string& job) {
  const std::vector<char> bytes = controller::EncodeExchangeText(kelo::text::Utf8ToUtf16(job));
  return "answer " + std::to_string(bytes.size()) + " " + Hex(bytes) + "\n";
}

// The label notice: the job waits at the window's own job server, the label
// program is started for it, and closing the window ends the server.
TEST(LabelNoticeTest, TheJobWaitsAtTheWindowsServerUntilTheWindowCloses) {
  kelo::sys::testing::TempFolder folder("orlan_label");
  kelo::sqlite::Database db;
  ASSERT_TRUE(db.Open(":memory:"));
  // The name has angle brackets and an ampersand and the TKZ a quote, stored once from the doubled
  // one, so characters that are special in markup or SQL have to come through unchanged.
  ASSERT_TRUE(db.Run("CREATE TABLE tblInstruments(InstrID INTEGER, InstrName TEXT, InstrTKZ TEXT, InstrSerial TEXT);"
                     "INSERT INTO tblInstruments VALUES (17, 'Schere <gebogen> & Co', 'TK''1', 'S-9');")
                  .ok());
  MessageLog log{std::string{}, MessageLogHooks{}};
  CMemLogger logger{log};
  StartedPrograms programs;
  MainFrameContext context;
  context.log = &log;
  context.main_db = &db;
  // The job folder gives the window its job server, and the program folder is where the label
  // program is looked for.
  context.job_folder = folder.path() / "jobs";
  context.label_program_folder = folder.path().string();
  kelo::ui::TopLevelWindowPtr<MainFrame> frame = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
  frame->Show();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
  ASSERT_NE(frame->job_server(), nullptr);
  // Copied now, since the server and its path are gone when the window has closed.
  const std::filesystem::path socket = frame->job_server()->socket_path();
  ASSERT_TRUE(std::filesystem::exists(socket));

  struct Case {
    const char* table;
    std::optional<InstrumentLabelFields> fields;
  };
  const Case cases[] = {
      {"tblInstruments", InstrumentLabelFields{"Schere <gebogen> & Co", "TK'1", "S-9"}},
      // Another table has no label fields: the job holds no label.
      {"tblSets", std::nullopt},
  };
  for (const Case& c : cases) {
    // Cleared in each round, so the comparison below also proves that one notice starts the
    // program exactly once.
    programs.started.clear();
    PostNotice(*frame, kNoticePrintLabel, 17, c.table);
    Settle();
    ASSERT_EQ(programs.started, (std::vector<std::string>{(folder.path() / kLabelProgram).string() +
                                                          " DE:OrlanStockOutData:localhost:4277"}))
        << c.table;
    // The expected job comes from the program's own label functions. The check is therefore on the
    // fields that were read and on the way through the server, not on the wording of the job.
    EXPECT_EQ(FetchLabelJob(socket, folder.path() / "client.out"),
              AnswerLine(InstrumentLabelJob(c.fields, InstrumentScanText(17))))
        << c.table;
  }
  Screenshot(frame.get(), "orlan_main_label_job");

  // Closed as a person closes it, through the menu's accelerator.
  wxWeakRef<MainFrame> closing(frame.get());
  // The key press goes to the window that has the focus, so the frame is brought forward first.
  frame->Raise();
  frame->SetFocus();
  Settle();
  ASSERT_TRUE(PressKey(WXK_F4, wxMOD_ALT));
  // The toolkit deletes a closed window.
  ASSERT_TRUE(WaitUntil([&] { return !closing || !closing->IsShown(); }));
  // The toolkit deletes the closed window itself, so the smart pointer has to give it up or it
  // would be deleted twice.
  static_cast<void>(frame.release());
  ASSERT_TRUE(WaitUntil([&] { return !closing; }));
  // The socket file disappears with the window, which shows that closing it ended the server.
  EXPECT_FALSE(std::filesystem::exists(socket));
}

}  // namespace
}  // namespace kelo::orlan

namespace kelo::orlan {
namespace {

// The task timer with short ticks on a main and a memory database.
class TaskTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(memory_.Open(":memory:"));
    // The main database describes in tblTempTables how tblInstruments is copied into memory. Its
    // tblUpdateExch already holds a notice before the window starts, which makes that notice a
    // stale one, and the icon name is one that the start has to replace.
    testing::OpenCliMade(main_, folder_.path() / "main.db",
                         "CREATE TABLE tblTempTables(TmpTableName, TmpTableDDL, TmpTableSelector, TmpTablePostProcess);"
                         "INSERT INTO tblTempTables VALUES ('tblInstruments',"
                         " 'CREATE TABLE tblInstruments(InstrID, InstrName)', 'SELECT * FROM tblInstruments', '');"
                         "CREATE TABLE tblInstruments(InstrID, InstrName); INSERT INTO tblInstruments VALUES (1, 'a');"
                         "CREATE TABLE tblUpdateExch(UpdTarget TEXT, UpdTableName TEXT);"
                         "INSERT INTO tblUpdateExch VALUES ('ORLAN', 'tblInstruments');"
                         "CREATE TABLE tblInstrStatDomain(InstrStatID INTEGER, IconFile TEXT);"
                         "INSERT INTO tblInstrStatDomain VALUES (3, 'old.png');");
    MainFrameContext context;
    context.log = &log_;
    context.main_db = &main_;
    context.memory_db = &memory_;
    // Ticks of 20 ms let the timer's work come round within the waits of the tests.
    context.task_tick_ms = 20;
    frame_ = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
    frame_->Show();
  }
  void TearDown() override {
    frame_.reset();
    Settle();
  }
  // Joins the names of the memory copy in the order of their ids, so rows a and b read "ab". The
  // result is empty when the statement cannot be prepared, for example while the copy does not
  // exist.
  std::string Names() {
    std::string names;
    auto select = memory_.Prepare("SELECT InstrName FROM tblInstruments ORDER BY InstrID");
    while (select && select->Step() == kelo::sqlite::Statement::StepResult::kRow) names += select->ColumnText(0);
    return names;
  }

  kelo::sys::testing::TempFolder folder_{"orlan_task_timer"};
  kelo::sqlite::Database main_;
  kelo::sqlite::Database memory_;
  MessageLog log_{std::string{}, MessageLogHooks{}};
  CMemLogger logger_{log_};
  kelo::ui::TopLevelWindowPtr<MainFrame> frame_;
};

TEST_F(TaskTimerTest, StaleNoticesGoUnhandledAndANewOneReloadsTheCopy) {
  ASSERT_TRUE(WaitUntil([this] { return frame_->startup_done(); }));
  EXPECT_EQ(Names(), "a");
  // The notice that was there before the start must not cause a reload; the copy made at the start
  // already holds its data.
  EXPECT_EQ(frame_->instrument_reloads(), 0);
  // Without the setting the first icon set.
  auto icon = main_.Prepare("SELECT IconFile FROM tblInstrStatDomain");
  ASSERT_TRUE(icon && icon->Step() == kelo::sqlite::Statement::StepResult::kRow);
  EXPECT_EQ(icon->ColumnText(0), "CLEAN_G.PNG");
  EXPECT_FALSE(frame_->second_icon_list());
  // The row goes in ahead of its notice, so a copy made for the notice contains it. The table name
  // is in capitals here to show that it is matched without regard to case.
  ASSERT_TRUE(main_.Run("INSERT INTO tblInstruments VALUES (2, 'b');"
                        "INSERT INTO tblUpdateExch VALUES ('ORLAN', 'TBLINSTRUMENTS');")
                  .ok());
  ASSERT_TRUE(WaitUntil([this] { return frame_->instrument_reloads() == 1; }));
  EXPECT_EQ(Names(), "ab");
}

TEST_F(TaskTimerTest, TheCloseCountdownClosesTheWindow) {
  ASSERT_TRUE(WaitUntil([this] { return frame_->startup_done(); }));
  bool closed = false;
  // Handlers bound later run first, so this one sees the close before the window's own. It vetoes
  // and does not skip the event, which keeps the frame alive for TearDown to delete.
  frame_->Bind(wxEVT_CLOSE_WINDOW, [&closed](wxCloseEvent& event) {
    closed = true;
    event.Veto();
  });
  frame_->StartCloseCountdown();
  ASSERT_TRUE(WaitUntil([&closed] { return closed; }, 5000));
}

// The instrument editor as a user meets it in the program: the docked view
// shows a record, Edit opens the edit pane, its Print hands the label job
// to the label program, and Cancel closes the pane.
TEST(InstrumentEditorWindowTest, EditPrintAndCancelGoThroughTheMainWindow) {
  kelo::sys::testing::TempFolder folder("orlan_editor");
  kelo::sqlite::Database db;
  // A fatal failure inside the helper ends just the helper; the macro ends this test too, so it
  // does not go on with a half-made database.
  ASSERT_NO_FATAL_FAILURE(testing::OpenScissorsDatabase(db, folder.path()));
  MessageLog log{std::string{}, MessageLogHooks{}};
  CMemLogger logger{log};
  StartedPrograms programs;
  MainFrameContext context;
  context.log = &log;
  context.main_db = &db;
  context.job_folder = folder.path() / "jobs";
  context.label_program_folder = folder.path().string();
  kelo::ui::TopLevelWindowPtr<MainFrame> frame = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
  frame->Show();
  ASSERT_TRUE(WaitUntil([&] { return frame->IsShownOnScreen(); }));
  ASSERT_NE(frame->job_server(), nullptr);

  // The argument both shows the instrument view and opens record 17 in the docked notebook.
  frame->ShowInstrumentView("REINIT:17");
  Settle();
  editor::IntrumentAuiNotebook& docked = frame->instrument_notebook();
  EXPECT_EQ(docked.GetPageText(0), "Scissors");
  EXPECT_EQ(docked.panel().left_grid()->GetPropertyValueAsString("InstrName"), "Scissors");
  // Print is disabled in the docked view, so the label has to be printed from the edit pane.
  EXPECT_FALSE(docked.panel().button(editor::kButtonPrint)->IsEnabled());
  Screenshot(frame.get(), "orlan_main_instrument_view");

  ASSERT_TRUE(kelo::ui::testing::ClickOn(docked.panel().button(editor::kButtonEdit)));
  // The pane is created in answer to the click, so the pointer is fetched after it exists and used
  // after its panel is on screen.
  ASSERT_TRUE(WaitUntil([&] { return frame->FloatingEditor("EditInstrumentPane") != nullptr; }));
  editor::IntrumentAuiNotebook* edit = frame->FloatingEditor("EditInstrumentPane");
  ASSERT_TRUE(WaitUntil([&] { return edit->panel().IsShownOnScreen(); }));
  Settle();
  EXPECT_EQ(edit->mode(), 3);
  EXPECT_EQ(edit->panel().left_grid()->GetPropertyValueAsString("InstrSerial"), "S-9");
  Screenshot(edit->panel().GetParent(), "orlan_main_edit_pane");

  ASSERT_TRUE(kelo::ui::testing::ClickOn(edit->panel().button(editor::kButtonPrint)));
  // The click travels through the event loop, so the start is waited for before the command line
  // is compared.
  ASSERT_TRUE(WaitUntil([&] { return !programs.started.empty(); }));
  EXPECT_EQ(programs.started, (std::vector<std::string>{(folder.path() / kLabelProgram).string() +
                                                        " DE:OrlanStockOutData:localhost:4277"}));
  // The job is fetched while the window is open, because the window's loop is what serves it.
  const std::string job = FetchLabelJob(frame->job_server()->socket_path(), folder.path() / "client.out");
  EXPECT_EQ(job, AnswerLine(InstrumentLabelJob(InstrumentLabelFields{"Scissors", "TK1", "S-9"}, InstrumentScanText(17))));

  // Cancel has to remove the pane and leave the main window enabled. From here on edit points to a
  // closed editor and must not be used.
  ASSERT_TRUE(kelo::ui::testing::ClickOn(edit->panel().button(editor::kButtonCancel)));
  ASSERT_TRUE(WaitUntil([&] { return frame->FloatingEditor("EditInstrumentPane") == nullptr; }));
  EXPECT_TRUE(frame->IsEnabled());
}

}  // namespace
}  // namespace kelo::orlan
