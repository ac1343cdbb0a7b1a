// CTelegram: one Mike3 request and its DLE-stuffed answer. The request is
// DLE, the command and its request data; the answer is 10 06 01, the data
// with every 0x10 doubled and an 8-bit sum of the data. A finished answer is
// acknowledged with 10 06 01; answers of interest become 47-byte records:
// the up-time of the answer in hundredths of a second (bytes 5 to 12, low
// byte first), the kind (byte 13) and the answer's data from byte 14.
#pragma once

#include <array>
#include <span>

#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"
#include "protocols/framework/buffer.h"
#include "protocols/mike3/working_set.h"

namespace kelo::mike3 {

class CTelegram : public kelo::corelib::CManagedObject {
 public:
  enum Status : DWORD { kRequestDue = 0, kAnswerAwaited = 1, kAnswerFinished = 2 };
  enum Kind : WORD { kErrorStates = 0, kInOutStates = 1, kOperatingData = 2, kOperatingState = 3, kStatistics = 4 };
  // What ParseAnswer made of the buffer.
  enum Outcome { kWaiting, kNegative, kRejected, kCompleted };

  static constexpr BYTE kDle = 0x10;
  static constexpr ULONG kRecordSize = 47;
  static constexpr ULONG kRecordUptimeOffset = 5;
  static constexpr ULONG kRecordUptimeSize = 8;
  static constexpr ULONG kRecordDataOffset = 14;
  static constexpr ULONG kMaxAnswerData = kRecordSize - kRecordDataOffset;
  static constexpr ULONG kMaxRequest = 4;
  using Record = std::array<BYTE, kRecordSize>;

  explicit CTelegram(CWorkingSet* workingSet) : working_set_(workingSet) {}
  ~CTelegram() override = default;

  // Low 16 bits the kind, high 16 bits a subtype.
  virtual DWORD GetKind() const = 0;
  virtual BYTE GetCommand() const = 0;
  virtual ULONG GetAnswerDataLength() const = 0;
  virtual ULONG GetSecondStageLength() const { return 0; }
  // Request data behind the command; answers the count written.
  virtual ULONG WriteRequestData(BYTE* target, ULONG room) const;
  // A checked answer's data (exactly GetAnswerDataLength bytes).
  virtual void OnAnswer(const BYTE* data, ULONG length, VARIANT* result) = 0;

  // Status 0: the request into output, status 1. False when nothing went out.
  bool SendRequest(VARIANT* output);
  // Status 1 only.
  Outcome ParseAnswer(kelo::protocols::CBuffer& buffer, VARIANT* result);
  // Status 2: 10 06 01 into output, status 0.
  bool SendAck(VARIANT* output);
  // Stamps the record with the up-time and the kind and hands it on.
  void PassOn(Record& record, VARIANT* result) const;

  DWORD GetStatus() const { return status_; }
  void SetStatus(DWORD status) { status_ = status; }
  WORD KindOf() const { return static_cast<WORD>(GetKind() & 0xFFFF); }

 protected:
  CWorkingSet& WorkingSet() const { return *working_set_; }
  // Copies an answer into a record from offset 14 and turns the big-endian
  // fields at the given data offsets into low byte first.
  static void PlaceSwapped(Record& record, ULONG at, const BYTE* data, ULONG length,
                           std::span<const ULONG> fieldOffsets, int width);

 private:
  DWORD status_ = kRequestDue;
  kelo::corelib::CManagedObjectPtr<CWorkingSet> working_set_;
};

class CTelegramErrorStates : public CTelegram {
 public:
  using CTelegram::CTelegram;
  DWORD GetKind() const override { return kErrorStates; }
  BYTE GetCommand() const override { return 0x07; }
  ULONG GetAnswerDataLength() const override { return 31; }
  void OnAnswer(const BYTE* data, ULONG length, VARIANT* result) override;
};

class CTelegramInOutStates : public CTelegram {
 public:
  CTelegramInOutStates(CWorkingSet* workingSet, BYTE group) : CTelegram(workingSet), group_(group) {}
  DWORD GetKind() const override { return kInOutStates | (static_cast<DWORD>(group_) << 16); }
  BYTE GetCommand() const override { return 0x05; }
  ULONG GetAnswerDataLength() const override { return CWorkingSet::kGroupBytes; }
  ULONG WriteRequestData(BYTE* target, ULONG room) const override;
  void OnAnswer(const BYTE* data, ULONG length, VARIANT* result) override;
  virtual BYTE GetGroup() const { return group_; }

 private:
  BYTE group_;
};


class CTelegramOperatingData : public CTelegram {
 public:
  using CTelegram::CTelegram;
  DWORD GetKind() const override { return kOperatingData; }
  BYTE GetCommand() const override { return 0x0F; }
  ULONG GetAnswerDataLength() const override { return 15; }
  void OnAnswer(const BYTE* data, ULONG length, VARIANT* result) override;
};

class CTelegramOperatingState : public CTelegram {
 public:
  using CTelegram::CTelegram;
  DWORD GetKind() const override { return kOperatingState; }
  BYTE GetCommand() const override { return 0x08; }
  ULONG GetAnswerDataLength() const override { return WorkingSet().HasLongOperatingState() ? 33 : 11; }
  void OnAnswer(const BYTE* data, ULONG length, VARIANT* result) override;
};

class CTelegramStatistics : public CTelegram {
 public:
  using CTelegram::CTelegram;
  DWORD GetKind() const override { return kStatistics; }
  BYTE GetCommand() const override { return 0x09; }
  ULONG GetAnswerDataLength() const override { return 33; }
  void OnAnswer(const BYTE* data, ULONG length, VARIANT* result) override;
};

}  // namespace kelo::mike3
