// Where a folder's cache file lies: in the folder itself, or, when the
// folder cannot hold it (missing, read-only media, no right to write), in
// a folder of this user's own under the temporary folder, named by the
// MD5 of the path that was asked for.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace kelo::views::file_list {

inline constexpr const char* kRecordCacheName = "VsfCache.sld";
inline constexpr const char* kPdfCacheName = "PdfCache.sld";

// The folder and the cache name joined with one "/"; the folder's "\"
// become "/" and its case is kept.
std::string JoinCachePath(const std::string& folder, const std::string& name);

// The path from the root as the file system resolves it (links, "." and
// ".." followed), so that every spelling of a folder names its files
// alike; a path that does not resolve is joined to the working folder when
// relative, its "." parts and repeated or trailing "/" dropped.
std::string AbsolutePath(const std::string& path);

// True when the file may be made in its folder: the folder exists and this
// user may write into it.
bool CanHoldCache(const std::string& cache_path);

// Which file a path names: its device and inode.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The cache file in the scanned folder itself, made there when missing
// (mode 0666 less the umask, never through a link), and its identity when
// it may be used: the path's last part is no symbolic link, and it names a
// regular file with no other name, owned by this user or by the owner of
// its folder. Whoever may write into a shared records folder can so make
// the scan neither create nor change a file elsewhere, nor write into a
// file of theirs. nullopt when the private cache must be used instead.
std::optional<FileIdentity> ClaimFolderCache(const std::string& cache_path);

// The identity of the file the path names, a last link not followed.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// "<temporary folder>/kelo-list-<uid>/<32 upper-case hex digits>", the
// digits of the cache path made absolute (AbsolutePath of its folder). The
// user's folder is made with mode 0700 and used only when it is a real
// folder (no link) owned by this user with no rights for others; nullopt
// otherwise.
std::optional<std::string> FallbackCachePath(const std::string& cache_path);

// The 32 upper-case hexadecimal digits of the MD5 of the text.
std::string Md5Name(const std::string& text);

}  // namespace kelo::views::file_list
