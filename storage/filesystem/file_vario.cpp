/*
 * Recognises and reads a measurement file: a fixed header with inverted texts, a table of channel
 * entries, then rows of 16-bit samples. Open comes first; IsVariosoft then loads the header alone
 * or everything, and a failed load empties the object. A full load turns header and channel table
 * into property maps, one per section and one per sensor, while the samples stay on disk and
 * ReadSample fetches them singly. Until a full load has succeeded, complete_ keeps channel lengths
 * at 0 and samples refused.
 */
#include "storage/filesystem/file_vario.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/atl/coledatetime.h"
#include "platform/base/winerror.h"
#include "platform/sys/regular_file.h"
#include "storage/filesystem/variosoft_layout.h"
#include "storage/filesystem/variosoft_strings.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/text/code_page.h"

namespace kelo::filesystem {

using namespace kelo::filesystem::vario;
using kelo::storage::spcBox;
using kelo::storage::spcCombo;
using kelo::storage::spcDialog;
using kelo::storage::spcEdit;
using kelo::storage::spcStatic;
using kelo::storage::spdDevice;
using kelo::storage::spdPrint;
using kelo::storage::spdRecord;
using kelo::storage::spdTitle;
using kelo::storage::spfNone;
using kelo::storage::spfReadOnly;
using kelo::storage::spfVolatile;
using kelo::storage::sptBoolean;
using kelo::storage::sptColor;
using kelo::storage::sptDateTime;
using kelo::storage::sptDuration;
using kelo::storage::sptEnum;
using kelo::storage::sptNumber;
using kelo::storage::sptText;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using Property = CManagedObjectPtr<CVariosoftProperty>;

constexpr ULONG kShownEverywhere = spdDevice | spdRecord | spdPrint;         // 0x1C
constexpr ULONG kCaptionDisplay = spdTitle | spdDevice | spdRecord | spdPrint;  // 0x1D
// Leaves out spdPrint: 0x1D less 0x10 is 0x0D. Used for the titles of the display and chart
// sections.
constexpr ULONG kSectionTitle = spdTitle | spdDevice | spdRecord;              // 0x0D
// Rows without a rule are numbered upwards from here, well clear of the caption's id in the same
// map.
constexpr ULONG kFirstUserFieldId = 103;
// The caption has the same id in every map, so neither a rule nor a fixed property may use 3.
constexpr ULONG kCaptionId = 3;

enum class Section { kInformation, kProcessData };

// A header row whose name places it in a section under a fixed id.
struct RowRule {
  // Compared byte for byte with the stored field, before any code page conversion; that is why one
  // name below contains an escaped byte.
  std::string_view name;
  Section section;
  ULONG id;
  ULONG flags;
  ULONG control;
};

// An id needs to be unique only within its section: 7 is used for Version in one map and for
// Status in the other.
constexpr RowRule kFirstRowRules[] = {
    {"Seriennummer", Section::kInformation, 10, spfReadOnly, spcEdit},
    {"Ger\xE4t", Section::kInformation, 4, spfReadOnly, spcEdit},
    {"Typ", Section::kInformation, 6, spfNone, spcStatic},
    {"Version", Section::kInformation, 7, spfNone, spcStatic},
    {"Standort", Section::kInformation, 9, spfReadOnly, spcEdit},
    {"Status", Section::kProcessData, 7, spfNone, spcStatic},
};

// The first two spellings share id 8. Should a file contain both rows, the later one replaces the
// earlier in the map.
constexpr RowRule kSecondRowRules[] = {
    {"Chargennummer", Section::kProcessData, 8, spfNone, spcStatic},
    {"Chargen-Nr.", Section::kProcessData, 8, spfNone, spcStatic},
    {"Programm", Section::kProcessData, 9, spfNone, spcStatic},
};

// The chart colours: id, name, value.
struct ChartColour {
  ULONG id;
  UINT name;
  ULONG colour;
};
// Each value consists of three equal bytes, so the order of red and blue makes no difference here.
constexpr ChartColour kChartColours[] = {{4, 1311, 0xFFFFFF}, {5, 1312, 0}, {6, 1313, 0xC0C0C0}};

// What a channel kind makes of a sensor's range, unit and scale.
struct KindRule {
  ULONG range_index;
  UINT range_format;
  double lower;
  double upper;
  UINT units;
  // Factor from the stored integer to the channel's unit: with 0.01 a stored 2150 is 21.5.
  double scale;
};
constexpr KindRule kTemperature = {0, 2232, 0.0, 200.0, 2151, 0.01};
constexpr KindRule kPressure = {1, 2233, 400.0, 4000.0, 2152, 1.0};

// Puts the low byte first whatever the machine's byte order, and needs no alignment: 0x34 0x12
// gives 0x1234.
std::uint16_t U16At(const BYTE* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }
std::uint32_t U32At(const BYTE* at) {
  // Each byte is widened before the shift; a byte of 0x80 or more shifted by 24 as a plain int
  // would run into the sign bit.
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// The bytes of a field up to its first zero byte, or the whole field.
std::string_view FieldBytes(const BYTE* field, std::size_t size) {
  // The view points into the field itself, so it holds only while the buffer behind it stays
  // unchanged. A field without a zero byte is legal and is used in full.
  const char* text = reinterpret_cast<const char*>(field);
  const void* zero = std::memchr(text, 0, size);
  return {text, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : size};
}

std::u16string FieldText(const BYTE* field, std::size_t size) {
  return kelo::text::ToUtf16(FieldBytes(field, size), CP_ACP);
}

std::u16string Text(UINT id) { return std::u16string(StringText(id)); }

// The sensor caption: the caption text with its number placed.
std::u16string Caption(ULONG number) {
  std::u16string text = Text(1201);
  const std::size_t at = text.find(u"%lu");
  // A text without the placeholder is used as it stands, without a number.
  if (at == std::u16string::npos) return text;
  const std::string digits = std::to_string(number);
  return text.replace(at, 3, std::u16string(digits.begin(), digits.end()));
}

Property NewProperty(VariosoftPropertyMap& map, ULONG id) {
  Property property = MakeManaged<CVariosoftProperty>();
  // An existing property under this id is replaced. The caller fills in the returned object after
  // it has entered the map, which works because both refer to the same one.
  map[id] = property;
  return property;
}

// A property shown like a text row of the device.
void AddTextRow(VariosoftPropertyMap& map, ULONG id, const std::u16string& name, const std::u16string& value,
                ULONG flags, ULONG control) {
  Property property = NewProperty(map, id);
  property->SetName(name);
  property->SetValue(std::u16string_view(value));
  // With spfNone the property keeps the flags it was created with.
  if (flags != spfNone) property->SetFlags(flags);
  property->SetType(sptText);
  property->SetControl(control);
  property->SetDisplay(kShownEverywhere);
}

// Three numbers with a separator, as a scanf pattern reads them.
bool ScanThree(std::string_view text, const char* pattern, int& a, int& b, int& c) {
  // A view has no terminating zero, which sscanf needs. The copy holds at most 15 bytes and always
  // ends in zero; longer text is cut. Whatever follows the third number is ignored.
  char copy[16] = {};
  std::memcpy(copy, text.data(), std::min(text.size(), sizeof(copy) - 1));
  return std::sscanf(copy, pattern, &a, &b, &c) == 3;
}

// A clock time on 1 January 2009, or an invalid value.
COleDateTime ClockTime(std::string_view text) {
  COleDateTime time;
  time.SetStatus(COleDateTime::invalid);
  int hours = 0, minutes = 0, seconds = 0;
  if (text.empty() || !ScanThree(text, "%d:%d:%d", hours, minutes, seconds)) return time;
  // Checked by hand so that 24:00:00 or a minute of 60 gives an invalid time instead of reaching
  // the constructor.
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) return time;
  // The fixed day is only a carrier. Since all clock times share it, two of them can be
  // subtracted, and DateAt takes nothing but hour, minute and second.
  return COleDateTime(2009, 1, 1, hours, minutes, seconds);
}

int FullYear(int year) {
  // Years written in full, such as 2009, pass unchanged; only 0 to 99 get a century, chosen by the
  // pivot.
  if (year < 0 || year >= 100) return year;
  return year < kTwoDigitYearPivot ? 2000 + year : 1900 + year;
}

struct Date {
  int year = 0, month = 0, day = 0;
  bool valid = false;
};

Date CalendarDate(std::string_view text) {
  Date date;
  if (text.empty() || !ScanThree(text, "%d.%d.%d", date.day, date.month, date.year)) return date;
  date.year = FullYear(date.year);
  // The scan accepts any three numbers, so the calendar check is left to COleDateTime: 31.2.2009
  // scans well but is not valid.
  date.valid = COleDateTime(date.year, date.month, date.day, 0, 0, 0).GetStatus() == COleDateTime::valid;
  return date;
}

double DateAt(const Date& date, const COleDateTime& clock) {
  // Both parts must be valid, as ReadTimes ensures. The result converts to a number of days, with
  // the time as the fraction.
  return COleDateTime(date.year, date.month, date.day, clock.GetHour(), clock.GetMinute(), clock.GetSecond());
}

// Serves points in time and durations alike, both being doubles in days; the type and format
// passed in tell them apart.
void AddTimeValue(VariosoftPropertyMap& map, ULONG id, UINT name, double value, ULONG type, UINT format) {
  Property property = NewProperty(map, id);
  property->SetName(Text(name));
  property->SetValue(value);
  property->SetType(type);
  property->SetControl(spcStatic);
  property->SetDisplay(kShownEverywhere);
  property->SetFormat(Text(format));
}

HRESULT ErrorOfErrno(int error) {
  switch (error) {
    case ENOENT: return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    case ENOTDIR:
    case ENAMETOOLONG: return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    case EACCES:
    case EPERM: return HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED);
    case EMFILE:
    case ENFILE: return HRESULT_FROM_WIN32(ERROR_TOO_MANY_OPEN_FILES);
    // Still a failure for FAILED, since the top bit is set.
    default: return static_cast<HRESULT>(0xFFFFFFFF);
  }
}

}  // namespace

// --- CFileBase ---------------------------------------------------------------

CFileBase::~CFileBase() { Close(); }

HRESULT CFileBase::Open(LPCOLESTR path) {
  if (!path) return E_INVALIDARG;
  // The previous file is closed even if the new one then fails to open; the stored path changes
  // only on success.
  Close();
  const std::string native = kelo::text::Utf16ToUtf8(path);
  // The first recogniser of every file the engine opens: a pipe or device
  // under the name is refused at once, never waited on.
  const int fd = kelo::sys::OpenRegularFile(native.c_str(), O_RDONLY);
  // errno is read at once, before another call can overwrite it.
  if (fd < 0) return ErrorOfErrno(errno);
  fd_ = fd;
  SetFilePath(path);
  return S_OK;
}

void CFileBase::SetFilePath(LPCOLESTR path) {
  if (path) path_ = path;
}

void CFileBase::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Marks the file as closed, so that a repeated Close, as from the destructor, does not close a
  // descriptor number that has since been given to another file.
  fd_ = -1;
}

// Succeeds only if all bytes were read; the end of the file before that is a failure, and the
// buffer may then be partly filled. The offset must fit the signed type that pread takes.
bool CFileBase::ReadAt(std::uint64_t offset, void* data, std::size_t size) const {
  if (fd_ < 0 || offset > static_cast<std::uint64_t>(INT64_MAX)) return false;
  auto* out = static_cast<BYTE*>(data);
  while (size > 0) {
    // pread takes its own offset and leaves the descriptor's position alone, so readers sharing
    // this file do not disturb each other.
    const ssize_t got = ::pread(fd_, out, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    offset += static_cast<std::uint64_t>(got);
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

std::uint64_t CFileBase::GetFileLength() const {
  struct stat info {};
  // Failure is reported as length 0, which the size checks in ReadHeader and ReadChannelTable then
  // turn into a refusal.
  if (fd_ < 0 || ::fstat(fd_, &info) != 0 || info.st_size < 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

// --- CFileVario --------------------------------------------------------------

HRESULT CFileVario::IsVariosoft(bool headerOnly) {
  try {
    return Load(headerOnly);
  } catch (...) {
    // An exception, such as failed allocation, may leave maps half filled; they are emptied so
    // that a later call starts afresh.
    Reset();
    return E_FAIL;
  }
}

HRESULT CFileVario::Load(bool headerOnly) {
  // A non-empty header_ means recognised, and complete_ means everything is loaded. A full load
  // satisfies a later header-only call, but not the other way round.
  if (complete_ || (headerOnly && !header_.empty())) return S_OK;
  // Also read again when a header-only load came before. InvertTexts works in place on these
  // bytes, so it must start from them as stored.
  HRESULT hr = ReadHeader();
  if (SUCCEEDED(hr) && !headerOnly) {
    hr = InvertTexts();
    if (SUCCEEDED(hr)) hr = ReadChannelTable();
    if (SUCCEEDED(hr)) hr = Read();
    complete_ = SUCCEEDED(hr);
  }
  // Needed because ReadHeader fills header_ before it checks it; left in place, a refused header
  // would make the next header-only call answer S_OK.
  if (FAILED(hr)) Reset();
  return hr;
}

void CFileVario::Reset() {
  header_.clear();
  header_.shrink_to_fit();
  channels_.clear();
  channels_.shrink_to_fit();
  complete_ = false;
  sample_count_ = interval_ = channel_count_ = 0;
  information_.clear();
  process_data_.clear();
  user_fields_.clear();
  display_.clear();
  chart_.clear();
  sensor_list_.clear();
  sensors_.clear();
  sensor_channels_.clear();
}

HRESULT CFileVario::ReadHeader() {
  // The whole header must be there, since everything after this reads it at fixed offsets without
  // further checks.
  if (!IsOpen() || GetFileLength() < kHeaderSize) return E_FAIL;
  header_.assign(kHeaderSize, 0);
  if (!ReadAt(0, header_.data(), kHeaderSize)) return E_FAIL;
  if (std::memcmp(header_.data() + kMagicOffset, kMagic, sizeof(kMagic)) != 0) return E_FAIL;
  if (U32At(header_.data() + kFormatOffset) != kFormatNumber) return E_FAIL;
  sample_count_ = U32At(header_.data() + kSampleCountOffset);
  interval_ = U32At(header_.data() + kIntervalOffset);
  channel_count_ = U16At(header_.data() + kChannelCountOffset);
  return S_OK;
}

HRESULT CFileVario::InvertTexts() {
  if (header_.empty()) return E_FAIL;
  auto invert = [&](std::size_t from, std::size_t length) {
    // Each byte is stored as its complement: 0xAC becomes 0x53, the letter S, and a stored 0xFF
    // becomes the terminating zero. Run twice, this would restore the stored form.
    for (std::size_t i = from; i < from + length; ++i) header_[i] = static_cast<BYTE>(~header_[i]);
  };
  // A row is a name field followed by a value field of equal size, hence the factor 2.
  for (const RowTable& table : {kFirstRows, kSecondRows}) invert(table.offset, table.rows * 2 * table.field);
  for (std::size_t field : {kStartTimeOffset, kEndTimeOffset, kDateOffset}) invert(field, kClockFieldSize);
  return S_OK;
}

HRESULT CFileVario::ReadChannelTable() {
  if (!channels_.empty() || channel_count_ == 0) return S_OK;
  // Every row the header announces must be in the file: a shorter file is
  // damaged, and its sizes must not decide what is allocated.
  const std::uint64_t table = std::uint64_t{channel_count_} * kChannelEntrySize;
  // Computed in 64 bits, as the product of the header's counts can exceed 32: 1000 rows of 2
  // channels take 4000 bytes, but the largest counts take far more.
  const std::uint64_t samples = std::uint64_t{sample_count_} * channel_count_ * kStoredSampleSize;
  if (GetFileLength() < kHeaderSize + table + samples) return E_FAIL;
  channels_.assign(table, 0);
  if (!ReadAt(kHeaderSize, channels_.data(), channels_.size())) {
    channels_.clear();
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CFileVario::Read() {
  information_.clear();
  process_data_.clear();
  user_fields_.clear();
  display_.clear();
  chart_.clear();
  sensor_list_.clear();
  sensors_.clear();
  sensor_channels_.clear();
  // The maps must be empty at this point, because ReadRows derives ids from their size.
  // AddCaptions runs last, since it looks at which sections have content and its entry would shift
  // those ids.
  ReadRows();
  ReadTimes();
  ReadSensors();
  AddCaptions();
  return S_OK;
}

void CFileVario::ReadRows() {
  auto read_table = [&](const RowTable& table, std::span<const RowRule> rules) {
    for (std::size_t row = 0; row < table.rows; ++row) {
      const BYTE* name = header_.data() + table.offset + row * 2 * table.field;
      const std::string_view name_bytes = FieldBytes(name, table.field);
      // Unused row. It takes no id, so the user fields stay numbered without gaps; a row with a
      // name but an empty value is kept.
      if (name_bytes.empty()) continue;
      const std::u16string name_text = FieldText(name, table.field);
      const std::u16string value = FieldText(name + table.field, table.field);
      const RowRule* rule = nullptr;
      for (const RowRule& candidate : rules)
        if (candidate.name == name_bytes) rule = &candidate;
      if (!rule) {
        // Counts on across both tables: the first row without a rule gets 103, the third 105,
        // whichever table they are in.
        const ULONG id = kFirstUserFieldId + static_cast<ULONG>(user_fields_.size());
        AddTextRow(user_fields_, id, name_text, value, spfNone, spcStatic);
        continue;
      }
      VariosoftPropertyMap& map = rule->section == Section::kInformation ? information_ : process_data_;
      AddTextRow(map, rule->id, name_text, value, rule->flags, rule->control);
    }
  };
  read_table(kFirstRows, kFirstRowRules);
  read_table(kSecondRows, kSecondRowRules);
}

void CFileVario::ReadTimes() {
  const BYTE* header = header_.data();
  const COleDateTime start = ClockTime(FieldBytes(header + kStartTimeOffset, kClockFieldSize));
  COleDateTime end = ClockTime(FieldBytes(header + kEndTimeOffset, kClockFieldSize));
  const Date date = CalendarDate(FieldBytes(header + kDateOffset, kClockFieldSize));
  const bool start_valid = start.GetStatus() == COleDateTime::valid;
  const bool end_valid = end.GetStatus() == COleDateTime::valid;

  // A point in time needs both the date and its clock time; if either is invalid, the property is
  // left out.
  if (date.valid && start_valid) AddTimeValue(process_data_, 4, 1001, DateAt(date, start), sptDateTime, 1101);
  if (date.valid && end_valid) AddTimeValue(process_data_, 5, 1002, DateAt(date, end), sptDateTime, 1102);
  // Without a valid start there is no duration either.
  if (!start_valid) return;
  double days = 0.0;
  if (end_valid) {
    // An end before the start lies after midnight.
    double end_value = end;
    // For example, from 22:00 to 06:00 the difference is -16 hours; one day added makes it 8
    // hours, or 0.333.
    if (end_value < static_cast<double>(start)) end_value += 1.0;
    days = end_value - static_cast<double>(start);
  } else {
    // No usable end time, so the length follows from the samples: 17280 of them at 5 seconds are
    // 86400 seconds, which is 1.0 day. The product is taken in 64 bits.
    days = static_cast<double>(std::uint64_t{interval_} * sample_count_) / 86400.0;
  }
  AddTimeValue(process_data_, 6, 1003, days, sptDuration, 1103);
}

void CFileVario::ReadSensors() {
  // Without an interval or channels, the sensor list, the sensors, display_ and chart_ all stay
  // empty.
  if (interval_ == 0 || channel_count_ == 0) return;
  Property base = NewProperty(sensor_list_, 4);
  base->SetName(Text(2001));
  // Seconds to days, the unit of all durations here: 10 seconds become about 0.000116.
  base->SetValue(static_cast<double>(interval_) / 86400.0);
  base->SetType(sptDuration);
  base->SetControl(spcStatic);
  base->SetDisplay(spdRecord | spdPrint);
  base->SetFormat(Text(2101));

  for (ULONG channel = 0; channel < channel_count_; ++channel) {
    VariosoftPropertyMap sensor;
    // A channel of unknown kind is passed over, not an error. The sensor index then differs from
    // the channel index: if channel 1 of 0 to 2 is skipped, sensor 1 is channel 2.
    if (FAILED(ReadSensor(sensor, channels_.data() + std::size_t{channel} * kChannelEntrySize, channel))) continue;
    sensors_.push_back(std::move(sensor));
    // Grows in step with sensors_, so one index serves both; GetSensorChannel relies on this.
    sensor_channels_.push_back(channel);
  }

  Property display = NewProperty(display_, kCaptionId);
  display->SetName(Text(1300));
  display->SetDisplay(kSectionTitle);
  Property chart = NewProperty(chart_, kCaptionId);
  chart->SetName(Text(1310));
  chart->SetDisplay(kSectionTitle);
  for (const ChartColour& colour : kChartColours) {
    Property property = NewProperty(chart_, colour.id);
    property->SetName(Text(colour.name));
    property->SetValue(colour.colour);
    property->SetDefault(colour.colour);
    property->SetType(sptColor);
    property->SetControl(spcDialog);
    property->SetDisplay(spdDevice | spdRecord);
    property->SetFlags(spfVolatile);
  }
}

HRESULT CFileVario::ReadSensor(VariosoftPropertyMap& map, const BYTE* entry, ULONG channel) {
  const std::uint16_t kind = U16At(entry + kChannelKindOffset);
  const KindRule* rule = kind == kKindTemperature                             ? &kTemperature
                         : (kind == kKindPressure || kind == kKindPressureToo) ? &kPressure
                                                                               : nullptr;
  // Decided before the map is touched, so a refused channel leaves nothing behind.
  if (!rule) return E_FAIL;

  Property range = NewProperty(map, 18);
  range->SetValue(rule->range_index);
  range->SetFormat(Text(rule->range_format));
  range->SetRange(rule->lower, rule->upper);

  Property unit = NewProperty(map, 11);
  unit->SetName(Text(1212));
  unit->SetValue(ULONG{0});
  unit->SetDefault(0);
  unit->SetFormat(Text(rule->units));
  unit->SetType(sptEnum);
  unit->SetControl(spcCombo);
  unit->SetDisplay(kShownEverywhere);
  unit->SetFlags(spfReadOnly);

  NewProperty(map, 12)->SetValue(rule->scale);

  AddTextRow(map, 8, Text(1211), FieldText(entry, kChannelNameSize), spfReadOnly, spcEdit);

  const ULONG rgb = U32At(entry + kChannelColourOffset);
  Property colour = NewProperty(map, 16);
  colour->SetName(Text(1214));
  // The colour from the channel entry is also the default, so the file's own choice is what a
  // reset returns to.
  colour->SetValue(rgb);
  colour->SetDefault(rgb);
  colour->SetType(sptColor);
  colour->SetControl(spcDialog);
  colour->SetDisplay(spdDevice | spdRecord);
  colour->SetFlags(spfVolatile);

  Property shown = NewProperty(map, 17);
  shown->SetName(Text(1218));
  shown->SetValue(true);
  shown->SetType(sptBoolean);
  shown->SetControl(spcBox);
  shown->SetDisplay(kShownEverywhere);
  shown->SetFormat(Text(2153));
  shown->SetFlags(spfVolatile);

  NewProperty(map, 4)->SetValue(StringText(2105));

  struct Scaling {
    ULONG id;
    UINT name;
    double value;
    UINT format;
    UINT mask;
  };
  // Both properties get the same starting values for every sensor, 1.0 and 0.0; nothing from the
  // channel entry goes into them.
  for (const Scaling& s : {Scaling{13, 1215, 1.0, 2230, 2240}, Scaling{14, 1216, 0.0, 2231, 2241}}) {
    Property property = NewProperty(map, s.id);
    property->SetName(Text(s.name));
    property->SetValue(s.value);
    property->SetType(sptNumber);
    property->SetControl(spcEdit);
    property->SetDisplay(spdDevice | spdPrint);
    property->SetFormat(Text(s.format));
    property->SetMask(Text(s.mask));
    property->SetFlags(spfReadOnly);
  }

  // The step between samples in the sensor's stream: a row as the file stores it.
  NewProperty(map, 6)->SetValue(static_cast<ULONG>(kStoredSampleSize));

  Property caption = NewProperty(map, kCaptionId);
  // Numbered from 1 by channel, not by sensor: with channel 1 skipped, the sensors of channels 0
  // and 2 are captioned 1 and 3.
  caption->SetName(Caption(channel + 1));
  caption->SetType(sptText);
  caption->SetControl(spcStatic);
  caption->SetDisplay(kCaptionDisplay);
  caption->SetFlags(spfVolatile);
  return S_OK;
}

void CFileVario::AddCaptions() {
  struct SectionCaption {
    VariosoftPropertyMap* map;
    UINT name;
  };
  // The display and chart sections are not listed, as ReadSensors gives them their titles, and
  // each sensor gets its own caption in ReadSensor.
  for (const SectionCaption& c : {SectionCaption{&information_, 1006}, SectionCaption{&process_data_, 1000},
                                  SectionCaption{&user_fields_, 9500}, SectionCaption{&sensor_list_, 1200}}) {
    // An empty section stays empty, so a caption never stands for a section without content.
    if (c.map->empty()) continue;
    Property caption = NewProperty(*c.map, kCaptionId);
    caption->SetName(Text(c.name));
    caption->SetDisplay(kCaptionDisplay);
  }
}

std::optional<ULONG> CFileVario::GetSensorChannel(std::size_t sensor) const {
  // Translates a position in sensors_ to the channel number that ReadSample expects; a position
  // past the end has none.
  if (sensor >= sensor_channels_.size()) return std::nullopt;
  return sensor_channels_[sensor];
}

ULONGLONG CFileVario::GetChannelLength() const {
  // The length of one channel alone, though the file interleaves them: 1000 rows give 2000 bytes,
  // however many channels there are.
  return complete_ ? ULONGLONG{sample_count_} * kStoredSampleSize : 0;
}

bool CFileVario::ReadSample(ULONG channel, ULONG row, LONG& sample) const {
  // complete_ also means that the counts were checked against the file's length, so a row and
  // channel within them lie inside the file as it was then.
  if (!complete_ || channel >= channel_count_ || row >= sample_count_) return false;
  // Rows follow the header and channel table, each with one sample per channel. The table is
  // counted in samples too, so its entry size must be a multiple of the sample size. With 3
  // channels, row 2 of channel 1 is sample 2 * 3 + 1 = 7, 14 bytes past the table.
  const std::uint64_t at =
      kHeaderSize + kStoredSampleSize * ((std::uint64_t{row} + kChannelEntrySize / kStoredSampleSize) *
                                             channel_count_ + channel);
  BYTE bytes[kStoredSampleSize] = {};
  if (!ReadAt(at, bytes, sizeof(bytes))) return false;
  // Through the signed 16-bit type, so that negative values survive the widening: 0xFFFE becomes
  // -2 and not 65534.
  sample = static_cast<std::int16_t>(U16At(bytes));
  return true;
}

}  // namespace kelo::filesystem
