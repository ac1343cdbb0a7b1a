// CStoreLines: the record's characteristic lines ("0203.Lines"); the parser
// only switches a line on or off.
#pragma once

#include "parsers/framework/store_section.h"

class CStoreLines : public CStoreSection {
 public:
  bool SetLineEnabled(const char* name, bool shown) const;
};

// The connection section and its protocol parameters, opened on request;
// the parser writes nothing into them.
class CStoreProtocolParameters : public CStoreSection {};

class CStoreDeviceConnection : public CStoreSection {
 public:
  CStoreProtocolParameters* GetSection();

 private:
  CStoreProtocolParameters parameters_;
};
