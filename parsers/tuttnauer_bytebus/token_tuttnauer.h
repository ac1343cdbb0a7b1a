// The records the ByteBus protocol module hands on: a six-byte head (0xFEED,
// the record's length with the head, 1, 1) and the device's data block,
// whose first byte is the command it answers. Numbers in the block are
// big-endian. Each record is read into typed values, which its token keeps;
// a field the block is too short for is absent.
//
// Counts the device states (samples, report lines) are taken only as far
// as the block holds them; the rest is reported to the parser's log, as
// are dropped records (each kind of report once per parser, so that a
// garbled line does not flood the log).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "parsers/stream/token_stream.h"
#include "platform/atl/coledatetime.h"

namespace kelo::parsers {
class CParserLog;
}

namespace kelo::parsers::tuttnauer {

class CReportLineTable;

enum TokenKind : int {
  kKindLogInfo = 1,
  kKindLogSamples = 2,
  kKindLogRead = 3,
  kKindStartInfo = 4,
  kKindRealtimeSamples = 5,
  kKindStopInfo = 6,
  kKindPrinterReport = 7,
  kKindLinkStart = 8,
};

enum Command : BYTE {
  kCommandLogInfo = 0x81,
  kCommandLog = 0x82,
  kCommandLogRead = 0x83,
  kCommandStartInfo = 0x71,
  kCommandRealtime = 0x73,
  kCommandStopInfo = 0x72,
  kCommandPrinterReport = 0x74,
  kCommandLinkStart = 0x70,
};

inline constexpr unsigned kHeadLength = 6;
// A head and a command byte.
inline constexpr unsigned kShortestRecord = kHeadLength + 1;
inline constexpr unsigned kSampleWidth = 12;
inline constexpr unsigned kReportLineWidth = 45;
// The result codes with their own text; the others share one.
inline constexpr unsigned kNamedResults = 8;
// The error code that says there is none.
inline constexpr unsigned kNoError = 0xFF;

inline constexpr const char* kSensorPressure = "{3B4F3E01-B533-412B-9C65-960E4C055B9D}";
inline constexpr const char* kSensorSecond = "{3B4F3E02-B533-412B-9C65-960E4C055B9D}";
inline constexpr const char* kSensorTemperature = "{3B4F3E00-B533-412B-9C65-960E4C055B9D}";

// A date the device sent, or the computer's clock where the device's was
// no date; `from_clock` marks that.
struct DeviceDate {
  COleDateTime value;
  bool from_clock = false;
};

// What a result code says: whether the cycle went well and its text.
struct ResultCode {
  bool succeeded = false;
  std::string text;
};
ResultCode ResultOf(unsigned code);
// The text of an error code; none for kNoError.
std::optional<std::string> ErrorTextOf(unsigned code);

// The data block of a record: reads give nothing where the block ends.
class CDataBlock {
 public:
  CDataBlock(const BYTE* data, unsigned length) : data_(data), length_(length) {}
  unsigned Length() const { return length_; }
  std::optional<unsigned> Byte(unsigned at) const;
  std::optional<unsigned> Word(unsigned at) const;
  std::optional<ULONG> Long(unsigned at) const;
  std::optional<float> Real(unsigned at) const;
  // Hour, minute, second, day, month, year (a word); the clock's time,
  // marked, when the fields form no date or the block ends inside them.
  DeviceDate Date(unsigned at) const;
  // Up to `width` bytes, ending at the first zero byte, from the device's
  // OEM page into the ANSI page; empty beyond the block.
  std::string Text(unsigned at, unsigned width) const;

 private:
  const BYTE* data_;
  unsigned length_;
};

// A cycle's summary from the device's log (0x81).
struct LogInfo {
  std::string program;
  std::optional<std::string> serial;  // only in blocks of 55 bytes and more
  DeviceDate start, end;
  ResultCode result;
  std::optional<ULONG> counter;
  std::optional<std::string> error;
};

// A cycle's start (0x71); the long form names the device.
struct StartInfo {
  std::optional<std::string> serial;
  // The report mark: bytes A (high) and B (low); 0 in the short form.
  unsigned mark = 0;
  std::string program;
  DeviceDate start;
  std::optional<ULONG> counter;
};

// A cycle's stop (0x72).
struct StopInfo {
  DeviceDate end;
  ResultCode result;
  std::optional<std::string> error;
};

// Samples from the log (0x82) or of the running cycle (0x73), each with
// the pressure, a second reading and the temperature in tenths.
using Samples = std::vector<CSensorsValueMap>;

// What the report's labelled lines said.
struct ReportValues {
  std::optional<std::string> serial;
  std::optional<ULONG> batch;
  std::optional<std::string> program;
  std::optional<COleDateTime> start, end;
  std::optional<std::string> result;
  // True after a serial-number line, false after an error-code line,
  // whichever came last.
  std::optional<bool> succeeded;
  std::optional<std::string> error;
  // The last unlabelled line after an error-code line.
  std::optional<std::string> error_more;
};

// Lines of the device's printed report (0x74).
struct PrinterReport {
  std::optional<unsigned> lines_here;    // lines this record states
  std::optional<unsigned> lines_in_all;  // lines of the whole report
  unsigned lines_read = 0;               // those of lines_here the block held
  std::string text;                      // the lines read, one a line
  ReportValues values;
};

LogInfo ReadLogInfo(const CDataBlock& block);
StartInfo ReadStartInfo(const CDataBlock& block);
StopInfo ReadStopInfo(const CDataBlock& block);
// The samples from `first` on, as many as the count at 1 states and the
// block holds; a count beyond the block is logged.
Samples ReadSamples(const CDataBlock& block, unsigned first, CParserLog* log);
// The lines through the table, which keeps its state from one record to
// the next; a count beyond the block is logged.
PrinterReport ReadPrinterReport(const CDataBlock& block, CReportLineTable& table, CParserLog* log);

// A record's token: its kind and what its block said (nothing for the
// link start and the end of a log read-out).
template <int Kind, class Content>
class CTokenTuttnauer : public CTokenStream {
 public:
  CTokenTuttnauer(Content content, unsigned record_length)
      : CTokenStream(record_length), content_(std::move(content)) {}
  int GetKind() const override { return Kind; }
  const Content& Get() const { return content_; }

 private:
  Content content_;
};

struct NoContent {};

using CTokenTuttnauerLogInfo = CTokenTuttnauer<kKindLogInfo, LogInfo>;
using CTokenTuttnauerLog = CTokenTuttnauer<kKindLogSamples, Samples>;
using CTokenTuttnauerLogRead = CTokenTuttnauer<kKindLogRead, NoContent>;
using CTokenTuttnauerStartInfo = CTokenTuttnauer<kKindStartInfo, StartInfo>;
using CTokenTuttnauerRealtime = CTokenTuttnauer<kKindRealtimeSamples, Samples>;
using CTokenTuttnauerStopInfo = CTokenTuttnauer<kKindStopInfo, StopInfo>;
using CTokenTuttnauerPrinterReport = CTokenTuttnauer<kKindPrinterReport, PrinterReport>;
using CTokenTuttnauerLinkStart = CTokenTuttnauer<kKindLinkStart, NoContent>;

// The token of the record at the front of the buffer, which begins with
// the head. None with *need_more set while the record is incomplete; none
// without it for a record that is too short for its head or a command, or
// whose command is unknown (both logged).
CTokenPtr RecogniseRecord(const BYTE* data, unsigned length, CReportLineTable& table, CParserLog* log,
                          bool* need_more);

}  // namespace kelo::parsers::tuttnauer
