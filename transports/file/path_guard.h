// Path texts of the folder transport. Paths that come from a device (file
// names, zip members, the companion replacement) must never lead out of
// the watched folder, so every derived path passes IsInsideFolder first.
#pragma once

#include <string>

namespace kelo::commfile {

// "\" becomes "/", runs of separators collapse, a trailing one goes.
std::string NormalizeSeparators(const std::string& path);
// One separator between the parts; an empty part adds nothing.
std::string JoinPath(const std::string& folder, const std::string& part);
// True when the path lies below the folder (not the folder itself) and
// has no "." or ".." component.
bool IsInsideFolder(const std::string& folder, const std::string& path);
// The part of the path behind the folder, without its leading separator.
std::string RelativePath(const std::string& folder, const std::string& path);

// A path split the way marker and backup names are built: folder (with
// its trailing separator), name and extension (with its dot).
struct PathSplit {
  std::string folder;
  std::string name;
  std::string extension;
};
PathSplit SplitPath(const std::string& path);

// Matches a file name against a pattern of "*" and "?" ignoring case;
// "*.*" also matches names without a dot.
bool MatchesMask(const std::string& name, const std::string& mask);
bool ContainsIgnoringCase(const std::string& text, const std::string& part);
bool EqualsIgnoringCase(const std::string& a, const std::string& b);

}  // namespace kelo::commfile
