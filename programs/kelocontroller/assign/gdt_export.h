// The GDT export that a GDT client's assignment queues (request 220, with
// no socket and so no reply): its text read back into the charges, the
// patient and the materials, the charges' documents and the materials'
// names looked up in the set, and the GDT patient file written. A lookup
// that fails marks the status word and the export goes on with what it
// found, so that the practice software still learns of the treatment.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/kelocontroller/assign/gdt_writer.h"
#include "programs/kelocontroller/assign/release_store.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller::assign {

inline constexpr std::uint32_t kStatusGdtPathMissing = 0x80;

// The queued text: the charges before the first U+0002, the patient's six
// fields each after a U+0002, then U+0014 and the material ids each ended
// by ":".
struct GdtExportText {
  std::string charge_part;
  GdtPatient patient;
  std::string material_part;
};

inline constexpr char kPortalSeparator = '\x1D';

// UTF-8 text.
GdtExportText ReadGdtExportText(std::string_view text);

// Every piece between the separators, empty ones too; none of an empty
// text.
std::vector<std::string> GdtPieces(std::string_view text, char separator);

struct GdtLookup {
  std::vector<std::string> entries;
  // Every entry was found (an empty list counts as found).
  bool found = true;
  std::uint32_t status_bits = 0;
};

// The charge part's "tag U+0003 id" entries, split at ":", each with "#"
// and its record's document (and "#" and its charge for "FMT_ORLAN").
// With the set closed the entries stay as they are.
GdtLookup ChargeDocuments(const kelo::sqlite::Database* database, std::string_view charge_part, const AssignLog& log);

// "description, manufacturer" of every material id of "id:id:...:".
GdtLookup MaterialNames(const kelo::sqlite::Database* database, std::string_view material_part, const AssignLog& log);

struct GdtExportContext {
  // Null while the set is closed.
  const kelo::sqlite::Database* database = nullptr;
  bool portal_mode = false;
  // The folder as the settings hold it; empty when none is set.
  std::string gdt_path;
  std::string gdt_prefix = "KELOGDT";
  bool copy_documents = false;
  // Decimal local time in seconds: the file's name and the copies' stamp.
  std::string stamp;
  AssignLog log;
};

struct GdtExportOutcome {
  std::uint32_t status_bits = 0;
  std::optional<std::filesystem::path> file;
  // The portal's "charge#text" entries, whose documents are downloaded
  // into the GDT folder afterwards; empty outside the portal mode.
  std::vector<std::string> downloads;
};

GdtExportOutcome ExportDocuments(const GdtExportContext& context, std::u16string_view request);

}  // namespace kelo::controller::assign
