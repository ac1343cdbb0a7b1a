// COptionTreeFileDlg: the file and folder choices of a file row, asked of
// the program's dialog provider. The answer of a file dialog is kept as a
// dialog keeps it: one path, or (several files allowed) a folder followed
// by the names chosen in it, each ended by a character 0; NextPathName
// walks it name by name.
//
// GUI thread only.
#pragma once

#include <cstddef>
#include <string>

class wxWindow;

namespace kelo::views::option_tree {

class COptionTreeFileDlg {
 public:
  static constexpr unsigned kAllowMultiSelect = 0x200;  // several files
  static constexpr unsigned kExplorer = 0x80000;        // names ended by 0, not by blanks
  static constexpr int kIdOk = 1;
  static constexpr int kIdCancel = 2;
  // The position after the last name.
  static constexpr std::size_t kEnd = std::string::npos;

  // An open dialog (else a save dialog) starting at initial_file; the
  // filter as the dialog provider takes it ("Records (*.vsf)|*.vsf|").
  void Setup(bool open, const std::string& extension, const std::string& initial_file, unsigned flags,
             const std::string& filter, wxWindow* owner);
  int DoModal();
  void SetTitle(std::string title) { title_ = std::move(title); }
  // The chosen folder is the one path afterwards.
  int BrowseForFolder(const std::string& title, const std::string& start, wxWindow* owner);

  unsigned GetFlags() const { return flags_; }
  // The position of the first name, kEnd when nothing was chosen.
  std::size_t GetStartPosition() const { return buffer_.empty() ? kEnd : 0; }
  // The full path of the name at position; position moves to the next
  // name, kEnd after the last one.
  std::string NextPathName(std::size_t& position) const;
  // The answer as a dialog keeps it.
  void SetBuffer(std::string buffer) { buffer_ = std::move(buffer); }

 private:
  char Separator() const { return (flags_ & kExplorer) ? '\0' : ' '; }

  bool open_ = true;
  std::string extension_;
  std::string initial_file_;
  std::string filter_;
  std::string title_;
  unsigned flags_ = kExplorer;
  wxWindow* owner_ = nullptr;
  std::string buffer_;
};

}  // namespace kelo::views::option_tree
