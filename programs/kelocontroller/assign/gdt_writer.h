// The GDT patient file (version 2.10, record 6310) that hands a treatment's
// hygiene documents and materials to the practice software, in
// Windows-1252 whatever the process's code page. The file and the copies of
// the documents beside it are written under a temporary name nobody can
// foresee, made anew and never through a link, and renamed
// over their targets once complete, so that the practice software never
// reads half a file. Every name the folder receives is built from digits,
// the configured prefix and a plain file name: nothing lands outside the
// GDT folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "programs/kelocontroller/assign/release_store.h"

namespace kelo::controller::assign {

inline constexpr std::uint32_t kStatusGdtFailed = 0x40;

struct GdtPatient {
  std::string first_name;
  std::string last_name;
  std::string birth_date;  // "dd.mm.yyyy"
  std::string insurance_number;
  std::string patient_number;
  std::string treatment;  // "yyyy-mm-dd hh:mm:ss"
};

struct GdtExport {
  // The configured folder; backslashes count as "/".
  std::string folder;
  // The configured file-name prefix, a plain name.
  std::string prefix = "KELOGDT";
  // Digits: the time in the file's name and the copies' stamp.
  std::string file_time;
  std::string stamp;
  GdtPatient patient;
  // UTF-8 texts: "FMT_KELO"/"FMT_ORLAN" entries, or "charge#text" in the
  // web-portal mode.
  std::vector<std::string> documents;
  std::vector<std::string> materials;
  bool copy_documents = false;
  bool portal_mode = false;
  // Digits: the stem of the portal's downloaded document names.
  std::string name_stem;
};

struct GdtOutcome {
  std::uint32_t status_bits = 0;
  std::optional<std::filesystem::path> file;
};

// The record's lines in Windows-1252, each ending in CR LF; none when a
// name or number that ends up in a file name is not made of digits.
std::optional<std::string> GdtRecord(const GdtExport& gdt, const AssignLog& log);

GdtOutcome WriteGdtFile(const GdtExport& gdt, const AssignLog& log);

}  // namespace kelo::controller::assign
