// DirectoryIterator walks a folder tree depth first on the calling thread
// and hands every folder (before its entries), file, link and error to a
// handler operation; the first false answer ends the whole walk.
// SignaledDirectoryIterator hands each path to every connected handler
// object in connection order and goes on while all of them answer true;
// a handler answering false does not keep the later ones from seeing the
// path, as handlers that list or count rely on seeing every path.
//
// The walk is the folder listing's: links are handed over and never
// followed, folders are opened relative to their parent, and pipes,
// sockets and devices are passed over without a call, so that no handler
// is led to open one. A root that does not exist is handed over as a
// file. Errors never leave the walk: a folder that cannot be listed, or
// an entry whose kind cannot be learnt, reaches OnError with its path, and
// the walk goes on while OnError answers true.
#pragma once

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <memory>
#include <string>

namespace kelo::corelib {
class CFolderListing;
enum class EntryKind;
}  // namespace kelo::corelib

namespace kelo::qmt {

class DirectoryIterator : public std::enable_shared_from_this<DirectoryIterator> {
 public:
  DirectoryIterator() = default;
  DirectoryIterator(const DirectoryIterator&) = delete;
  DirectoryIterator& operator=(const DirectoryIterator&) = delete;
  virtual ~DirectoryIterator() = default;

  // Walks the whole tree at path (its entries are not handed to Iterate
  // again); false when a handler ended the walk.
  virtual bool Iterate(const std::string& path);
  // A link is handed on as a file unless this is overridden.
  virtual bool OnLink(const std::string& path) { return OnFile(path); }
  virtual bool OnDirectory(const std::string& /*path*/) { return true; }
  virtual bool OnFile(const std::string& /*path*/) { return true; }
  virtual bool OnError(const std::string& /*path*/) { return true; }

  void SetRoot(const std::string& root) { root_ = root; }
  // A null root changes nothing.
  void SetRoot(const char* root);
  const std::string& root() const { return root_; }
  // Walks the tree at the root; it can run again.
  bool Run() { return Iterate(root_); }

 private:
  bool Visit(const std::string& path, corelib::EntryKind kind, corelib::CFolderListing* parent,
             const std::string& name);
  bool Descend(const std::string& path, corelib::CFolderListing& listing);

  std::string root_;
};

class SignaledDirectoryIterator;

// The base of handler objects; each answers true unless overridden. A
// handler object is connected to one iterator at a time and is never
// called once it is disconnected or gone.
class DirectoryIteratorSignals {
 public:
  DirectoryIteratorSignals() = default;
  DirectoryIteratorSignals(const DirectoryIteratorSignals&) = delete;
  DirectoryIteratorSignals& operator=(const DirectoryIteratorSignals&) = delete;
  virtual ~DirectoryIteratorSignals() { DisconnectAll(); }

  virtual bool OnLink(const std::string& /*path*/) { return true; }
  virtual bool OnDirectory(const std::string& /*path*/) { return true; }
  virtual bool OnFile(const std::string& /*path*/) { return true; }
  virtual bool OnError(const std::string& /*path*/) { return true; }

  bool DisconnectAll();

 private:
  friend class SignaledDirectoryIterator;

  boost::signals2::connection link_;
  boost::signals2::connection directory_;
  boost::signals2::connection file_;
  boost::signals2::connection error_;
};

class SignaledDirectoryIterator : public DirectoryIterator {
 public:
  // Calls every handler, whatever the earlier ones answered, and gives
  // true only when all answered true (also when none is connected).
  struct AndCombiner {
    using result_type = bool;
    template <typename Answers>
    bool operator()(Answers first, Answers last) const {
      bool all = true;
      for (; first != last; ++first) all = *first && all;
      return all;
    }
  };
  using Signal = boost::signals2::signal<bool(const std::string&), AndCombiner>;

  // Adds the handler object's four operations at the end of the four
  // handler lists; always true.
  bool Connect(DirectoryIteratorSignals& handler);

  bool OnLink(const std::string& path) override { return link_(path); }
  bool OnDirectory(const std::string& path) override { return directory_(path); }
  bool OnFile(const std::string& path) override { return file_(path); }
  bool OnError(const std::string& path) override { return error_(path); }

 private:
  Signal link_;
  Signal directory_;
  Signal file_;
  Signal error_;
};

}  // namespace kelo::qmt
