// Where instrument images and documents live, and how a chosen file gets
// there: copied beside its target under a working name and linked into
// place, so that a half-written copy is never seen under the real name and
// a file that is already there is never replaced.
#pragma once

#include <filesystem>
#include <string>

namespace kelo::orlan {

inline constexpr char kImageFolderSetting[] = "InstrumentImages";
inline constexpr char kDocumentFolder[] = "InstrumentDocuments";
inline constexpr char kImageFolder[] = "InstrImage";

// The data folder's subfolder of that name, made when missing; empty when
// the data folder is not known or the folder cannot be made.
std::filesystem::path EnsureDataFolder(const std::filesystem::path& data_folder, const std::string& name);

// The places an instrument image is looked for, in order.
struct ImageFolders {
  std::filesystem::path configured;  // the setting "InstrumentImages"; may be empty
  std::filesystem::path program;     // the program's own folder
};

// An absolute path is taken as it stands when the file exists. Any other
// value is a name: a name written by a program of the other system may
// carry its folder after backslashes, of which only the last part counts.
// The name is looked for in the configured folder, then in InstrImage of
// the program's folder and of the folder two levels above. Empty when no
// file is found.
std::filesystem::path GetInstrumentImagePath(const std::string& value, const ImageFolders& folders);

// The document of that name in the data folder's document folder; empty
// when it is not there.
std::filesystem::path GetInstrumentDocumentPath(const std::filesystem::path& data_folder, const std::string& name);

// The last part of a name that may carry backslash-separated folders.
std::string BareFileName(const std::string& value);

struct CopiedFile {
  std::filesystem::path path;  // what now lies in the folder; empty on failure
  std::string error;
};

// Puts the source into the folder under its own name, or, when that name
// is taken, under "name (2).ext", "name (3).ext", ...; a source that lies
// in the folder already is answered as it is, nothing copied.
CopiedFile CopyFileTo(const std::filesystem::path& source, const std::filesystem::path& folder);

}  // namespace kelo::orlan
