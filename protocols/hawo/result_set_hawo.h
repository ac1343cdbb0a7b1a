// The values of one sealing as the parser receives them: a 54-byte binary
// record (machine number, counters, machine type, temperature, time in BCD,
// duration or velocity, contact pressure, user) or a text record of ten
// slots (nine closed by LF, the last by CR).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::hawo {

class CResultSet : public kelo::corelib::CManagedObject {
 public:
  // Builds the record and copies it into Result; false when there is none.
  virtual bool HandOver(VARIANT* result);
  virtual bool Prepare() { return true; }
  virtual const BYTE* GetData() const = 0;
  virtual ULONG GetSize() const = 0;
};

class CResultSetHawo : public CResultSet {
 public:
  enum Mode : LONG { ModeText = 0, ModeBinary = 1 };
  enum TextSlot : int {
    SlotMachineNumber = 0,
    SlotUser = 1,
    SlotChargeNumber = 2,
    SlotDateOfExpiry = 3,
    SlotBatchCounterMachine = 4,
    SlotTime = 5,
    SlotTemperature = 6,
    SlotContactPressure = 7,
    SlotDurationOrVelocity = 8,
    SlotMachineType = 9,
    kSlotCount = 10,
  };
  // Binary record offsets.
  enum Field : size_t {
    FieldMachineNumber = 0,
    FieldBatchCounterMachine = 4,
    FieldBatchCounterUser = 8,
    FieldMachineType = 12,
    FieldTemperature = 13,
    FieldTime = 15,
    FieldDurationOrVelocity = 21,
    FieldContactPressure = 27,
    FieldUser = 32,
  };
  static constexpr size_t kBinarySize = 54;

  explicit CResultSetHawo(LONG mode) : mode_(mode) {}

  bool Prepare() override;
  const BYTE* GetData() const override;
  ULONG GetSize() const override;

  // Zeroes the record and its texts and forgets the counter.
  void Reset();
  // Forgets the values of the previous sealing before a new one is read,
  // so that a value that is not answered is never the one before.
  void ClearSealingValues();

  void SetText(int slot, std::string_view text);
  const std::string& GetText(int slot) const { return texts_[slot]; }
  void PutInt32(size_t at, LONG value);
  void PutInt16(size_t at, SHORT value);
  void PutByte(size_t at, BYTE value) { binary_[at] = value; }
  // At most size - 1 characters, zero-terminated.
  void PutText(size_t at, size_t size, std::string_view text);
  void PutTime(const BYTE bcd[6]);

  // The counter just read and whether it differs from the last one seen
  // (false for the first one); stores it as the last one seen.
  void SetCurrentCounter(LONG counter) { current_counter_ = counter; }
  bool CounterChanged();
  LONG GetLastCounter() const { return last_counter_; }
  void SetMachineType(LONG type) { machine_type_ = type; }
  LONG GetMachineType() const { return machine_type_; }
  const std::array<BYTE, kBinarySize>& GetBinary() const { return binary_; }

 private:
  LONG mode_;
  std::array<BYTE, kBinarySize> binary_{};
  LONG last_counter_ = -1;
  LONG current_counter_ = -1;
  LONG machine_type_ = -1;
  std::array<std::string, kSlotCount> texts_;
  std::string text_record_;
};

}  // namespace kelo::hawo
