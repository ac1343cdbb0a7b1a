/*
 * Holds one sealing in two forms side by side, a fixed byte array and a row of text slots, and
 * hands over the one the mode selects. HandOver runs Prepare first, because in text mode GetData
 * and GetSize describe the joined string that Prepare builds. Values stay in place after a
 * hand-over until ClearSealingValues or Reset.
 */
#include "protocols/hawo/result_set_hawo.h"

#include <algorithm>

#include "platform/corelib/variants/com_safe_array_ext.h"

namespace kelo::hawo {

using kelo::corelib::CComSafeArrayExt;

bool CResultSet::HandOver(VARIANT* result) {
  if (result == nullptr || !Prepare() || GetSize() == 0) return false;
  return CComSafeArrayExt::FromBytes(result, GetData(), GetSize());
}

bool CResultSetHawo::Prepare() {
  text_record_.clear();
  for (int slot = 0; slot < kSlotCount; ++slot) {
    text_record_ += texts_[slot];
    text_record_ += slot + 1 < kSlotCount ? '\n' : '\r';
  }
  return true;
}

const BYTE* CResultSetHawo::GetData() const {
  return mode_ == ModeBinary ? binary_.data() : reinterpret_cast<const BYTE*>(text_record_.data());
}

ULONG CResultSetHawo::GetSize() const {
  return mode_ == ModeBinary ? static_cast<ULONG>(kBinarySize) : static_cast<ULONG>(text_record_.size());
}

void CResultSetHawo::Reset() {
  binary_.fill(0);
  for (auto& text : texts_) text.clear();
  last_counter_ = -1;
  current_counter_ = -1;
}

// Bytes 0 to 7 and byte 12 survive, as do the text slots for machine number, machine counter and
// machine type, so these need not be set again for each sealing.
void CResultSetHawo::ClearSealingValues() {
  std::fill(binary_.begin() + FieldBatchCounterUser, binary_.begin() + FieldMachineType, 0);
  std::fill(binary_.begin() + FieldTemperature, binary_.end(), 0);
  for (int slot : {SlotUser, SlotChargeNumber, SlotDateOfExpiry, SlotTime, SlotTemperature, SlotContactPressure,
                   SlotDurationOrVelocity})
    texts_[slot].clear();
}

void CResultSetHawo::SetText(int slot, std::string_view text) {
  if (slot >= 0 && slot < kSlotCount) texts_[slot] = text;
}

// Low byte first: 1234 (0x04D2) is stored as D2 04 00 00.
void CResultSetHawo::PutInt32(size_t at, LONG value) {
  for (int i = 0; i < 4; ++i) binary_[at + i] = static_cast<BYTE>(static_cast<DWORD>(value) >> (8 * i));
}

void CResultSetHawo::PutInt16(size_t at, SHORT value) {
  binary_[at] = static_cast<BYTE>(value);
  binary_[at + 1] = static_cast<BYTE>(static_cast<WORD>(value) >> 8);
}

// The whole field is zeroed first, so a shorter text leaves no tail of a longer one; size must be
// at least 1.
void CResultSetHawo::PutText(size_t at, size_t size, std::string_view text) {
  size_t n = std::min(text.size(), size - 1);
  std::fill(binary_.begin() + at, binary_.begin() + at + size, 0);
  std::copy(text.begin(), text.begin() + n, binary_.begin() + at);
}

void CResultSetHawo::PutTime(const BYTE bcd[6]) { std::copy(bcd, bcd + 6, binary_.begin() + FieldTime); }

// -1 means no counter seen yet: reading 100 then 101 returns false, then true, and a second call
// without a new reading returns false.
bool CResultSetHawo::CounterChanged() {
  bool changed = last_counter_ != -1 && current_counter_ != last_counter_;
  last_counter_ = current_counter_;
  return changed;
}

}  // namespace kelo::hawo
