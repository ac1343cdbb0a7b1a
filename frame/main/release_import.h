// The import of released records that the import worker finds (command
// 32863): the first queued file is taken only when it is a regular file
// of its own inside the configured import folder; a name that leads
// outside (a "..", a link) is dropped from the queue and its file left
// alone. A file that is no exported release is deleted, as it can never be
// imported. A release is applied only by its record's document, which
// checks the user's rights and the release's signature like a release made
// in the program; where no record document can take it, the file stays
// for a later round.
//
// GUI thread only.
#pragma once

#include <string>

namespace kelo::frame {

inline constexpr const char* kClassExportedRelease = "{08789267-1958-4172-B800-43A637EDE493}";

// Whether the path names a regular file (not a link) below the folder,
// with no ".." on the way and no link among its folders.
bool IsRegularFileInside(const std::string& path, const std::string& folder);

// What happened to the queued file.
enum class ImportOutcome { kNothingQueued, kRefused, kDeleted, kKeptForLater };

ImportOutcome ImportQueuedRelease();

}  // namespace kelo::frame
