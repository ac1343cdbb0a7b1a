// CKeloStorageCompareDevice: a comparison of two device storages that walks
// every entry (no difference stops it); the device settings view compares
// its storage with the copy taken when editing began.
#pragma once

#include "platform/corelib/storage_client/kelo_storage_compare.h"

namespace kelo::app {

class CKeloStorageCompareDevice : public kelo::corelib::CKeloStorageCompare {
 public:
  bool OnDifference(int, kelo::corelib::CKeloStorageCompareMapContainer*, kelo::corelib::CKeloStorageCompareMapContainer*) override {
    ++differences_;
    return false;
  }
  int GetDifferences() const { return differences_; }

 private:
  int differences_ = 0;
};

}  // namespace kelo::app
