// The frame's store manager: the texts of the sections the frame library
// itself describes.
#pragma once

#include "store/kelo_store_manager.h"

namespace kelo::store {

class CKeloStoreManagerKelo : public CKeloStoreManager {
 public:
  bool GetTable(const KeloStoreManagerEntry** entries, int* count) override;
};

}  // namespace kelo::store
