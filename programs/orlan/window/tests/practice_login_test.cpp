// A new practice's first log-in at the start page, on a site set up as the
// README sets one up: kelo on a profile of its own, whose first start is
// answered as a new practice answers it (the company wizard, then the users
// wizard makes the first administrator) and where she then logs in; the
// controller on the site's set and keys in kelo's runtime folder, so that
// its link finds kelo; the program's login provider with the controller's
// host and port from the site's registry. The controller copies her into
// tblUser, and the start page logs her in with her kelo password, refuses a
// wrong one and tells the time-out once the controller is gone.
//
// kelo's dialogs are answered with the keys and pointer of the display and
// found by their titles, under a window manager as a desktop has.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "kits/companion/data/database_key.h"
#include "kits/companion/wire/client_check.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"
#include "programs/orlan/core/auth_provider.h"
#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/core/program_data.h"
#include "programs/orlan/window/main_frame.h"
#include "programs/orlan/window/start_page.h"
#include "programs/orlan/window/status_bar.h"

extern char** environ;

namespace kelo::orlan {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::ui::testing::ClickOn;
using kelo::ui::testing::CountPixels;
using kelo::ui::testing::DisplayImage;
using kelo::ui::testing::PressKey;
using kelo::ui::testing::TypeText;
using kelo::ui::testing::WaitUntil;

// A step of kelo's windows, as a loaded machine running the sanitizer build
// may need it.
constexpr int kStepBound = 90000;
// The caption kelo's company and users wizards share, in English.
constexpr char kWizardsCaption[] = "Company and users";
constexpr char kCompanyPassword[] = "Company-Pass-2027";
// The users wizard gives a temporary password, which she changes for one of
// her own when she first logs in.
constexpr char kTemporaryPassword[] = "Morel2027";
constexpr char kOwnPassword[] = "Anna2027x";
// What the controller copies as her name: her last and first name.
constexpr char kUserText[] = "Morel Anna";

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ReadTree(const fs::path& folder) {
  std::string text;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it); it.increment(error))
    if (it->is_regular_file(error)) text += ReadAll(it->path());
  return text;
}

// A program of the site, with the environment given over the test's own;
// ended by SIGTERM (as at the end of a session) when it goes.
class SiteProcess {
 public:
  SiteProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
              const fs::path& output) {
    std::vector<std::string> entries = environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text(*entry);
      const std::string name = text.substr(0, text.find('='));
      const bool replaced = std::any_of(environment.begin(), environment.end(),
                                        [&](const std::string& own) { return own.rfind(name + "=", 0) == 0; });
      if (!replaced) entries.push_back(text);
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : entries) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~SiteProcess() { Stop(); }
  SiteProcess(const SiteProcess&) = delete;
  SiteProcess& operator=(const SiteProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Ended within the bound, else killed; true when it ended by itself.
  bool Stop() {
    if (pid_ <= 0) return true;
    ::kill(pid_, SIGTERM);
    int status = 0;
    const bool ended = WaitUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, 60000);
    if (!ended) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
    return ended;
  }

 private:
  pid_t pid_ = -1;
};

// What xdotool answers, without its line end.
std::string Xdotool(const std::string& arguments) {
  std::string output = RunCommand("xdotool " + arguments + " 2>/dev/null").output;
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  return output;
}

// Whether the window has the keyboard; if not, it is brought to the front
// as the user's click on it does, for a later look. A window that comes up
// while another program's has the keyboard does not always get it.
bool Active(const std::string& window) {
  if (Xdotool("getactivewindow") == window) return true;
  Xdotool("windowactivate " + window);
  return false;
}

// kelo's windows as the display shows them: each dialog found by its title
// once it stands active and drawn, its rows typed into, its OK clicked.
class KeloWindows {
 public:
  explicit KeloWindows(pid_t kelo) : kelo_(kelo) {}

  // The window of that title, drawn and active, that no earlier answer
  // took; 0 when none comes within the bound. A window answered before
  // comes back on top for a moment when the one above it goes.
  unsigned long Dialog(const std::string& title, bool again = false) {
    unsigned long found = 0;
    const bool shown = WaitUntil([&] {
      Forget();
      found = 0;
      const std::string search = "search --onlyvisible --pid " + std::to_string(kelo_) + " --name '^" + title + "$'";
      std::istringstream ids(Xdotool(search));
      for (std::string id; std::getline(ids, id);) {
        if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) continue;
        const unsigned long window = std::stoul(id);
        // The search matches other names of a window too (its icon's).
        if (Xdotool("getwindowname " + id) != title) continue;
        if (std::find(answered_.begin(), answered_.end(), window) == answered_.end() || (again && window != last_))
          found = window;
      }
      return found != 0 && Drawn(DisplayImage(found)) && Active(std::to_string(found));
    }, kStepBound);
    if (!shown) return 0;
    Keep(found, "practice-kelo-" + std::to_string(++kept_));
    return found;
  }
  // The process's shown windows with their names, and which is active.
  std::string Describe() const {
    std::string text = "active " + Xdotool("getactivewindow") + "; shown:";
    std::istringstream ids(Xdotool("search --onlyvisible --pid " + std::to_string(kelo_) + " --name ."));
    for (std::string id; std::getline(ids, id);) text += " " + id + " \"" + Xdotool("getwindowname " + id) + "\"";
    return text;
  }
  void Answered(unsigned long window) {
    answered_.push_back(window);
    last_ = window;
  }
  bool Gone(unsigned long window) {
    return WaitUntil([&] {
      Forget();
      return !Exists(window) || Xdotool("getactivewindow") != std::to_string(window);
    }, kStepBound);
  }

  // One click on the row's value opens its editor, which the theme's focus
  // ring shows; what is typed then is taken with Enter. A click that comes
  // while the dialog is still being given the keyboard opens no ring: the
  // user clicks once more.
  bool TypeIntoRow(unsigned long window, wxPoint row, const std::string& text) {
    bool open = false;
    for (int click = 0; click < 3 && !open; ++click) {
      if (!Click(window, row)) return false;
      open = WaitUntil([&] {
        const wxImage image = DisplayImage(window);
        if (!image.IsOk()) return false;
        const wxRect cell = wxRect(row.x - 4, row.y - 10, 200, 20).Intersect(wxRect(image.GetSize()));
        return CountPixels(image.GetSubImage(cell), kFocusRing, 24) > 100;
      }, kStepBound / 3);
    }
    return open && Keys(text, true) && Keys("Return", false);
  }
  bool Click(unsigned long window, wxPoint at) {
    return RunCommand("xdotool mousemove --window " + std::to_string(window) + " " + std::to_string(at.x) + " " +
                      std::to_string(at.y) + " click 1")
               .status == 0;
  }
  static bool Exists(unsigned long window) {
    return RunCommand("xdotool getwindowname " + std::to_string(window)).status == 0;
  }
  // An answered window that has gone is forgotten: the display gives its
  // number to a later window.
  void Forget() {
    const auto gone = [](unsigned long window) { return !Exists(window); };
    answered_.erase(std::remove_if(answered_.begin(), answered_.end(), gone), answered_.end());
  }
  // Keys, or text typed, into the window that has the keyboard.
  static bool Keys(const std::string& keys, bool typed) {
    return RunCommand(std::string("xdotool ") + (typed ? "type --delay 30 " + Quoted(keys) : "key --delay 50 " + keys))
               .status == 0;
  }
  static wxSize Size(unsigned long window) { return DisplayImage(window).GetSize(); }

 private:
  // The theme's focus ring around an open text field, and its dark text of
  // labels and enabled buttons.
  static constexpr unsigned long kFocusRing = 0xE48435;
  static constexpr unsigned long kText = 0x36342E;

  // Texts stand there, and little of the black of the empty screen that a
  // window shows until it paints.
  static bool Drawn(const wxImage& image) {
    if (!image.IsOk()) return false;
    const int pixels = image.GetWidth() * image.GetHeight();
    return CountPixels(image, kText, 40) > 50 && CountPixels(image, 0x000000, 16) < pixels / 10;
  }
  static void Keep(unsigned long window, const std::string& name) {
    const wxImage image = DisplayImage(window);
    fs::create_directories(kelo::ui::testing::ScreenshotFolder());
    if (image.IsOk())
      image.SaveFile(wxString::FromUTF8(kelo::ui::testing::ScreenshotFolder() + "/" + name + ".png"),
                     wxBITMAP_TYPE_PNG);
  }

  pid_t kelo_;
  std::vector<unsigned long> answered_;
  unsigned long last_ = 0;
  int kept_ = 0;
};

// Places in kelo's dialogs, as their layouts put them: the value column of
// a wizard page's rows and of the password form's rows from the top left,
// and a page's OK (Next, Finish) from the bottom right.
wxPoint PageRow(int row) { return wxPoint(378, 122 + 18 * row); }
wxPoint FormRow(int row) { return wxPoint(295, 58 + 18 * row); }
wxPoint PageOk(wxSize size) { return wxPoint(size.x - 149, size.y - 32); }

// One dialog as the user answers it: each row typed once, then a key, or a
// click on OK when there is none; a password form is confirmed by the Enter
// that takes its last row.
struct Answer {
  const char* title;
  bool form;
  std::vector<std::string> rows;
  const char* key;
  // The window is one answered before, whose next page it now shows.
  bool again = false;
};

class PracticeLogin : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* manager = std::getenv("KELO_GUI_TEST_WM");
    if (manager == nullptr || *manager == '\0')
      GTEST_SKIP() << "kelo's dialogs are found as a window manager stacks them";
    ASSERT_NO_FATAL_FAILURE(MakeSite());
    ASSERT_NO_FATAL_FAILURE(MakeKeloProfile());
  }
  void TearDown() override {
    frame_.reset();
    kelo::ui::testing::Settle();
  }

  static std::string Bin(const char* name) { return (fs::path(KELO_BIN_DIR) / name).string(); }
  fs::path Site() const { return folder_.path() / "site"; }
  fs::path Profile() const { return folder_.path() / "kelo"; }
  fs::path Runtime() const { return Profile() / "runtime"; }
  fs::path SvrLog() const { return Site() / "data" / "svr.log"; }

  // The site as the README makes it: the registry's machine part naming the
  // programs and the data folder, the database key and the client key, the
  // controller's settings, the set made by dbu; and the user's part naming
  // the controller's host and port for the login.
  void MakeSite() {
    for (const char* sub : {"registry", "keys", "data/conf", "data/data"}) fs::create_directories(Site() / sub);
    const auto key = RunCommand(Quoted(fs::path(KELO_SOURCE_DIR) / "scripts/make_database_key.sh") + " " +
                                Quoted(Site() / "keys/database.key"));
    ASSERT_EQ(key.status, 0) << key.output;
    ASSERT_EQ(RunCommand("umask 077; head -c 32 /dev/urandom > " + Quoted(Site() / "keys/controller.key")).status, 0);
    std::ofstream(Site() / "registry/machine.reg")
        << "kelo-registry 1\nkey\nkey \"SOFTWARE\"\nkey \"SOFTWARE\" \"Quorvane\"\n"
           "key \"SOFTWARE\" \"Quorvane\" \"KeloAssign plus\"\n"
        << "value \"BaseAppPath\" sz \"" << KELO_BIN_DIR << "\"\n"
        << "value \"BaseDataPath\" sz \"" << (Site() / "data").string() << "\"\nend\n";
    tcp_port_ = FreePort(SOCK_STREAM);
    std::ofstream(Site() / "data/conf/server.ini", std::ios::binary)
        << "[SRV_ADDR]\r\nHOST=127.0.0.1\r\n[SERVICE]\r\nTCP=" << tcp_port_ << "\r\nUDP=" << FreePort(SOCK_DGRAM)
        << "\r\n";
    std::ofstream(Site() / "registry/user.reg")
        << "kelo-registry 1\nkey\nkey \"Software\"\nkey \"Software\" \"Quorvane\"\n"
           "key \"Software\" \"Quorvane\" \"Orlan\"\n"
           "key \"Software\" \"Quorvane\" \"Orlan\" \"Application\"\nvalue \"AuthHost\" sz \"127.0.0.1\"\n"
        << "value \"AuthPort\" sz \"" << tcp_port_ << "\"\nend\n";
    const auto made = RunCommand("KELO_DATABASE_KEY=" + Quoted(Site() / "keys/database.key") + " " +
                                 Quoted(Bin("dbu")) + " UpdFreshOrLegacy " + Quoted(Site() / "data/data"));
    ASSERT_EQ(made.status, 0) << made.output;
  }
  // kelo's own profile, as scripts/run.sh makes one: the build's plug-ins
  // in the machine's part of its registry, the user's part empty, a private
  // runtime folder.
  void MakeKeloProfile() {
    for (const char* sub : {"home", "config", "data", "registry"}) fs::create_directories(Profile() / sub);
    fs::create_directories(Runtime());
    fs::permissions(Runtime(), fs::perms::owner_all, fs::perm_options::replace);
    fs::copy(fs::path(KELO_BUILD_REGISTRY_DIR) / "machine.reg", Profile() / "registry/machine.reg");
  }
  static int FreePort(int type) {
    const int fd = ::socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      port = ntohs(address.sin_port);
    if (fd >= 0) ::close(fd);
    return port;
  }

  std::vector<std::string> KeloEnvironment() const {
    return {"HOME=" + (Profile() / "home").string(), "XDG_CONFIG_HOME=" + (Profile() / "config").string(),
            "XDG_DATA_HOME=" + (Profile() / "data").string(), "XDG_RUNTIME_DIR=" + Runtime().string(),
            "KELO_REGISTRY_DIR=" + (Profile() / "registry").string(), "LANG=en_GB.UTF-8", "LC_ALL=en_GB.UTF-8"};
  }
  // The controller as the README's shell starts it: the site's registry and
  // keys, kelo's runtime folder.
  std::vector<std::string> ControllerEnvironment() const {
    return {"KELO_REGISTRY_DIR=" + (Site() / "registry").string(),
            "KELO_DATABASE_KEY=" + (Site() / "keys/database.key").string(),
            "KELO_CONTROLLER_KEY=" + (Site() / "keys/controller.key").string(),
            "XDG_RUNTIME_DIR=" + Runtime().string()};
  }

  void AnswerAll(KeloWindows& windows, const std::vector<Answer>& answers, const std::string& step) {
    for (std::size_t index = 0; index < answers.size(); ++index) {
      const Answer& answer = answers[index];
      SCOPED_TRACE(step + " " + std::to_string(index) + ": " + answer.title);
      unsigned long dialog = windows.Dialog(answer.title, answer.again);
      ASSERT_NE(dialog, 0u) << "no active, drawn \"" << answer.title << "\"; " << windows.Describe() << "\n"
                            << ReadTree(Profile() / "data");
      for (std::size_t row = 0; row < answer.rows.size(); ++row) {
        const int at = static_cast<int>(row);
        bool typed = windows.TypeIntoRow(dialog, answer.form ? FormRow(at) : PageRow(at), answer.rows[row]);
        // The program's first window of a dialog may be made anew as it is
        // laid out; what the user sees then is the new one.
        if (!typed && !KeloWindows::Exists(dialog) && row == 0) {
          dialog = windows.Dialog(answer.title, answer.again);
          typed = dialog != 0 && windows.TypeIntoRow(dialog, answer.form ? FormRow(at) : PageRow(at), answer.rows[row]);
        }
        ASSERT_TRUE(typed) << "row " << row;
      }
      if (answer.key) {
        ASSERT_TRUE(KeloWindows::Keys(answer.key, false));
      } else if (!answer.form) {
        ASSERT_TRUE(windows.Click(dialog, PageOk(KeloWindows::Size(dialog))));
      }
      ASSERT_TRUE(windows.Gone(dialog)) << "the dialog stays after its answer";
      windows.Answered(dialog);
    }
  }

  // kelo started on its profile, its first start answered as a new practice
  // does, and its administrator logged in: Extras, Options... asks for it,
  // and for her own password in the place of the temporary one.
  void StartKeloWithItsAdministrator() {
    kelo_ = std::make_unique<SiteProcess>(std::vector<std::string>{Bin("kelo")}, KeloEnvironment(),
                                          folder_.path() / "kelo.log");
    ASSERT_GT(kelo_->pid(), 0);
    KeloWindows windows(kelo_->pid());
    ASSERT_NO_FATAL_FAILURE(AnswerAll(windows,
                                      {{kWizardsCaption, false, {"Praxis Morel"}, nullptr},
                                       {"Data needed", true, {kCompanyPassword, kCompanyPassword}, nullptr},
                                       {kWizardsCaption, false, {"Anna", "Morel"}, nullptr},
                                       {"Data needed", true, {kCompanyPassword}, nullptr},
                                       {"Data needed", true, {kTemporaryPassword, kTemporaryPassword}, nullptr},
                                       {"Print", false, {}, "Escape"},
                                       {kWizardsCaption, false, {}, "Return", true}},
                                      "first start"));
    const auto ready = [&] { return ReadTree(Profile() / "data").find("The program is ready.") != std::string::npos; };
    ASSERT_TRUE(WaitUntil(ready, kStepBound))
        << ReadAll(folder_.path() / "kelo.log");
    const unsigned long main_window = windows.Dialog("Kelo");
    ASSERT_NE(main_window, 0u);
    windows.Answered(main_window);
    ASSERT_TRUE(KeloWindows::Keys("alt+x o", false));
    ASSERT_NO_FATAL_FAILURE(AnswerAll(windows,
                                      {{"Log in", false, {}, "Return"},
                                       {"Change password", false, {}, "Return"},
                                       {"Data needed", true, {kTemporaryPassword, kOwnPassword, kOwnPassword}, nullptr},
                                       {"Kelo", false, {}, "Return"},
                                       {"Data needed", true, {kOwnPassword}, nullptr},
                                       {"Settings", false, {}, "Escape"}},
                                      "log-in"));
  }

  void StartController() {
    controller_ = std::make_unique<SiteProcess>(std::vector<std::string>{Bin("kelocontroller")},
                                                ControllerEnvironment(), folder_.path() / "controller.log");
    ASSERT_GT(controller_->pid(), 0);
  }

  // The program's start-up on the site: its set opened with the key, the
  // login provider with the controller's host and port of the site's
  // registry and the client key; the main window with its start page.
  void OpenProgram() {
    frame_.reset();
    kelo::ui::testing::Settle();
    if (!databases_) {
      ::setenv("KELO_REGISTRY_DIR", (Site() / "registry").c_str(), 1);
      ::setenv("KELO_DATABASE_KEY", (Site() / "keys/database.key").c_str(), 1);
      databases_ = std::make_unique<ProgramDatabases>(kelo::controller::data::DataLog{});
      const StartupData startup = OpenProgramData(*databases_, kelo::controller::data::DataLog{});
      ASSERT_TRUE(startup.databases_open);
      std::optional<kelo::controller::Bytes> key = kelo::controller::ReadClientKey(Site() / "keys/controller.key");
      ASSERT_TRUE(key.has_value());
      AuthSettings settings = ReadAuthSettings(*key);
      ASSERT_EQ(settings.port, tcp_port_);
      // The answer passes the controller and kelo's security engine: a
      // loaded machine running the sanitizer build may take longer than a
      // desk's 2 s.
      settings.timeout_ms = 20000;
      auth_ = std::make_unique<AuthProvider>(settings);
    }
    MainFrameContext context;
    context.log = &log_;
    context.main_db = databases_->main();
    context.auth = auth_.get();
    context.login_wait_ms = 60000;
    frame_ = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
    frame_->Show();
    ASSERT_TRUE(WaitUntil([this] { return frame_->start_page().IsShownOnScreen(); }));
    kelo::ui::testing::Settle();
  }
  // What she does at the start page: her name into the user field, the
  // password into its field, Enter.
  void TypeLogin(const std::string& user, const std::string& password) {
    // kelo's windows stand on the same desktop.
    const std::string own = "search --onlyvisible --pid " + std::to_string(::getpid()) + " --name 'KeloAssign plus'";
    ASSERT_TRUE(WaitUntil([&] {
      const std::string window = Xdotool(own);
      return !window.empty() && window.find('\n') == std::string::npos && Active(window);
    }, kStepBound)) << Xdotool(own);
    ASSERT_TRUE(ClickOn(frame_->start_page().FindWindow(kUserFieldId), wxPoint(10, 10)));
    ASSERT_TRUE(PressKey('a', wxMOD_CONTROL));
    ASSERT_TRUE(TypeText(user));
    ASSERT_TRUE(ClickOn(frame_->start_page().FindWindow(kPasswordFieldId)));
    ASSERT_TRUE(TypeText(password));
    ASSERT_TRUE(PressKey(WXK_RETURN));
  }

  kelo::sys::testing::TempFolder folder_{"orlan_practice"};
  int tcp_port_ = 0;
  std::unique_ptr<SiteProcess> kelo_;
  std::unique_ptr<SiteProcess> controller_;
  std::unique_ptr<ProgramDatabases> databases_;
  std::unique_ptr<AuthProvider> auth_;
  MessageLog log_{std::string{}, MessageLogHooks{}};
  CMemLogger logger_{log_};
  kelo::ui::TopLevelWindowPtr<MainFrame> frame_;
};

TEST_F(PracticeLogin, TheAdministratorOfKeloLogsInWithHerPasswordOnceTheControllerCopiedHer) {
  ASSERT_NO_FATAL_FAILURE(StartKeloWithItsAdministrator());
  ASSERT_NO_FATAL_FAILURE(StartController());
  ASSERT_TRUE(WaitUntil([&] { return ReadAll(SvrLog()).find("KeloDesk user detected: 1") != std::string::npos; },
                        kStepBound))
      << ReadAll(SvrLog());
  const std::string key = std::get<kelo::controller::data::DatabaseSecrets>(
                              kelo::controller::data::ReadDatabaseSecrets(Site() / "keys/database.key"))
                              .key;
  std::string users;
  EXPECT_TRUE(WaitUntil([&] {
    users = kelo::sqlite::testing::CipherShell(Site() / "data/data/MastData.db", key,
                                               "SELECT UserName, UserFirstName, UserGroup, UserText, UserDeleted"
                                               " FROM tblUser;")
                .output;
    return users.find(kUserText) != std::string::npos;
  }, kStepBound)) << users;
  EXPECT_NE(users.find("Morel|Anna|Administration|Morel Anna|0\n"), std::string::npos) << users;

  struct Case {
    const char* what;
    const char* password;
    bool controller_running;
    StartPageForm form;
    const char* shows;  // on the start page
    const char* status;  // the status bar's user field
    const char* shot;
  };
  const Case cases[] = {
      {"her password", kOwnPassword, true, StartPageForm::kLoggedIn, "Logged in: Morel Anna", "User: Morel Anna",
       "practice-login-logged-in"},
      {"a wrong password", "Wrong-Pass-1", true, StartPageForm::kWrongPassword, "(wrong password)",
       "No user logged in", "practice-login-wrong-password"},
      {"the controller stopped", kOwnPassword, false, StartPageForm::kTimeOut, "(timeout)", "No user logged in",
       "practice-login-timeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.controller_running) ASSERT_TRUE(controller_->Stop()) << ReadAll(SvrLog());
    ASSERT_NO_FATAL_FAILURE(OpenProgram());
    ASSERT_NO_FATAL_FAILURE(TypeLogin(kUserText, c.password));
    ASSERT_TRUE(WaitUntil([&] { return frame_->start_page_form() == c.form; }, kStepBound))
        << frame_->start_page().ToText().ToStdString(wxConvUTF8) << "\nuser field: " << frame_->start_page().UserText()
        << "\npassword field: " << frame_->start_page().PasswordText().size() << " characters\n" << ReadAll(SvrLog());
    const std::string page = frame_->start_page().ToText().ToStdString(wxConvUTF8);
    EXPECT_NE(page.find(c.shows), std::string::npos) << page;
    EXPECT_EQ(frame_->status_bar().GetStatusText(1).ToStdString(wxConvUTF8), c.status);
    kelo::ui::testing::Screenshot(frame_.get(), c.shot);
  }
}

}  // namespace
}  // namespace kelo::orlan
