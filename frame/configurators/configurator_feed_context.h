// What the sources and targets of one task run work with, and the numbers
// they share: the source and target types, the transfers-store kinds and
// the one table that turns a data-feed entry's location number into the
// feed's place.
//
// A context is a plain value made when a task prepares a run: the site
// reference read then stays the run's even if the company is renamed
// meanwhile. The engines it points to must outlive every feed made with it.
#pragma once

#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "frame/app/engine_services.h"
#include "frame/configurators/configurator_feed.h"

namespace kelo::app {
class CKeloApp;
}

namespace kelo::configurators {

// What a source takes in.
inline constexpr LONG kSourceConfig = 1;
inline constexpr LONG kSourceClearing = 3;
inline constexpr LONG kSourceMsi = 4;
// What a target sends out: the workstation's releases.
inline constexpr LONG kTargetClearing = 1;

// Entries of the transfers store; kTransferAny asks a configuration source
// whether a file is new for any of its three parts.
inline constexpr LONG kTransferAny = 0;
inline constexpr LONG kTransferClearingReceived = 2;
inline constexpr LONG kTransferClearingSent = 3;
inline constexpr LONG kTransferMsi = 4;
inline constexpr LONG kTransferStock = 5;
inline constexpr LONG kTransferDevices = 6;
inline constexpr LONG kTransferLinks = 7;

// Accept's flag: with no nominee, reset the kind's fingerprint.
inline constexpr LONG kAcceptResetWhenNone = 1;

// The fingerprint that counts as no file taken.
inline constexpr const char* kResetFingerprint = "00000000000000000000000000000000";

// The transfer-file name kinds of the file-system handler.
inline constexpr int kFileMsi = 22;
inline constexpr int kFileConfigCsl = 23;
inline constexpr int kFileConfigZsl = 25;
inline constexpr int kFileClearingZsl = 27;
inline constexpr int kFileClearingRsl = 28;

// A data-feed entry (profile "Maintenance\DataFeed") names its place by
// number: 1 the online service, 2 the deposit folders. Answers kFeedRemote,
// kFeedLocal, or kFeedNone for any other number.
LONG FeedLocationOfEntry(DWORD number);
// The places of a data-feed list's enabled entries ("1\t1\n1\t2\n"), in
// its order; entries of no known place are left out.
std::vector<LONG> FeedLocationsOf(const CString& data_feed);

// What the program tells the online service of itself with every request:
// the profile's settings key and the product's version.
struct FeedProgram {
  CString registry_path;
  CString product_version;
};
// What the application tells of itself.
FeedProgram FeedProgramOf(const kelo::app::CKeloApp& app);

struct FeedContext {
  // Not owned; null leaves the feeds without transfers store and internet
  // engine (nothing counts as new, nothing is recorded or sent).
  const kelo::app::CEngineServices* engines = nullptr;
  // The name under which the online service knows this workstation; empty
  // while the workstation has no company, and then no transfer file is
  // looked for, downloaded, written or uploaded.
  CString site_reference;
  // Names the installation package; empty: none is looked for.
  CString installation_name;
  // Where taken files go; created when missing.
  CString transfer_folder;
  // The enabled deposit folders, in the profile's order, built-in entries
  // resolved. Each must be an existing folder when it is used.
  std::vector<CString> deposit_folders;
  // Sent with every internet request.
  CString registry_path;
  CString product_version;

  // The base name of a transfer-file name kind (kFile...), empty when the
  // name it needs is.
  CString BaseName(int file_kind) const;
  // The kind's extension, ".msi", ".csl", ".zsl" or ".rsl".
  static CString Extension(int file_kind);
};

// The context of the installation as it stands now: the site reference
// and installation name of its user file, the Transfer folder, the deposits
// of the profile, and what the program tells of itself.
FeedContext MakeFeedContext(const kelo::app::CEngineServices& engines, const FeedProgram& program);

}  // namespace kelo::configurators
