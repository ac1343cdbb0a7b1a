// The tokens of the Hamo washer lines. A line is a tag and "|", then
// fields separated by "}", each a name, a blank and a value; the protocol
// module adds a last field UPTIME, which no token reads. Tags are found
// anywhere in the line with case ignored, field names with their blank
// anywhere in a field with case kept; the first field of a name counts
// where a line holds one value of it. Each token parses its unit (one
// line with its line feed) in its constructor and consumes it.
//
// A value that does not convert (a job number or a temperature that is no
// integer) is left out; the rest of the line still counts.
#pragma once

#include <optional>
#include <string>

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::hamo {

enum HamoTokenKind : int {
  kHamoId = 0,
  kHamoStatus = 1,
  kHamoTemp = 2,
  kHamoDetergentLevel = 3,
  kHamoTempLimits = 4,
  kHamoWaterLevel = 5,
  kHamoErrors = 6,
  kHamoEndo = 7,
  kHamoRubbish = 8,
};

inline constexpr const char* kHamoSensor01 = "{8586F3C0-E9F6-458F-9036-D4904592F598}";  // tank
inline constexpr const char* kHamoSensor02 = "{8586F3C1-E9F6-458F-9036-D4904592F598}";  // air

// A line of a tag that carries nothing the record takes (DLEV, TLIM,
// WLVL, ENDO), and the base of the others.
class CTokenHamo : public CTokenStream {
 public:
  CTokenHamo(int kind, unsigned length) : CTokenStream(length), kind_(kind) {}
  int GetKind() const override { return kind_; }

 private:
  int kind_;
};

class CTokenHamoId : public CTokenHamo {
 public:
  CTokenHamoId(const char* data, unsigned length);
  // The value of the first "IC2000" field; empty without one.
  const std::string& GetIdentity() const { return identity_; }

 private:
  std::string identity_;
};

class CTokenHamoStatus : public CTokenHamo {
 public:
  CTokenHamoStatus(const char* data, unsigned length);
  // ACTY other than IDLE; a line without ACTY is idle.
  bool IsActive() const { return active_; }
  // LJE WCPLT or another LJE value; none without LJE.
  const std::optional<bool>& LastJobComplete() const { return last_job_complete_; }
  // PGMNAM1 and PGMNAM2 joined by ", "; empty without them.
  const std::string& GetProgramName() const { return program_; }
  const std::optional<ULONG>& GetJobNumber() const { return job_; }

 private:
  bool active_ = false;
  std::optional<bool> last_job_complete_;
  std::string program_;
  std::optional<ULONG> job_;
};

// The tank and air temperatures as samples of ten times their value.
class CTokenHamoTemp : public CTokenHamo {
 public:
  CTokenHamoTemp(const char* data, unsigned length);
};

class CTokenHamoErrors : public CTokenHamo {
 public:
  CTokenHamoErrors(const char* data, unsigned length);
  // The header line and every error number formatted; empty when the
  // line lists no error.
  const std::string& GetErrorText() const { return errors_; }

 private:
  std::string errors_;
};

// A line of no tag: it keeps the link alive and is valid when it holds text.
class CTokenHamoRubbish : public CTokenStreamRubbish {
 public:
  CTokenHamoRubbish(const char* data, unsigned length) : CTokenStreamRubbish(data, length) {}
  int GetKind() const override { return kHamoRubbish; }
};

// The token of the unit's tag, a rubbish token for a unit of none.
CTokenPtr RecogniseHamo(const char* data, unsigned length);

}  // namespace kelo::parsers::hamo
