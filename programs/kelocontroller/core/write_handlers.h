// The requests that write the set or hand a client a bulk transfer: the
// patient data and assignments (206, 236), the poked release (231), the
// charge document (222), the patient history (254) and the client package
// (30), and the GDT export a GDT client's assignment queues (220). Each answers what the dispatcher does next: a reply, a stream for
// the send thread, a request to queue, bits for the status word.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/kelocontroller/assign/release_store.h"
#include "kits/companion/wire/framing.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::controller {

struct WriteContext {
  // The open set, or null while it is closed.
  const kelo::sqlite::Database* database = nullptr;
  bool web_portal_mode = false;
  // Null while the link to the main program is not set up.
  assign::RecordWindows* windows = nullptr;
  std::string record_folder;
  std::filesystem::path program_folder;
  bool german = false;
  std::string package_de;
  std::string package_en;
  // The local day, where a release's expiry counts from.
  std::chrono::sys_days today{};
  // The GDT export's settings, the folder as read.
  std::string gdt_path;
  std::string gdt_prefix = "KELOGDT";
  bool copy_process_doc = false;
  // Decimal local time in seconds, the GDT file's name.
  std::string gdt_stamp;
  // Log lines, English: the caller translates them.
  std::function<void(const std::string&)> log;
  std::function<void(int level, const std::string& text, const std::string& user)> audit;
};

// The portal's documents a GDT export names, fetched beside its file.
struct PortalDocuments {
  // "charge#text" entries.
  std::vector<std::string> entries;
  std::filesystem::path folder;
  std::string name_stem;
};

struct WriteOutcome {
  std::optional<std::u16string> reply;
  // A bulk transfer: the stream to send, or none to close the connection
  // without a byte.
  bool transfer = false;
  std::optional<Bytes> stream;
  // A request the controller queues afterwards (the GDT export).
  std::optional<std::u16string> queued_export;
  // A release job's process for the ERP's release report.
  std::optional<assign::ReleasedProcess> released;
  std::optional<PortalDocuments> portal_documents;
  std::uint32_t status_bits = 0;
};

// The outcome of a write request, none for a code that is not one.
std::optional<WriteOutcome> AnswerWriteRequest(std::uint8_t code, std::u16string_view request,
                                               const WriteContext& context);

// The local day of now on the process's clock.
std::chrono::sys_days LocalToday();
// The local time of now on the process's clock in seconds from 1970, as
// decimal text.
std::string LocalStampSeconds();

}  // namespace kelo::controller
