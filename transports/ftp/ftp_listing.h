// What the FTP transport makes of a server's folder listing: entries with
// their kind, the mask they must match, and the names it will touch at all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelo::ftp {

struct FtpEntry {
  std::string name;
  bool directory = false;
};

// LIST answers in the Unix ("drwxr-xr-x 2 u g 0 Jan 1 00:00 name") and the
// DOS ("01-02-24 10:00AM <DIR> name") forms; lines of neither form are
// skipped, so a garbled listing yields nothing rather than invented names.
std::vector<FtpEntry> ParseListing(std::string_view listing);

// A name the transport may read and delete: one plain component of the
// configured folder. Names with a separator, the dot entries and names with
// control characters (which would split a command line) are refused.
bool IsSafeRemoteName(std::string_view name);

// A folder the transport may change to: no control characters.
bool IsSafeRemotePath(std::string_view path);

// Shell-style mask ("*", "*.txt", "LOG??.DAT"), case-sensitive.
bool MatchesMask(const std::string& mask, const std::string& name);

// The folder a server reports after PWD, from its 257 reply line
// (257 "/data" is current; embedded quotes are doubled). Empty when the
// line has no quoted folder.
std::string FolderFromPwdReply(std::string_view line);

}  // namespace kelo::ftp
