// CStatStg: owns one storage-statistics record and frees its name.
#pragma once

#include "platform/oleaut/oleaut_types.h"
#include "platform/stg/storage.h"

namespace kelo::corelib {

class CStatStg {
 public:
  CStatStg() = default;
  CStatStg(const CStatStg&) = delete;
  CStatStg& operator=(const CStatStg&) = delete;
  virtual ~CStatStg();

  // The record itself, for Stat calls.
  STATSTG* operator&() { return &stat_; }
  STATSTG& Get() { return stat_; }
  const STATSTG& Get() const { return stat_; }

  // False when the record has no name or the copy fails.
  bool GetName(BSTR* name) const;
  // The class id in braces (38 characters).
  bool GetClassIdText(BSTR* text) const;

 private:
  STATSTG stat_{};
};

}  // namespace kelo::corelib
