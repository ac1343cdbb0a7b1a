// Copying a file to a new file in large blocks, for the backup and the
// restore alike: the copy is made exclusively, gets the mode it is given
// and is on the medium before the call returns. The source's MD5 comes
// from the same reads, so that a verification reads only the copy again.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kelo::backup {

// A backup's copies: read only, and for their owner alone (they hold the
// users' file and the records).
inline constexpr mode_t kBackupCopyMode = 0400;

// What the copies and the hashes read and write at a time, at most.
inline constexpr size_t kCopyBlock = size_t{1} << 20;

// A block for reading the open file to its end: the whole file and the
// read that finds the end, up to kCopyBlock, so that a small record costs
// no large buffer.
std::unique_ptr<char[]> BlockFor(int fd, size_t* size);

// An open file, closed with its owner.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // 0 or the close's own errno: a full medium can show only here.
  int Close();

 private:
  int fd_;
};

// An MD5 taken piece by piece.
class Md5 {
 public:
  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  // False once any step failed; the digest is then never given.
  bool Add(const char* data, size_t size);
  bool Finish(std::vector<unsigned char>* digest);

 private:
  struct Context;
  std::unique_ptr<Context> context_;
  bool failed_ = false;
};

// Whether a copy is on the medium when CopyToNewFile returns, or its
// caller flushes many copies at once before any of them takes its name.
enum class Flush { kEach, kByCaller };

// 0, or the errno of the first failure. The copy at target is new (EEXIST,
// and nothing touched, when something is there), holds the source's bytes
// with mode, and is flushed as flush says; a copy that failed is removed,
// part written or not. source_digest, when given, gets the MD5 of the
// bytes copied.
int CopyToNewFile(const std::filesystem::path& source, const std::filesystem::path& target, mode_t mode,
                  std::vector<unsigned char>* source_digest = nullptr, Flush flush = Flush::kEach);

// 0, or the errno of the first failure: the bytes as the whole of the file
// at path (made when absent, never through a link), with mode, on the
// medium. Room the file was given before stays its.
int WriteWholeFile(const std::filesystem::path& path, const std::string& bytes, mode_t mode);

}  // namespace kelo::backup
