// The store of a released load that the release dialog pokes back (request
// 231, which has no socket and so no reply): the load with its change-
// journal rows, the load's instruments with their state and expiry, and
// the release on the process row, all in one unit that is rolled back
// whole when any of its statements fails, so that a release is stored
// completely or not at all and no transaction outlives the call. The
// record window is closed through the link afterwards either way.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/corelib/sqlite/database.h"

namespace kelo::controller::assign {

using AssignLog = std::function<void(const std::string&)>;

// Status word bits of a release.
inline constexpr std::uint32_t kStatusStatementFailed = 0x8;
inline constexpr std::uint32_t kStatusUserNotFound = 0x200;
inline constexpr std::uint32_t kStatusJobUnreadable = 0x800;

// Where the close request of a released record's window goes: the link to
// the main program, which drops it while it is not connected.
class RecordWindows {
 public:
  virtual ~RecordWindows() = default;
  virtual void RequestClose(const std::string& record_file) = 0;
};

struct ReleaseContext {
  // Null while the set is closed: nothing is written then.
  const kelo::sqlite::Database* database = nullptr;
  // Null while the link is not set up.
  RecordWindows* windows = nullptr;
  // The archive folder of the records, empty when none is set.
  std::string record_folder;
  // The local day of the release, the expiry's start when the job carries
  // no cycle end.
  std::chrono::sys_days today{};
  AssignLog log;
  // An audit-trail entry: level, text, user name; none when unset.
  std::function<void(int level, const std::string& text, const std::string& user)> audit;
};

// What the ERP's release report takes of a release job, stored or not.
struct ReleasedProcess {
  std::uint32_t process_id = 0;
  // ProcID as the job gives it.
  std::string process_text;
  // The ERP's id of the process's device, 0 when none is known.
  std::int64_t erp_device_id = 0;
  std::string pdf_file;
  std::string kelo_id;
  std::string outcome;
  std::string clearing;
  std::string user;
  // "y-m-d h:m:s".
  std::string start;
  std::string end;
  std::string cycle;
  std::string created;
  // The job's instruments in its order.
  std::vector<std::int64_t> instrument_ids;
};

struct ReleaseOutcome {
  std::uint32_t status_bits = 0;
  // The unit was committed.
  bool stored = false;
  // The inserted load's id for a new load, else the job's LoadID.
  std::int64_t load_id = 0;
  // The record's document in the archive folder, for the ERP report.
  std::string document_path;
  // None when the job was unreadable or no release job.
  std::optional<ReleasedProcess> released;
};

ReleaseOutcome StoreReleaseJob(const ReleaseContext& context, std::u16string_view document);

// "%Y-%m-%d 23:59:59" of the start day plus the durability in days, read
// as the C library reads a number (none gives 0 days).
std::string ExpiryFromDurability(std::string_view durability, std::chrono::sys_days start);

// The day of a cycle end written "d.m.y h:m:s" or "y-m-d h:m:s"; none when
// the text holds no valid date.
std::optional<std::chrono::sys_days> DayOf(std::string_view time_stamp);

// "d.m.y h:m:s" as "y-m-d h:m:s"; a text whose date holds no point
// unchanged.
std::string DottedDateToIso(std::string_view text);

// The instrument part of the received job under a fixed header, every
// backslash doubled, as the load row keeps it.
std::string StoredLoadDocument(std::string_view received);

// The record's data file beside its PDF: a last extension ".pdf" becomes
// ".vsf"; folders are left alone.
std::string RecordFileOf(std::string_view pdf_file);

// The record folder followed by the PDF path from its "records" folder on
// (either separator, any letter case); the folder alone when there is none.
std::string DocumentPath(std::string_view record_folder, std::string_view pdf_file);

}  // namespace kelo::controller::assign
