// CStoreStreamData: the record's "StreamData" section, whose stream of the
// same name keeps the device's text output line by line.
#pragma once

#include "parsers/framework/store_section.h"

namespace kelo::parsers {

class CStoreStreamData : public CStoreSection {
 public:
  explicit CStoreStreamData(ULONG parameter = 0) : parameter_(parameter) {}

  bool AddText(const char* text) const;
  // The construction parameter into the section, when it is not 0.
  bool WriteParameter() const;

 private:
  ULONG parameter_;
};

}  // namespace kelo::parsers
