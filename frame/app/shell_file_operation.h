// CShellFileOperation: a copy, move, delete or rename of a list of files
// and folders, as the file-list view offers it. Prepared by SetOperation,
// run by Execute. Copy, move and rename need one destination (a folder that
// takes every source, or the new path of a single source) or one per
// source. A target that exists is overwritten only with "no
// confirmation"; with "rename on collision" the copy gets a new name
// instead; otherwise the part is skipped and counts as aborted. A delete
// that allows undo moves the files to the user's trash.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::app {

class CShellFileOperation {
 public:
  enum Operation : UINT { kMove = 1, kCopy = 2, kDelete = 3, kRename = 4 };

  // The shell's flag values.
  static constexpr DWORD FOF_MULTIDESTFILES = 0x1;
  static constexpr DWORD FOF_SILENT = 0x4;
  static constexpr DWORD FOF_RENAMEONCOLLISION = 0x8;
  static constexpr DWORD FOF_NOCONFIRMATION = 0x10;
  static constexpr DWORD FOF_ALLOWUNDO = 0x40;
  static constexpr DWORD FOF_FILESONLY = 0x80;
  static constexpr DWORD FOF_SIMPLEPROGRESS = 0x100;
  static constexpr DWORD FOF_NOCONFIRMMKDIR = 0x200;

  void AddSource(LPCSTR path);
  void AddDestination(LPCSTR path);
  void SetProgressTitle(LPCSTR title) { title_ = title; }
  void Reset();
  void SetOperation(UINT operation, void* owner, bool silent, bool allow_undo, bool files_only,
                    bool no_confirmation, bool no_confirm_mkdir, bool rename_on_collision, bool simple_progress);

  // True when the operation started and every part succeeded. `result` is
  // 0 on success, else the first error number.
  bool Execute(bool* started, int* result, bool* aborted);

  DWORD GetFlags() const { return flags_; }

 private:
  int CopyOrMove(const std::string& source, const std::string& target, bool move, bool* aborted);
  int Delete(const std::string& source);

  std::vector<std::string> sources_;
  std::vector<std::string> destinations_;
  CString title_;
  UINT operation_ = 0;
  DWORD flags_ = 0;
  bool prepared_ = false;
  bool started_ = false;
};

}  // namespace kelo::app
