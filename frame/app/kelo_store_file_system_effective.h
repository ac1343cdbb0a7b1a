// CKeloStoreFileSystemEffective ("KeloFsEffective"): where the program's
// files and folders lie, as the file-system handler answers: the store
// files, the folders, and the record folders of a placeholder device (so
// the snapshot shows where every device's folders lie).
#pragma once

#include "frame/app/kelo_store_collector.h"

namespace kelo::app {

class CKeloStoreFileSystemEffective : public CKeloStoreCollector {
 public:
  static LPCSTR GetClassId() { return "{9DA5456C-2A46-4AB0-A82E-FB776657F356}"; }
  static LPCSTR GetStorageName() { return "KeloFsEffective"; }
  bool Collect() override;
};

}  // namespace kelo::app
