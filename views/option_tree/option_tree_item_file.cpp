#include "views/option_tree/option_tree_item_file.h"

#include <wx/dcclient.h>

#include <filesystem>
#include <optional>

#include "views/option_tree/option_tree.h"
#include "views/option_tree/option_tree_file_dlg.h"
#include "views/option_tree/option_tree_list.h"
#include "views/option_tree/option_tree_wx.h"

namespace kelo::views::option_tree {

namespace {

// A path's form for the row; none when the form needs an existing file
// and there is none.
std::optional<std::string> DisplayForm(const std::string& path, unsigned options) {
  namespace fs = std::filesystem;
  const fs::path p(path);
  const auto existing = [&]() -> std::optional<fs::path> {
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(p, error)) return std::nullopt;
    return p;
  };
  if (options & COptionTreeItemFile::kOptionFullPath) return path;
  if (options & COptionTreeItemFile::kOptionFileName) {
    if (auto file = existing()) return file->filename().string();
    return std::nullopt;
  }
  if (options & COptionTreeItemFile::kOptionFileTitle) {
    if (auto file = existing()) return file->stem().string();
    return std::nullopt;
  }
  if (options & COptionTreeItemFile::kOptionExtension) {
    if (auto file = existing()) {
      const std::string extension = file->extension().string();
      return extension.empty() ? extension : extension.substr(1);
    }
    return std::nullopt;
  }
  if (options & COptionTreeItemFile::kOptionFolderPart) return p.parent_path().string();
  if (options & COptionTreeItemFile::kOptionDrive) return p.root_name().string();
  return path;
}

}  // namespace

bool COptionTreeItemFile::CreateFileItem(COptionTreeList& list, const std::string& path, const std::string& extension,
                                         const std::string& filter, unsigned options, unsigned dialog_flags) {
  if (!IsAttached()) return false;
  list_ = &list;
  dialog_flags_ = dialog_flags;
  options_ = options;
  paths_ = {path};
  extension_ = extension;
  filter_ = filter;
  created_height_ = GetRowHeight();
  LoadFromBinding();
  return true;
}

void COptionTreeItemFile::SetPath(const std::string& path) { SetPaths({path}); }

void COptionTreeItemFile::SetPaths(std::vector<std::string> paths) {
  paths_ = std::move(paths);
  FitRowToPaths();
}

void COptionTreeItemFile::FitRowToPaths() {
  if (!list_ || created_height_ <= 0) return;
  wxClientDC dc(list_);
  dc.SetFont(OptionTreeFont(kFontNormal));
  const int line = dc.GetCharHeight() + 3;
  const int count = static_cast<int>(paths_.size());
  if (created_height_ < count * line) {
    SetRowHeight(3 + count * line);
    SetMultiLine(true);
  } else {
    SetRowHeight(created_height_);
    SetMultiLine(false);
  }
}

std::string COptionTreeItemFile::GetValueText() const {
  std::string text;
  bool first = true;
  for (const std::string& path : paths_) {
    const std::optional<std::string> form = DisplayForm(path, options_);
    if (!form) continue;
    if (!first) text += "\n";
    text += *form;
    first = false;
  }
  return text.empty() ? kNoSelection : text;
}

void COptionTreeItemFile::ShowEditor() {
  if (!IsAttached() || !list_) return;
  COptionTreeFileDlg dialog;
  const std::string start = GetPath();
  int answer = COptionTreeFileDlg::kIdCancel;
  if (options_ & kOptionFolder) {
    answer = dialog.BrowseForFolder(title_, start, list_);
  } else {
    dialog.Setup((options_ & kOptionOpen) != 0, extension_, start, dialog_flags_, filter_, list_);
    dialog.SetTitle(title_);
    answer = dialog.DoModal();
  }
  if (answer == COptionTreeFileDlg::kIdOk) {
    std::vector<std::string> chosen;
    for (std::size_t position = dialog.GetStartPosition(); position != COptionTreeFileDlg::kEnd;)
      chosen.push_back(dialog.NextPathName(position));
    SetPaths(std::move(chosen));
  }
  if (COptionTree* tree = GetTree()) tree->UpdatedItems();
  NotifyValueEdited();
}

}  // namespace kelo::views::option_tree
