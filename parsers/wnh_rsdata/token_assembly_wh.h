// CTokenAssemblyWh: the handler of W&H RS data lines. A data line is the
// marker "{>}", a record letter, a three-digit record number, one blank and
// the record text; the text up to its last '~' is the record (what follows
// is the device's check field, whose rule the device does not document, so
// it is not checked).
//
// C (cycle), D (device), E (error), I (information) and S (status) records
// are kept by number; C001 begins a new data set (C, E, I and S cleared, D
// kept). A V record is a sample set: a start date and time (C4, C3) that
// differ from the cycle's announce a new cycle with the D and C records as a
// table. An H record is the HTML cycle report, whose rows become the
// record's text lines; it ends the cycle with its result.
//
// Lines are bounded by kMaxLineBytes (a report is one line); a longer one is
// dropped with a log line.
#pragma once

#include <map>
#include <span>
#include <string>

#include "parsers/regex_module/token_assembly_capped.h"
#include "parsers/wnh_rsdata/report_scanner.h"

namespace kelo::parsers::wnh_rsdata {

inline constexpr unsigned kMaxLineBytes = 256u << 10;
// How long a cycle may run after a status record before it counts as lost.
inline constexpr ULONG kStatusTimeoutMs = 10800000;

enum LineId {
  kOtherLine = 0,
  kDataLine = 1,
};

// The line table, in the order the rows are tried.
std::span<const kelo::parsers::regex::ExpressionRow> RsDataExpressions();

struct RsDataSensor {
  const char* name;
  const char* identifier;
  std::size_t field;  // of the V record, counted from 0
  double factor;
};

inline constexpr RsDataSensor kSensors[] = {
    {"Sensor01", "{65C31FA0-FCA5-4F32-89A8-BCAFD5A86F01}", 1, 100.0},
    {"Sensor02", "{65C31FA1-FCA5-4F32-89A8-BCAFD5A86F01}", 2, 100.0},
    {"Sensor03", "{65C31FA2-FCA5-4F32-89A8-BCAFD5A86F01}", 6, 1000.0},
    {"Sensor04", "{65C31FA3-FCA5-4F32-89A8-BCAFD5A86F01}", 7, 100.0},
    {"Sensor05", "{65C31FA4-FCA5-4F32-89A8-BCAFD5A86F01}", 14, 100.0},
};

class CTokenAssemblyWh : public CTokenAssemblyRegExCapped {
 public:
  explicit CTokenAssemblyWh(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  using Records = std::map<unsigned, std::string>;

  void OnRecord();
  void OnCycleRecord(unsigned number, const std::string& text);
  void OnStatus(unsigned number, const std::string& text);
  void OnValues(const std::string& text);
  void OnReport(const std::string& text);
  // Announces a new cycle when C4 and C3 give a start other than the
  // stored one.
  void DetectStart();
  void EmitIdentityTable();
  void EmitIdentity();
  // The result text of the lowest error number; false without errors.
  bool EmitErrorResult();
  // Field 1 of a kept record; empty when there is none.
  std::string FieldOf(const Records& records, unsigned number) const;

  Records cycle_;
  Records device_;
  Records errors_;
  Records information_;
  Records status_;
  // The current line's pieces.
  char letter_ = 0;
  unsigned number_ = 0;
  std::string text_;
  // The start of the current cycle; VT_EMPTY before the first.
  DATE start_ = 0;
  bool has_start_ = false;
  kelo::parsers::wnh_rsdata::CReportScanner scanner_;
};

}  // namespace kelo::parsers::wnh_rsdata
