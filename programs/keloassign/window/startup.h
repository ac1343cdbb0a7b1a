// What the client decides before its window opens: the program folder of
// the installation, the language of its texts, and the patient file the
// practice software handed over (on the command line or, after an update,
// through the user's registry values).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/keloassign/core/installation.h"
#include "programs/keloassign/documents/patient_file.h"
#include "platform/ui/catalog_language.h"

namespace kelo::assign {

struct StartMessage {
  std::string text;
  std::string title;
};

inline constexpr char kRegistryErrorTitle[] = "Registry error";
inline constexpr char kCantStartText[] = "ERROR: Program can't be started!\nRegistry entries are incorrect";

struct BasePathRead {
  // None when the start must end; `messages` then says why.
  std::optional<std::string> base_path;
  std::vector<StartMessage> messages;
};

// The machine key's "BaseAppPath", without a trailing backslash.
BasePathRead ReadBasePath(bool key_exists, const InstallationValue& value,
                          const std::function<bool(const std::string&)>& folder_exists);
BasePathRead ReadBasePathFromRegistry();

inline constexpr char kCatalogName[] = "client";
inline constexpr char kLanguageFailedText[] = "Unable to init language!";
inline constexpr char kLanguageFailedTitle[] = "Language initialisation error";

using LanguageSetup = kelo::ui::CatalogLanguage;
// The catalog "client" of `catalog_folder` (<language>/client.mo).
LanguageSetup SetUpLanguage(const std::filesystem::path& catalog_folder, int system_language);

// The user key the update writes before it restarts the client.
inline constexpr char kHandOverKey[] = "SOFTWARE\\Quorvane\\KeloAssign Client";
// Hands the patient file on to the next start ("Update" 1, "PatData" the
// file); false when the values could not be written.
bool WriteHandOver(const std::filesystem::path& patient_file);

// Exactly one argument names the patient file (dropped when it is no
// file); otherwise the hand-off values decide, and are reset whatever they
// held.
std::optional<std::filesystem::path> ChoosePatientFile(const std::vector<std::string>& arguments);

enum class PatientKind { kVdds = 1, kGdt = 2 };

inline constexpr std::size_t kKindProbeLength = 255;
inline constexpr char kUnknownFormatText[] = "Error: unknown patient file format";

struct KindRead {
  PatientKind kind = PatientKind::kVdds;
  bool known = false;
};
// Only the first line of the first bytes counts, "6302" before "[PATIENT]".
KindRead DetectPatientKind(std::string_view first_bytes);

struct LoadedPatient {
  // False leaves the window without a patient: never a half-filled one.
  bool present = false;
  PatientKind kind = PatientKind::kVdds;
  std::filesystem::path path;
  std::vector<std::string> lines;
  std::vector<StartMessage> messages;
};

// The file is read only when it is a regular file within the limit.
LoadedPatient LoadPatientFile(const std::filesystem::path& path, PatientLanguage language);

}  // namespace kelo::assign
