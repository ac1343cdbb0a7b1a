// CFolderListing: the entries of one open folder in the order the file
// system lists them, each with its kind learnt without following a link.
// Subfolders are opened relative to their parent's descriptor and never
// through a link, so a walk built on it cannot be led round a loop of
// links or out of the tree by a folder swapped for a link; nothing is
// opened but folders, so a pipe or a device can never hold a walk.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <optional>
#include <string>

namespace kelo::corelib {

enum class EntryKind {
  kFolder,
  kFile,
  kLink,
  kOther,       // a pipe, socket or device
  kUnreadable,  // its kind could not be learnt; error() says why
};

EntryKind KindOfMode(mode_t mode);

// A folder and a name with one separator between them.
std::string ChildPath(const std::string& folder, const std::string& name);

class CFolderListing {
 public:
  struct Entry {
    std::string name;
    EntryKind kind;
  };

  // Opens the folder at path; a path that names a link is followed.
  static CFolderListing Open(const std::string& path);
  // Takes over the descriptor of an open folder; -1 stands for a folder
  // that did not open, with the errno of that open.
  explicit CFolderListing(int descriptor, int open_error = 0);
  CFolderListing(CFolderListing&& other) noexcept;
  CFolderListing& operator=(CFolderListing&&) = delete;
  CFolderListing(const CFolderListing&) = delete;
  ~CFolderListing();

  bool IsOpen() const { return dir_ != nullptr || descriptor_ >= 0; }
  // The errno of the open or of the last Next: set when the folder could
  // not be read to its end, or when the entry given is kUnreadable.
  int error() const { return error_; }

  // The next entry, "." and ".." left out; nothing at the end or when the
  // folder cannot be read further (error() is then set). An entry removed
  // since it was listed is passed over.
  std::optional<Entry> Next();
  // The descriptor of a subfolder, not followed when it is a link; -1 with
  // errno set when it does not open.
  int OpenFolder(const std::string& name) const;
  // The status of an entry, not following a link; false with errno set.
  bool Stat(const std::string& name, struct stat* info) const;

 private:
  bool Start();

  int descriptor_;  // until the first read, then owned by dir_
  DIR* dir_ = nullptr;
  int error_;
};

}  // namespace kelo::corelib
