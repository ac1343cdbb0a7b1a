// The telegrams of the Hawo sealer dialogue: one ASCII "RF" command (closed
// by CR LF) and its text answer, whose value goes into the result set. The
// command depends on the machine type where the sealer families differ.
#pragma once

#include <string>
#include <string_view>

#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"
#include "protocols/hawo/result_set_hawo.h"

namespace kelo::hawo {

enum TelegramKind : int {
  KindNone = -1,
  KindBatchCounterMachine = 0,
  KindBatchCounterUser = 1,
  KindChargeNumber = 2,
  KindContactPressure = 3,
  KindDateOfExpiry = 4,
  KindMachineNumber = 5,
  KindMachineType = 6,
  KindTemperature = 7,
  KindTime = 8,
  KindDurationOrVelocity = 9,
  KindUser = 10,
  KindOk = 11,
};

enum TelegramStatus : int { StatusRequestDue = 0, StatusAnswerAwaited = 1, StatusRefused = 2, StatusEmpty = 3 };
// ParseValue: 0 taken, otherwise StatusRefused or StatusEmpty.
inline constexpr int kValueTaken = 0;

class CTelegram : public kelo::corelib::CManagedObject {
 public:
  // Flag bit 0: the telegram itself waits for "OK".
  static constexpr BYTE kWaitsForOk = 1;

  CTelegram(int kind, LONG machine_type, BYTE flags = 0)
      : kind_(kind), machine_type_(machine_type), flags_(flags) {}

  // With a request due: writes the command (if any) and awaits the answer.
  virtual bool SendRequest(VARIANT* output);
  // Answers the new status (StatusAnswerAwaited while no line is complete).
  virtual int ParseAnswer(const BYTE* data, ULONG size, CResultSetHawo& results) = 0;
  virtual std::string GetCommand() const = 0;
  virtual int ParseValue(std::string_view text, CResultSetHawo& results) = 0;

  int GetStatus() const { return status_; }
  void SetStatus(int status) { status_ = status; }
  int GetKind() const { return kind_; }
  LONG GetMachineType() const { return machine_type_; }
  BYTE GetFlags() const { return flags_; }

 protected:
  // The HM 46 and HM 66 (types 4 and 6), and the HM 7 and HD 6 (7 and 9),
  // share their commands.
  bool IsHm46OrHm66() const { return machine_type_ == 4 || machine_type_ == 6; }
  bool IsHm7OrHd6() const { return machine_type_ == 7 || machine_type_ == 9; }

 private:
  int status_ = StatusRequestDue;
  int kind_;
  LONG machine_type_;
  BYTE flags_;
};

class CTelegramHawo : public CTelegram {
 public:
  using CTelegram::CTelegram;
  int ParseAnswer(const BYTE* data, ULONG size, CResultSetHawo& results) override;
};

// A new telegram of the kind for the machine type (null for an unknown kind).
kelo::corelib::CManagedObjectPtr<CTelegram> CreateTelegram(int kind, LONG machine_type);

// The machine type named by an "RF59" answer, 0 when unknown.
LONG MachineTypeFromText(std::string_view text);
// Day, month, year / 100, year % 100, hour, minute in BCD from a date and
// time in German notation; false when the text is no date.
bool TimeToBcd(std::string_view text, BYTE bcd[6]);

}  // namespace kelo::hawo
