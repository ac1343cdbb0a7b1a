// Results: what a dialogue passes on to the parser, collected under keys
// of a CDataNg and handed out by GetResult as one byte array.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"
#include "platform/corelib/system/uptime.h"
#include "protocols/ng/data_ng.h"

namespace kelo::protocols {

// Keys of the result data.
enum eResultKey : DWORD {
  kResultKeyAnswerKind = 1,  // binary: kind byte of the answer record; text: the answer text
  kResultKeyRequestKind = 2, // binary: kind byte of the request record; text: the request bytes
  kResultKeyAnswer = 3,
  kResultKeyRequest = 4,
};

// The framed record in which binary dialogues hand bytes to the parser.
struct TraceRecord {
  static constexpr WORD kMagic = 0xFEED;
  static constexpr BYTE kKindAnswer = 1, kKindRequest = 2;
  static constexpr BYTE kFormatLong = 1;
  static constexpr ULONG kShortHead = 6, kLongHead = 14;
  // The largest payload whose total length still fits the 16-bit field.
  static constexpr ULONG kMaxPayload = 0xFFFF - kLongHead;
};

class CResultNg : public kelo::corelib::CManagedObject {
 public:
  ~CResultNg() override = default;
  virtual CDataNg* GetData() { return nullptr; }
  virtual bool IsValid() { return false; }
  virtual bool GetResult(VARIANT*) { return false; }
};

class CResultNgSimple : public CResultNg {
 public:
  CDataNg* GetData() override;

 private:
  kelo::corelib::CManagedObjectPtr<CDataNg> data_;
};

class CResultPollBinary : public CResultNgSimple {
 public:
  explicit CResultPollBinary(BYTE format) : format_(format) {}
  bool IsValid() override;
  bool GetResult(VARIANT* target) override;

 private:
  // One record from the bytes under payloadKey; the payload key is removed
  // once the record is built.
  bool BuildRecord(DWORD kindKey, DWORD payloadKey, VARIANT* target);

  BYTE format_;
  kelo::corelib::CUptime clock_;
};

class CResultPollText : public CResultNgSimple {
 public:
  bool IsValid() override;
  bool GetResult(VARIANT* target) override;
};

}  // namespace kelo::protocols
