// The option pages' connection to a cache: only the column catalogue, which
// it creates when missing and never drops, whatever the cache's version.
#pragma once

#include <memory>

#include "views/file_list/core/cache.h"

namespace kelo::views::file_list {

class CColumnsConfigurator : public CCache {
 public:
  bool Open() override {
    if (!OpenFile()) return false;
    columns_ = std::make_unique<CTableColumns>(db_);
    return columns_->Create();
  }
};

}  // namespace kelo::views::file_list
