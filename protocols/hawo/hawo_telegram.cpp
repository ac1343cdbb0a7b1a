/*
 * Turns one question to a Hawo sealer into an ASCII command and its text answer into values of the
 * result set. CreateTelegram picks the class for a kind and fixes the machine type, which
 * GetCommand uses where the families differ. SendRequest must come first and moves the telegram
 * from StatusRequestDue to StatusAnswerAwaited. ParseAnswer then gets the bytes received so far,
 * evens out the line ends and passes the trimmed text to the class's ParseValue. Each ParseValue
 * checks the text before it writes, so a refused answer leaves the result set as it was.
 */
#include "protocols/hawo/hawo_telegram.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/date.h"

namespace kelo::hawo {

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// German order puts the day before the month: "03.04.2024" is read as 3 April.
constexpr LCID kGerman = 7;
constexpr std::string_view kDigitsAndBlanks = "0123456789 ";
constexpr std::string_view kDateCharacters = "0123456789.:- ";
// A decimal comma is not in the set, so "2.5" passes and "2,5" is refused.
constexpr std::string_view kDecimalCharacters = "0123456789. ";

bool OnlyOf(std::string_view text, std::string_view allowed) {
  return !text.empty() && text.find_first_not_of(allowed) == std::string_view::npos;
}

// The leading number of the text's first `width` characters; false when it
// does not fit `limit`.
bool LeadingInteger(std::string_view text, size_t width, LONGLONG limit, LONGLONG* value) {
  // Leading blanks count towards the width: with 7, three blanks and "12345" are cut to three
  // blanks and "1234", which gives 1234.
  text = text.substr(0, width);
  size_t at = text.find_first_not_of(' ');
  LONGLONG n = 0;
  // Text of blanks alone skips the loop and gives 0, which counts as a number.
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
    n = n * 10 + (text[at] - '0');
    // Checking after each digit stops long before a LONGLONG can overflow; with kInt16Max, "32768"
    // fails at its last digit and value stays untouched.
    if (n > limit) return false;
  }
  *value = n;
  return true;
}

constexpr size_t kWhole = std::string_view::npos;
constexpr LONGLONG kInt32Max = std::numeric_limits<LONG>::max();
constexpr LONGLONG kInt16Max = std::numeric_limits<SHORT>::max();

// Texts that become one slot of the text record hold no line break.
bool IsOneLine(std::string_view text) { return !text.empty() && text.find('\n') == std::string_view::npos; }

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r";
  size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

// Every CR becomes LF, and runs of LF become one.
std::string NormaliseLines(const BYTE* data, ULONG size) {
  std::string text;
  text.reserve(size);
  for (ULONG i = 0; i < size; ++i) {
    char c = data[i] == '\r' ? '\n' : static_cast<char>(data[i]);
    // CR LF would otherwise give two LF: "12\r\n" ends as "12\n".
    if (c == '\n' && !text.empty() && text.back() == '\n') continue;
    text += c;
  }
  return text;
}

BYTE Bcd(int value) {
  BYTE low = static_cast<BYTE>(value);
  // This holds for 0 to 99 only: 59 gives 5 * 16 + 9 = 0x59.
  return static_cast<BYTE>((low / 10) * 16 + low % 10);
}

// This counter drives the dialogue: the state polls it and reads a sealing's values once it has
// changed.
class CTelegramBatchCounterMachine : public CTelegramHawo {
 public:
  explicit CTelegramBatchCounterMachine(LONG type) : CTelegramHawo(KindBatchCounterMachine, type) {}
  std::string GetCommand() const override { return IsHm46OrHm66() ? "RF6 G" : "RF8 S"; }
  int ParseValue(std::string_view text, CResultSetHawo& results) override {
    LONGLONG counter = 0;
    // Only the first 7 characters are read as the number, while the text slot gets the whole
    // answer.
    if (!OnlyOf(text, kDigitsAndBlanks) || !LeadingInteger(text, 7, kInt32Max, &counter)) return StatusRefused;
    results.SetText(CResultSetHawo::SlotBatchCounterMachine, text);
    results.PutInt32(CResultSetHawo::FieldBatchCounterMachine, static_cast<LONG>(counter));
    results.SetCurrentCounter(static_cast<LONG>(counter));
    return kValueTaken;
  }
};

class CTelegramBatchCounterUser : public CTelegramHawo {
 public:
  explicit CTelegramBatchCounterUser(LONG type) : CTelegramHawo(KindBatchCounterUser, type) {}
  // On types 4 and 6 both counters are asked with "RF6", and the letter after it tells them apart:
  // G for the machine's, S for the user's.
  std::string GetCommand() const override { return IsHm46OrHm66() ? "RF6 S" : "RF6"; }
  int ParseValue(std::string_view text, CResultSetHawo& results) override {
    // This is the one value that may be empty: the dialogue then waits for another answer instead
    // of sending the command again.
    if (text.empty()) return StatusEmpty;
    LONGLONG counter = 0;
    if (!OnlyOf(text, kDigitsAndBlanks) || !LeadingInteger(text, kWhole, kInt32Max, &counter)) return StatusRefused;
    results.PutInt32(CResultSetHawo::FieldBatchCounterUser, static_cast<LONG>(counter));
    return kValueTaken;
  }
};

class CTelegramChargeNumber : public CTelegramHawo {
 public:
  explicit CTelegramChargeNumber(LONG type) : CTelegramHawo(KindChargeNumber, type) {}
  // Type 3 is the HM 30, the one model whose command has the "A" here and in CTelegramUser.
  std::string GetCommand() const override { return GetMachineType() == 3 ? "RF4 A" : "RF4"; }
  int ParseValue(std::string_view text, CResultSetHawo& results) override {
    if (!IsOneLine(text)) return StatusRefused;
    results.SetText(CResultSetHawo::SlotChargeNumber, text);
    return kValueTaken;
  }
};

class CTelegramContactPressure : public CTelegramHawo {
 public:
  explicit CTelegramContactPressure(LONG type) : CTelegramHawo(KindContactPressure, type) {}
  std::string GetCommand() const override { return IsHm46OrHm66() ? "RF21 I" : "RF21"; }
  int ParseValue(std::string_view text, CResultSetHawo& results) override {
    if (!OnlyOf(text, kDigitsAndBlanks)) return StatusRefused;
    results.SetText(CResultSetHawo::SlotContactPressure, text);
    // The field gets at most 4 characters, one fewer than the width passed: "12345" is stored as
    // "1234", while the text slot keeps it all.
    results.PutText(CResultSetHawo::FieldContactPressure, 5, text.substr(0, 4));
    return kValueTaken;
  }
};

class CTelegramDateOfExpiry : public CTelegramHawo {
 public:
  explicit CTelegramDateOfExpiry(LONG type) : CTelegramHawo(KindDateOfExpiry, type) {}
  std::string GetCommand() const override { return IsHm7OrHd6() ? "RF3" : "RF3 A"; }
  int ParseValue(std::string_view text, CResultSetHawo& results) override {
    if (!OnlyOf(text, kDateCharacters)) return StatusRefused;
    results.SetText(CResultSetHawo::SlotDateOfExpiry, text);
    return kValueTaken;
  }
};

class CTelegramMachineNumber : public CTelegramHawo {
 public:
  explicit CTelegramMachineNumber(LONG type) : CTelegramHawo(KindMachineNumber, type) {}
  std::string GetCommand() const override { return "RF51"; }
  int ParseValue(std::string_view text, CResultSetHawo& results) override {
    LONGLONG number = 0;
    if (!OnlyOf(text, kDigitsAndBlanks) || !LeadingInteger(text, kWhole, kInt32Max, &number)) return StatusRefused;
    results.SetText(CResultSetHawo::SlotMachineNumber, text);
    results.PutInt32(CResultSetHawo::FieldMachineNumber, static_cast<LONG>(number));
    return kValueTaken;
  }
};

class CTelegramMachineType : public CTelegramHawo {
 public:
  explicit CTelegramMachineType(LONG type) : CTelegramHawo(KindMachineType, type) {}
  std::string GetCommand() const override { return "RF59"; }
  int ParseValue(std::string_view text, CResultSetHawo& results) override {
    LONG code = MachineTypeFromText(text);
    if (code == 0) return StatusRefused;
    // The slot gets the code and not the model's name: "HM 46" is stored as "4".
    results.SetText(CResultSetHawo::SlotMachineType, std::to_string(static_cast<unsigned long>(code)));
    results.PutByte(CResultSetHawo::FieldMachineType, static_cast<BYTE>(code));
    // The state reads this back after the answer and passes it to the telegrams it creates next.
    results.SetMachineType(code);
    return kValueTaken;
  }
};

class CTelegramTemperature : public CTelegramHawo {
 public:
  explicit CTelegramTemperature(LONG type) : CTelegramHawo(KindTemperature, type) {}
  std::string GetCommand() const override { return IsHm46OrHm66() ? "RF1 I" : "RF22"; }
  int ParseValue(std::string_view text, CResultSetHawo& results) override {
    LONGLONG degrees = 0;
    if (!OnlyOf(text, kDigitsAndBlanks) || !LeadingInteger(text, kWhole, kInt16Max, &degrees)) return StatusRefused;
    results.SetText(CResultSetHawo::SlotTemperature, text);
    results.PutInt16(CResultSetHawo::FieldTemperature, static_cast<SHORT>(degrees));
    return kValueTaken;
  }
};

class CTelegramTime : public CTelegramHawo {
 public:
  explicit CTelegramTime(LONG type) : CTelegramHawo(KindTime, type) {}
  std::string GetCommand() const override { return "RF2"; }
  int ParseValue(std::string_view text, CResultSetHawo& results) override {
    if (!OnlyOf(text, kDateCharacters)) return StatusRefused;
    results.SetText(CResultSetHawo::SlotTime, text);
    BYTE bcd[6] = {};
    // Text that is no date is still taken: the text slot keeps it and the six bytes are zero.
    if (!TimeToBcd(text, bcd)) std::fill(std::begin(bcd), std::end(bcd), 0);
    results.PutTime(bcd);
    return kValueTaken;
  }
};

class CTelegramDurationOrVelocity : public CTelegramHawo {
 public:
  explicit CTelegramDurationOrVelocity(LONG type) : CTelegramHawo(KindDurationOrVelocity, type) {}
  std::string GetCommand() const override { return IsHm46OrHm66() ? "RF20 I" : "RF20"; }
  int ParseValue(std::string_view text, CResultSetHawo& results) override {
    if (!OnlyOf(text, kDecimalCharacters)) return StatusRefused;
    results.SetText(CResultSetHawo::SlotDurationOrVelocity, text);
    results.PutText(CResultSetHawo::FieldDurationOrVelocity, 6, text.substr(0, 5));
    return kValueTaken;
  }
};

class CTelegramUser : public CTelegramHawo {
 public:
  explicit CTelegramUser(LONG type) : CTelegramHawo(KindUser, type) {}
  std::string GetCommand() const override { return GetMachineType() == 3 ? "RF5 A" : "RF5"; }
  int ParseValue(std::string_view text, CResultSetHawo& results) override {
    if (!IsOneLine(text)) return StatusRefused;
    results.SetText(CResultSetHawo::SlotUser, text);
    // A name over 20 characters is cut here but stays whole in the text slot.
    results.PutText(CResultSetHawo::FieldUser, 21, text.substr(0, 20));
    return kValueTaken;
  }
};

// Waits for the sealer to speak first: the empty command makes SendRequest write nothing, and
// kWaitsForOk keeps ParseAnswer from refusing the "OK" it is there to receive.
class CTelegramOk : public CTelegramHawo {
 public:
  explicit CTelegramOk(LONG type) : CTelegramHawo(KindOk, type, kWaitsForOk) {}
  std::string GetCommand() const override { return {}; }
  int ParseValue(std::string_view text, CResultSetHawo&) override {
    return text.find("OK") != std::string_view::npos ? kValueTaken : StatusRefused;
  }
};

}  // namespace

bool CTelegram::SendRequest(VARIANT* output) {
  if (status_ != StatusRequestDue) return false;
  std::string command = GetCommand();
  if (!command.empty()) {
    command += "\r\n";
    // On failure the status is still StatusRequestDue, so the same request can be tried again.
    if (output == nullptr ||
        !CComSafeArrayExt::FromBytes(output, command.data(), static_cast<ULONG>(command.size())))
      return false;
  }
  status_ = StatusAnswerAwaited;
  return true;
}

int CTelegramHawo::ParseAnswer(const BYTE* data, ULONG size, CResultSetHawo& results) {
  std::string text = NormaliseLines(data, size);
  // For the other telegrams an "OK" line refuses the whole answer: "OK\r\n180\r\n" gives
  // StatusRefused and not 180.
  if ((GetFlags() & kWaitsForOk) == 0 && text.find("OK\n") != std::string::npos) {
    // The parts are removed, but no value is taken from what is left.
    for (size_t at; (at = text.find("OK\n")) != std::string::npos;) text.erase(at, 3);
    SetStatus(StatusRefused);
  } else if (text.find('\n') != std::string::npos) {
    // Parsing waits for a line end, because "18" may be the start of "180". kValueTaken is 0 like
    // StatusRequestDue, so after a taken value the telegram could send again.
    SetStatus(ParseValue(Trim(text), results));
  }
  return GetStatus();
}

CManagedObjectPtr<CTelegram> CreateTelegram(int kind, LONG type) {
  switch (kind) {
    case KindBatchCounterMachine: return MakeManaged<CTelegramBatchCounterMachine>(type);
    case KindBatchCounterUser: return MakeManaged<CTelegramBatchCounterUser>(type);
    case KindChargeNumber: return MakeManaged<CTelegramChargeNumber>(type);
    case KindContactPressure: return MakeManaged<CTelegramContactPressure>(type);
    case KindDateOfExpiry: return MakeManaged<CTelegramDateOfExpiry>(type);
    case KindMachineNumber: return MakeManaged<CTelegramMachineNumber>(type);
    case KindMachineType: return MakeManaged<CTelegramMachineType>(type);
    case KindTemperature: return MakeManaged<CTelegramTemperature>(type);
    case KindTime: return MakeManaged<CTelegramTime>(type);
    case KindDurationOrVelocity: return MakeManaged<CTelegramDurationOrVelocity>(type);
    case KindUser: return MakeManaged<CTelegramUser>(type);
    case KindOk: return MakeManaged<CTelegramOk>(type);
    default: return nullptr;
  }
}

LONG MachineTypeFromText(std::string_view text) {
  // Blanks and case are dropped first, so "HM 85" is looked up as "hm85".
  std::string model;
  for (char c : text)
    if (c != ' ') model += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Model {
    const char* text;
    LONG code;
  };
  // A model is found anywhere in the answer and the first match wins; hm85 and hm88 share code 8.
  static constexpr Model kModels[] = {{"hd6", 9},  {"hm20", 2}, {"hm30", 3}, {"hm46", 4},
                                      {"hm66", 6}, {"hm7", 7},  {"hm85", 8}, {"hm88", 8}};
  for (const Model& m : kModels)
    if (model.find(m.text) != std::string::npos) return m.code;
  return 0;
}

// A "-" separates the date's fields where no "." comes before it, and the
// date from the time where one does.
bool TimeToBcd(std::string_view text, BYTE bcd[6]) {
  std::u16string date_text(text.begin(), text.end());
  size_t dot = text.find('.'), dash = text.find('-');
  // "24-12-2024 10:30" has no dot and becomes "24.12.2024 10:30". In "24.12.2024-10:30" the dot
  // comes first, so the dash becomes a blank, with the same outcome. Without a dash nothing is
  // replaced.
  char16_t replacement = (dot != std::string_view::npos && dot < dash) ? u' ' : u'.';
  std::replace(date_text.begin(), date_text.end(), u'-', replacement);
  DATE date = 0;
  kelo::oleaut::DateParts parts;
  if (FAILED(VarDateFromStr(date_text.c_str(), kGerman, 0, &date)) || !kelo::oleaut::SplitDate(date, &parts))
    return false;
  // The year is split so that each part stays below 100 for Bcd: 24.12.2024 10:30 gives the bytes
  // 24 12 20 24 10 30 in hex.
  const int values[6] = {parts.day, parts.month, parts.year / 100, parts.year % 100, parts.hour, parts.minute};
  for (int i = 0; i < 6; ++i) bcd[i] = Bcd(values[i]);
  return true;
}

}  // namespace kelo::hawo
