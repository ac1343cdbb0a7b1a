/*
 * Turns requests into frames and answers into fields of a status record. BuildRequest writes the
 * frame and leaves the data to the virtual WriteRequestData of the concrete telegram. For an
 * answer the caller goes through IsAnswerComplete, CheckAnswer and ParseAnswer in this order,
 * because ParseAnswer looks at the length only and not at the address or CRC. A telegram keeps
 * nothing of an answer: what is parsed goes straight into the caller's record.
 */
#include "protocols/euronda/euronda_telegram.h"

#include <cstdio>
#include <string>

#include "protocols/ng/crc16.h"

namespace kelo::euronda {

using kelo::protocols::CCrc16;

namespace {

constexpr char kTab = '\t';
// The machine fields follow the status characters in these widths.
constexpr WORD kMachineFieldWidths[] = {8, 8, 6, 8, 6, 4, 4, 4, 2, 2, 2, 2};
// ParseAnswer walks both tables with one index, so a field added to only one of them has to stop
// the build.
static_assert(std::size(kMachineFieldWidths) == kMachineFields.size());
// Machine answers carry their text behind 2 characters of data, sensor answers behind 6.
constexpr size_t kMachineTextStart = 2, kSensorTextStart = 6;

// Takes both letter cases and refuses the whole text at the first other character. There is no
// overflow check: the callers pass at most 4 digits, which fit easily.
std::optional<DWORD> ParseHex(std::string_view text) {
  if (text.empty()) return std::nullopt;
  DWORD value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<DWORD>(digit);
  }
  return value;
}

// Every second character, starting with the second.
std::string OddCharacters(std::string_view text) {
  // "0A0B" gives "AB"; a last character without a partner is left out.
  std::string out;
  for (size_t i = 1; i < text.size(); i += 2) out.push_back(text[i]);
  return out;
}

WORD Crc(const BYTE* bytes, ULONG count) {
  CCrc16 crc;
  crc.UpdateBlock(bytes, count, true);
  return crc.GetValue();
}

}  // namespace

// The text is formatted in a local buffer because snprintf adds a terminating zero, which would
// overwrite the character after the field in the target.
int CTelegram::WriteHexByte(char* target, BYTE value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  std::copy(text, text + 2, target);
  return 2;
}

int CTelegram::WriteHexWord(char* target, WORD value) {
  char text[5];
  std::snprintf(text, sizeof text, "%04X", value);
  std::copy(text, text + 4, target);
  return 4;
}

WORD CTelegram::GetRequestSize() const {
  WORD data = GetRequestDataSize();
  return data == 0 ? 0 : static_cast<WORD>(data + kFrameOverhead);
}

// The target must hold GetRequestSize() characters and gets no terminating zero. After a false
// return it may be partly written.
bool CTelegram::BuildRequest(char* target) const {
  WORD data = GetRequestDataSize();
  if (target == nullptr || data == 0) return false;
  target[0] = static_cast<char>(kStx);
  WriteHexByte(target + 1, address_);
  WriteHexWord(target + 3, data);
  if (WriteRequestData(target + kDataOffset) != data) return false;
  // For the machine request with its 6 data characters the CRC covers the 12 characters from
  // offset 1, stands at offset 13, and ETX closes the 18-character frame at offset 17.
  WriteHexWord(target + kDataOffset + data, Crc(reinterpret_cast<const BYTE*>(target + 1), kDataOffset - 1 + data));
  target[kDataOffset + data + 4] = static_cast<char>(kEtx);
  return true;
}

std::optional<WORD> CTelegram::GetAnswerDataLength(const BYTE* buffer, ULONG size) {
  if (buffer == nullptr || size < kDataOffset) return std::nullopt;
  auto length = ParseHex(std::string_view(reinterpret_cast<const char*>(buffer) + 3, 4));
  if (!length) return std::nullopt;
  return static_cast<WORD>(*length);
}

bool CTelegram::IsAnswerComplete(const BYTE* buffer, ULONG size) {
  if (buffer == nullptr || size < 8) return false;
  auto length = GetAnswerDataLength(buffer, size);
  // An unreadable length ends the wait at once: CheckAnswer then refuses the answer and the step
  // is repeated without waiting for the time-out.
  return !length || size >= *length + kFrameOverhead;
}

// Bytes after ETX are ignored, since the CRC and ETX are located by the length field and not by
// the size received.
bool CTelegram::CheckAnswer(const BYTE* buffer, ULONG size) const {
  auto length = GetAnswerDataLength(buffer, size);
  if (!length || size < *length + kFrameOverhead) return false;
  char address[2];
  WriteHexByte(address, address_);
  const char* text = reinterpret_cast<const char*>(buffer);
  if (buffer[0] != kStx || text[1] != address[0] || text[2] != address[1]) return false;
  ULONG crc_at = kDataOffset + *length;
  auto crc = ParseHex(std::string_view(text + crc_at, 4));
  return crc && *crc == Crc(buffer + 1, crc_at - 1) && buffer[crc_at + 4] == kEtx;
}

std::string_view CTelegram::AnswerData(const BYTE* answer, ULONG size) {
  auto length = GetAnswerDataLength(answer, size);
  if (!length || size < *length + kFrameOverhead) return {};
  return std::string_view(reinterpret_cast<const char*>(answer) + kDataOffset, *length);
}

WORD CTelegramRead::WriteRequestData(char* target) const { return static_cast<WORD>(WriteHexByte(target, command_)); }

WORD CTelegramReadMachine::WriteRequestData(char* target) const {
  int n = CTelegramRead::WriteRequestData(target);
  return static_cast<WORD>(n + WriteHexWord(target + n, 0));
}

WORD CTelegramReadSensors::WriteRequestData(char* target) const {
  int n = CTelegramRead::WriteRequestData(target);
  return static_cast<WORD>(n + WriteHexWord(target + n, index_));
}

// False only when the name cannot be located. Once the name is stored the result is true, even if
// the status or the fields are missing, so the caller goes on to the next step.
bool CTelegramReadMachine::ParseAnswer(const BYTE* answer, ULONG size, CStatusRecord& record) const {
  std::string_view data = AnswerData(answer, size);
  if (data.size() <= 1) return false;
  size_t tab = data.find(kTab, kMachineTextStart);
  if (tab == std::string_view::npos) return false;
  record.SetText(kMachineName, OddCharacters(data.substr(kMachineTextStart, tab - kMachineTextStart)));

  std::string_view rest = data.substr(tab + 1);
  auto status = ParseHex(rest.substr(0, 2));
  // With a status other than zero, or an unreadable one, only the name is taken from this answer.
  if (rest.size() < 2 || !status || *status != 0) return true;
  rest.remove_prefix(2);
  if (rest.find(kTab) == std::string_view::npos) return true;
  size_t at = 0;
  for (size_t i = 0; i < kMachineFields.size(); ++i) {
    WORD width = kMachineFieldWidths[i];
    if (at + width > rest.size()) continue;
    record.SetText(kMachineFields[i], rest.substr(at, width));
    at += width;
  }
  return true;
}

// Only empty data makes the caller ask again. An answer too short for a name, or without the tab
// that ends it, counts as answered and leaves the record as it was.
bool CTelegramReadSensors::ParseAnswer(const BYTE* answer, ULONG size, CStatusRecord& record) const {
  std::string_view data = AnswerData(answer, size);
  if (data.empty()) return false;
  if (data.size() <= kSensorTextStart) return true;
  std::string_view text = data.substr(kSensorTextStart);
  size_t tab = text.find(kTab);
  if (tab == std::string_view::npos) return true;
  std::string name = OddCharacters(text.substr(0, tab));
  for (char& c : name)
    if (c == '&') c = '.';
  // Sensor 5 takes the place after sensor 3.
  size_t slot = index_ < 4 ? index_ : 4;
  if (index_ <= 5) record.SetText(kSensorNames[slot], name);
  return true;
}

}  // namespace kelo::euronda
