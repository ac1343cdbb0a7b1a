// Records as the Sirona protocol modules write them, for the tests: kind 1
// placed by the value poll's own table of record offsets, kinds 2 and 3
// and the messages through the DAC protocol's record writers.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"
#include "protocols/sirona/sirona_values.h"
#include "protocols/sirona_dac/dac_record.h"

namespace kelo::parsers::sirona::testing {

struct Status {
  unsigned kind = 1;
  unsigned status = 0;
  unsigned error = 0;  // kinds 2 and 3
  unsigned reading1 = 0;
  unsigned reading2 = 0;
  unsigned program = 0;
  unsigned variant = 0;
  std::uint32_t counter = 0;
  std::uint32_t serial = 0;
  bool test2 = false;
  std::uint64_t time = 0;  // hundredths of a second
};

inline std::string BytesOf(const VARIANT& value) {
  std::string bytes;
  if (value.vt != (VT_ARRAY | VT_UI1) || value.parray == nullptr) return bytes;
  for (LONG i = 0; i < static_cast<LONG>(value.parray->rgsabound[0].cElements); ++i) {
    BYTE byte = 0;
    if (FAILED(SafeArrayGetElement(value.parray, &i, &byte))) return {};
    bytes.push_back(static_cast<char>(byte));
  }
  return bytes;
}

// Kind 1: the answers of one poll round by value code, placed where the
// poll puts them, under the head the poll writes.
inline std::string OwnTableRecord(const Status& s) {
  const std::map<WORD, unsigned> answers = {
      {0x0039, s.status},           {0x0037, s.test2 ? 0x80u : 0u},  {0x001A, s.reading1 >> 8},
      {0x001B, s.reading1 & 0xFF},  {0x0020, s.reading2 >> 8},       {0x0021, s.reading2 & 0xFF},
      {0x200B, s.program},          {0x200D, s.variant},             {0x2000, s.counter % 100},
      {0x2001, s.counter / 100 % 100}, {0x2002, s.counter / 10000},  {0x2053, s.serial % 100},
      {0x2054, s.serial / 100 % 100},  {0x2055, s.serial / 10000}};
  std::array<BYTE, 37> record{};
  for (const kelo::sirona::ValueCode& value : kelo::sirona::kValueCodes) {
    record[value.record_offset] = static_cast<BYTE>(answers.at(value.code));
  }
  record[0] = 0xED;
  record[1] = 0xFE;
  record[2] = 37;
  for (int i = 0; i < 8; ++i) record[5 + i] = static_cast<BYTE>(s.time >> (8 * i));
  record[13] = 1;
  BYTE sum = 0;
  for (std::size_t i = 0; i + 1 < record.size(); ++i) sum = static_cast<BYTE>(sum + record[i]);
  record[36] = sum;
  return std::string(record.begin(), record.end());
}

// Kinds 2 and 3: the DAC process-data image with the fields of the record
// the parser reads.
inline std::string DacRecord(const Status& s) {
  BYTE image[dac_record::kProcessDataLength] = {};
  dac_record::PutBigEndian16(image, dac_record::kOffsetTemperature, static_cast<WORD>(s.reading1));
  dac_record::PutBigEndian16(image, dac_record::kOffsetPressure, static_cast<WORD>(s.reading2));
  dac_record::PutCycleCount(image, s.counter);
  image[23] = static_cast<BYTE>(s.program);
  image[24] = static_cast<BYTE>(s.variant);
  image[28] = static_cast<BYTE>(s.error);
  for (int i = 0; i < 3; ++i) {
    image[dac_record::kOffsetSerial + i] =
        static_cast<BYTE>(s.kind == 2 ? s.serial >> (8 * i) : (s.serial / (i == 0 ? 1 : i == 1 ? 100 : 10000)) % 100);
  }
  image[dac_record::kOffsetState] = static_cast<BYTE>(s.status);
  dac_record::SealProcessData(image, s.kind == 2 ? dac_record::kVariantUniversal : dac_record::kVariant2000, s.time);
  return std::string(reinterpret_cast<const char*>(image), sizeof image);
}

inline std::string StatusRecord(const Status& s) { return s.kind == 1 ? OwnTableRecord(s) : DacRecord(s); }

// A message record of type 3 (its last byte is no text) or 4.
inline std::string MessageRecord(dac_record::RecordType type, const std::string& run, std::uint64_t time = 0) {
  CComVariant record;
  if (!dac_record::WriteRun(&record, type, time, reinterpret_cast<const BYTE*>(run.data()),
                            static_cast<ULONG>(run.size()))) {
    return {};
  }
  return BytesOf(record);
}

// A head of the given length and type followed by `body` bytes of 0x11.
inline std::string Head(unsigned length, unsigned type, std::size_t body) {
  std::string head{'\xED', '\xFE', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8),
                   static_cast<char>(type)};
  return head + std::string(body, '\x11');
}

}  // namespace kelo::parsers::sirona::testing
