/*
 * Builds the requests of the dialogue and turns answers into keys of the result's data store. A
 * telegram takes its first two request bytes from a table by id, and the base class does the
 * framing: GetState checks five bytes, Evaluate passes them to the kind's Decode and then consumes
 * them. The printout kind replaces those steps, as its data has no frame. The kinds share state
 * through the result keys, so order counts: the version must be decoded before the system state,
 * and the pressure type before the pressure. What a kind decides about the dialogue goes into its
 * own store as a verdict.
 */
#include "protocols/sirona_dac/telegram_dac_uni.h"

#include "protocols/sirona_dac/result_dac_uni.h"

namespace kelo::sirona_dac {

using kelo::protocols::CBuffer;
using kelo::protocols::CDataNg;
using kelo::protocols::CDataNgSimple;
using kelo::protocols::COutputNg;
using kelo::protocols::COutputNgDummy;
using kelo::protocols::CResultNg;
using kelo::protocols::kTelegramComplete;
using kelo::protocols::kTelegramError;
using kelo::protocols::kTelegramIncomplete;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

struct TelegramInfo {
  DacUniTelegram id;
  const char* name;
  BYTE c0, c1;
};

// Looked up by id, so the order of the rows is free except for the first, which InfoOf returns for
// an id without a row. SystemState and CheckStart send the same request and differ in how they
// decode the answer.
constexpr TelegramInfo kTelegrams[] = {
    {DacUniTelegram::DisablePrinter, "CTelegramDacUniDisablePrinter", '9', 'a'},
    {DacUniTelegram::SoftwareVersion, "CTelegramDacUniSoftwareVersion", 'v', 0},
    {DacUniTelegram::PressureType, "CTelegramDacUniPressureType", 'u', 'B'},
    {DacUniTelegram::SerialNumber, "CTelegramDacUniSerialNumber", 'w', 0},
    {DacUniTelegram::SystemState, "CTelegramDacUniSystemState", 's', 0},
    {DacUniTelegram::TemperatureChamber, "CTelegramDacUniTemperatureChamber", '0', 0},
    {DacUniTelegram::PressureChamber, "CTelegramDacUniPressureChamber", '1', 0},
    {DacUniTelegram::CycleCounter121, "CTelegramDacUniCycleCounter121", 'u', 'C'},
    {DacUniTelegram::CycleCounter134, "CTelegramDacUniCycleCounter134", 'u', 'c'},
    {DacUniTelegram::CycleCounterPrion, "CTelegramDacUniCycleCounterPrion", 'u', 'd'},
    {DacUniTelegram::ValidCycleData, "CTelegramDacUniValidCycleData", '$', 'a'},
    {DacUniTelegram::GetPrinterProtocol, "CTelegramDacUniGetPrinterProtocol", '$', 'O'},
    {DacUniTelegram::CheckStart, "CTelegramDacUniCheckStart", 's', 0},
    {DacUniTelegram::PrinterProtocol, "CTelegramDacUniPrinterProtocol", 0, 0},
};

const TelegramInfo& InfoOf(DacUniTelegram id) {
  for (const TelegramInfo& info : kTelegrams) {
    if (info.id == id) return info;
  }
  return kTelegrams[0];
}

// Rows of the temperature curve: raw values up to `last` give
// offset + raw × multiplier ÷ divisor.
struct TemperatureRow {
  int last;
  double offset, multiplier, divisor;
};

// The bounds must ascend, because DecodeDacTemperature derives each row's start from the bound
// before it: the second row covers 48 to 85.
constexpr TemperatureRow kTemperatureRows[] = {
    {47, -3, 1394, 1742},   {85, 15, 771, 2028},   {138, 26, 475, 1899}, {225, 37, 291, 1713},
    {391, 48, 168, 1396},   {672, 60, 97, 1082},   {835, 68, 78, 1020},  {1024, 68, 64, 830},
};

// Rounds half up and truncates toward zero, kept in 16 bits.
WORD Scaled(double value, double factor) {
  // The step through signed integers matters below zero: converting a negative double straight to
  // an unsigned type is undefined, while an int wraps to two's complement.
  return static_cast<WORD>(static_cast<int>(static_cast<long long>(value * factor + 0.5)));
}

// The software version bounds that decide what a unit offers.
constexpr DWORD kVersionCounters = 0x010224;
// Two separate ranges: 0x030700 has cycle data, but 0x040100 lies below the second range and has
// none.
bool HasCycleData(DWORD v) { return (v >= 0x030627 && v <= 0x03FFFF) || (v >= 0x040627 && v <= 0x04FFFF); }

enum class StateClass { Idle, Running, Unknown };

// The four version ranges join without gap or overlap, so for a given version just one of 0x39,
// 0x3B, 0x3E and 0x43 means idle. With version 0x010300 that is 0x3B, and 0x39 is then Unknown.
// Moving one bound means moving its neighbour too.
StateClass ClassOf(BYTE state, DWORD version) {
  if (state == 3 || state == 0xFD) return StateClass::Idle;
  if (state == 4 || state == 5) return StateClass::Running;
  if (state == 0x39 && version <= 0x010226) return StateClass::Idle;
  if (state == 0x3B && version >= 0x010227 && version <= 0x030305) return StateClass::Idle;
  if (state == 0x3E && version >= 0x030306 && version <= 0x03041D) return StateClass::Idle;
  if (state == 0x43 && version > 0x03041D) return StateClass::Idle;
  return StateClass::Unknown;
}

class CSoftwareVersion : public CTelegramDacUni {
 public:
  CSoftwareVersion() : CTelegramDacUni(DacUniTelegram::SoftwareVersion) {}
  bool Decode(const BYTE* a, CResultNg* result) override {
    CDataNg* data = result->GetData();
    // The first data byte is the highest, so versions compare as plain numbers: 1, 3, 0 give
    // 0x010300, which is above kVersionCounters and sets the counter flag.
    DWORD v = (static_cast<DWORD>(a[1]) << 16) | (static_cast<DWORD>(a[2]) << 8) | a[3];
    SetDacValue(data, kDacKeyVersion, v);
    SetDacFlag(data, kDacKeyHasCounters, v > kVersionCounters);
    SetDacFlag(data, kDacKeyHasCycleData, HasCycleData(v));
    return true;
  }
};

class CPressureType : public CTelegramDacUni {
 public:
  CPressureType() : CTelegramDacUni(DacUniTelegram::PressureType) {}
  bool Decode(const BYTE* a, CResultNg* result) override {
    result->GetData()->SetByte(kDacKeyPressureType, a[2]);
    return true;
  }
};

class CSerialNumber : public CTelegramDacUni {
 public:
  CSerialNumber() : CTelegramDacUni(DacUniTelegram::SerialNumber) {}
  bool Decode(const BYTE* a, CResultNg* result) override {
    // Lowest byte first, the reverse of the version: 0x34, 0x12, 0 give 0x1234, which is 4660.
    SetDacValue(result->GetData(), kDacKeySerial, a[1] | (static_cast<DWORD>(a[2]) << 8) | (static_cast<DWORD>(a[3]) << 16));
    return true;
  }
};

class CSystemState : public CTelegramDacUni {
 public:
  CSystemState() : CTelegramDacUni(DacUniTelegram::SystemState) {}
  bool Decode(const BYTE* a, CResultNg* result) override {
    CDataNg* data = result->GetData();
    BYTE state = a[1], program = a[2];
    data->SetByte(kDacKeyStateByte, state);
    StateClass c = ClassOf(state, GetDacValue(data, kDacKeyVersion));
    // An unknown state neither starts nor ends a cycle: the running flag, the program and the
    // verdict stay as they were.
    if (c == StateClass::Unknown) return true;
    bool running = c == StateClass::Running;
    // Must be read before the next line overwrites the flag, or no change would ever show.
    bool changed = running != GetDacFlag(data, kDacKeyRunning);
    SetDacFlag(data, kDacKeyRunning, running);
    // A start stores even program 0, so that the program or mark of the last cycle does not carry
    // over into the new one.
    if (changed && running) data->SetByte(kDacKeyProgram, program);
    bool ended = changed && !running;
    // A cycle that ran with program 0 and ends with state 3 gets the mark 200. If the unit named
    // program 7 during the run, 7 stays, even when the ending answer says 0.
    if (ended && state == 3 && GetDacValue(data, kDacKeyProgram, program) == 0) {
      data->SetByte(kDacKeyProgram, kProgramMarkEnded);
    } else if (program != 0) {
      data->SetByte(kDacKeyProgram, program);
    }
    SetVerdict(changed);
    return true;
  }
};

class CTemperatureChamber : public CTelegramDacUni {
 public:
  CTemperatureChamber() : CTelegramDacUni(DacUniTelegram::TemperatureChamber) {}
  bool Decode(const BYTE* a, CResultNg* result) override {
    SetDacValue(result->GetData(), kDacKeyTemperature, DecodeDacTemperature(a[1], a[2]));
    return true;
  }
};

class CPressureChamber : public CTelegramDacUni {
 public:
  CPressureChamber() : CTelegramDacUni(DacUniTelegram::PressureChamber) {}
  bool Decode(const BYTE* a, CResultNg* result) override {
    CDataNg* data = result->GetData();
    // The formula depends on a key that another telegram fills; while it is absent, type 0 selects
    // the last formula.
    SetDacValue(data, kDacKeyPressure,
                DecodeDacPressure(a[1], a[2], static_cast<BYTE>(GetDacValue(data, kDacKeyPressureType))));
    // This answer makes the record due, so the state and temperature must be polled before it to
    // be fresh in the same record.
    data->SetByte(kDacKeyDeliver, kDeliverProcessData);
    return true;
  }
};

class CTelegramDacUniCycleCounter : public CTelegramDacUni {
 public:
  CTelegramDacUniCycleCounter(DacUniTelegram id, DWORD key) : CTelegramDacUni(id), key_(key) {}
  DWORD GetResultKey() const { return key_; }
  bool Decode(const BYTE* a, CResultNg* result) override {
    // The count starts at the second data byte and has 16 bits: 0, 100, 0 give 100.
    SetDacValue(result->GetData(), key_, a[2] | (static_cast<DWORD>(a[3]) << 8));
    return true;
  }

 private:
  DWORD key_;
};

class CValidCycleData : public CTelegramDacUni {
 public:
  CValidCycleData() : CTelegramDacUni(DacUniTelegram::ValidCycleData) {}
  bool Decode(const BYTE* a, CResultNg*) override {
    // Written on each answer, so an earlier yes cannot outlast a later no.
    SetVerdict(a[2] == 1 && a[3] == 1);
    return true;
  }
};

class CGetPrinterProtocol : public CTelegramDacUni {
 public:
  CGetPrinterProtocol() : CTelegramDacUni(DacUniTelegram::GetPrinterProtocol) {}
  bool Decode(const BYTE* a, CResultNg*) override {
    SetVerdict(a[2] == 1);
    return true;
  }
};

class CCheckStart : public CTelegramDacUni {
 public:
  CCheckStart() : CTelegramDacUni(DacUniTelegram::CheckStart) {}
  bool Decode(const BYTE* a, CResultNg* result) override {
    if (a[1] != 4 && a[1] != 5) return true;
    CDataNg* data = result->GetData();
    // A program already known is kept. The running flag is not set here, so the system state
    // telegram still sees the change itself.
    if (GetDacValue(data, kDacKeyProgram) == 0) data->SetByte(kDacKeyProgram, kProgramMarkStarted);
    SetVerdict(true);
    return true;
  }
};

// Asks nothing; every chunk the unit sends is a piece of its printout.
class CPrinterProtocol : public CTelegramDacUni {
 public:
  CPrinterProtocol() : CTelegramDacUni(DacUniTelegram::PrinterProtocol) {}
  int GetState(CBuffer& input) const override { return input.IsEmpty() ? kTelegramIncomplete : kTelegramComplete; }
  bool Evaluate(CBuffer& input, CResultNg* result) override {
    if (result != nullptr && !input.IsEmpty()) {
      CDataNg* data = result->GetData();
      // Kept as bytes: a printout may hold any byte, a zero too.
      data->SetBytes(kDacKeyPrintout, input.GetData(), input.GetLength());
      data->SetByte(kDacKeyDeliver, kDeliverPrintout);
    }
    // All of the buffer was taken as printout, so all of it goes, not just five bytes.
    input.Clear();
    return true;
  }
  COutputNg* GetRequest() override {
    // The inherited method would build a request of five zero bytes from this kind's table row.
    if (!request_) request_ = MakeManaged<COutputNgDummy>();
    return request_.Get();
  }
};

}  // namespace

CTelegramDacUni::CTelegramDacUni(DacUniTelegram id) : id_(id) {
  const TelegramInfo& info = InfoOf(id);
  bytes_[0] = info.c0;
  bytes_[1] = info.c1;
}

CString CTelegramDacUni::GetName() const { return InfoOf(id_).name; }

int CTelegramDacUni::GetState(CBuffer& input) const {
  if (!input.HasAtLeast(kAnswerLength)) return kTelegramIncomplete;
  const BYTE* a = input.GetData();
  // The echo covers c0 alone, so the four 'u' telegrams accept the same answers; the object that
  // evaluates one decides which key it fills.
  bool valid = a[4] == DacCheckByte(a, 4) && a[0] == bytes_[0];
  return valid ? kTelegramComplete : kTelegramError;
}

bool CTelegramDacUni::Evaluate(CBuffer& input, CResultNg* result) {
  // The check byte is not tested again here, so GetState must have returned complete first.
  // Without a result the answer is still consumed, and bytes after the fifth stay in the buffer.
  if (result != nullptr && input.HasAtLeast(kAnswerLength)) Decode(input.GetData(), result);
  input.Consume(kAnswerLength);
  return true;
}

COutputNg* CTelegramDacUni::GetRequest() {
  if (!request_) {
    // The last two bytes stay 0 from their initialiser: DisablePrinter sends 39 61 00 00 58 in
    // hex. The request never changes, so it is built once and handed out again.
    BYTE request[5] = {bytes_[0], bytes_[1], bytes_[2], bytes_[3], DacCheckByte(bytes_, 4)};
    request_ = MakeManaged<COutputNg>();
    request_->SetBytes(request, sizeof request);
  }
  return request_.Get();
}

ULONGLONG CTelegramDacUni::GetTimeout(int kind) const { return kind == 0 || kind == 1 ? timeouts_[kind] : 0; }

CDataNg* CTelegramDacUni::GetData() {
  if (!data_) data_ = MakeManaged<CDataNgSimple>();
  return data_.Get();
}

bool CTelegramDacUni::Decode(const BYTE*, CResultNg*) { return true; }

bool CTelegramDacUni::GetVerdict() { return GetDacFlag(GetData(), kVerdictKey); }

CManagedObjectPtr<CTelegramDacUni> NewDacUniTelegram(DacUniTelegram id) {
  // A new kind needs a case here and a row in kTelegrams. Without the case its answers are checked
  // but decode to nothing, as for DisablePrinter; without the row it sends DisablePrinter's
  // request.
  switch (id) {
    case DacUniTelegram::SoftwareVersion: return MakeManaged<CSoftwareVersion>();
    case DacUniTelegram::PressureType: return MakeManaged<CPressureType>();
    case DacUniTelegram::SerialNumber: return MakeManaged<CSerialNumber>();
    case DacUniTelegram::SystemState: return MakeManaged<CSystemState>();
    case DacUniTelegram::TemperatureChamber: return MakeManaged<CTemperatureChamber>();
    case DacUniTelegram::PressureChamber: return MakeManaged<CPressureChamber>();
    case DacUniTelegram::CycleCounter121: return MakeManaged<CTelegramDacUniCycleCounter>(id, kDacKeyCounter121);
    case DacUniTelegram::CycleCounter134: return MakeManaged<CTelegramDacUniCycleCounter>(id, kDacKeyCounter134);
    case DacUniTelegram::CycleCounterPrion: return MakeManaged<CTelegramDacUniCycleCounter>(id, kDacKeyCounterPrion);
    case DacUniTelegram::ValidCycleData: return MakeManaged<CValidCycleData>();
    case DacUniTelegram::GetPrinterProtocol: return MakeManaged<CGetPrinterProtocol>();
    case DacUniTelegram::CheckStart: return MakeManaged<CCheckStart>();
    case DacUniTelegram::PrinterProtocol: return MakeManaged<CPrinterProtocol>();
    case DacUniTelegram::DisablePrinter: break;
  }
  return MakeManaged<CTelegramDacUni>(id);
}

BYTE DacCheckByte(const BYTE* bytes, ULONG count) {
  BYTE check = 0;
  for (ULONG i = 0; i < count; ++i) check ^= bytes[i];
  return check;
}

WORD DecodeDacTemperature(BYTE b1, BYTE b2) {
  int raw = b2 * 256 + b1;
  // Stays 0 for a raw value above 1024, which no row covers.
  double t = 0;
  int first = 0;
  for (const TemperatureRow& row : kTemperatureRows) {
    if (raw >= first && raw <= row.last) {
      // Raw 500 falls in the row up to 672: 60 + 500 × 97 ÷ 1082 is 104.82, stored as 1048.
      t = row.offset + raw * row.multiplier / row.divisor;
      break;
    }
    first = row.last + 1;
  }
  return Scaled(t, 10);
}

WORD DecodeDacPressure(BYTE b1, BYTE b2, BYTE pressureType) {
  double x = (b2 * 256.0 + b1) * 64;
  double p;
  // Bit 0x04 wins when both bits are set. With neither, the bytes 0x2C and 0x01 give 300 × 64 ÷
  // 13100 - 1, about 0.466, stored as 47.
  if (pressureType & 0x04) {
    p = x / 10900;
  } else if (pressureType & 0x02) {
    p = x / 11600 - 0.63;
  } else {
    p = x / 13100 - 1.0;
  }
  return Scaled(p, 100);
}

}  // namespace kelo::sirona_dac
