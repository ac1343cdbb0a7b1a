// The import of released records that the import worker finds (command
// 32863): the first queued file is taken only when it is a regular file
// of its own inside the configured import folder; a name that leads
// outside (a "..", a link) is dropped from the queue and its file left
// alone. A file that is no exported release, or whose release names no
// plain record file, is deleted, as it can never be imported. A release
// goes to the document of its record in the records folder, which checks
// the user's rights and signs like a release made in the program; once
// the document has had it, the file is deleted. Where no record document
// can take it (the record is not there yet), the file stays for a later
// round. A release nobody signed (the log-in was cancelled, or its user
// lacks the right) is kept and set aside until a user with the right logs
// in.
//
// GUI thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/engine_services.h"
#include "frame/app/workers/thread_import.h"

namespace kelo::frame {

using kelo::app::kClassExportedRelease;

// Whether the path names a regular file (not a link) below the folder,
// with no ".." on the way and no link among its folders.
bool IsRegularFileInside(const std::string& path, const std::string& folder);

// What happened to the queued file.
enum class ImportOutcome { kNothingQueued, kRefused, kDeleted, kKeptForLater, kSetAside };

// What a record document did with a release handed to it.
enum class ReleaseTaken {
  kNoDocument,  // no record document can be had for the path
  kTaken,       // the document has had it (released, or it never can be)
  kNotSigned,   // nobody with the right signed it
};

// Hands the release to the document of the record file at `record_path`,
// opened for it when it is not open.
using ReleaseTaker = std::function<ReleaseTaken(const CString& record_path, const kelo::corelib::CKeloStorage& release)>;

// `queue` is the import worker's queue (none: nothing is queued); the file
// system engine of `engines` opens the release.
ImportOutcome ImportQueuedRelease(kelo::app::CThreadImport* queue, const kelo::app::CEngineServices& engines,
                                  const ReleaseTaker& take);

}  // namespace kelo::frame
