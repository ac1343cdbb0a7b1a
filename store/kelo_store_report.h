// The raw report of a record: the text stream of the device's "StreamData"
// section, read and written through a clone with its own position.
#pragma once

#include <optional>

#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreReport : public CKeloStore {
 public:
  enum Property : ULONG { VALUE_4 = 4 };

  CKeloStoreReport() = default;
  explicit CKeloStoreReport(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool OpenStream();
  bool CreateStream();
  bool Rewind();
  bool GetText(CString& text, std::optional<ULONG> start = std::nullopt);
  // Never creates the stream.
  bool SetText(LPCSTR text);
  ULONG GetValue4() const { return GetPropertyNumber(VALUE_4); }

 private:
  bool Hold(const kelo::corelib::CKeloStream& stream);

  kelo::corelib::CKeloStream stream_;
};

}  // namespace kelo::store
