// CKeloStoreFacilityExt: the facility snapshot of this installation, which
// the facility worker sends to the maker's online service, and the
// fingerprint of its configuration.
//
// The snapshot holds: the registry keys of the program (machine and user)
// and the system's error-reporting keys, the device database, the settings
// file, the system information and metrics, the effective paths and the
// file hashes of the program. It never holds the users file, and every
// password, PIN, key and secret is taken out of what it copies.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/stg/storage.h"
#include "store/kelo_store_facility.h"

namespace kelo::app {

class CKeloStoreFacilityExt : public kelo::store::CKeloStoreFacility {
 public:
  using kelo::store::CKeloStoreFacility::CKeloStoreFacility;

  // The facility as an XML storage document (line feeds, no root element,
  // an XML declaration, personal values masked), read from its start; none
  // for an empty store.
  CComPtr<IStream> GetStream() override;
  // Fills the storage with the snapshot; false only for an invalid storage.
  bool Fill(const kelo::corelib::CKeloStorage& storage) override;
  // The MD5 of the company's certificate store and the database's link
  // list, in upper-case hexadecimal; empty when it cannot be computed.
  CString ComputeText() override;
};

}  // namespace kelo::app
