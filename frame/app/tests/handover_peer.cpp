// The peer of the hand-over tests: a program that starts like the main
// program as far as the single instance goes. The first one publishes
// itself and carries out the command lines handed to it; a later one hands
// its own over and ends. Every step is appended to the log file named by
// the first argument; "-quit" as the only other argument asks the running
// one to end.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/corelib/system/instance_checker.h"
#include "frame/app/instance_hand_over.h"
#include "frame/app/kelo_app.h"

using kelo::corelib::CInstanceChecker;

namespace {

using namespace kelo::app;
using kelo::records::KeloRecordsEvents_t;
using kelo::corelib::CKeloStorage;

std::string g_log;

void Append(const std::string& line) {
  std::ofstream out(g_log, std::ios::app);
  out << line << "\n";
}

// The GUI thread's queue of the peer.
class PeerBus : public ICommandBus {
 public:
  void PostCommand(UINT command) override {
    std::lock_guard lock(lock_);
    commands_.push_back(command);
    wake_.notify_one();
  }
  void SendCommand(UINT command) override { PostCommand(command); }
  void BroadcastMessage(const char*) override {}
  void CallOnGuiThread(std::function<void()> call) override {
    std::lock_guard lock(lock_);
    calls_.push_back(std::move(call));
    wake_.notify_one();
  }
  bool IsStarted() const override { return true; }
  CComPtr<IDispatch> GetMessageView() const override { return nullptr; }
  void ReportRecordEvent(const CKeloStorage&, KeloRecordsEvents_t) override {}

  // Runs until asked to end; false when nothing came for two minutes.
  bool Loop(CKeloApp& app) {
    for (;;) {
      std::deque<std::function<void()>> calls;
      std::deque<UINT> commands;
      {
        std::unique_lock lock(lock_);
        if (!wake_.wait_for(lock, std::chrono::minutes(2), [&] { return !calls_.empty() || !commands_.empty(); }))
          return false;
        calls.swap(calls_);
        commands.swap(commands_);
      }
      for (auto& call : calls) call();
      for (UINT command : commands) {
        if (command == ID_APP_EXIT) return true;
        if (command == ID_CMD_HANDLE_COMMAND_LINE) {
          app.HandleCommandLines();
          Append("flags " + std::to_string(app.GetCommandLineInfo()->flags()));
        }
      }
    }
  }

 private:
  std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> calls_;
  std::deque<UINT> commands_;
};

class PeerApp : public CKeloApp {
 public:
  bool OpenDocumentFile(LPCSTR path) override {
    Append(std::string("open ") + path);
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  g_log = argv[1];
  std::vector<std::string> arguments(argv + 2, argv + argc);
  if (arguments == std::vector<std::string>{"-quit"}) {
    CInstanceChecker checker(kInstanceIdentifier);
    checker.QuitRunningInstance(0);
    return 0;
  }
  PeerApp app;
  PeerBus bus;
  app.SetCommandBus(&bus);
  app.ParseCommandLine(arguments);
  app.SetRegistryKeys();
  CInstanceHandOver hand_over(app);
  if (hand_over.HandToRunningInstance()) {
    Append("handed over");
    return 0;
  }
  if (!hand_over.Publish()) return 3;
  Append("published");
  return bus.Loop(app) ? 0 : 4;
}
