// Converters turn the content of one data object into another; this one
// writes and reads hexadecimal text.
#pragma once

#include "platform/corelib/variants/data_object.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::corelib {

class CConverterObject : public CManagedObject {
 public:
  virtual bool Convert(CDataObject* source, CDataObject* target, int direction) = 0;
};

class CConverterHexadecimal : public CConverterObject {
 public:
  static constexpr int kHexToBytes = 1;
  static constexpr int kBytesToHex = 2;

  // kHexToBytes: n digits (either case) give (n + 1) / 2 bytes; a last lone
  // digit is the high half of its byte; any other character fails the
  // conversion. kBytesToHex: two lower-case digits per byte and a zero.
  // A caller converting into a string object calls its EndUpdate after.
  bool Convert(CDataObject* source, CDataObject* target, int direction) override;
};

}  // namespace kelo::corelib
