/*
 * Cuts one record off the front of a byte buffer and turns its data block into a token of typed
 * values. RecogniseRecord checks the head, waits until the stated length has arrived and picks a
 * reader by the command byte. The readers take fields at fixed offsets through CDataBlock, whose
 * bounds checks turn a short block into absent or default values. No state is kept here between
 * calls; what lasts from one report record to the next lives in the line table the caller passes
 * in.
 */
#include "parsers/tuttnauer_bytebus/token_tuttnauer.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "parsers/binary_data/feed_head.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/stream/line_units.h"
#include "parsers/tuttnauer_bytebus/parser_strings.h"
#include "parsers/tuttnauer_bytebus/report_line_table.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::tuttnauer {

using kelo::corelib::MakeManagedAs;

namespace {

constexpr unsigned kDateWidth = 7;
constexpr unsigned kProgramWidth = 20;
constexpr unsigned kSerialWidth = 10;
// The log summary names the device only from this length on; the start
// record is in its long form from this length on.
constexpr unsigned kLogInfoWithSerial = 55;
constexpr unsigned kStartInfoLong = 46;
// Offsets count from the command at byte 0 of the block, so the count word fills bytes 1 and 2 and
// log samples begin at 3.
constexpr unsigned kCountOffset = 1;
constexpr unsigned kLogSamplesFirst = 3;
constexpr unsigned kRealtimeSamplesFirst = 4;
constexpr unsigned kReportLinesInAll = 3;
constexpr unsigned kReportFirstLine = 4;

// The module text serves as the printf format, so it must take exactly one unsigned long; a result
// beyond 159 characters is cut.
std::string Formatted(UINT id, unsigned long value) {
  const CComVariant format = stream::ModuleText(id);
  char text[160];
  std::snprintf(text, sizeof(text), stream::TextOf(&format).c_str(), value);
  return text;
}

std::string Text(UINT id) {
  const CComVariant text = stream::ModuleText(id);
  return stream::TextOf(&text);
}

// A real truncated toward zero, held in the bounds of a sample.
ULONG SampleOf(std::optional<float> real, double factor) {
  // An absent real counts as 0. With factor 10 a reading of 121.57 becomes 1215.
  const double value = std::trunc(static_cast<double>(real.value_or(0.0f)) * factor);
  // The range test is negated so that NaN, which fails every comparison, also gives 0; converting
  // it to LONG would be undefined.
  if (!(value >= std::numeric_limits<LONG>::min() && value <= std::numeric_limits<LONG>::max())) return 0;
  // Going through LONG keeps negative values defined: -1 is stored as 0xFFFFFFFF.
  return static_cast<ULONG>(static_cast<LONG>(value));
}

// How many of `stated` items of `width` bytes from `first` the block holds;
// the rest is logged.
unsigned HeldItems(const CDataBlock& block, unsigned first, unsigned width, unsigned stated, const char* what,
                   CParserLog* log) {
  // Both numbers are unsigned, so without the comparison a block shorter than `first` would wrap
  // to a huge room. An item cut off by the end does not count: 30 bytes from offset 3 at width 12
  // give 27 / 12 = 2.
  const unsigned room = block.Length() > first ? (block.Length() - first) / width : 0;
  if (stated <= room) return stated;
  if (log != nullptr) {
    log->ReportOnce(ParserLimit::kUnreadableLine, "a record states " + std::to_string(stated) + " " + what +
                                                      " but holds " + std::to_string(room) + "; the rest is not read");
  }
  return room;
}

}  // namespace

ResultCode ResultOf(unsigned code) {
  // Codes 1, 3 and 5 mean success, and a code beyond the table counts as failed. The texts must
  // have consecutive ids from kIdsResult in the order of this table.
  constexpr bool kSucceeded[kNamedResults] = {false, true, false, true, false, true, false, false};
  if (code < kNamedResults) return {kSucceeded[code], Text(kIdsResult + code)};
  return {false, Formatted(kIdsResultOther, code)};
}

std::optional<std::string> ErrorTextOf(unsigned code) {
  if (code == kNoError) return std::nullopt;
  if (code < kNamedErrors) return Text(kIdsError + code);
  return Formatted(kIdsErrorOther, code);
}

// --- the data block ---------------------------------------------------------------

std::optional<unsigned> CDataBlock::Byte(unsigned at) const {
  if (at >= length_) return std::nullopt;
  return data_[at];
}

std::optional<unsigned> CDataBlock::Word(unsigned at) const {
  // Subtracting after the first test avoids the overflow that at + 2 could have. The bytes 01 2C
  // give 300.
  if (at >= length_ || length_ - at < 2) return std::nullopt;
  return (static_cast<unsigned>(data_[at]) << 8) | data_[at + 1];
}

std::optional<ULONG> CDataBlock::Long(unsigned at) const {
  if (at >= length_ || length_ - at < 4) return std::nullopt;
  // The casts come before the shifts because a BYTE is promoted to int, where a high top byte
  // would reach the sign bit.
  return (static_cast<ULONG>(data_[at]) << 24) | (static_cast<ULONG>(data_[at + 1]) << 16) |
         (static_cast<ULONG>(data_[at + 2]) << 8) | data_[at + 3];
}

std::optional<float> CDataBlock::Real(unsigned at) const {
  const std::optional<ULONG> bits = Long(at);
  if (!bits) return std::nullopt;
  // bit_cast needs equal sizes, hence the 32-bit cast. The bytes 42 F2 00 00 give 121.0.
  return std::bit_cast<float>(static_cast<std::uint32_t>(*bits));
}

DeviceDate CDataBlock::Date(unsigned at) const {
  if (at < length_ && length_ - at >= kDateWidth) {
    const BYTE* d = data_ + at;
    COleDateTime date;
    const int year = (d[5] << 8) | d[6];
    // Fields that form no date, such as month 13, fall through to the clock below.
    if (date.SetDateTime(year, d[4], d[3], d[0], d[1], d[2]) == 0 && date.GetStatus() == COleDateTime::valid) {
      return {date, false};
    }
  }
  return {COleDateTime::GetCurrentTime(), true};
}

std::string CDataBlock::Text(unsigned at, unsigned width) const {
  if (at >= length_) return {};
  const char* text = reinterpret_cast<const char*>(data_ + at);
  unsigned n = 0;
  while (n < width && at + n < length_ && text[n] != '\0') ++n;
  std::string ansi(text, n);
  // The conversion runs in place, which the ANSI form of this call permits, and takes a length, so
  // no terminating zero is needed.
  OemToCharBuffA(ansi.data(), ansi.data(), static_cast<DWORD>(ansi.size()));
  return ansi;
}

// --- the records ------------------------------------------------------------------

LogInfo ReadLogInfo(const CDataBlock& block) {
  LogInfo info;
  info.program = block.Text(1, kProgramWidth);
  // c is where the start date begins; the later fields lie at fixed distances from it. With the
  // serial the error code is at 31 + 23 = 54, the last byte of a 55-byte block.
  unsigned c = 21;
  if (block.Length() >= kLogInfoWithSerial) {
    info.serial = block.Text(21, kSerialWidth);
    c = 31;
  }
  info.start = block.Date(c);
  info.end = block.Date(c + 7);
  // Without this byte the result keeps its defaults: not succeeded, with an empty text.
  if (auto code = block.Byte(c + 14)) info.result = ResultOf(*code);
  info.counter = block.Long(c + 17);
  if (auto code = block.Byte(c + 23)) info.error = ErrorTextOf(*code);
  return info;
}

StartInfo ReadStartInfo(const CDataBlock& block) {
  StartInfo info;
  // The long form puts 12 bytes of serial and mark before the program, so the date moves from 21
  // to 33 and the counter from 30 to 42, ending at byte 45.
  if (block.Length() >= kStartInfoLong) {
    info.serial = block.Text(1, kSerialWidth);
    info.mark = (block.Byte(11).value_or(0) << 8) | block.Byte(12).value_or(0);
    info.program = block.Text(13, kProgramWidth);
    info.start = block.Date(33);
    info.counter = block.Long(42);
  } else {
    info.program = block.Text(1, kProgramWidth);
    info.start = block.Date(21);
    info.counter = block.Long(30);
  }
  return info;
}

StopInfo ReadStopInfo(const CDataBlock& block) {
  StopInfo info;
  info.end = block.Date(1);
  if (auto code = block.Byte(8)) info.result = ResultOf(*code);
  if (auto code = block.Byte(11)) info.error = ErrorTextOf(*code);
  return info;
}

Samples ReadSamples(const CDataBlock& block, unsigned first, CParserLog* log) {
  const unsigned count =
      HeldItems(block, first, kSampleWidth, block.Word(kCountOffset).value_or(0), "samples", log);
  Samples samples(count);
  for (unsigned i = 0; i < count; ++i) {
    // A sample is three consecutive four-byte reals.
    const unsigned at = first + i * kSampleWidth;
    samples[i].Set(kSensorPressure, SampleOf(block.Real(at), 1.0));
    samples[i].Set(kSensorSecond, SampleOf(block.Real(at + 4), 1.0));
    samples[i].Set(kSensorTemperature, SampleOf(block.Real(at + 8), 10.0));
  }
  return samples;
}

PrinterReport ReadPrinterReport(const CDataBlock& block, CReportLineTable& table, CParserLog* log) {
  PrinterReport report;
  report.lines_here = block.Word(kCountOffset);
  report.lines_in_all = block.Byte(kReportLinesInAll);
  const unsigned count =
      HeldItems(block, kReportFirstLine, kReportLineWidth, report.lines_here.value_or(0), "report lines", log);
  for (unsigned i = 0; i < count; ++i) {
    const std::string line = block.Text(kReportFirstLine + i * kReportLineWidth, kReportLineWidth);
    // Lines must be offered in printed order, since the table's state carries over from line to
    // line.
    table.Offer(line, report.values);
    // One printed line, one line of the record's text.
    if (i != 0) report.text += '\n';
    report.text += line;
  }
  report.lines_read = count;
  return report;
}

// --- the cut ----------------------------------------------------------------------

CTokenPtr RecogniseRecord(const BYTE* data, unsigned length, CReportLineTable& table, CParserLog* log,
                          bool* need_more) {
  if (length == 0 || data[0] != kFeedHead0 || (length >= 2 && data[1] != kFeedHead1)) return {};
  // A lone first head byte also gets this far, as the rest may still be arriving. The flag is
  // never cleared here, so the caller must start it as false.
  if (length < 4) {
    *need_more = true;
    return {};
  }
  // The head's length is little-endian, unlike the numbers in the block: 15 00 means 21 bytes, a
  // block of 15 with room for one log sample.
  const unsigned stated = data[2] | (static_cast<unsigned>(data[3]) << 8);
  if (stated < kShortestRecord) {
    if (log != nullptr) {
      log->ReportOnce(ParserLimit::kDroppedBytes,
                      "a record of " + std::to_string(stated) + " bytes holds no command; dropped");
    }
    return {};
  }
  if (length < stated) {
    *need_more = true;
    return {};
  }
  // The block points into the caller's buffer without copying, so it is read out before returning.
  // The minimum length checked above guarantees the command byte.
  const CDataBlock block(data + kHeadLength, stated - kHeadLength);
  switch (data[kHeadLength]) {
    case kCommandLog:
      return MakeManagedAs<CToken, CTokenTuttnauerLog>(ReadSamples(block, kLogSamplesFirst, log), stated);
    case kCommandLogInfo: return MakeManagedAs<CToken, CTokenTuttnauerLogInfo>(ReadLogInfo(block), stated);
    case kCommandLogRead: return MakeManagedAs<CToken, CTokenTuttnauerLogRead>(NoContent{}, stated);
    case kCommandStartInfo: return MakeManagedAs<CToken, CTokenTuttnauerStartInfo>(ReadStartInfo(block), stated);
    case kCommandRealtime:
      return MakeManagedAs<CToken, CTokenTuttnauerRealtime>(ReadSamples(block, kRealtimeSamplesFirst, log), stated);
    case kCommandStopInfo: return MakeManagedAs<CToken, CTokenTuttnauerStopInfo>(ReadStopInfo(block), stated);
    case kCommandPrinterReport:
      return MakeManagedAs<CToken, CTokenTuttnauerPrinterReport>(ReadPrinterReport(block, table, log), stated);
    case kCommandLinkStart: return MakeManagedAs<CToken, CTokenTuttnauerLinkStart>(NoContent{}, stated);
    default:
      if (log != nullptr) {
        char command[8];
        std::snprintf(command, sizeof(command), "%02X", data[kHeadLength]);
        log->ReportOnce(ParserLimit::kDroppedBytes, std::string("a record of the unknown command ") + command +
                                                        " was dropped");
      }
      return {};
  }
}

}  // namespace kelo::parsers::tuttnauer
