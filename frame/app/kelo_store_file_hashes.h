// CKeloStoreFileHashes ("KeloFileHashes"): the MD5 and SHA-256 of every file
// of the program's folder and its sub-folders, one child per file named by
// a new compact name. A file that cannot be read gets empty digests; a
// folder that cannot be read adds nothing. Linked folders are not entered,
// so a loop of links cannot hold the scan.
#pragma once

#include <string>

#include "frame/app/kelo_store_collector.h"

namespace kelo::app {

class CKeloStoreFileHashes : public CKeloStoreCollector {
 public:
  static LPCSTR GetClassId() { return "{6810C516-A2B0-40AE-A24D-5EADCA4E3D10}"; }
  static LPCSTR GetStorageName() { return "KeloFileHashes"; }
  static LPCSTR GetEntryClassId() { return "{F2D10D12-3891-4D92-AC0D-6B96DE30FC09}"; }

  // The program's folder.
  bool Collect() override;
  bool CollectFolder(const std::string& folder);
};

}  // namespace kelo::app
