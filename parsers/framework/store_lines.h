// CStoreLines: the record's characteristic lines ("0203.Lines"); the parser
// only switches a line on or off.
#pragma once

#include "parsers/framework/store_section.h"

namespace kelo::parsers {

class CStoreLines : public CStoreSection {
 public:
  bool SetLineEnabled(const char* name, bool shown) const;
};

// The protocol parameters of the device's connection, opened on request.
// A parser writes here only what it keeps for the protocol's next run, so
// that no cycle is fetched twice or skipped; each write replaces the value
// and tells the protocol. The session token is a secret: it is stored
// sealed with the installation's key and never in clear.
class CStoreProtocolParameters : public CStoreSection {
 public:
  // The last cycle recorded (40), as the device names it.
  bool SetLastCycle(LPCSTR text) const;
  CString GetLastCycle() const;
  // The day from which the protocol asks for cycles (41); false for an
  // invalid date, which leaves the stored one.
  bool SetStartDate(const COleDateTime& date) const;
  // Whether the next run asks for everything the device holds (50).
  bool SetInitialRequest(bool initial) const;
  // The session token the device handed out (30); false when it cannot be
  // sealed, and then nothing is stored.
  bool SetSessionToken(LPCSTR token) const;
};

class CStoreDeviceConnection : public CStoreSection {
 public:
  CStoreProtocolParameters* GetSection();

 private:
  CStoreProtocolParameters parameters_;
};

}  // namespace kelo::parsers
