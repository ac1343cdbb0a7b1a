// The patient files the practice software hands over, as the fourteen
// patient lines ("KEY=value", always all, in a fixed order) the assignment
// message carries: GDT records (type 6302) read line by line with the field
// id at its fixed place, and VDDS files read by exact key in "[PATIENT]" and
// answered with READY and ERRORLEVEL once the patient was read whole. Lines
// are UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::assign {

inline constexpr std::size_t kPatientLineCount = 14;
inline constexpr char kGdtOpenFailed[] = "Error: Can't open GDT data file: ";

// The female letter is "W" in German, "F" otherwise.
enum class PatientLanguage { kGerman, kOther };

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
// into it, each change an atomic rewrite that keeps every other line; a file
// that cannot be read is not answered.
PatientFileRead ReadVddsPatientFile(const std::filesystem::path& path, PatientLanguage language);
// The same over the bytes the caller read of `path`, so that what is shown
// is what was checked; only the answer goes to the file.
PatientFileRead ReadVddsPatient(std::string_view bytes, const std::filesystem::path& path, PatientLanguage language);

}  // namespace kelo::assign
