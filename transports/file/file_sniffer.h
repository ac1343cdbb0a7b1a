// Sniffers accept a file by its first block only, so a file meant for
// another device is left where it is.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::commfile {

class CFileSniffer : public kelo::corelib::CManagedObject {
 public:
  virtual bool Accept(const BYTE* bytes, size_t n) = 0;
  virtual void Reset() = 0;
};

// Accepts a file whose first block holds one of the texts (TAB separated).
class CFileSnifferString : public CFileSniffer {
 public:
  explicit CFileSnifferString(const std::string& texts);
  bool Accept(const BYTE* bytes, size_t n) override;
  void Reset() override {
    decided_ = false;
    accepted_ = false;
  }

 private:
  std::vector<std::string> texts_;
  bool decided_ = false;
  bool accepted_ = false;
};

}  // namespace kelo::commfile
