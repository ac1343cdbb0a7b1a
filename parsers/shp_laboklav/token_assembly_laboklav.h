// CTokenAssemblyLaboklav: the log answers of an SHP Laboklav autoclave, as
// the polling protocol wraps them (CTelegramRecord, role 0 or 1), turned
// into the tokens of its cycles.
//
// An answer's payload: address, function, the log position (6 bytes), 4
// bytes, the byte count b of the items (big-endian), b / 6 items of 6 bytes
// and the check sum the protocol has tested. An item: byte 1 its type,
// byte 2 the channel, byte 3 the position or state code, bytes 4-5 the
// value (big-endian); a time stamp (type 0) holds the seconds since
// 1 January 2000 in bytes 2-5.
//
// A cycle runs from a state item 8 with a value to one with 0. Time stamps
// and measurements count only while it runs; a sample set of the nine
// channels ends when the channel number falls, at a time stamp (which
// places the sets after it) and at a state or alarm item. Each
// start clears the result of the cycle before, so that a cycle without a
// result item is not taken for succeeded.
//
// Not thread-safe; runs on the thread that calls PutData.
#pragma once

#include <string>

#include "parsers/telegram_data/token_assembly_binary_cct.h"

namespace kelo::parsers::laboklav {

class CTokenAssemblyLaboklav final : public CTokenAssemblyBinaryCct {
 public:
  explicit CTokenAssemblyLaboklav(CComParser* parser = nullptr) : CTokenAssemblyBinaryCct(parser) {}

  // The stage name of a code (the fall-back text names the code and the
  // high byte of its value).
  static std::string StageText(unsigned code, unsigned high_byte);
  // The result text of a result value, and whether it means success.
  static std::string ResultText(unsigned value, bool* succeeded);

 protected:
  void OnTelegram(const CTelegramRecord& record) override;

 private:
  void OnItem(const BYTE* item);
  void OnTimeStamp(const BYTE* item);
  void OnMeasurement(const BYTE* item);
  void OnState(const BYTE* item);
  void OnRunning(bool start);
  void OnAlarm(const BYTE* item);

  DATE last_time_ = 0;
  bool running_ = false;
  BYTE last_channel_ = 0;
  bool succeeded_ = false;
  std::string result_;
  unsigned program_ = 0;
};

}  // namespace kelo::parsers::laboklav
