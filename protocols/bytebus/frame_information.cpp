#include "protocols/bytebus/frame_information.h"

namespace kelo::bytebus {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

Bytes WithOffset(BYTE code, WORD offset) { return {code, static_cast<BYTE>(offset >> 8), static_cast<BYTE>(offset)}; }

LPCSTR TrueFalse(bool value) { return value ? "TRUE" : "FALSE"; }

CString Append(const CFrameInformation& frame, LPCSTR format, auto... values) {
  CString text = frame.CFrameInformation::Describe();
  text.AppendFormat(format, values...);
  return text;
}

}  // namespace

CString CFrameInformationGetProcessReady::Describe() const {
  return Append(*this, "\tIsReady: [%s]", TrueFalse(IsReady()));
}

WORD CFrameInformationGetProcessLogInfo::GetLogSize() const {
  size_t size = GetInformation().size();
  return size >= 54 ? WordAt(52) : size >= 44 ? WordAt(42) : 0;
}

CString CFrameInformationGetProcessLogInfo::Describe() const {
  return Append(*this, "\tLog Size: [%lu]", static_cast<unsigned long>(GetLogSize()));
}

CFrameInformationGetProcessLog::CFrameInformationGetProcessLog(BYTE station, BYTE send_sequence, BYTE receive_sequence,
                                                               WORD offset)
    : CFrameInformation(station, send_sequence, receive_sequence, WithOffset(kCode, offset)), offset_(offset) {}

CString CFrameInformationGetProcessLog::Describe() const {
  WORD shown = GetInformation().size() >= 3 ? GetBlockLength() : offset_;
  return Append(*this, "\tIndex Offset: [%lu]", static_cast<unsigned long>(shown));
}

CString CFrameInformationGetProcessStart::Describe() const {
  return Append(*this, "\tIsReady: [%s]", TrueFalse(IsStarted()));
}

CString CFrameInformationGetProcessStartInfo::Describe() const {
  return Append(*this, "\tHasReport: [%s]", TrueFalse(HasReport()));
}

CFrameInformationGetProcessRealtimeInfo::CFrameInformationGetProcessRealtimeInfo(BYTE station, BYTE send_sequence,
                                                                                 BYTE receive_sequence, WORD offset)
    : CFrameInformation(station, send_sequence, receive_sequence, WithOffset(kCode, offset)), offset_(offset) {}

CString CFrameInformationGetProcessRealtimeInfo::Describe() const {
  return Append(*this, "\tIsRunning: [%s]\tIndex Offset: [%lu]", TrueFalse(IsRunning()),
                static_cast<unsigned long>(GetBlockLength()));
}

CFrameInformationGetProcessPrinterReport::CFrameInformationGetProcessPrinterReport(BYTE station, BYTE send_sequence,
                                                                                   BYTE receive_sequence, WORD offset)
    : CFrameInformation(station, send_sequence, receive_sequence, WithOffset(kCode, offset)), offset_(offset) {}

CString CFrameInformationGetProcessPrinterReport::Describe() const {
  return Append(*this, "\tItem Count: [%lu]\tLog Size: [%lu]\tIndex Offset: [%lu]",
                static_cast<unsigned long>(GetItemCount()), static_cast<unsigned long>(GetReportSize()),
                static_cast<unsigned long>(offset_));
}

CString CFrameInformationGetProcessPrinterHistoryReportCount::Describe() const {
  return Append(*this, "\tCount: [%lu]", static_cast<unsigned long>(GetHistoryCount()));
}

CManagedObjectPtr<CFrameInformation> CreateRequest(BYTE code, BYTE station, BYTE sequence, WORD offset) {
  BYTE s = sequence;
  switch (code) {
    case kByteBusGetProcessReady:
      return MakeManaged<CFrameInformationGetProcessReady>(station, s, s);
    case kByteBusGetProcessLogInfo:
      return MakeManaged<CFrameInformationGetProcessLogInfo>(station, s, s);
    case kByteBusGetProcessLog:
      return MakeManaged<CFrameInformationGetProcessLog>(station, s, s, offset);
    case kByteBusSetProcessLogReaded:
      return MakeManaged<CFrameInformationSetProcessLogReaded>(station, s, s);
    case kByteBusGetProcessStart:
      return MakeManaged<CFrameInformationGetProcessStart>(station, s, s);
    case kByteBusGetProcessStartInfo:
      return MakeManaged<CFrameInformationGetProcessStartInfo>(station, s, s);
    case kByteBusGetProcessStopInfo:
      return MakeManaged<CFrameInformationGetProcessStopInfo>(station, s, s);
    case kByteBusGetProcessRealtimeInfo:
      return MakeManaged<CFrameInformationGetProcessRealtimeInfo>(station, s, s, offset);
    case kByteBusGetProcessPrinterReport:
      return MakeManaged<CFrameInformationGetProcessPrinterReport>(station, s, s, offset);
    case kByteBusGetProcessPrinterHistoryReportCount:
      return MakeManaged<CFrameInformationGetProcessPrinterHistoryReportCount>(station, s, s);
    case kByteBusGetProcessPrinterSetNextHistoryReport:
      return MakeManaged<CFrameInformationGetProcessPrinterSetNextHistoryReport>(station, s, s);
    default:
      return nullptr;
  }
}

namespace {

CManagedObjectPtr<CFrame> CreateInformation(const ReceivedBody& body) {
  switch (body.rest[0]) {
    case kByteBusGetProcessReady:
      return MakeManaged<CFrameInformationGetProcessReady>(body);
    case kByteBusGetProcessLogInfo:
      return MakeManaged<CFrameInformationGetProcessLogInfo>(body);
    case kByteBusGetProcessLog:
      return MakeManaged<CFrameInformationGetProcessLog>(body);
    case kByteBusSetProcessLogReaded:
      return MakeManaged<CFrameInformationSetProcessLogReaded>(body);
    case kByteBusGetProcessStart:
      return MakeManaged<CFrameInformationGetProcessStart>(body);
    case kByteBusGetProcessStartInfo:
      return MakeManaged<CFrameInformationGetProcessStartInfo>(body);
    case kByteBusGetProcessStopInfo:
      return MakeManaged<CFrameInformationGetProcessStopInfo>(body);
    case kByteBusGetProcessRealtimeInfo:
      return MakeManaged<CFrameInformationGetProcessRealtimeInfo>(body);
    case kByteBusGetProcessPrinterReport:
      return MakeManaged<CFrameInformationGetProcessPrinterReport>(body);
    case kByteBusGetProcessPrinterHistoryReportCount:
      return MakeManaged<CFrameInformationGetProcessPrinterHistoryReportCount>(body);
    case kByteBusGetProcessPrinterSetNextHistoryReport:
      return MakeManaged<CFrameInformationGetProcessPrinterSetNextHistoryReport>(body);
    default:
      return nullptr;
  }
}

CManagedObjectPtr<CFrame> CreateUnnumbered(const ReceivedBody& body) {
  switch (body.control & kUnnumberedMask) {
    case kControlUa & kUnnumberedMask:
      return MakeManaged<CFrameUnnumberedAcknowledgement>(body);
    case kControlDisc & kUnnumberedMask:
      return MakeManaged<CFrameUnnumberedDisconnect>(body);
    case kControlFrmr & kUnnumberedMask:
      return MakeManaged<CFrameUnnumberedFrameReject>(body);
    case kControlSnrm & kUnnumberedMask:
      return MakeManaged<CFrameUnnumberedSnrm>(body);
    default:
      return nullptr;
  }
}

CManagedObjectPtr<CFrame> CreateSupervisory(const ReceivedBody& body) {
  switch (body.control & kSupervisoryMask) {
    case kSupervisoryRnr:
      return MakeManaged<CFrameSupervisoryReceiveNotReady>(body);
    case kSupervisoryRr:
      return MakeManaged<CFrameSupervisoryReceiveReady>(body);
    case kSupervisoryRej:
      return MakeManaged<CFrameSupervisoryReject>(body);
    default:
      return nullptr;
  }
}

}  // namespace

CManagedObjectPtr<CFrame> CreateReceivedFrame(std::span<const BYTE> body) {
  if (body.size() < 2) return nullptr;
  ReceivedBody parts{body[0], body[1], body.subspan(2)};
  if ((parts.control & 3) == 3) return CreateUnnumbered(parts);
  if ((parts.control & 3) == 1) return CreateSupervisory(parts);
  if ((parts.control & 1) == 0 && !parts.rest.empty()) return CreateInformation(parts);
  return nullptr;
}

}  // namespace kelo::bytebus
