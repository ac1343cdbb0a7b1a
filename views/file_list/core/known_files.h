// CKnownFiles: the files a cache held when a scan took its write lock, by
// path, with their row, their last write time and whether the walk met
// them. A warm rescan looks up every file of the folder here, so the paths
// lie in one block and the table probes open slots: loading, looking up
// and dropping 100,000 files cost a few allocations rather than one or two
// per file. Belongs to one thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::views::file_list {

class CKnownFiles {
 public:
  struct File {
    std::int64_t row = -1;
    std::int64_t written = 0;  // seconds since 1970
    bool seen = false;         // met by this walk
  };

  void Clear();
  // Room for about this many files of paths about `path_length` long, so
  // that adding them moves no entry; a hint beyond the files that come
  // costs only address space (at most kMostReserved files' worth).
  void Reserve(std::size_t files, std::size_t path_length);
  // A path given again keeps what it was given first.
  void Add(std::string_view path, std::int64_t row, std::int64_t written);
  // For paths known to differ from every one given (a unique column's
  // rows): costs no hashing until a path is asked out of the order they
  // were given in. For a path given again it may answer either.
  void AddDistinct(std::string_view path, std::int64_t row, std::int64_t written);
  // nullptr when the path is not known. Valid until the next Add,
  // AddDistinct or Clear. Paths asked in the order they were added cost no hashing: a walk
  // meets a folder's files in the order the scan that made their rows met
  // them, mostly.
  File* Find(std::string_view path);
  // The rows of the files the walk did not meet.
  std::vector<std::int64_t> UnseenRows() const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::size_t hash;    // once placed
    std::size_t offset;  // of the path in paths_
    std::size_t length;
    File file;
  };
  std::string_view PathOf(const Entry& entry) const { return std::string_view(paths_).substr(entry.offset, entry.length); }
  // The slot that holds the path, or the empty one where it would go;
  // slots_ must not be full.
  std::size_t SlotOf(std::string_view path, std::size_t hash) const;
  // Places the entries not placed yet, making the slots anew (at least
  // kFirstSlots, a power of two) when they are fewer than twice `room`.
  void Index(std::size_t room);
  // Puts the entry in its slot unless its path holds one already.
  void Place(std::size_t entry);

  static constexpr std::size_t kFirstSlots = 1024;
  static constexpr std::size_t kMostReserved = std::size_t{1} << 20;

  std::string paths_;
  std::vector<Entry> entries_;
  // entries_ index + 1, 0 for an empty slot; a power of two in size, at
  // most half full. It holds the entries before placed_.
  std::vector<std::uint32_t> slots_;
  std::size_t placed_ = 0;
  std::size_t next_ = 0;  // the entry after the one found last
};

}  // namespace kelo::views::file_list
