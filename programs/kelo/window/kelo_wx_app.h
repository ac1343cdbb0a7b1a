// CKeloWxApp: the application object of the main program on the toolkit:
// the application core (CKeloApp) and the wx application in one object.
//
// InitInstance runs the start-up: a program that finds another one running
// hands it its command line and ends; otherwise the engine host is made,
// the command line parsed, the registry keys set, a registration asked on
// the command line is carried out (and the program ends), the main window
// is made, shown and published for later starts, and its start-up command
// is posted once the window is on the screen (under a window manager the
// first dialog of the start-up would otherwise open below it).
// Everything that needs the event loop runs from that command.
// ExitInstance takes down what the start-up made, whatever part of it ran.
// A crash writes its report into the log folder while the program runs.
// The end of the desktop session and a termination signal end the program
// the orderly way: every store committed, the documents closed without
// asking, the back end shut down.
//
// GUI thread only. The main program derives from this class; it owns the
// one main window through the toolkit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/timer.h>

#include "frame/app/kelo_app.h"
#include "programs/kelo/window/frame_dialog_provider.h"
#include "platform/ui/window_map_wait.h"

namespace kelo::app {
class CInstanceHandOver;
}

namespace kelo::frame {

class CCrashHandler;
class CFrameServices;
class CMainFrame;
class CTerminationSignal;

class CKeloWxApp : public wxApp, public kelo::app::CKeloApp {
 public:
  // The exit codes of the program.
  static constexpr int kExitDone = 0;
  static constexpr int kExitFailed = 1;

  CKeloWxApp();
  ~CKeloWxApp() override;

  bool OnInit() override;
  // The program's events of the session's end.
  void OnQueryEndSession(wxCloseEvent& event);
  void OnEndSession(wxCloseEvent& event);
  int OnRun() override;
  int OnExit() override;

  // The start-up; false ends the program with the exit code set.
  virtual bool InitInstance();
  virtual void ExitInstance();

  CMainFrame* GetMainFrame() const { return main_frame_; }
  // A release response file goes to the release import wizard (the core's
  // way); any other file opens in the main window as the document of its
  // kind.
  bool OpenDocumentFile(LPCSTR path) override;
  // Prints the record file in the main window (CMainFrame::PrintRecordFile).
  bool PrintDocumentFile(LPCSTR path, LPCSTR printer, LPCSTR driver, LPCSTR port) override;

 protected:
  // Writes (or removes) the automation server's registration; the program
  // ends after it. False when it could not.
  virtual bool RegisterServer(bool register_server) { return false; }
  // The program's arguments without its name.
  std::vector<std::string> Arguments() const;
  void SetExitCode(int code) { exit_code_ = code; }

 private:
  // A signal ends the program as its exit command does, once no modal loop
  // runs: a modal dialog may live on the stack below the handler, and the
  // main window's end would delete it. The modal dialogs are cancelled
  // first and the end waits for their loops, at most kSignalWaits times.
  static constexpr int kSignalWaitMs = 50;
  static constexpr int kSignalWaits = 100;
  // How long the start-up waits for the main window to be mapped.
  static constexpr int kMapWaitMs = 5000;
  void EndOnSignal();
  bool InModalLoop() const;

  std::unique_ptr<kelo::app::CInstanceHandOver> hand_over_;
  std::unique_ptr<CFrameServices> services_;
  std::unique_ptr<CTerminationSignal> termination_;
  std::unique_ptr<CCrashHandler> crash_handler_;
  std::unique_ptr<kelo::ui::CWindowMapWait> start_up_;  // until the start-up command is posted
  CFrameDialogProvider dialogs_{*this};
  wxTimer signal_timer_;
  int signal_waits_ = 0;
  CMainFrame* main_frame_ = nullptr;
  bool run_ = false;
  bool com_initialized_ = false;
  int exit_code_ = kExitFailed;
};

}  // namespace kelo::frame
