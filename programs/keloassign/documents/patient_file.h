// The patient files the practice software hands over, as the fourteen
// patient lines ("KEY=value", always all, in a fixed order) the assignment
// message carries: GDT records (type 6302) read line by line with the field
// id at its fixed place, and VDDS files read by exact key in "[PATIENT]" and
// answered with READY and ERRORLEVEL once the patient was read whole. Lines
// are UTF-8.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::assign {

inline constexpr std::size_t kPatientLineCount = 14;
// A larger file is no patient file of the practice software.
inline constexpr std::size_t kPatientFileLimit = 64 * 1024;
inline constexpr char kGdtOpenFailed[] = "Error: Can't open GDT data file: ";

// The female letter is "W" in German, "F" otherwise.
enum class PatientLanguage { kGerman, kOther };

// The bytes of the patient file at `path`: none unless it is a regular file,
// not a link, of at most kPatientFileLimit bytes. The practice software's
// folder may be open to others, who could plant a pipe that would hold the
// client, a huge file or a link to a file the client's account may read.
std::optional<std::string> ReadPatientFileBytes(const std::filesystem::path& path);

// The lines of a GDT file's bytes. Its field 9206 names the code page
// (2 CP437; else, and without it, Windows-1252).
std::vector<std::string> ReadGdtPatient(std::string_view bytes, PatientLanguage language);

struct PatientFileRead {
  bool read = false;
  std::vector<std::string> lines;  // all fourteen even when not read
  std::string message;             // for the user: not read, or not answered
};

// A file that cannot be opened gives the lines with empty values.
PatientFileRead ReadGdtPatientFile(const std::filesystem::path& path, PatientLanguage language);

// Reads "[PATIENT]" (Windows-1252), then writes ERRORLEVEL=0 and READY=1
// into it, each change an atomic rewrite that keeps every other line and the
// file's mode; a file that cannot be read is not answered, and a link at the
// file's name is neither followed nor answered.
PatientFileRead ReadVddsPatientFile(const std::filesystem::path& path, PatientLanguage language);
// The same over the bytes the caller read of `path`, so that what is shown
// is what was checked; only the answer goes to the file.
PatientFileRead ReadVddsPatient(std::string_view bytes, const std::filesystem::path& path, PatientLanguage language);

}  // namespace kelo::assign
