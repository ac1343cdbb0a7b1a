// Files that appear under their names only once they are whole.
//
// Such a file is made under its birth name beside its name (the name with
// ".part" added, so that nothing that looks for the name's extension takes
// it) and moved into place once what it holds is whole. The birth file also
// keeps the name taken while the file is made: a name counts as taken when
// the file or its birth file is there. Moving into place never replaces a
// file.
//
// A crash leaves a birth file behind: empty (taken, never written), whole
// (written, not yet moved) or broken. RecoverBirths, run before anything is
// born in the folder again, moves the whole ones into place and takes the
// rest away, so that no file that was whole is lost and no name stays taken
// for nothing.
//
// Every path is native (UTF-8). Nothing here throws; errno tells the cause
// of a failure.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace kelo::sys {

// The birth name of a file's name: "<name>.part".
std::filesystem::path BirthName(const std::filesystem::path& name);

enum class BirthClaim { kTaken, kExists, kFailed };

// Takes the name for a file to be born: makes its birth file, empty and
// exclusively (against every thread and process), with the mode of a new
// file in its folder (NewFileMode, under the umask), which the born file
// keeps. kExists when the name or its birth file is there already (nothing
// is made then), kFailed when the birth file cannot be made.
BirthClaim ClaimBirth(const std::filesystem::path& name);

// Moves the birth file to the name, its bytes on the medium before the move
// and the move on the medium before the call returns, so that a caller may
// then remove what the file was made from; false, the birth file left as it
// was, when a file of the name is there or the bytes or the move fail. A
// file that is open stays open through the move.
bool PlaceBornFile(const std::filesystem::path& name);

// Gives a claimed name back: the birth file goes, whatever it holds.
void ReleaseBirth(const std::filesystem::path& name);

struct BirthJudge {
  // Whether the birth file holds a whole file of its kind; only asked for
  // a birth file that is not empty and that no one has open.
  std::function<bool(const std::filesystem::path& birth)> is_whole;
  // Whether an empty birth file still keeps its name taken for a file that
  // is being made elsewhere; null for never.
  std::function<bool(const std::filesystem::path& name)> keeps_name;
};

// Goes through the birth files in the folder (not below it) whose names end
// in the extension (".vsf" for "*.vsf.part"). A birth file that another open
// holds is being written and stays. One whose name is there already goes
// when it is that file too (a move cut short) or empty. Else a whole one is
// moved into place, and every other goes but an empty one that keeps its
// name taken. Answers how many files it moved into place.
int RecoverBirths(const std::filesystem::path& folder, const std::string& extension, const BirthJudge& judge);

}  // namespace kelo::sys
