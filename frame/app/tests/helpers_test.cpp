// The frame's helpers: companions ended by the ids this program started,
// the message view splitter, file operations, the security sinks and the
// answers of the engine sinks.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/connection_point.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/corelib/notices/notice.h"
#include "platform/sys/testing/wait_for.h"
#include "frame/app/app_message.h"
#include "frame/app/application_closer.h"
#include "frame/app/com_message_view_splitter.h"
#include "frame/app/kelo_app.h"
#include "frame/app/message_ids.h"
#include "frame/app/resource_library.h"
#include "platform/corelib/system/process_launcher.h"
#include "frame/app/shell_file_operation.h"
#include "frame/app/sink_engine.h"
#include "frame/app/sink_security_gui.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/message_sink.h"
#include "frame/app/testing/temporary_profile.h"
#include "store/kelo_store_file_users.h"
#include "platform/contracts/security_interfaces.h"
#include "store/kelo_store_password.h"
#include "platform/text/code_page.h"
#include "platform/text/testing/scoped_ansi_code_page.h"

using kelo::corelib::CNotice;
using kelo::corelib::IKeloNotification;

using kelo::store::CKeloStoreFilePassWord;
using kelo::store::CKeloStoreFileUsers;

// POSIX leaves the declaration of environ to the program. SpawnOther passes it on so that the
// child runs with the same environment as the test.
extern char** environ;

namespace kelo::app {

using kelo::engines::IEngine;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
using namespace testing;
using kelo::sys::testing::WaitFor;

// A process that this program did not start through the launcher.
pid_t SpawnOther(const char* program) {
  // posix_spawnp wants an array of plain char pointers ended by a null one, hence the casts. With
  // "60" as its argument, a sleep that is left behind ends by itself after a minute.
  char* argv[] = {const_cast<char*>(program), const_cast<char*>("60"), nullptr};
  pid_t pid = -1;
  // posix_spawnp returns an error number, so 0 means success. A failure becomes -1, which the
  // caller catches by asserting that the id is above 0.
  return posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) == 0 ? pid : -1;
}

// Waits for a child of this process and tells whether the given signal ended it. With WNOHANG,
// waitpid returns 0 while the child runs and its id once it has ended. The order of the conditions
// matters, because status holds nothing useful before that. A successful wait also reaps the
// child, so this can be true just once per process. A child that exits normally gives false.
bool EndedBySignal(pid_t pid, int signal) {
  int status = 0;
  return WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }) && WIFSIGNALED(status) &&
         WTERMSIG(status) == signal;
}

// Runs two processes of the same name, one spawned directly and one through the launcher, so that
// choosing by name would end both and return 2.
TEST(ApplicationCloser, EndsOnlyTheCompanionsThisProgramStarted) {
  const pid_t other = SpawnOther("sleep");
  ASSERT_GT(other, 0);
  const pid_t companion = corelib::CProcessLauncher::GetInstance().StartCompanion("sleep", {"60"});
  ASSERT_GT(companion, 0);
  EXPECT_EQ(CApplicationCloser().CloseAll(), 1);
  // CloseAll leaves the child unreaped, so the test can still collect its status here. SIGTERM is
  // expected, which a program may handle to end in order.
  EXPECT_TRUE(EndedBySignal(companion, SIGTERM));
  int status = 0;
  EXPECT_EQ(waitpid(other, &status, WNOHANG), 0);  // the other one of the same name still runs
  kill(other, SIGKILL);
  EXPECT_TRUE(EndedBySignal(other, SIGKILL));
  // A companion that has been ended is forgotten: a second call finds nothing to count.
  EXPECT_EQ(CApplicationCloser().CloseAll(), 0);
  EXPECT_EQ(corelib::CProcessLauncher::GetInstance().StartCompanion("/no/such/program", {}), -1);
}

// Checks the splitter first without targets, then with two, and last behind a CNotice. The order
// matters, since the lists of the sinks grow from step to step.
TEST(MessageViewSplitter, PassesTextsAndNoticesToEveryTarget) {
  CComPtr<CComMessageViewSplitter> splitter = MakeComObject<CComMessageViewSplitter>();
  // Having nobody to write to is no error, and the pointer for the written count may be null.
  EXPECT_EQ(splitter->Write("x", 1, nullptr), S_OK);  // no targets
  CComVariant empty;
  CComVariant text(u"notice");
  EXPECT_EQ(splitter->Notify(empty, empty, empty, empty, text), S_OK);
  CComPtr<MessageSink> first = MakeComObject<MessageSink>();
  CComPtr<MessageSink> second = MakeComObject<MessageSink>();
  // The sink is added by its stream face, yet Notify below reaches it too, so the splitter finds
  // the notification face from the pointer it is given.
  splitter->AddTarget(static_cast<IStream*>(first.Get()));
  // A null target is ignored rather than stored, which is why the count below is 2 and not 3.
  splitter->AddTarget(nullptr);
  splitter->AddTarget(static_cast<IStream*>(second.Get()));
  EXPECT_EQ(splitter->GetTargetCount(), 2u);
  ULONG written = 0;
  EXPECT_EQ(splitter->Write("hello", 5, &written), S_OK);
  // The count is that of the caller's text, 5, and not the sum over both targets, which would be
  // 10.
  EXPECT_EQ(written, 5u);
  EXPECT_EQ(splitter->Notify(empty, empty, empty, empty, text), S_OK);
  // Texts sent before a target was added are not replayed: neither "x" nor the first notice is in
  // the list. The notice arrives as the text of the fifth argument.
  EXPECT_EQ(first->texts, (std::vector<std::string>{"hello", "notice"}));
  EXPECT_EQ(second->texts, first->texts);
  EXPECT_EQ(splitter->Read(nullptr, 0, nullptr), E_NOTIMPL);
  // Bound as a message window, it serves both faces.
  CNotice notice(static_cast<IStream*>(splitter.Get()), 2);
  notice.Write("through the notice", 2);
  EXPECT_EQ(first->texts.back(), "through the notice");
}

// A device thread reads in a single-byte page of its own; the message it
// hands to the GUI thread keeps the letters of its argument there.
TEST(AppMessage, AnArgumentFromADeviceThreadKeepsItsLetters) {
  // The two pages must differ for the test to tell anything: the a-umlaut is the two bytes C3 A4
  // in UTF-8 and the single byte E4 in Windows-1252. A text read in the wrong page would not match
  // below.
  const kelo::text::testing::ScopedAnsiCodePage utf8_desktop(CP_UTF8, kelo::text::kCodePageWindows1252);
  ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
  CComPtr<MessageSink> messages = MakeComObject<MessageSink>();
  FakeCommandBus bus;
  bus.message_view = CComPtr<IDispatch>(static_cast<IKeloNotification*>(messages.Get()));
  CWindowSide window;
  window.SetCommandBus(&bus);
  std::thread device([&] {
    // This holds for the calling thread only and has to come before FromUtf16, so that the folder
    // is built with one byte per letter.
    kelo::text::UseSingleByteAnsiCodePageInThisThread();
    const std::string folder = kelo::text::FromUtf16(u"\\\\praxis\\Ger\u00e4te S\u00fcd");
    // The folder is a local of this thread and the message runs only in RunCalls, after the thread
    // has ended. The argument therefore has to be taken over here, while its page is still known.
    WriteAppMessage(window, kMsgSyncCopyFailed, folder.c_str());
  });
  // Joining first makes sure that the call is queued before RunCalls counts it, and that the
  // message is then shown from the test's own thread.
  device.join();
  EXPECT_EQ(bus.RunCalls(), 1);
  EXPECT_EQ(messages->texts, std::vector<std::string>{"Files cannot be copied to \\\\praxis\\Ger\u00e4te S\u00fcd."});
  CResourceLibrary::GetInstance().Unload();
}

// Gives each test a fresh profile folder and one operation object. The results of a Run stay in
// the members until the next one, so a test reads them right after the call.
class ShellFileOperation : public ::testing::Test {
 protected:
  // Creates a file below the profile root, with its parent folders. The stream is a temporary that
  // closes at the end of its statement, so the content is on disk before an operation starts.
  fs::path Make(const std::string& name, const std::string& content = "data") {
    const fs::path path = profile_.root() / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << content;
    return path;
  }
  // Prepares and executes with the sources and destinations added so far. Neither step clears
  // them, so a second Run without Reset repeats the same operation.
  bool Run(UINT operation, bool allow_undo = false, bool no_confirmation = false, bool rename = false) {
    operation_.SetOperation(operation, nullptr, true, allow_undo, false, no_confirmation, true, rename, false);
    return operation_.Execute(&started_, &result_, &aborted_);
  }
  TemporaryProfile profile_;
  CShellFileOperation operation_;
  bool started_ = false;
  int result_ = 0;
  bool aborted_ = false;
};

TEST_F(ShellFileOperation, CopiesIntoOneTargetOrOnePerSource) {
  const fs::path a = Make("a.vsf"), b = Make("b.vsf"), c = Make("c.vsf");
  const fs::path target = profile_.root() / "target";
  for (const fs::path& source : {a, b, c}) operation_.AddSource(source.c_str());
  operation_.AddDestination((target / "one").c_str());
  operation_.AddDestination((target / "two").c_str());
  // Destinations must number one, or as many as the sources. Three against two is refused before
  // anything is touched, so started_ stays false.
  EXPECT_FALSE(Run(CShellFileOperation::kCopy));  // three sources, two targets
  EXPECT_FALSE(started_);
  // Without the Reset the new paths would join the old ones, giving six sources and three
  // destinations.
  operation_.Reset();
  for (const fs::path& source : {a, b, c}) operation_.AddSource(source.c_str());
  // Nothing has created this folder yet; the copy makes it.
  operation_.AddDestination(target.c_str());
  EXPECT_TRUE(Run(CShellFileOperation::kCopy));
  EXPECT_TRUE(started_);
  for (const char* name : {"a.vsf", "b.vsf", "c.vsf"}) EXPECT_TRUE(fs::exists(target / name)) << name;
  EXPECT_TRUE(fs::exists(a));
  // A second copy meets the files it made: kept unless told otherwise.
  EXPECT_FALSE(Run(CShellFileOperation::kCopy));
  // A name that is already taken ends the operation as aborted when neither renaming nor skipping
  // the confirmation was asked for.
  EXPECT_TRUE(aborted_);
  EXPECT_TRUE(Run(CShellFileOperation::kCopy, false, false, true));
  // The number goes before the extension, so the copy keeps its file type.
  EXPECT_TRUE(fs::exists(target / "a (2).vsf"));
}

TEST_F(ShellFileOperation, MovesRenamesAndDeletesIntoTheTrash) {
  const fs::path a = Make("a.vsf", "first");
  operation_.AddSource(a.c_str());
  operation_.AddDestination((profile_.root() / "renamed.vsf").c_str());
  EXPECT_TRUE(Run(CShellFileOperation::kRename));
  EXPECT_FALSE(fs::exists(a));
  operation_.Reset();
  operation_.AddSource((profile_.root() / "renamed.vsf").c_str());
  // With allow_undo set, deleting moves the file into the trash instead of removing it.
  EXPECT_TRUE(Run(CShellFileOperation::kDelete, true));
  EXPECT_FALSE(fs::exists(profile_.root() / "renamed.vsf"));
  // The trash has the freedesktop.org layout: the item lies in "files", and "info" holds a file of
  // the same name with ".trashinfo" added.
  const fs::path trash = profile_.data() / "Trash";
  EXPECT_TRUE(fs::exists(trash / "files" / "renamed.vsf"));
  EXPECT_TRUE(fs::exists(trash / "info" / "renamed.vsf.trashinfo"));
  operation_.Reset();
  operation_.AddSource((profile_.root() / "missing.vsf").c_str());
  EXPECT_FALSE(Run(CShellFileOperation::kDelete));
  // Unlike a wrong number of destinations, a missing source is found only while the operation
  // runs: it counts as started and leaves a result other than 0.
  EXPECT_TRUE(started_);
  EXPECT_NE(result_, 0);
  operation_.Reset();
  // Reset also drops what SetOperation prepared, so executing straight after it is refused.
  EXPECT_FALSE(operation_.Execute(&started_, &result_, &aborted_));  // not prepared
}

// The thread that runs the test plays the GUI thread; the worker stands for an engine calling from
// elsewhere.
TEST(SecurityRequests, TheGuiSinkAsksTheUserOnlyOnTheGuiThread) {
  TemporaryProfile profile;
  CKeloApp app;
  FakeDialogs dialogs;
  app.SetDialogProvider(&dialogs);
  dialogs.data_request_ok = true;
  CComPtr<CSinkSecurityGui> sink = MakeComObject<CSinkSecurityGui>(app.Window());
  CKeloStoreFilePassWord form(CKeloStoreFilePassWord::FORM_ENTER);
  ASSERT_TRUE(form.Create(smfSingleWriter));
  EXPECT_EQ(sink->OnRequestData(form.GetStorage().GetDispatch()), S_OK);
  EXPECT_EQ(dialogs.data_request_modes.size(), 1u);
  // Starts as S_OK so that the E_FAIL checked below can only come from the call in the worker. The
  // join has to precede the check, as the worker writes this variable.
  HRESULT elsewhere = S_OK;
  std::thread worker([&] { elsewhere = sink->OnRequestData(form.GetStorage().GetDispatch()); });
  worker.join();
  EXPECT_EQ(elsewhere, E_FAIL);
  EXPECT_EQ(dialogs.data_request_modes.size(), 1u);  // no dialog off the GUI thread
}

// A source of the security engine's request event, as the engine fires it.
class SecurityEventSource : public ComObject<kelo::com::ConnectionPointContainerImpl> {
 public:
  // Runs in the constructor's body, when events_ already exists, so its address can be registered.
  SecurityEventSource() { AddConnectionPoint(&events_); }
  HRESULT Request(IDispatch* form) {
    VARIANT argument;
    // The argument only borrows the form: no reference is added and nothing is cleared afterwards.
    // The caller has to keep the form alive during the call.
    argument.vt = VT_DISPATCH;
    argument.pdispVal = form;
    // One positional argument and no named ones.
    DISPPARAMS params{&argument, nullptr, 1, 0};
    return events_.FireInvoke(kelo::security::DISPID_CRYPTO_ENGINE_EVENTS_ON_REQUEST_DATA, &params);
  }

 private:
  kelo::com::ConnectionPoint events_{this, kelo::security::DIID__IEngineSecurityEvents};
};

// Counts the requests and answers by writing a password into the request itself. The one who asked
// reads it from the same storage once the call has returned.
class CountingHandler : public CSecurityRequestHandler {
 public:
  HRESULT OnRequestData(IDispatch* request) override {
    // Counted before the answer is tried, so a request that fails is counted as well.
    ++requests;
    return CKeloStoreFilePassWord(CKeloStorage(request)).SetPassword("given") ? S_OK : E_FAIL;
  }
  int requests = 0;
};

// The frame's security sink takes the engine's events through the sink
// base: advised, a request reaches its handler; unadvised, nothing.
TEST(SecurityRequests, TheEnginesRequestReachesTheSinkWhileItIsAdvised) {
  TemporaryProfile profile;
  CComPtr<SecurityEventSource> engine = MakeComObject<SecurityEventSource>();
  CWindowSide window;
  CComPtr<CSinkSecurityGui> sink = MakeComObject<CSinkSecurityGui>(window);
  CManagedObjectPtr<CountingHandler> handler(new CountingHandler);
  sink->SetHandler(handler.Get());
  ASSERT_TRUE(sink->Advise(engine->GetUnknown()));
  EXPECT_EQ(sink->GetEventIID(), kelo::security::DIID__IEngineSecurityEvents);
  CKeloStorage request = CKeloStorage::CreateTemporary(smfSingleWriter);
  // The handler opens the request as a password form, so the class and the defaults are set before
  // the event is fired.
  ASSERT_TRUE(request.SetClass(CKeloStoreFilePassWord::GetClassId()));
  ASSERT_TRUE(CKeloStoreFilePassWord(request).SetDefaults(CKeloStoreFilePassWord::FORM_ENTER));
  EXPECT_EQ(engine->Request(request.GetDispatch()), S_OK);
  EXPECT_EQ(handler->requests, 1);
  // The value comes from the test's own storage, which shows that the handler wrote into the
  // request and not into a copy.
  EXPECT_EQ(CKeloStoreFilePassWord(request).GetPassword(), "given");
  ASSERT_TRUE(sink->Unadvise());
  // The returned value is left unchecked: with no sink connected, only the unchanged counter
  // matters.
  engine->Request(request.GetDispatch());
  EXPECT_EQ(handler->requests, 1);
}

// An engine of the test that asks its host through the request event.
TEST(EngineSinks, RequestsAreAnsweredByClassAndType) {
  TemporaryProfile profile;
  CKeloApp app;
  CComPtr<FakeEngineHost> host = MakeComObject<FakeEngineHost>();
  CComPtr<FakeUserEngine> users = MakeComObject<FakeUserEngine>();
  // Registered under the user engine's program id, the name by which a host is asked for this
  // engine.
  host->Add(kelo::engines::kProgIdEngineUser, users.Get());
  app.SetEngineHost(host.Get());
  CComPtr<CSinkEngineCheckUp> check_up = MakeComObject<CSinkEngineCheckUp>(app.Engines());
  CComPtr<CSinkEngineMaintenance> maintenance = MakeComObject<CSinkEngineMaintenance>(host.Get());
  ASSERT_TRUE(check_up->Advise(static_cast<IEngine*>(users.Get())));
  EXPECT_TRUE(check_up->IsAdvised());
  // One request and the type of its answer; VT_EMPTY means that the sink left the request
  // unanswered. The sink is a plain pointer, kept alive by the smart pointers above.
  struct Case {
    CSinkEngine* sink;
    std::string class_text;
    LONG type;
    VARTYPE answer;
  };
  const std::string users_file = CKeloStoreFileUsers::GetClassId();
  // The rows for check_up have to come first: the loop changes over to the maintenance sink and
  // never back. The same class with type 2 is left open by the first sink and answered by the
  // second.
  const Case cases[] = {
      {check_up, users_file, 8, VT_DISPATCH},
      {check_up, users_file, 2, VT_EMPTY},
      {check_up, "{00000000-0000-0000-0000-000000000000}", 8, VT_EMPTY},
      {maintenance, users_file, 2, VT_BSTR},
      {maintenance, kDataStockClass, 1, VT_BSTR},
      {maintenance, kDataStockClass, 2, VT_BSTR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.class_text + " " + std::to_string(c.type));
    users->request_class = c.class_text;
    users->request_type = c.type;
    // Without clearing, an unanswered request would still show the answer of the row before.
    users->request_answer.Clear();
    // Only one sink may be connected, or the other could give the answer. This runs for every
    // maintenance row, so Unadvise may find nothing to do, and Advise has to succeed on a sink
    // that is already advised.
    if (c.sink != check_up.Get()) {
      check_up->Unadvise();
      ASSERT_TRUE(c.sink->Advise(static_cast<IEngine*>(users.Get())));
    }
    CComVariant notice;
    // Running the fake engine makes it send the request set up above and keep the answer in
    // request_answer.
    users->Run(CComVariant(2), CComVariant(0), CComVariant(), notice, nullptr);
    EXPECT_EQ(users->request_answer.vt, c.answer);
  }
  // Looks at the answer left by the last row, so a row added at the end of the table changes what
  // is compared here.
  EXPECT_EQ(std::string(CString(users->request_answer.bstrVal)), profile.base().string() + "/Records");
  EXPECT_TRUE(maintenance->Unadvise());
  EXPECT_FALSE(maintenance->IsAdvised());
}

}  // namespace
}  // namespace kelo::app
