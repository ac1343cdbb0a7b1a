// The ByteBus information frames, one class per command. A request carries
// the command code and, for the three commands that have one, a big-endian
// index offset; an answer carries the same code and the command's data.
#pragma once

#include "protocols/bytebus/frame.h"

namespace kelo::bytebus {

// Command codes of the information frames.
enum ByteBusCommand : BYTE {
  kByteBusGetProcessReady = 0x80,
  kByteBusGetProcessLogInfo = 0x81,
  kByteBusGetProcessLog = 0x82,
  kByteBusSetProcessLogReaded = 0x83,
  kByteBusGetProcessStart = 0x70,
  kByteBusGetProcessStartInfo = 0x71,
  kByteBusGetProcessStopInfo = 0x72,
  kByteBusGetProcessRealtimeInfo = 0x73,
  kByteBusGetProcessPrinterReport = 0x74,
  kByteBusGetProcessPrinterHistoryReportCount = 0x75,
  kByteBusGetProcessPrinterSetNextHistoryReport = 0x76,
};

class CFrameInformationGetProcessReady : public CFrameInformation {
 public:
  static constexpr BYTE kCode = kByteBusGetProcessReady;

  CFrameInformationGetProcessReady(BYTE station, BYTE send_sequence, BYTE receive_sequence)
      : CFrameInformation(station, send_sequence, receive_sequence, {kCode}) {}
  explicit CFrameInformationGetProcessReady(const kelo::bytebus::ReceivedBody& body) : CFrameInformation(body) {}

  CString GetName() const override { return "CFrameInformationGetProcessReady"; }
  CString Describe() const override;

  // Byte 1 not 0.
  bool IsReady() const { return ByteAt(1) != 0; }
};

class CFrameInformationGetProcessLogInfo : public CFrameInformation {
 public:
  static constexpr BYTE kCode = kByteBusGetProcessLogInfo;

  CFrameInformationGetProcessLogInfo(BYTE station, BYTE send_sequence, BYTE receive_sequence)
      : CFrameInformation(station, send_sequence, receive_sequence, {kCode}) {}
  explicit CFrameInformationGetProcessLogInfo(const kelo::bytebus::ReceivedBody& body) : CFrameInformation(body) {}

  CString GetName() const override { return "CFrameInformationGetProcessLogInfo"; }
  CString Describe() const override;

  // Bytes 52 and 53 where the information holds them, else bytes 42 and 43, else 0.
  WORD GetLogSize() const;
};

class CFrameInformationGetProcessLog : public CFrameInformation {
 public:
  static constexpr BYTE kCode = kByteBusGetProcessLog;

  CFrameInformationGetProcessLog(BYTE station, BYTE send_sequence, BYTE receive_sequence, WORD offset);
  explicit CFrameInformationGetProcessLog(const kelo::bytebus::ReceivedBody& body) : CFrameInformation(body) {}

  CString GetName() const override { return "CFrameInformationGetProcessLog"; }
  CString Describe() const override;

  WORD GetBlockLength() const { return WordAt(1); }
  // The offset the request was built with; 0 for a received frame.
  WORD GetOffset() const { return offset_; }

 private:
  WORD offset_ = 0;
};

class CFrameInformationSetProcessLogReaded : public CFrameInformation {
 public:
  static constexpr BYTE kCode = kByteBusSetProcessLogReaded;

  CFrameInformationSetProcessLogReaded(BYTE station, BYTE send_sequence, BYTE receive_sequence)
      : CFrameInformation(station, send_sequence, receive_sequence, {kCode}) {}
  explicit CFrameInformationSetProcessLogReaded(const kelo::bytebus::ReceivedBody& body) : CFrameInformation(body) {}

  CString GetName() const override { return "CFrameInformationSetProcessLogReaded"; }
};

class CFrameInformationGetProcessStart : public CFrameInformation {
 public:
  static constexpr BYTE kCode = kByteBusGetProcessStart;

  CFrameInformationGetProcessStart(BYTE station, BYTE send_sequence, BYTE receive_sequence)
      : CFrameInformation(station, send_sequence, receive_sequence, {kCode}) {}
  explicit CFrameInformationGetProcessStart(const kelo::bytebus::ReceivedBody& body) : CFrameInformation(body) {}

  CString GetName() const override { return "CFrameInformationGetProcessStart"; }
  CString Describe() const override;

  // Byte 1 is 0: a missing byte counts as not started.
  bool IsStarted() const { return GetInformation().size() >= 2 && GetInformation()[1] == 0; }
};

class CFrameInformationGetProcessStartInfo : public CFrameInformation {
 public:
  static constexpr BYTE kCode = kByteBusGetProcessStartInfo;

  CFrameInformationGetProcessStartInfo(BYTE station, BYTE send_sequence, BYTE receive_sequence)
      : CFrameInformation(station, send_sequence, receive_sequence, {kCode}) {}
  explicit CFrameInformationGetProcessStartInfo(const kelo::bytebus::ReceivedBody& body) : CFrameInformation(body) {}

  CString GetName() const override { return "CFrameInformationGetProcessStartInfo"; }
  CString Describe() const override;

  // The process leaves a printer report when the information is longer than 45 bytes.
  bool HasReport() const { return GetInformation().size() > 45; }
};

class CFrameInformationGetProcessStopInfo : public CFrameInformation {
 public:
  static constexpr BYTE kCode = kByteBusGetProcessStopInfo;

  CFrameInformationGetProcessStopInfo(BYTE station, BYTE send_sequence, BYTE receive_sequence)
      : CFrameInformation(station, send_sequence, receive_sequence, {kCode}) {}
  explicit CFrameInformationGetProcessStopInfo(const kelo::bytebus::ReceivedBody& body) : CFrameInformation(body) {}

  CString GetName() const override { return "CFrameInformationGetProcessStopInfo"; }
};

class CFrameInformationGetProcessRealtimeInfo : public CFrameInformation {
 public:
  static constexpr BYTE kCode = kByteBusGetProcessRealtimeInfo;

  CFrameInformationGetProcessRealtimeInfo(BYTE station, BYTE send_sequence, BYTE receive_sequence, WORD offset);
  explicit CFrameInformationGetProcessRealtimeInfo(const kelo::bytebus::ReceivedBody& body) : CFrameInformation(body) {}

  CString GetName() const override { return "CFrameInformationGetProcessRealtimeInfo"; }
  CString Describe() const override;

  WORD GetBlockLength() const { return WordAt(1); }
  // Byte 3 is 0: a missing byte counts as not running.
  bool IsRunning() const { return GetInformation().size() >= 4 && GetInformation()[3] == 0; }
  // The offset the request was built with; 0 for a received frame.
  WORD GetOffset() const { return offset_; }

 private:
  WORD offset_ = 0;
};

class CFrameInformationGetProcessPrinterReport : public CFrameInformation {
 public:
  static constexpr BYTE kCode = kByteBusGetProcessPrinterReport;

  CFrameInformationGetProcessPrinterReport(BYTE station, BYTE send_sequence, BYTE receive_sequence, WORD offset);
  explicit CFrameInformationGetProcessPrinterReport(const kelo::bytebus::ReceivedBody& body)
      : CFrameInformation(body) {}

  CString GetName() const override { return "CFrameInformationGetProcessPrinterReport"; }
  CString Describe() const override;

  WORD GetItemCount() const { return WordAt(1); }
  BYTE GetReportSize() const { return ByteAt(3); }
  // The offset the request was built with; 0 for a received frame.
  WORD GetOffset() const { return offset_; }

 private:
  WORD offset_ = 0;
};

class CFrameInformationGetProcessPrinterHistoryReportCount : public CFrameInformation {
 public:
  static constexpr BYTE kCode = kByteBusGetProcessPrinterHistoryReportCount;

  CFrameInformationGetProcessPrinterHistoryReportCount(BYTE station, BYTE send_sequence, BYTE receive_sequence)
      : CFrameInformation(station, send_sequence, receive_sequence, {kCode}) {}
  explicit CFrameInformationGetProcessPrinterHistoryReportCount(const kelo::bytebus::ReceivedBody& body)
      : CFrameInformation(body) {}

  CString GetName() const override { return "CFrameInformationGetProcessPrinterHistoryReportCount"; }
  CString Describe() const override;

  BYTE GetHistoryCount() const { return ByteAt(1); }
};

class CFrameInformationGetProcessPrinterSetNextHistoryReport : public CFrameInformation {
 public:
  static constexpr BYTE kCode = kByteBusGetProcessPrinterSetNextHistoryReport;

  CFrameInformationGetProcessPrinterSetNextHistoryReport(BYTE station, BYTE send_sequence, BYTE receive_sequence)
      : CFrameInformation(station, send_sequence, receive_sequence, {kCode}) {}
  explicit CFrameInformationGetProcessPrinterSetNextHistoryReport(const kelo::bytebus::ReceivedBody& body)
      : CFrameInformation(body) {}

  CString GetName() const override { return "CFrameInformationGetProcessPrinterSetNextHistoryReport"; }
};

// The request of a command with N(S) = N(R) = sequence; none for a code that is
// not one of the eleven commands. The offset goes only into the commands that have one.
kelo::corelib::CManagedObjectPtr<CFrameInformation> CreateRequest(BYTE code, BYTE station, BYTE sequence, WORD offset);

// The frame object of a received body: unnumbered, supervisory or
// information (by command code) frames, in that order; none for a body that
// fits no class.
kelo::corelib::CManagedObjectPtr<CFrame> CreateReceivedFrame(std::span<const BYTE> body);

}  // namespace kelo::bytebus
