// The tokens of the files a Melag network box delivers. Each file is
// announced by a file line ("KeloFile:" or "FILE:" and its name); its lines
// are info lines ("<" and a code, values between "|"), data lines (">" and
// ";"-separated samples), end lines ("CRC:" or a column header) and text.
// Each token parses its unit (one line with its line feed) when it is made.
#pragma once

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::melag_netbox {

enum TokenKind : int { kKindRubbish = 0, kKindInfo = 1, kKindData = 2, kKindText = 3, kKindEnd = 4, kKindFile = 5 };

// Keys of the values of info, data and file tokens.
enum InfoKey : int {
  kInfoCode = 0,
  kSerialNumber = 1,
  kCycleCounter = 2,
  kStartDate = 3,
  kStartTime = 4,
  kProgramName = 6,
  kProgramSuffix = 7,
  kParametersFulfilled = 8,
  kFileName = 9,  // the name of the file whose info line started the cycle
  kA0Value = 10,
};
enum DataKey : int { kPhaseCode = 0, kElapsedTime = 1 };
enum FileKey : int { kName = 0 };

class CTokenMelagInfo : public CTokenStream {
 public:
  CTokenMelagInfo(const char* data, unsigned length);
  int GetKind() const override { return kKindInfo; }
  // Lets the connected state hand the cycle's first file name on.
  void SetFileName(const VARIANT& name) { MutableValues().Set(kFileName, name); }
};

class CTokenMelagData : public CTokenStream {
 public:
  CTokenMelagData(const char* data, unsigned length, LONG model_word);
  int GetKind() const override { return kKindData; }
};

// Text and end lines keep their unit.
class CTokenMelagLine : public CTokenStream {
 public:
  CTokenMelagLine(const char* data, unsigned length, int kind);
  bool IsValid() const override { return !GetText().empty(); }
  int GetKind() const override { return kind_; }

 private:
  int kind_;
};

class CTokenMelagFile : public CTokenStream {
 public:
  CTokenMelagFile(const char* data, unsigned length);
  int GetKind() const override { return kKindFile; }
};

// The recogniser chain; it always answers a token for a unit.
CTokenPtr Recognise(const char* data, unsigned length, LONG model_word);

}  // namespace kelo::parsers::melag_netbox
