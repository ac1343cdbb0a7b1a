// CParseDataHawoUsb: the cutter of the USB sealer's 54-byte records. Fewer
// bytes than a record wait for more; a whole record becomes a seal token;
// anything else is dropped up to and including the next zero byte that has
// a byte after it (the end of a text or of a record), and a buffer without
// one is cleared. So no call leaves a record's worth of bytes buffered.
#pragma once

#include "parsers/binary_data/parse_data_packets.h"

namespace kelo::parsers::hawo_usb {

class CParseDataHawoUsb : public CParseDataPackets {
 protected:
  CTokenPtr Recognise(bool* need_more) const override;
  void Resynchronise() override;
};

}  // namespace kelo::parsers::hawo_usb
