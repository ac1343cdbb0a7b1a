// CTokenAssemblyDryMaster: one line of the DryMaster, cells separated by
// ";" (no quotes, no escapes), is one whole drying cycle. Its tokens, each
// queued on its own: Running = true, the device id (the serial number, when
// the line has one), the
// start, four text tables (identity, start and stop, duration, filter
// states) with an empty line between them, Succeeded = true only for a
// complete line, the end and Running = false.
//
// Cells (0-based): 0 cabinet, 1 serial number, 2 channel, 3 user,
// 4 endoscope, 5 patient, 6 manual or automatic mode; 8-13 start hour,
// minute, second, day, month, year; 14-19 the same of the end; 20-22
// duration hours, minutes, seconds; 23, 24 compressor filter date-time and
// state; 25 + 2(c - 1), 26 + 2(c - 1) channel c's hose filter. A cell the
// line lacks shows "Invalid record"; a value read from a missing or non-
// numeric cell is none, and so is a date, time or duration built from one.
//
// Keeps nothing between lines. Not thread-safe; it runs on the thread that
// calls PutData.
#pragma once

#include "parsers/telegram_data/token_assembly_csv.h"

namespace kelo::parsers::drymaster {

class CTokenAssemblyDryMaster : public CTokenAssemblyCsv {
 public:
  // `parser` may be null.
  explicit CTokenAssemblyDryMaster(CComParser* parser = nullptr);

 protected:
  void OnFields(const Fields& fields) override;
};

}  // namespace kelo::parsers::drymaster
