/*
 * Asks the dialog provider for files or a folder and keeps the answer in one buffer, which
 * NextPathName takes apart again. Setup comes before DoModal, and a caller then starts at
 * GetStartPosition and calls NextPathName until the position is kEnd. The buffer's form and flags_
 * belong together: the multi-select bit decides whether the buffer is searched for separators or
 * returned whole.
 */
#include "views/option_tree/option_tree_file_dlg.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/ui/dialog_provider.h"

namespace kelo::views::option_tree {
namespace {

// The dialog's form of several paths: their folder, then their names.
std::string BufferOf(const std::vector<std::string>& paths) {
  // A single path gets no ending 0; NextPathName finds no separator and returns it whole.
  if (paths.size() == 1) return paths.front();
  namespace fs = std::filesystem;
  const fs::path folder = paths.empty() ? fs::path() : fs::path(paths.front()).parent_path();
  bool one_folder = true;
  // /a/x and /a/y become "/a", "x", "y", each ended by 0. /a/x and /b/y become an empty name
  // followed by both full paths.
  for (const std::string& path : paths) one_folder = one_folder && fs::path(path).parent_path() == folder;
  // Paths of several folders stay whole behind an empty folder.
  std::string buffer = one_folder ? folder.string() : std::string();
  buffer.push_back('\0');
  for (const std::string& path : paths) {
    buffer += one_folder ? fs::path(path).filename().string() : path;
    buffer.push_back('\0');
  }
  return buffer;
}

}  // namespace

void COptionTreeFileDlg::Setup(bool open, const std::string& extension, const std::string& initial_file,
                               unsigned flags, const std::string& filter, wxWindow* owner) {
  open_ = open;
  extension_ = extension;
  initial_file_ = initial_file;
  // Forces 0 as the separator, so names containing blanks stay in one piece. The title is not
  // reset here and carries over from an earlier SetTitle.
  flags_ = flags | kExplorer;
  filter_ = filter;
  owner_ = owner;
  buffer_.clear();
}

int COptionTreeFileDlg::DoModal() {
  // Emptied first, so after a cancel GetStartPosition gives kEnd instead of an older answer.
  buffer_.clear();
  kelo::ui::IDialogProvider& dialogs = kelo::ui::GetDialogProvider();
  const kelo::ui::FileRequest request{owner_, title_, filter_, initial_file_, open_};
  if (open_ && (flags_ & kAllowMultiSelect)) {
    std::optional<std::vector<std::string>> chosen = dialogs.ChooseFiles(request);
    if (!chosen || chosen->empty()) return kIdCancel;
    buffer_ = BufferOf(*chosen);
    return kIdOk;
  }
  std::optional<std::string> chosen = dialogs.ChooseFile(request);
  if (!chosen) return kIdCancel;
  buffer_ = *chosen;
  return kIdOk;
}

int COptionTreeFileDlg::BrowseForFolder(const std::string& title, const std::string& start, wxWindow* owner) {
  buffer_.clear();
  std::optional<std::string> chosen = kelo::ui::GetDialogProvider().ChooseFolder({owner, title, start});
  if (!chosen || chosen->empty()) return kIdCancel;
  buffer_ = *chosen;
  // The folder is to be read as one path, so the bit is dropped; it stays off until the next
  // Setup.
  flags_ &= ~kAllowMultiSelect;
  return kIdOk;
}

std::string COptionTreeFileDlg::NextPathName(std::size_t& position) const {
  if (position == kEnd || position >= buffer_.size()) {
    position = kEnd;
    return {};
  }
  if (!(flags_ & kAllowMultiSelect)) {
    position = kEnd;
    return buffer_;
  }
  const char separator = Separator();
  const std::size_t folder_end = buffer_.find(separator);
  const std::string folder = buffer_.substr(0, folder_end);
  // A single name is the full path.
  if (folder_end == std::string::npos || folder_end + 1 >= buffer_.size() || buffer_[folder_end + 1] == '\0') {
    position = kEnd;
    return folder;
  }
  // Position 0 is the folder, so the first call moves on to the first name. For "/a", "x", "y",
  // each ended by 0, the first call reads at 3 and returns /a/x with position 5; the second
  // returns /a/y and sets kEnd.
  if (position == 0) position = folder_end + 1;
  const std::size_t name_end = buffer_.find(separator, position);
  const std::string name = buffer_.substr(position, name_end == std::string::npos ? std::string::npos : name_end - position);
  // The end of the buffer or a second 0 in a row ends the list.
  position = name_end == std::string::npos || name_end + 1 >= buffer_.size() || buffer_[name_end + 1] == '\0'
                 ? kEnd
                 : name_end + 1;
  // An empty folder means the name is already a full path; a folder such as "/" brings its own
  // slash.
  if (folder.empty() || folder.back() == '/' || folder.back() == '\\') return folder + name;
  return folder + "/" + name;
}

}  // namespace kelo::views::option_tree
