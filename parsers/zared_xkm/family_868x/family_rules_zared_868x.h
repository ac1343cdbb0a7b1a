// CFamilyRulesZared868x: what a Zared family of the 868x design reads in
// its own way. The families share the reading of the data sets
// (CTokenAssemblyZared868x) and the cycle control (CReporterZared868x); a
// family gives its sensor columns, decides which cycle blocks are recorded
// and writes the header, event and footer lines of its records.
//
// The rules hold no state: one object serves every cycle of a parser.
#pragma once

#include <span>

#include "parsers/framework/token_helper.h"
#include "parsers/value_maps/values_map.h"
#include "platform/atl/coledatetime.h"

namespace kelo::parsers::zared_xkm {

// A record-table column and the sensor (class identifier) it feeds.
struct SensorColumn {
  const char* column;
  const char* sensor;
};

// The values a cycle's lines are written from: the cycle block's map, the
// identity block's (either may be null) and the cycle's times as the
// reporter settled them.
struct CycleValues {
  const CValuesMap* cycle = nullptr;
  const CValuesMap* ident = nullptr;
  COleDateTime start;
  COleDateTime end;
  // The start or end was not given by the device: it was taken from the
  // other end or from an event.
  bool start_taken = false;
  bool end_taken = false;
  // The device delivered the cycle's data broken: it never gives success.
  bool broken = false;
};

class CFamilyRulesZared868x {
 public:
  virtual ~CFamilyRulesZared868x() = default;

  // The family's name in log lines.
  virtual const char* Name() const = 0;
  // Whether a cycle opens when its cycle block is read, or only at its
  // first event item or record table.
  virtual bool OpensAtCycleBlock() const = 0;
  // Whether the cycle block's cycle is recorded; sets broken where the
  // family records it marked as broken.
  virtual bool Admits(const CValuesMap& cycle, bool& broken) const = 0;
  // Whether the start makes the cycle broken (called once, when it opens).
  virtual bool BrokenStart(const COleDateTime& /*start*/) const { return false; }
  virtual std::span<const SensorColumn> Columns() const = 0;

  // The cycle's opening tokens after the running flags: start, device id,
  // cycle counter, program name and the header lines.
  virtual void WriteHeader(const CycleValues& values, CTokenHelper& out) const = 0;
  // The lines of one event item (its block's map).
  virtual void WriteEvent(const CValuesMap& event, CTokenHelper& out) const = 0;
  // The result lines, success, result text and end.
  virtual void WriteFooter(const CycleValues& values, CTokenHelper& out) const = 0;
};

}  // namespace kelo::parsers::zared_xkm
