// CParseDataTuttnauer: the record cutter over the raw bytes. Only the
// beginning of a record waits for more bytes; a record too short for its
// head and command, one of an unknown command and any byte outside a
// record are dropped up to the next 0xFEED head, so every call makes
// progress and lengths below a head's never loop.
//
// It owns the report line table, whose state runs from one printer-report
// record to the next.
#pragma once

#include "parsers/binary_data/parse_data_packets.h"
#include "parsers/tuttnauer_bytebus/report_line_table.h"

namespace kelo::parsers::tuttnauer {

class CParseDataTuttnauer : public CParseDataPackets {
 protected:
  CTokenPtr Recognise(bool* need_more) const override;
  void Resynchronise() override;

 private:
  // Offered every report line; Recognise is const towards the buffer only.
  mutable CReportLineTable table_;
};

}  // namespace kelo::parsers::tuttnauer
