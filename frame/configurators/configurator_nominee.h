// CConfiguratorNominee: one file a source has received, with the time that
// orders it among the others and the fingerprint of its content by which
// the sources know whether it was taken before.
#pragma once

#include <memory>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::crypto {
class CCipherData;
}

namespace kelo::configurators {

using kelo::crypto::CCipherData;

class CConfiguratorNominee : public kelo::corelib::CManagedObject {
 public:
  // `order`: the file's time in seconds; `payload`: its full path; `key`:
  // the MD5 fingerprint of its content, 32 upper-case hexadecimal digits.
  CConfiguratorNominee(LONG order, const CString& payload, const CString& key)
      : order_(order), payload_(payload), key_(key) {}

  LONG GetOrder() const { return order_; }
  const CString& GetPayload() const { return payload_; }
  const CString& GetKey() const { return key_; }
  void SetPayload(const CString& payload) { payload_ = payload; }

  // The file's content in plain form, read without writing or following a
  // link; none for an empty path, a file that cannot be read or sealed
  // content that cannot be unsealed, an empty holder for an empty file.
  // `sealed`, when given, tells whether the file was sealed.
  std::shared_ptr<CCipherData> Decode(bool* sealed = nullptr) const;

 private:
  LONG order_;
  CString payload_;
  CString key_;
};

}  // namespace kelo::configurators
