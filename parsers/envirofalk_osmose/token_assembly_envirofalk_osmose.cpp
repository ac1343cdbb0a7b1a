/*
 * Reads the poll's answer records and gathers their values into passes. OnTelegram checks a
 * record, maps its address to a sensor and adds the sample to the pending token; the last address
 * makes it call ClosePass, which releases that token and counts passes towards the record's bound.
 */
#include "parsers/envirofalk_osmose/token_assembly_envirofalk_osmose.h"

#include <cstring>

#include "platform/corelib/system/endian.h"
#include "parsers/envirofalk_osmose/envirofalk_sensors.h"
#include "parsers/framework/token_value.h"

namespace kelo::parsers::envirofalk {

using kelo::corelib::CEndian;

namespace {

constexpr BYTE kAnswerRole = 0;
// Payload offsets of the Modbus TCP answer.
constexpr unsigned kTransaction = 0;
constexpr unsigned kFrameLength = 4;
constexpr unsigned kByteCount = 8;
constexpr unsigned kValue = 9;
constexpr unsigned kValueEnd = 11;
// The frame's head before its length field's count begins.
constexpr unsigned kFrameHead = 6;
constexpr BYTE kOneValue = 2;

// Copied out with memcpy because the field may be unaligned; bytes 01 2C come back as 0x012C, or
// 300.
WORD BigEndianAt(const BYTE* bytes) {
  WORD stored;
  std::memcpy(&stored, bytes, sizeof stored);
  return CEndian::Swap16(stored);
}

const AddressSensor* SensorOf(unsigned address) {
  for (const AddressSensor& entry : kAddresses) {
    if (entry.address == address) return &entry;
  }
  return nullptr;
}

}  // namespace

void CTokenAssemblyEnviroFalkOsmose::OnTelegram(const CTelegramRecord& record) {
  if (record.Role() != kAnswerRole || record.PayloadLength() < kValueEnd) return;
  const BYTE* frame = record.Payload();
  // A normal answer declares 5, and 6 + 5 gives the 11 bytes up to kValueEnd; a declared 6 would
  // need 12.
  const unsigned declared = kFrameHead + BigEndianAt(frame + kFrameLength);
  if (declared > record.PayloadLength() || frame[kByteCount] != kOneValue) return;
  // The poll sends the address low byte first as transaction.
  const unsigned address = frame[kTransaction] | (static_cast<unsigned>(frame[kTransaction + 1]) << 8);
  const AddressSensor* entry = SensorOf(address);
  if (entry == nullptr) return;
  Data().AddValue(CTokenValueSensor(kSensors[entry->sensor].identifier, BigEndianAt(frame + kValue)), 0);
  // Runs after AddValue, so the last address's own sample belongs to the pass it closes.
  if (address == kLastAddress) ClosePass();
}

void CTokenAssemblyEnviroFalkOsmose::ClosePass() {
  Data().EmitValue(CTokenValueRunning(true), 0);
  Data().EmitValue(CTokenValueSucceeded(true), 0);
  Data().CommitToken();
  // Passes 1 to 1439 return here; the 1440th goes on to end the record and restart the count.
  if (++passes_ < kPassesPerRecord) return;
  Data().EmitValue(CTokenValueRunning(false), 0);
  passes_ = 0;
}

}  // namespace kelo::parsers::envirofalk
