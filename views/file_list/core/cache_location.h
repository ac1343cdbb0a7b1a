// Where a folder's cache file lies: in the folder itself, or, when the
// folder cannot hold it (missing, read-only media, no right to write), in
// a folder of this user's own under the temporary folder, named by the
// MD5 of the path that was asked for.
#pragma once

#include <optional>
#include <string>

namespace kelo::views::file_list {

inline constexpr const char* kRecordCacheName = "VsfCache.sld";
inline constexpr const char* kPdfCacheName = "PdfCache.sld";

// The folder and the cache name joined with one "/"; the folder's "\"
// become "/" and its case is kept.
std::string JoinCachePath(const std::string& folder, const std::string& name);

// True when the file may be made in its folder: the folder exists and this
// user may write into it.
bool CanHoldCache(const std::string& cache_path);

// "<temporary folder>/kelo-list-<uid>/<32 upper-case hex digits>". The
// user's folder is made with mode 0700 and used only when it is a real
// folder (no link) owned by this user with no rights for others; nullopt
// otherwise.
std::optional<std::string> FallbackCachePath(const std::string& cache_path);

// The 32 upper-case hexadecimal digits of the MD5 of the text.
std::string Md5Name(const std::string& text);

}  // namespace kelo::views::file_list
