/*
 * Turns the system's notices about a folder tree into one delayed callback. OnNotice lets through
 * new folders and files with the wanted extension, and each of these restarts a one-shot timer
 * whose expiry runs the callback. Notices at 0, 400 and 900 ms thus give a single call at about
 * 1900 ms.
 */
#include "views/file_list/control/folder_watch.h"

#include <wx/filename.h>

#include <strings.h>

namespace kelo::views::file_list {
namespace {

constexpr int kNotices = wxFSW_EVENT_CREATE | wxFSW_EVENT_DELETE | wxFSW_EVENT_RENAME | wxFSW_EVENT_MODIFY;

bool HasExtension(const wxFileName& name, const std::string& extension) {
  const std::string path = name.GetFullPath().utf8_string();
  // The length test comes first, since a shorter path would put the start of the comparison before
  // the string.
  return path.size() > extension.size() &&
         strcasecmp(path.c_str() + path.size() - extension.size(), extension.c_str()) == 0;
}

}  // namespace

CFolderWatch::CFolderWatch(std::string extension, std::function<void()> changed)
    : extension_(std::move(extension)), changed_(std::move(changed)), quiet_(this) {
  Bind(wxEVT_FSWATCHER, &CFolderWatch::OnNotice, this);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { changed_(); });
}

CFolderWatch::~CFolderWatch() {
  quiet_.Stop();
  watcher_.reset();
}

bool CFolderWatch::Watch(const std::string& folder) {
  // A second call replaces the earlier watcher, and with it the earlier tree.
  watcher_ = std::make_unique<wxFileSystemWatcher>();
  watcher_->SetOwner(this);
  if (watcher_->AddTree(wxFileName::DirName(wxString::FromUTF8(folder)), kNotices)) return true;
  watcher_.reset();
  return false;
}

void CFolderWatch::OnNotice(wxFileSystemWatcherEvent& notice) {
  if (notice.IsError() || !watcher_) return;
  const wxFileName& path = notice.GetPath();
  const bool new_folder = notice.GetChangeType() == wxFSW_EVENT_CREATE && wxFileName::DirExists(path.GetFullPath());
  // A folder made later is watched from now on; the files it got before
  // that are found by the scan the notice starts.
  if (new_folder) watcher_->AddTree(wxFileName::DirName(path.GetFullPath()), kNotices);
  // The new path counts as well, so renaming a.tmp to a name with the wanted extension is noticed.
  if (new_folder || HasExtension(path, extension_) || HasExtension(notice.GetNewPath(), extension_))
    quiet_.StartOnce(kQuietMs);
}

}  // namespace kelo::views::file_list
