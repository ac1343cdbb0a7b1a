// CTokenMelagData: one sealing line of a Melag sealer: counter, serial
// number, date, time, temperature, contact pressure, speed, the limits of
// the three values ("max-min" each, blank-separated) and a closing field,
// ";"-separated. Valid when all of them were found.
#pragma once

#include "parsers/stream/token_stream.h"

namespace kelo::parsers { class CComParser; }

namespace kelo::parsers::melag_seal {

enum TokenKind : int { kKindRubbish = 0, kKindData = 1 };

enum DataKey : int {
  kCounter = 0,
  kSerialNumber = 1,
  kSealedAt = 2,
  kLimitsText = 3,
  kTemperatureMin = 4,
  kTemperatureMax = 5,
  kPressureMin = 6,
  kPressureMax = 7,
  kSpeedMin = 8,
  kSpeedMax = 9,
};

class CTokenMelagData : public CTokenStream {
 public:
  CTokenMelagData(const char* data, unsigned length);

  bool IsValid() const override { return found_ == kItems; }
  int GetKind() const override { return kKindData; }

  // The sealing value of the sensor (temperature 0, pressure 1, speed 2) as
  // the device printed it; 0 when it is missing.
  LONG GetValue(int sensor) const;
  // Whether the value keeps its limits; a missing limit is kept.
  bool IsWithinLimits(int sensor) const;

 private:
  static constexpr int kItems = 8;
  int found_ = 0;
};

// Every unit is a sealing line (valid or not).
CTokenPtr Recognise(const CComParser* parser, const char* data, unsigned length);

}  // namespace kelo::parsers::melag_seal
