// COptionTreeItemFile: a row that names files or a folder (kind 11). It
// has no editor window: activating it asks the program's dialog provider
// for a folder (option 0x8000) or a file, and the row grows to show every
// chosen path on a line of its own. The value reaches the property when
// the row is committed.
//
// Display options (the first set one in this order): 0x40000 full path,
// 0x400 file name, 0x200 file title, 0x100 extension, 0x800 drive and
// folder, 0x1000 drive.
#pragma once

#include <string>
#include <vector>

#include "views/option_tree/option_tree_item.h"

namespace kelo::views::option_tree {

class COptionTreeList;

class COptionTreeItemFile : public COptionTreeItem {
 public:
  static constexpr unsigned kOptionFolder = 0x8000;
  static constexpr unsigned kOptionOpen = 0x20000;
  static constexpr unsigned kOptionFullPath = 0x40000;
  static constexpr unsigned kOptionFileName = 0x400;
  static constexpr unsigned kOptionFileTitle = 0x200;
  static constexpr unsigned kOptionExtension = 0x100;
  static constexpr unsigned kOptionFolderPart = 0x800;
  static constexpr unsigned kOptionDrive = 0x1000;
  static constexpr const char* kNoSelection = "No selection made.";

  COptionTreeItemFile() { SetKind(kKindFile); }
  bool CreateFileItem(COptionTreeList& list, const std::string& path, const std::string& extension,
                      const std::string& filter, unsigned options, unsigned dialog_flags);

  std::string GetPath() const { return paths_.empty() ? std::string() : paths_.front(); }
  void SetPath(const std::string& path);
  const std::vector<std::string>& GetPaths() const { return paths_; }
  void SetPaths(std::vector<std::string> paths);
  void SetTitle(std::string title) { title_ = std::move(title); }
  const std::string& GetTitle() const { return title_; }
  unsigned GetDialogFlags() const { return dialog_flags_; }

  std::string GetValueText() const override;
  void ShowEditor() override;

 private:
  void FitRowToPaths();

  COptionTreeList* list_ = nullptr;
  std::vector<std::string> paths_;
  std::string extension_;
  std::string filter_;
  std::string title_ = "Select Folder";
  unsigned options_ = 0;
  unsigned dialog_flags_ = 0;
  int created_height_ = 0;
};

}  // namespace kelo::views::option_tree
