/*
 * Reads two kinds of XML document, the machine's state under iDot|Data and its protocol under
 * iDot|Entry, and turns them into tokens. The element callbacks keep a path stack; a text goes to
 * the open data_ token or the open item_, and the end of the enclosing element finishes it. Both
 * kinds share working_, which exists while a cycle runs and whose flags tell who opened it and
 * what it has seen. MapProtocolItem sends an item's values through the same MapMachineState that
 * handles the state variables, so both sources are interpreted alike.
 */
#include "parsers/zared_xml/parse_data_zared_xml.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/corelib/date_time/ole_date_time_ext.h"
#include "parsers/framework/token_value.h"
#include "parsers/stream/line_units.h"
#include "parsers/zared_xml/parser_strings.h"
#include "parsers/zared_xml/zared_xml_sensors.h"
#include "parsers/zero_value/store_calculated_value_zero.h"
#include "platform/oleaut/safearray.h"
#include "platform/text/code_page.h"
#include "platform/text/number_text.h"

namespace kelo::parsers::zared_xml {

using kelo::corelib::COleDateTimeExt;
using kelo::corelib::MakeManaged;

namespace {

constexpr const char* kDataDocument = "iDot|Data";
constexpr const char* kEntryDocument = "iDot|Entry";
constexpr const char* kDeviceInformationClass = "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}";
constexpr ULONG kChargeNumberProperty = 4096;
// Blocks 0 to 12 become stages 4 to 16 by adding this; block 13 is handled apart and becomes stage
// 17.
constexpr int kStageOfFirstBlock = 4;
constexpr int kStageDrying = 17;
constexpr long kLastBlock = 13;
constexpr const char* kSeparator = "\n-------------------\n\n";

// Describes how one duration variable is shown. A null counter means a caption line only, and
// always_hours takes the number as hours whatever its Type attribute says.
struct Duration {
  const char* variable;
  unsigned caption;
  const char* counter;  // or null
  bool always_hours;
  bool caption_first;
};
constexpr Duration kDurations[] = {
    {"Doc_DefSettingTACoarse", 6000, nullptr, false, true},
    {"Doc_CurTimeRemTACoarse", 6001, "CgpzpwulYvm0excaYxwoo5ebRb", false, true},
    {"Doc_DefSettingTAFine", 6002, nullptr, false, true},
    {"Doc_CurTimeRemTAFine", 6003, "Or4r2rfqCdiwuawk2g3bt0ktXh", false, true},
    {"Doc_NextMaintenance", 6005, nullptr, true, true},
    {"Doc_OperatingTimeTA", 6006, "Ilnlntrx0xbweswlEfox0pg5Mh", false, false},
    {"Doc_OperatingTimeControl", 6007, "M55y4qdmY4lmexws1wcx04cxCf", false, false},
    {"Doc_TotalRunningTimeProgs", 6008, "U0eapu3oCvcru5shIm5jaev0Dg", false, false},
};

struct PlainCaption {
  const char* variable;
  unsigned caption;
};
constexpr PlainCaption kPlainCaptions[] = {
    {"Doc_LastMaintenance", 6004}, {"Doc_CommDate", 6009}, {"Doc_CumDOS1", 6014}, {"Doc_CumDOS2", 6015},
    {"Doc_CumDOS3", 6016},         {"Doc_CumDOS4", 6017},  {"Doc_CumDOS5", 6018},
};

long Number(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// An empty text passes as well, so MapTime checks the length before it asks.
bool AllDigits(const std::string& text) { return text.find_first_not_of("0123456789") == std::string::npos; }

// A device's number of hours or seconds as seconds; nullopt for a number
// that no long holds, before or after the scaling, which the C library's
// conversion would clamp and the multiplication then wrap.
std::optional<long> DurationSeconds(const std::string& text, bool hours) {
  // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
  // otherwise reject a good number.
  errno = 0;
  const long value = std::strtol(text.c_str(), nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  long seconds = value;
  // The builtin stores the product and returns true when it does not fit, which avoids the
  // undefined behaviour of a signed overflow.
  if (hours && __builtin_mul_overflow(value, 3600L, &seconds)) return std::nullopt;
  return seconds;
}

// Whole hours, and the whole days when there is one. Division truncates
// toward zero, so no negation is needed (none fits the smallest long).
std::string DurationText(long seconds) {
  const long hours = seconds / 3600;
  const long days = seconds < 0 ? -(seconds / 86400) : seconds / 86400;
  char out[64];
  if (days > 0) {
    std::snprintf(out, sizeof out, "%li h (%li d)", hours, days);
  } else {
    std::snprintf(out, sizeof out, "%li h", hours);
  }
  return out;
}

// Builds a zero-based array of VARIANTs. On success out is cleared and then owns the array; on
// failure the array is destroyed here and out keeps its old value. SafeArrayPutElement copies each
// item, so the items stay with the caller and the const_cast changes nothing.
bool MakeArray(std::initializer_list<CComVariant> items, CComVariant& out) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(items.size()));
  if (array == nullptr) return false;
  LONG i = 0;
  for (const CComVariant& item : items) {
    if (FAILED(SafeArrayPutElement(array, &i, const_cast<CComVariant*>(&item)))) {
      SafeArrayDestroy(array);
      return false;
    }
    ++i;
  }
  out.Clear();
  out.vt = VT_ARRAY | VT_VARIANT;
  out.parray = array;
  return true;
}

// A text for an item of an array: empty stays empty.
CComVariant ArrayText(const std::string& text) {
  if (text.empty()) return CComVariant();
  return CComVariant(kelo::text::ToUtf16(text, CP_THREAD_ACP).c_str());
}

}  // namespace

CParseDataZaredXml::CParseDataZaredXml() : CParseDataXmlExt(xml_input::kXmlSkipUtf8Bom) {}

void CParseDataZaredXml::SetLog(CParserLog* log) {
  // The base class is given the log too; the pointer kept here serves Report, which stays silent
  // without one.
  CParseDataXmlExt::SetLog(log);
  log_ = log;
}

void CParseDataZaredXml::Report(const std::string& text) {
  if (log_ != nullptr) log_->Report("Zared documentation interface: " + text);
}

bool CParseDataZaredXml::OnElementStart(const std::string& name, const Attributes& attributes) {
  // Pushed before the path is read, so that the path includes the new element. The attributes are
  // kept because MapDuration needs the Type of the element when its text arrives.
  stack_.Push(name);
  attributes_ = attributes;
  const std::string path = stack_.GetPath();
  if (path == kDataDocument) {
    data_ = MakeManaged<CTokenGeneric>();
  } else if (path == kEntryDocument) {
    protocol_.emplace();
    // A cycle that the machine's state already opened is left alone. Only one opened here gets
    // kProtocolMode, and that flag later decides whether the end of the protocol closes it.
    if (!working_) {
      working_.emplace();
      working_->flags = kProtocolMode;
      EmitValue(CTokenValueRunning(true));
    }
  } else if (path == kItemPath || path == kHeaderPath) {
    // The item copies the version and the disinfection state known at this moment, so a header has
    // to come before the items that depend on it.
    item_.emplace(software_version_, disinfection_);
  }
  return true;
}

bool CParseDataZaredXml::OnElementText(const std::string& text) {
  const std::string path = stack_.GetPath();
  // An open data_ token takes precedence over item_, so data_ must be null again before the texts
  // of an item can be stored.
  if (data_) {
    MapMachineState(LastComponent(path), text);
  } else if (item_) {
    item_->Store(path, text);
    const std::string desinfection = std::string(kHeaderPath) + "|IsDesin";
    // Read back from the item rather than from this text alone, because Store trims and joins what
    // arrives for one path.
    if (item_->Has(desinfection)) disinfection_ = Number(item_->Get(desinfection)) != 0 ? 1 : 0;
  }
  return true;
}

bool CParseDataZaredXml::OnElementEnd(const std::string&) {
  // The path is taken before Pop, while it still names the element that ends.
  const std::string path = stack_.GetPath();
  if (path == kDataDocument) {
    FinishData();
  } else if (path == kItemPath || path == kHeaderPath) {
    FinishItem();
  } else if (path == kEntryDocument) {
    FinishEntry();
  }
  stack_.Pop();
  return true;
}

bool CParseDataZaredXml::OnXmlReset() {
  // Has to be worked out before the resets below, which clear all three members it looks at.
  const bool cut_off = data_ || item_ || protocol_;
  stack_.Clear();
  data_ = nullptr;
  item_.reset();
  protocol_.reset();
  disinfection_ = -1;
  if (cut_off) Report("a document broke off; what it had not finished is dropped");
  // A cycle opened by the machine's state survives the reset, since a later state document can
  // still close it.
  if (working_ && (working_->flags & kProtocolMode) != 0 && cut_off) {
    // The protocol that opened the cycle will not close it.
    working_.reset();
    EmitValue(CTokenValueRunning(false));
  }
  return true;
}

// States 0 and 3 to 6 end the cycle, 1, 2, 7 and 8 mean it runs, and other numbers change nothing.
// The collected captions are dropped at the end and at a fresh start, so that lines of two cycles
// do not mix; a repeated running state keeps them.
void CParseDataZaredXml::MapMachineRunning(long state) {
  if (state == 0 || (state >= 3 && state <= 6)) {
    Add(CTokenValueRunning(false));
    working_.reset();
    captions_.clear();
    values_.clear();
  } else if (state == 1 || state == 2 || state == 7 || state == 8) {
    Add(CTokenValueRunning(true));
    if (!working_) {
      working_.emplace();
      captions_.clear();
      values_.clear();
    }
    if (state == 7 || state == 8) working_->flags = kMachineFault;
  }
}

void CParseDataZaredXml::MapTime(const std::string& text) {
  // Takes exactly six digits, so "134205" is 13:42:05. A time outside a cycle is ignored without a
  // report.
  if (!working_ || text.size() != 6 || !AllDigits(text)) return;
  const int hour = std::atoi(text.substr(0, 2).c_str());
  const int minute = std::atoi(text.substr(2, 2).c_str());
  const int second = std::atoi(text.substr(4, 2).c_str());
  COleDateTime time;
  if (time.SetTime(hour, minute, second) != 0) {
    Report("the time \"" + text + "\" cannot be read");
    return;
  }
  // A protocol's time is passed on unconverted, with the date as a token of its own when one is
  // known. Outside protocol mode the time is treated as UTC.
  if ((working_->flags & kProtocolMode) != 0) {
    if (working_->date) Add(CTokenValueDate(*working_->date, tvkDate));
    Add(CTokenValueTime(time.m_dt, tvkTime));
    return;
  }
  // Conversion to local time can move the day and depends on the date's daylight saving, so a time
  // alone is not enough here.
  if (!working_->date) {
    Report("the time \"" + text + "\" came without a date; not taken");
    return;
  }
  COleDateTimeExt utc(COleDateTime(*working_->date));
  if (!utc.SetTime(hour, minute, second) || !utc.ToLocalTime()) {
    Report("the time \"" + text + "\" cannot be taken to local time");
    return;
  }
  Add(CTokenValueDate(utc.m_dt, tvkDateTime));
}

// Emits one sensor reading as a 32-bit integer, in tenths when asked: "21.57" gives 215.7 and is
// cut to 215. A blank reading is skipped silently, while one that is no number or does not fit is
// reported.
void CParseDataZaredXml::MapSample(const char* sensor, const std::string& text, bool tenths) {
  const std::string reading = Trimmed(text);
  std::optional<std::int64_t> sample;
  if (tenths) {
    const std::optional<double> value = kelo::text::ParseDouble(reading);
    // The cast cuts toward zero, so values up to just short of one beyond the 32-bit limits still
    // fit. A NaN fails both comparisons and leaves the sample unset.
    if (value && *value * 10 > -2147483649.0 && *value * 10 < 2147483648.0) {
      sample = static_cast<std::int64_t>(*value * 10);
    }
  } else {
    sample = kelo::text::ParseInt64(reading);
    if (sample && (*sample < INT32_MIN || *sample > INT32_MAX)) sample.reset();
  }
  if (reading.empty()) return;
  if (!sample) {
    Report("the reading \"" + reading + "\" is no number; no sample");
    return;
  }
  // Stored as 32 bits; a reading below zero as its two's complement.
  Add(CTokenValueSensor(sensor, static_cast<ULONG>(static_cast<std::int32_t>(*sample))));
}

void CParseDataZaredXml::MapBlock(long block) {
  if (block < 0 || block > kLastBlock) return;
  // Marked for every valid block; FinishData then adds no success result of its own.
  if (working_) working_->flags |= kBlockSeen;
  if (block < kLastBlock) {
    Add(CTokenValueInteger(tvkStage, static_cast<int>(block + kStageOfFirstBlock)));
    return;
  }
  Add(CTokenValueInteger(tvkStage, kStageDrying));
  // The A0 value stops at drying, also when the document's machine state
  // has just released the working set.
  if (!working_ || working_->stage != kStageDrying) Add(CTokenValueString(tvkChannelDisable, kZeroValueClassKey));
  // Remembered so that block 13, when reported again in the same cycle, does not disable the
  // channel a second time.
  if (working_) working_->stage = kStageDrying;
}

void CParseDataZaredXml::MapDuration(const std::string& name, const std::string& text) {
  for (const Duration& d : kDurations) {
    if (name != d.variable) continue;
    const auto type = attributes_.find("Type");
    // Other types count as seconds. With hours a text of "2" becomes 7200 seconds, without them it
    // stays 2.
    const bool hours = d.always_hours || (type != attributes_.end() && type->second == "tRealRuntime5");
    const std::optional<long> read = DurationSeconds(text, hours);
    if (!read) {
      Report("the duration \"" + text + "\" is out of range; not taken");
      return;
    }
    const long seconds = *read;
    if (d.counter != nullptr) {
      // The span is a fraction of a day, as OLE dates count: 43200 seconds give 0.5. A negative
      // duration counts as zero here, although its caption still shows the negative hours.
      CComVariant span(static_cast<double>(seconds < 0 ? 0 : seconds) / 86400.0);
      CComVariant counter;
      if (MakeArray({CComVariant(d.counter), span}, counter)) {
        CTokenValue v(tvkCounter);
        v.SetValue(counter);
        EmitValue(v);
      }
    }
    AddCaption(d.caption, DurationText(seconds));
    return;
  }
}

// Both lists grow together, and FinishData pairs caption and value by their index.
void CParseDataZaredXml::AddCaption(unsigned id, const std::string& value) {
  captions_.push_back(ModuleString(id));
  values_.push_back(value);
}

void CParseDataZaredXml::AddResult(bool succeeded) {
  Add(CTokenValueSucceeded(succeeded));
  const std::string result = ModuleString(succeeded ? kIdsParametersFulfilled : kIdsParametersNotFulfilled);
  Add(CTokenValueResult(result.c_str(), CP_THREAD_ACP));
}

void CParseDataZaredXml::MapMachineState(const std::string& name, const std::string& raw) {
  const std::string text = Trimmed(raw);
  // Blank values stop here, which lets MapProtocolItem pass on the empty result of a path the item
  // lacks without testing it first.
  if (text.empty()) return;
  if (name == "Doc_MacState") {
    MapMachineRunning(Number(text));
  } else if (name == "Doc_SoftwareVersion") {
    // Emits nothing; items opened later use the version to choose their texts.
    software_version_ = text;
  } else if (name == "Doc_MachNr") {
    Add(CTokenValueDeviceId(text.c_str(), CP_THREAD_ACP));
  } else if (name == "Doc_ProgName") {
    Add(CTokenValueProgramName(text.c_str(), CP_THREAD_ACP));
  } else if (name == "Doc_Process_ChargeNumber") {
    Add(CTokenValueCycleCounter(text.c_str()));
    charge_number_ = Number(text);
  } else if (name == "Doc_CurDate") {
    COleDateTime date;
    // Length and dashes are checked first so that the fixed offsets hold, and SetDate returns 0
    // only for a date that exists. Otherwise the cycle keeps the date it had.
    if (working_ && text.size() == 10 && text[4] == '-' && text[7] == '-' &&
        date.SetDate(std::atoi(text.substr(0, 4).c_str()), std::atoi(text.substr(5, 2).c_str()),
                     std::atoi(text.substr(8, 2).c_str())) == 0) {
      working_->date = date.m_dt;
    }
  } else if (name == "Doc_CurTime") {
    MapTime(text);
  } else if (name == "Doc_ProcessOk") {
    AddResult(Number(text) == 1);
  } else if (name == "Doc_BlockIdx") {
    MapBlock(Number(text));
  } else {
    // kSensorVariables and kSensors are read with the same index, so their entries must stay in
    // the same order.
    for (std::size_t i = 0; i < std::size(kSensorVariables); ++i) {
      if (name == kSensorVariables[i].variable) {
        MapSample(kSensors[i].identifier, text, kSensorVariables[i].tenths);
        return;
      }
    }
    for (const PlainCaption& plain : kPlainCaptions) {
      if (name == plain.variable) {
        AddCaption(plain.caption, text);
        return;
      }
    }
    // The last resort: a name that is not in the duration table either passes through without
    // effect.
    MapDuration(name, text);
  }
}

// Closes a state document. Collected captions become one text table, followed by a result where
// one is due and the end of running; without captions just the token is queued.
void CParseDataZaredXml::FinishData() {
  if (!captions_.empty()) {
    std::string table;
    // Set once an item or protocol has been printed in this cycle. The table then follows other
    // text, so the charge number is sent again and a separator line stands above it.
    if (working_ && (working_->flags & kSeparate) != 0) {
      CComVariant charge;
      charge.vt = VT_I4;
      charge.lVal = static_cast<LONG>(charge_number_);
      EmitParameters(kDeviceInformationClass, kChargeNumberProperty, charge);
      table = kSeparator;
    }
    // Two passes are needed: the first finds the longest caption, the second pads the others to
    // that width so that the values line up.
    std::size_t width = 0;
    for (std::string& caption : captions_) {
      caption += ":  ";
      width = std::max(width, caption.size());
    }
    for (std::size_t i = 0; i < values_.size(); ++i) {
      std::string caption = i < captions_.size() ? captions_[i] : std::string();
      caption.resize(width, ' ');
      table += caption + values_[i] + "\r\n";
    }
    Add(CTokenValueText(table.c_str(), 0, CP_THREAD_ACP));
    captions_.clear();
    values_.clear();
    if (working_) {
      // A fault always gives a failed result. Without a fault, success is added only if no block
      // was seen; a cycle with blocks gets no result from here.
      if ((working_->flags & kMachineFault) != 0) {
        AddResult(false);
      } else if ((working_->flags & kBlockSeen) == 0) {
        AddResult(true);
      }
    }
    Add(CTokenValueRunning(false));
  }
  QueueToken(data_.Get());
  data_ = nullptr;
}

void CParseDataZaredXml::EmitAccessoryAndLoads(const CItemMap& item) {
  const std::string data = std::string(kDataPath) + "|";
  const std::string number = item.Get(data + "MobileUnit|MobileUnitNr");
  const std::string name = item.Get(data + "MobileUnit|MobileUnitName");
  CComVariant array;
  // One of the two texts is enough, and the other then stays VT_EMPTY in the array. MakeArray
  // clears its output before each refill, so the same variable serves the loads below.
  if ((!number.empty() || !name.empty()) && MakeArray({CComVariant(1L), ArrayText(number), ArrayText(name)}, array)) {
    CTokenValue v(tvkAccessory);
    v.SetValue(array);
    EmitValue(v);
  }
  struct Load {
    const char* element;
    long index;
  };
  for (const Load& load : {Load{"BarcodeUserLoad", 2}, Load{"BarcodeUserUnload", 3}, Load{"BarcodeLoad", 1}}) {
    const std::string code = item.Get(data + load.element + "|Code");
    const std::string kind = item.Get(data + load.element + "|Kind");
    if (code.empty() && kind.empty()) continue;
    if (MakeArray({CComVariant(load.index), ArrayText(code), ArrayText(kind)}, array)) {
      CTokenValue v(tvkLoad);
      v.SetValue(array);
      EmitValue(v);
    }
  }
}

// Opens a token in data_ for the length of this call, as the mapping methods are otherwise used
// with one open. It is queued and set to null again at the end, otherwise OnElementText would send
// the next item's texts to MapMachineState.
void CParseDataZaredXml::MapProtocolItem(const CItemMap& item) {
  const std::string data = std::string(kDataPath) + "|";
  data_ = MakeManaged<CTokenGeneric>();
  MapMachineState("Doc_MachNr", item.Get(std::string(kHeaderPath) + "|MachNr"));
  auto map_time = [&] {
    std::string time = item.Get(std::string(kItemPath) + "|Localtime");
    if (time.empty()) time = item.Get(std::string(kItemPath) + "|Time");
    MapMachineState("Doc_CurTime", time);
  };
  // The item's own date first, so that its time is paired with it.
  MapMachineState("Doc_CurDate", item.Get(data + "Date|Date"));
  // The time is mapped before the charge, program and result for a job's start, and after them for
  // its end.
  if (item.Has(data + "JobStart")) map_time();
  const std::string charge = Trimmed(item.Get(data + "ChargeNumber|ChargeNumber"));
  if (!charge.empty()) {
    MapMachineState("Doc_Process_ChargeNumber", charge);
    CComVariant number;
    number.vt = VT_I4;
    number.lVal = static_cast<LONG>(charge_number_);
    EmitParameters(kDeviceInformationClass, kChargeNumberProperty, number);
  }
  MapMachineState("Doc_ProgName", item.Get(data + "Start|ProgName"));
  if (item.Has(data + "ProcessOk")) AddResult(true);
  if (item.Has(data + "ProcessNotOk")) AddResult(false);
  if (item.Has(data + "JobEnd")) map_time();
  QueueToken(data_.Get());
  data_ = nullptr;
}

void CParseDataZaredXml::EmitRendered() {
  if (!protocol_) return;
  std::string text = protocol_->Render();
  // Trailing blanks are cut, and a protocol that renders to nothing else emits no text.
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  text.erase(last == std::string::npos ? 0 : last + 1);
  if (!text.empty()) EmitValue(CTokenValueText(text.c_str(), 0, CP_THREAD_ACP));
}

void CParseDataZaredXml::FinishItem() {
  if (!item_) return;
  EmitAccessoryAndLoads(*item_);
  // Only in a cycle the protocol opened itself; in one opened by the machine's state these item
  // values are not mapped.
  if (working_ && (working_->flags & kProtocolMode) != 0) MapProtocolItem(*item_);
  if (!protocol_) protocol_.emplace();
  item_->WriteProtocol(*protocol_);
  EmitRendered();
  // Tells FinishData to set its next table apart from the text just printed.
  if (working_) working_->flags |= kSeparate;
  item_.reset();
}

void CParseDataZaredXml::FinishEntry() {
  EmitRendered();
  // Only a cycle opened by the protocol ends with it. One opened by the machine's state goes on
  // until a state value closes it.
  if (working_ && (working_->flags & kProtocolMode) != 0) {
    EmitValue(CTokenValueRunning(false));
    working_.reset();
  } else if (working_) {
    working_->flags |= kSeparate;
  }
  protocol_.reset();
}

}  // namespace kelo::parsers::zared_xml
