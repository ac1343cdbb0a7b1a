// CFolderWatch: tells when files of one kind appear, change or go anywhere
// in a folder tree, so that a list of them follows without a refresh by
// hand. The system's notices come in bursts while a file is written; one
// call follows a burst once the tree has been quiet for kQuietMs. Folders
// made in the tree later are watched as well.
//
// GUI thread only; the callback runs there, never after the watch is gone.
#pragma once

#include <wx/event.h>
#include <wx/fswatcher.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>

namespace kelo::views::file_list {

class CFolderWatch : public wxEvtHandler {
 public:
  static constexpr int kQuietMs = 1000;

  // `extension` with its dot (".vsf"), matched without regard to case.
  CFolderWatch(std::string extension, std::function<void()> changed);
  ~CFolderWatch() override;
  CFolderWatch(const CFolderWatch&) = delete;
  CFolderWatch& operator=(const CFolderWatch&) = delete;

  // Watches the tree below the folder; false when the system cannot watch
  // it (the list then follows only its refreshes by hand).
  bool Watch(const std::string& folder);

 private:
  void OnNotice(wxFileSystemWatcherEvent& notice);

  const std::string extension_;
  const std::function<void()> changed_;
  std::unique_ptr<wxFileSystemWatcher> watcher_;
  wxTimer quiet_;
};

}  // namespace kelo::views::file_list
