// The manifest of an archive: one file at the archive's root that holds the
// MD5 of every file the backup copied there, in the form md5sum reads
// ("<hex>  <path>", paths relative to the archive, a backslash before a
// line whose path holds a backslash or a line break, which are then
// written as "\\" and "\n"), below a first line that tells whether the
// backup finished the archive. The backup writes that line first, marking
// the archive incomplete, and replaces the file by its complete form in
// its last step, so that an archive of a run that was killed says so.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kelo::backup {

inline constexpr char kManifestName[] = "manifest.md5";
// The room one line of a manifest is given: the digest, two spaces and a
// path of usual length.
inline constexpr std::int64_t kManifestLineRoom = 256;

// Path inside the archive → MD5 of the file's bytes.
using ManifestDigests = std::map<std::string, std::vector<unsigned char>>;

std::string ManifestText(bool complete, const ManifestDigests& digests);

// False when the text is no manifest: no mark line, or a line that is no
// digest and path.
bool ParseManifest(const std::string& text, bool* complete, ManifestDigests* digests);

}  // namespace kelo::backup
