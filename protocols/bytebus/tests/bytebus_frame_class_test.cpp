#include <gtest/gtest.h>

#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "protocols/bytebus/frame_information.h"
#include "protocols/bytebus/protocol_bytebus.h"
#include "platform/oleaut/provide_class_info.h"
#include "platform/sys/clock.h"

using kelo::bytebus::DIID__IProtocolEvents;

using kelo::bytebus::CFrame;
using kelo::bytebus::CFrameInformationGetProcessLog;
using kelo::bytebus::CFrameInformationGetProcessLogInfo;
using kelo::bytebus::CFrameInformationGetProcessPrinterHistoryReportCount;
using kelo::bytebus::CFrameInformationGetProcessPrinterReport;
using kelo::bytebus::CFrameInformationGetProcessPrinterSetNextHistoryReport;
using kelo::bytebus::CFrameInformationGetProcessReady;
using kelo::bytebus::CFrameInformationGetProcessRealtimeInfo;
using kelo::bytebus::CFrameInformationGetProcessStart;
using kelo::bytebus::CFrameInformationGetProcessStartInfo;
using kelo::bytebus::CFrameInformationGetProcessStopInfo;
using kelo::bytebus::CFrameInformationSetProcessLogReaded;
using kelo::bytebus::CFrameSupervisoryReceiveNotReady;
using kelo::bytebus::CFrameSupervisoryReceiveReady;
using kelo::bytebus::CFrameSupervisoryReject;
using kelo::bytebus::CFrameUnnumberedAcknowledgement;
using kelo::bytebus::CFrameUnnumberedDisconnect;
using kelo::bytebus::CFrameUnnumberedFrameReject;
using kelo::bytebus::CFrameUnnumberedSnrm;

namespace {

using kelo::bytebus::Bytes;
using kelo::bytebus::CreateReceivedFrame;
using kelo::bytebus::CreateRequest;
using kelo::protocols::CLSID_ComProtocolByteBus;
using kelo::protocols::CLSID_ComProtocolByteBusPs;
using kelo::protocols::IProtocol;
using kelo::corelib::CManagedObjectPtr;

struct FrameCase {
  const char* name;
  BYTE control;
  Bytes body;
  std::string describe;
};

void ExpectFrame(const CFrame* frame, const FrameCase& c) {
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(std::string(frame->GetName().GetString()), c.name);
  EXPECT_EQ(frame->GetControl(), c.control);
  EXPECT_EQ(frame->GetBody(), c.body);
  EXPECT_EQ(std::string(frame->Describe().GetString()), c.describe);
}

const std::string kStation = "Station: [01]";
std::string Sequences(int ns, int nr) {
  return kStation + "\tSend Sequence Number: [0" + std::to_string(ns) + "]\tReceive Sequence Number: [0" +
         std::to_string(nr) + "]";
}

TEST(ByteBusFrameClass, FramesAsSent) {
  struct Sent {
    CManagedObjectPtr<CFrame> frame;
    FrameCase expected;
  } cases[] = {
      {new CFrameUnnumberedSnrm(1), {"CFrameUnnumberedSnrm", 0x93, {0x01, 0x93}, kStation}},
      {new CFrameUnnumberedAcknowledgement(1), {"CFrameUnnumberedAcknowledgement", 0x73, {0x01, 0x73}, kStation}},
      {new CFrameUnnumberedDisconnect(1), {"CFrameUnnumberedDisconnect", 0x53, {0x01, 0x53}, kStation}},
      {new CFrameUnnumberedFrameReject(0x1A), {"CFrameUnnumberedFrameReject", 0x97, {0x1A, 0x97}, "Station: [1a]"}},
      {new CFrameSupervisoryReceiveReady(1, 3),
       {"CFrameSupervisoryReceiveReady", 0x11, {0x01, 0x71}, kStation + "\tAcknowledgment Number: [03]"}},
      {new CFrameSupervisoryReceiveNotReady(1, 2),
       {"CFrameSupervisoryReceiveNotReady", 0x19, {0x01, 0x59}, kStation + "\tAcknowledgment Number: [02]"}},
      {new CFrameSupervisoryReject(1, 7),
       {"CFrameSupervisoryReject", 0x15, {0x01, 0xF5}, kStation + "\tAcknowledgment Number: [07]"}},
      {new CFrameInformationGetProcessReady(1, 2, 3),
       {"CFrameInformationGetProcessReady", 0x10, {0x01, 0x74, 0x80}, Sequences(2, 3) + "\tIsReady: [FALSE]"}},
      {CreateRequest(0x81, 1, 0, 9),
       {"CFrameInformationGetProcessLogInfo", 0x10, {0x01, 0x10, 0x81}, Sequences(0, 0) + "\tLog Size: [0]"}},
      {CreateRequest(0x82, 1, 1, 0x1234),
       {"CFrameInformationGetProcessLog",
        0x10,
        {0x01, 0x32, 0x82, 0x12, 0x34},
        Sequences(1, 1) + "\tIndex Offset: [4660]"}},
      {CreateRequest(0x83, 1, 7, 0),
       {"CFrameInformationSetProcessLogReaded", 0x10, {0x01, 0xFE, 0x83}, Sequences(7, 7)}},
      {CreateRequest(0x70, 1, 0, 0),
       {"CFrameInformationGetProcessStart", 0x10, {0x01, 0x10, 0x70}, Sequences(0, 0) + "\tIsReady: [FALSE]"}},
      {CreateRequest(0x71, 1, 0, 0),
       {"CFrameInformationGetProcessStartInfo", 0x10, {0x01, 0x10, 0x71}, Sequences(0, 0) + "\tHasReport: [FALSE]"}},
      {CreateRequest(0x72, 1, 0, 0),
       {"CFrameInformationGetProcessStopInfo", 0x10, {0x01, 0x10, 0x72}, Sequences(0, 0)}},
      // The body is unstuffed: the 0x10 of the offset stays single.
      {CreateRequest(0x73, 1, 0, 0x10),
       {"CFrameInformationGetProcessRealtimeInfo",
        0x10,
        {0x01, 0x10, 0x73, 0x00, 0x10},
        Sequences(0, 0) + "\tIsRunning: [FALSE]\tIndex Offset: [16]"}},
      {CreateRequest(0x74, 1, 2, 5),
       {"CFrameInformationGetProcessPrinterReport",
        0x10,
        {0x01, 0x54, 0x74, 0x00, 0x05},
        Sequences(2, 2) + "\tItem Count: [5]\tLog Size: [0]\tIndex Offset: [5]"}},
      {CreateRequest(0x75, 1, 0, 0),
       {"CFrameInformationGetProcessPrinterHistoryReportCount",
        0x10,
        {0x01, 0x10, 0x75},
        Sequences(0, 0) + "\tCount: [0]"}},
      {CreateRequest(0x76, 1, 0, 0),
       {"CFrameInformationGetProcessPrinterSetNextHistoryReport", 0x10, {0x01, 0x10, 0x76}, Sequences(0, 0)}},
  };
  for (const Sent& c : cases) {
    SCOPED_TRACE(c.expected.name);
    ExpectFrame(c.frame.Get(), c.expected);
  }
  EXPECT_FALSE(CreateRequest(0x77, 1, 0, 0));
  EXPECT_FALSE(CreateRequest(0x00, 1, 0, 0));
}

Bytes Information(size_t length, BYTE code, std::initializer_list<std::pair<size_t, BYTE>> bytes) {
  Bytes info(length, 0);
  info[0] = code;
  for (auto [at, value] : bytes) info[at] = value;
  return info;
}

Bytes Body(BYTE control, const Bytes& information) {
  Bytes body{0x01, control};
  body.insert(body.end(), information.begin(), information.end());
  return body;
}

TEST(ByteBusFrameClass, FramesAsReceived) {
  Bytes log_info54 = Information(54, 0x81, {{42, 0x09}, {43, 0x09}, {52, 0x01}, {53, 0x02}});
  Bytes log_info44 = Information(44, 0x81, {{42, 0x03}, {43, 0x04}});
  Bytes start_info = Information(46, 0x71, {});
  struct Received {
    Bytes body;
    FrameCase expected;
  } cases[] = {
      {{0x01, 0x73}, {"CFrameUnnumberedAcknowledgement", 0x73, {0x01, 0x73}, kStation}},
      // Poll/final and the free bits do not change the class.
      {{0x01, 0x63}, {"CFrameUnnumberedAcknowledgement", 0x73, {0x01, 0x73}, kStation}},
      {{0x01, 0x53}, {"CFrameUnnumberedDisconnect", 0x53, {0x01, 0x53}, kStation}},
      {{0x01, 0x97}, {"CFrameUnnumberedFrameReject", 0x97, {0x01, 0x97}, kStation}},
      {{0x01, 0x93}, {"CFrameUnnumberedSnrm", 0x93, {0x01, 0x93}, kStation}},
      {{0x01, 0xB1}, {"CFrameSupervisoryReceiveReady", 0x11, {0x01, 0xB1}, kStation + "\tAcknowledgment Number: [05]"}},
      {{0x01, 0x29},
       {"CFrameSupervisoryReceiveNotReady", 0x19, {0x01, 0x39}, kStation + "\tAcknowledgment Number: [01]"}},
      {{0x01, 0x05}, {"CFrameSupervisoryReject", 0x15, {0x01, 0x15}, kStation + "\tAcknowledgment Number: [00]"}},
      {Body(0x36, log_info54),
       {"CFrameInformationGetProcessLogInfo", 0x10, Body(0x36, log_info54), Sequences(3, 1) + "\tLog Size: [258]"}},
      {Body(0x10, log_info44),
       {"CFrameInformationGetProcessLogInfo", 0x10, Body(0x10, log_info44), Sequences(0, 0) + "\tLog Size: [772]"}},
      {Body(0x10, {0x80, 0x01}),
       {"CFrameInformationGetProcessReady", 0x10, Body(0x10, {0x80, 0x01}), Sequences(0, 0) + "\tIsReady: [TRUE]"}},
      {Body(0x10, {0x82, 0x00, 0x03, 'a', 'b', 'c'}),
       {"CFrameInformationGetProcessLog", 0x10, Body(0x10, {0x82, 0x00, 0x03, 'a', 'b', 'c'}),
        Sequences(0, 0) + "\tIndex Offset: [3]"}},
      {Body(0x10, {0x82}),
       {"CFrameInformationGetProcessLog", 0x10, Body(0x10, {0x82}), Sequences(0, 0) + "\tIndex Offset: [0]"}},
      {Body(0x10, {0x70, 0x00}),
       {"CFrameInformationGetProcessStart", 0x10, Body(0x10, {0x70, 0x00}), Sequences(0, 0) + "\tIsReady: [TRUE]"}},
      {Body(0x10, start_info),
       {"CFrameInformationGetProcessStartInfo", 0x10, Body(0x10, start_info), Sequences(0, 0) + "\tHasReport: [TRUE]"}},
      {Body(0x10, {0x73, 0x00, 0x02, 0x00}),
       {"CFrameInformationGetProcessRealtimeInfo", 0x10, Body(0x10, {0x73, 0x00, 0x02, 0x00}),
        Sequences(0, 0) + "\tIsRunning: [TRUE]\tIndex Offset: [2]"}},
      {Body(0x10, {0x74, 0x00, 0x03, 0x05, 'A'}),
       {"CFrameInformationGetProcessPrinterReport", 0x10, Body(0x10, {0x74, 0x00, 0x03, 0x05, 'A'}),
        Sequences(0, 0) + "\tItem Count: [3]\tLog Size: [5]\tIndex Offset: [0]"}},
      {Body(0x10, {0x75, 0x02}),
       {"CFrameInformationGetProcessPrinterHistoryReportCount", 0x10, Body(0x10, {0x75, 0x02}),
        Sequences(0, 0) + "\tCount: [2]"}},
      {Body(0x10, {0x72, 0x55}),
       {"CFrameInformationGetProcessStopInfo", 0x10, Body(0x10, {0x72, 0x55}), Sequences(0, 0)}},
  };
  for (const Received& c : cases) {
    SCOPED_TRACE(c.expected.name);
    CManagedObjectPtr<CFrame> frame = CreateReceivedFrame(c.body);
    ExpectFrame(frame.Get(), c.expected);
  }
  const Bytes unrecognised[] = {{}, {0x01}, {0x01, 0x1D}, {0x01, 0x03}, {0x01, 0x10}, {0x01, 0x10, 0x99}};
  for (const Bytes& body : unrecognised) EXPECT_FALSE(CreateReceivedFrame(body)) << body.size();
}

TEST(ByteBusComponent, PsClassNamesItsEventInterfaceAsDefaultSource) {
  kelo::sys::ManualClock clock(100000, 0);
  kelo::sys::ScopedClockOverride override(clock);
  CComPtr<IProtocol> ps;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComProtocolByteBusPs, ps), S_OK);
  CComPtr<IProvideClassInfo2> info;
  ASSERT_EQ(ps->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&info)), S_OK);
  GUID guid = GUID_NULL;
  EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &guid), S_OK);
  EXPECT_EQ(guid, DIID__IProtocolEvents);
  EXPECT_EQ(info->GetGUID(2, &guid), E_INVALIDARG);
  EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, nullptr), E_POINTER);
  ITypeInfo* type_info = reinterpret_cast<ITypeInfo*>(1);
  EXPECT_EQ(info->GetClassInfo(&type_info), E_NOTIMPL);
  EXPECT_EQ(type_info, nullptr);
  CComPtr<IProvideClassInfo> base;
  EXPECT_EQ(ps->QueryInterface(IID_IProvideClassInfo, reinterpret_cast<void**>(&base)), S_OK);
  CComPtr<IProtocol> plain;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComProtocolByteBus, plain), S_OK);
  CComPtr<IProvideClassInfo2> none;
  EXPECT_EQ(plain->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&none)), E_NOINTERFACE);
}

}  // namespace
