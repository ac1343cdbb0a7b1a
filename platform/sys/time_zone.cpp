#include "platform/sys/time_zone.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/base/winerror.h"
#include "platform/sys/clock.h"
#include "platform/sys/last_error.h"

namespace kelo::sys {
namespace {

class RuleTimeZone final : public TimeZone {
 public:
  explicit RuleTimeZone(ZoneRule rule) : rule_(std::move(rule)) {}
  std::int32_t OffsetAt(std::int64_t t) const override { return rule_.OffsetAt(t); }
  bool IsDaylightAt(std::int64_t t) const override { return rule_.IsDaylightAt(t); }
  const ZoneRule& CurrentRule() const override { return rule_; }

 private:
  ZoneRule rule_;
};

// A zone file of the IANA database: its recorded changes, then its yearly
// rule for every instant after the last of them.
class IanaTimeZone final : public TimeZone {
 public:
  struct Type {
    std::int32_t offset;
    bool daylight;
  };
  std::vector<std::int64_t> times;
  std::vector<std::uint8_t> type_of;
  std::vector<Type> types;
  ZoneRule rule;
  bool has_rule = false;

  std::int32_t OffsetAt(std::int64_t t) const override { return TypeAt(t).offset; }
  bool IsDaylightAt(std::int64_t t) const override { return TypeAt(t).daylight; }
  const ZoneRule& CurrentRule() const override { return rule; }

 private:
  Type TypeAt(std::int64_t t) const {
    if (has_rule && (times.empty() || t >= times.back()))
      return {rule.OffsetAt(t), rule.IsDaylightAt(t)};
    auto it = std::upper_bound(times.begin(), times.end(), t);
    if (it == times.begin()) return types[0];
    return types[type_of[static_cast<std::size_t>(it - times.begin()) - 1]];
  }
};

class Bytes {
 public:
  explicit Bytes(const std::string& data) : d_(data) {}
  bool Has(std::size_t n) const { return n <= d_.size() - pos_; }
  std::uint8_t U8() { return static_cast<std::uint8_t>(d_[pos_++]); }
  std::int64_t Int(int size) {
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i) v = (v << 8) | U8();
    if (size == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return static_cast<std::int64_t>(v);
  }
  void Skip(std::size_t n) { pos_ += n; }
  std::size_t Pos() const { return pos_; }

 private:
  const std::string& d_;
  std::size_t pos_ = 0;
};

struct Counts {
  std::uint32_t isut, isstd, leap, time, type, chars;
  std::size_t DataSize(int time_size) const {
    return std::size_t{time} * time_size + time + std::size_t{type} * 6 + chars +
           std::size_t{leap} * (time_size + 4) + isstd + isut;
  }
};

bool ReadHeader(Bytes& b, char* version, Counts* c) {
  if (!b.Has(44)) return false;
  char magic[4];
  for (char& m : magic) m = static_cast<char>(b.U8());
  if (std::string(magic, 4) != "TZif") return false;
  *version = static_cast<char>(b.U8());
  b.Skip(15);
  c->isut = static_cast<std::uint32_t>(b.Int(4));
  c->isstd = static_cast<std::uint32_t>(b.Int(4));
  c->leap = static_cast<std::uint32_t>(b.Int(4));
  c->time = static_cast<std::uint32_t>(b.Int(4));
  c->type = static_cast<std::uint32_t>(b.Int(4));
  c->chars = static_cast<std::uint32_t>(b.Int(4));
  return c->type >= 1 && c->type <= 256 && c->time <= 100000 && c->chars <= 100000 &&
         c->leap <= 100000 && b.Has(c->DataSize(8));
}

std::shared_ptr<IanaTimeZone> ParseZoneFile(const std::string& data) {
  Bytes b(data);
  char version;
  Counts c;
  if (!ReadHeader(b, &version, &c)) return nullptr;
  int time_size = 4;
  if (version >= '2') {  // the 64-bit block follows the 32-bit one
    b.Skip(c.DataSize(4));
    if (!ReadHeader(b, &version, &c)) return nullptr;
    time_size = 8;
  }
  auto zone = std::make_shared<IanaTimeZone>();
  for (std::uint32_t i = 0; i < c.time; ++i) zone->times.push_back(b.Int(time_size));
  for (std::uint32_t i = 0; i < c.time; ++i) {
    zone->type_of.push_back(b.U8());
    if (zone->type_of.back() >= c.type) return nullptr;
  }
  std::vector<std::uint8_t> name_index;
  for (std::uint32_t i = 0; i < c.type; ++i) {
    auto offset = static_cast<std::int32_t>(b.Int(4));
    bool daylight = b.U8() != 0;
    name_index.push_back(b.U8());
    zone->types.push_back({offset, daylight});
  }
  std::string names = data.substr(b.Pos(), c.chars);
  b.Skip(c.chars + std::size_t{c.leap} * (time_size + 4) + c.isstd + c.isut);
  if (!std::is_sorted(zone->times.begin(), zone->times.end())) return nullptr;

  if (time_size == 8 && b.Has(2) && data[b.Pos()] == '\n') {
    std::size_t start = b.Pos() + 1;
    std::size_t end = data.find('\n', start);
    if (end != std::string::npos && end > start)
      zone->has_rule = ZoneRule::Parse(data.substr(start, end - start), &zone->rule);
  }
  if (!zone->has_rule) {
    // Without a yearly rule the last recorded offset stays.
    std::size_t last = zone->times.empty() ? 0 : zone->type_of.back();
    zone->rule.standard_offset = zone->types[last].offset;
    std::size_t at = name_index[last];
    if (at < names.size()) zone->rule.standard_name = names.c_str() + at;
  }
  return zone;
}

std::shared_ptr<const TimeZone> LoadZoneFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() > (1 << 20)) return nullptr;
  return ParseZoneFile(data);
}

std::shared_ptr<const TimeZone> Utc() {
  ZoneRule rule;
  rule.standard_name = "UTC";
  return MakeRuleTimeZone(rule);
}

kelo::Mutex g_zone_lock;
std::shared_ptr<const TimeZone> g_zone KELO_GUARDED_BY(g_zone_lock);  // null until first use

}  // namespace

std::shared_ptr<const TimeZone> LoadTimeZone(const std::string& name) {
  if (name.empty()) return nullptr;
  if (name[0] == '/') return LoadZoneFile(name);
  // A zone name never climbs out of the database folder.
  if (name.find("..") != std::string::npos) return nullptr;
  const char* folder = std::getenv("TZDIR");
  return LoadZoneFile(std::string(folder && *folder ? folder : "/usr/share/zoneinfo") + "/" + name);
}

std::shared_ptr<const TimeZone> MakeRuleTimeZone(const ZoneRule& rule) {
  return std::make_shared<RuleTimeZone>(rule);
}

std::shared_ptr<const TimeZone> LoadDefaultTimeZone() {
  const char* tz = std::getenv("TZ");
  if (tz == nullptr) {
    auto zone = LoadZoneFile("/etc/localtime");
    return zone ? zone : Utc();
  }
  std::string text = tz[0] == ':' ? tz + 1 : tz;
  if (auto zone = LoadTimeZone(text)) return zone;
  ZoneRule rule;
  if (ZoneRule::Parse(text, &rule)) return MakeRuleTimeZone(rule);
  return Utc();
}

std::shared_ptr<const TimeZone> CurrentTimeZone() {
  kelo::MutexLock lock(g_zone_lock);
  if (!g_zone) g_zone = LoadDefaultTimeZone();
  return g_zone;
}

std::shared_ptr<const TimeZone> SetTimeZone(std::shared_ptr<const TimeZone> zone) {
  kelo::MutexLock lock(g_zone_lock);
  std::swap(g_zone, zone);
  return zone;
}

}  // namespace kelo::sys

using namespace kelo::sys;

namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;

ZoneTransitionDate DateFromSystemTime(const SYSTEMTIME& st) {
  ZoneTransitionDate date;
  date.form = st.wYear == 0 ? ZoneTransitionDate::Form::kMonthWeekDay
                            : ZoneTransitionDate::Form::kMonthDay;
  date.month = st.wMonth;
  date.week = st.wDay;
  date.day = st.wDay;
  date.weekday = st.wDayOfWeek;
  date.seconds = (st.wHour * 60 + st.wMinute) * 60 + st.wSecond;
  return date;
}

bool SystemTimeFromDate(const ZoneTransitionDate& date, SYSTEMTIME* st) {
  *st = SYSTEMTIME{};
  if (date.form != ZoneTransitionDate::Form::kMonthWeekDay || date.seconds < 0 ||
      date.seconds >= 86400)
    return false;  // the yearly form holds only a weekday rule within one day
  st->wMonth = static_cast<WORD>(date.month);
  st->wDay = static_cast<WORD>(date.week);
  st->wDayOfWeek = static_cast<WORD>(date.weekday);
  st->wHour = static_cast<WORD>(date.seconds / 3600);
  st->wMinute = static_cast<WORD>(date.seconds / 60 % 60);
  st->wSecond = static_cast<WORD>(date.seconds % 60);
  return true;
}

std::shared_ptr<const TimeZone> ZoneFor(const TIME_ZONE_INFORMATION* tzi) {
  if (tzi == nullptr) return CurrentTimeZone();
  ZoneRule rule;
  rule.standard_offset = -(tzi->Bias + tzi->StandardBias) * 60;
  rule.daylight_offset = -(tzi->Bias + tzi->DaylightBias) * 60;
  rule.has_daylight = tzi->DaylightDate.wMonth != 0 && tzi->StandardDate.wMonth != 0;
  rule.daylight_start = DateFromSystemTime(tzi->DaylightDate);
  rule.daylight_end = DateFromSystemTime(tzi->StandardDate);
  return MakeRuleTimeZone(rule);
}

void CopyName(const std::string& name, WCHAR (&out)[32]) {
  std::size_t n = std::min<std::size_t>(name.size(), 31);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(name[i]);
  out[n] = 0;
}

// Shifts a FILETIME value by a number of seconds, failing outside its range.
bool Shift(ULONGLONG q, std::int64_t seconds, ULONGLONG* out) {
  std::int64_t v = static_cast<std::int64_t>(q) + seconds * kTicksPerSecond;
  if (q >= 0x8000000000000000ULL || v < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  *out = static_cast<ULONGLONG>(v);
  return true;
}

bool ToLocal(const TimeZone& zone, ULONGLONG utc, ULONGLONG* local) {
  std::int64_t seconds = FileTimeToUnixSeconds(static_cast<std::int64_t>(utc));
  return Shift(utc, zone.OffsetAt(seconds), local);
}

bool ToUtc(const TimeZone& zone, ULONGLONG local, ULONGLONG* utc) {
  std::int64_t seconds = FileTimeToUnixSeconds(static_cast<std::int64_t>(local));
  return Shift(local, zone.LocalToUtc(seconds) - seconds, utc);
}

BOOL ConvertSystemTime(const TIME_ZONE_INFORMATION* tzi, const SYSTEMTIME* in, SYSTEMTIME* out,
                       bool to_local) {
  FILETIME ft;
  if (!SystemTimeToFileTime(in, &ft)) return FALSE;
  auto zone = ZoneFor(tzi);
  ULONGLONG q;
  if (!(to_local ? ToLocal(*zone, FileTimeToQuad(ft), &q) : ToUtc(*zone, FileTimeToQuad(ft), &q)))
    return FALSE;
  FILETIME result = QuadToFileTime(q);
  return FileTimeToSystemTime(&result, out);
}

}  // namespace

DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION out) {
  if (out == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return TIME_ZONE_ID_INVALID;
  }
  auto zone = CurrentTimeZone();
  const ZoneRule& rule = zone->CurrentRule();
  *out = TIME_ZONE_INFORMATION{};
  out->Bias = -rule.standard_offset / 60;
  CopyName(rule.standard_name, out->StandardName);
  CopyName(rule.has_daylight ? rule.daylight_name : rule.standard_name, out->DaylightName);
  if (!rule.has_daylight) return TIME_ZONE_ID_UNKNOWN;
  out->DaylightBias = -(rule.daylight_offset - rule.standard_offset) / 60;
  SystemTimeFromDate(rule.daylight_start, &out->DaylightDate);
  SystemTimeFromDate(rule.daylight_end, &out->StandardDate);
  std::int64_t now = FileTimeToUnixSeconds(static_cast<std::int64_t>(CurrentClock().UtcFileTime()));
  return zone->IsDaylightAt(now) ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}

BOOL SystemTimeToTzSpecificLocalTime(const TIME_ZONE_INFORMATION* zone, const SYSTEMTIME* utc,
                                     SYSTEMTIME* local) {
  return ConvertSystemTime(zone, utc, local, true);
}

BOOL TzSpecificLocalTimeToSystemTime(const TIME_ZONE_INFORMATION* zone, const SYSTEMTIME* local,
                                     SYSTEMTIME* utc) {
  return ConvertSystemTime(zone, local, utc, false);
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
  ULONGLONG q;
  if (!ToLocal(*CurrentTimeZone(), FileTimeToQuad(*utc), &q)) return FALSE;
  *local = QuadToFileTime(q);
  return TRUE;
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* utc) {
  ULONGLONG q;
  if (!ToUtc(*CurrentTimeZone(), FileTimeToQuad(*local), &q)) return FALSE;
  *utc = QuadToFileTime(q);
  return TRUE;
}
