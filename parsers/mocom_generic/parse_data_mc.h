// CParseDataMc: the Mocom frame cutter over the raw bytes. Only a frame's
// beginning waits for more bytes, and never beyond one frame; a start that
// does not make a sound frame (line end missing, check sum wrong) is
// dropped up to the next 'S', a buffer without one is cleared, so every
// call makes progress. Whole frames refused three times in a row (a line
// whose settings garble every frame) say so in the device message until a
// frame is read again.
#pragma once

#include "parsers/binary_data/parse_data_packets.h"
#include "parsers/framework/refusal_streak.h"

namespace kelo::parsers::mocom {

class CParseDataMc : public CParseDataPackets {
 public:
  static constexpr unsigned kRefusedInARow = 3;

  CTokenPtr NextToken(kelo::corelib::CManagedObject* context) override;

 protected:
  CTokenPtr Recognise(bool* need_more) const override;
  void Resynchronise() override;

 private:
  CRefusalStreak refused_{kRefusedInARow};
};

}  // namespace kelo::parsers::mocom
