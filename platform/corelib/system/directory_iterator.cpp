#include "platform/corelib/system/directory_iterator.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/corelib/system/folder_listing.h"

namespace kelo::qmt {

using corelib::CFolderListing;
using corelib::EntryKind;

void DirectoryIterator::SetRoot(const char* root) {
  if (root != nullptr) root_ = root;
}

bool DirectoryIterator::Iterate(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return OnFile(path);
    return OnError(path);
  }
  return Visit(path, corelib::KindOfMode(info.st_mode), nullptr, path);
}

// A folder is opened through its parent's descriptor when it has one, so
// that it is the folder the parent listed, never a link put in its place.
bool DirectoryIterator::Visit(const std::string& path, EntryKind kind, CFolderListing* parent,
                              const std::string& name) {
  switch (kind) {
    case EntryKind::kLink: return OnLink(path);
    case EntryKind::kFile: return OnFile(path);
    case EntryKind::kOther: return true;
    case EntryKind::kUnreadable: return OnError(path);
    case EntryKind::kFolder: break;
  }
  if (!OnDirectory(path)) return false;
  if (parent == nullptr) {
    CFolderListing listing = CFolderListing::Open(name);
    return Descend(path, listing);
  }
  const int descriptor = parent->OpenFolder(name);
  CFolderListing listing(descriptor, descriptor < 0 ? errno : 0);
  return Descend(path, listing);
}

bool DirectoryIterator::Descend(const std::string& path, CFolderListing& listing) {
  while (const auto entry = listing.Next()) {
    if (!Visit(corelib::ChildPath(path, entry->name), entry->kind, &listing, entry->name)) return false;
  }
  // The folder could not be read to its end.
  if (listing.error() != 0) return OnError(path);
  return true;
}

bool DirectoryIteratorSignals::DisconnectAll() {
  for (boost::signals2::connection* connection : {&link_, &directory_, &file_, &error_}) {
    if (connection->connected()) connection->disconnect();
  }
  return true;
}

bool SignaledDirectoryIterator::Connect(DirectoryIteratorSignals& handler) {
  handler.link_ = link_.connect([&handler](const std::string& path) { return handler.OnLink(path); });
  handler.directory_ = directory_.connect([&handler](const std::string& path) { return handler.OnDirectory(path); });
  handler.file_ = file_.connect([&handler](const std::string& path) { return handler.OnFile(path); });
  handler.error_ = error_.connect([&handler](const std::string& path) { return handler.OnError(path); });
  return true;
}

}  // namespace kelo::qmt
