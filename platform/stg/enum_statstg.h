// The enumerator of a storage's elements: a snapshot taken when it is made,
// in the directory's order (shorter names first, then by upper-cased name).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/stg/storage.h"

namespace kelo::stg {

struct ElementInfo {
  std::u16string name;
  DWORD type;
  ULONGLONG size;
  CLSID clsid;
  DWORD state_bits;
  FILETIME ctime, mtime;
};

class CEnumSTATSTG : public ComObject<IEnumSTATSTG> {
 public:
  CEnumSTATSTG(std::shared_ptr<const std::vector<ElementInfo>> items, std::size_t position)
      : items_(std::move(items)), position_(position) {}

  HRESULT Next(ULONG celt, STATSTG* rgelt, ULONG* pceltFetched) override;
  // S_OK only when all celt elements could be skipped; S_FALSE at the end.
  HRESULT Skip(ULONG celt) override;
  HRESULT Reset() override;
  HRESULT Clone(IEnumSTATSTG** ppenum) override;

 private:
  kelo::Mutex mutex_;
  std::shared_ptr<const std::vector<ElementInfo>> items_ KELO_GUARDED_BY(mutex_);
  std::size_t position_ KELO_GUARDED_BY(mutex_);
};

}  // namespace kelo::stg
