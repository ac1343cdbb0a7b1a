// The automation objects' faces as their clients see them: the published
// class ids, interfaces and event interfaces, the dispatch ids of the
// events, and the enumerations the calls carry. The ids are fixed; the
// clients of this program were built against them.
#pragma once

#include "contracts/record_events.h"
#include "platform/base/guid.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/variant.h"

namespace kelo::automation {

// clang-format off
inline constexpr CLSID CLSID_ComPramixServer = {0xA6BE6575, 0x6B04, 0x4F84, {0xA4, 0x33, 0x8A, 0x5C, 0xF3, 0x37, 0x12, 0x1F}};
inline constexpr CLSID CLSID_ComPramixRecords = {0x174D26A2, 0x2856, 0x4AB3, {0xB8, 0xC1, 0xF4, 0x61, 0x71, 0x4B, 0x61, 0x57}};
inline constexpr CLSID CLSID_ComPramixRecord = {0x8B818D48, 0xFBEE, 0x4F23, {0xAD, 0xC5, 0xA7, 0xD3, 0xB6, 0x47, 0x70, 0x04}};
inline constexpr CLSID CLSID_ComPramixXmlHost = {0xB91515D0, 0xEEE1, 0x4A2C, {0xB7, 0xEC, 0xC6, 0xB9, 0x4B, 0x5A, 0x22, 0x58}};

inline constexpr IID DIID__IPramixServerEvents = {0x74C6E057, 0xC50C, 0x4680, {0xB3, 0xA6, 0x71, 0xF9, 0x5C, 0x6A, 0x7B, 0xA4}};
inline constexpr IID DIID__IPramixRecordsEvents = {0x14A4A3EF, 0x1156, 0x4724, {0x83, 0x57, 0x5C, 0xFA, 0x46, 0x0F, 0xE7, 0x0A}};
inline constexpr IID DIID__IPramixRecordEvents = {0x06212599, 0x235C, 0x4698, {0xAF, 0xF8, 0xF3, 0xAE, 0x92, 0x3B, 0xE6, 0xA0}};
inline constexpr IID DIID__IPramixUsersEvents = {0x0A0CDF61, 0x660C, 0x421C, {0x87, 0x4B, 0xDF, 0xF1, 0x55, 0x28, 0x79, 0x7D}};
inline constexpr IID DIID__IPramixCompanyEvents = {0x4ACE06AF, 0xCA12, 0x49AD, {0xB8, 0x90, 0x62, 0x81, 0xA0, 0x86, 0x78, 0xAC}};
inline constexpr IID DIID__IPramixXmlHostEvents = {0xE48E55DE, 0x1513, 0x4752, {0x90, 0xE8, 0x92, 0xB9, 0xCE, 0xC6, 0xE9, 0xDC}};
// clang-format on

inline constexpr DISPID DISPID_PRAMIX_SERVER_ON_ALARM = 1;
inline constexpr DISPID DISPID_PRAMIX_RECORDS_EVENT = 1;
inline constexpr DISPID DISPID_PRAMIX_XML_HOST_ON_RESPOND = 1;

// The record window's commands that the requests of clients post.
inline constexpr UINT kCommandReportStatus = 32862;
inline constexpr UINT kCommandCreateThumbnail = 32861;
inline constexpr UINT kCommandCloseRecord = 32910;
inline constexpr DISPID DISPID_PRAMIX_RECORDS_GET_COMPANY_PASSWORD = 0x10;
inline constexpr DISPID DISPID_PRAMIX_RECORDS_GET_USER_PASSWORD = 0x11;

enum KeloRecordsFilter_t : LONG {
  srrfFilterNone = 0,
  srrfFilterNotReleased = 1,
  srrfFilterRecording = 2,
};

enum KeloRecordsRequestTypes_t : LONG {
  srrtsReportCurrentRecords = 0,
  srrtsReportCurrentRecordsThumbnails = 1,
  srrtsCloseRecord = 2,
};

enum KeloRecordState_t : LONG {
  srrsNone = 0,
  srrsRecording = 1,
  srrsCompleted = 2,
  srrsCanceled = 3,
  srrsReleased = 4,
};

enum KeloRecordRequestTypes_t : LONG {
  srrtPdfPreview = 0,
  srrtClearing = 1,
  srrtThumbnail = 2,
};

struct IPramixServer : IDispatch {
  KELO_IID(0xC984BC4C, 0xBB5C, 0x4656, 0xA7, 0x89, 0xB7, 0x9C, 0x6F, 0x35, 0xA4, 0xAE);
  using Base = IDispatch;
  virtual HRESULT SetMode(LONG Mode) = 0;
  virtual HRESULT GetMode(LONG* Mode) = 0;
  virtual HRESULT GetUsers(VARIANT Filter, IDispatch** Users) = 0;
  virtual HRESULT GetRecords(VARIANT Filter, IDispatch** Records) = 0;
};

struct IPramixXmlHost : IDispatch {
  KELO_IID(0x7EC9F042, 0xDF59, 0x4D49, 0x9C, 0x6E, 0x61, 0x81, 0x36, 0x0A, 0x68, 0xCA);
  using Base = IDispatch;
  virtual HRESULT GetState(LONG* State) = 0;
  // The answer comes through the OnRespond event, never through XmlOut.
  virtual HRESULT Request(VARIANT XmlIn, VARIANT* XmlOut) = 0;
};

struct IPramixRecords : IDispatch {
  KELO_IID(0x2FBC5352, 0x3586, 0x4FBF, 0x8E, 0x81, 0x32, 0xA9, 0xA7, 0x17, 0x64, 0x72);
  using Base = IDispatch;
  virtual HRESULT GetFirst(VARIANT Filter, IDispatch** Record) = 0;
  virtual HRESULT GetNext(IDispatch** Record) = 0;
  virtual HRESULT Get(VARIANT Id, IDispatch** Record) = 0;
  virtual HRESULT Request(LONG Type, VARIANT* Value, VARIANT* Result) = 0;
};

struct IPramixRecord : IDispatch {
  KELO_IID(0xC4F07408, 0x6353, 0x4466, 0x8E, 0x6C, 0xC8, 0x5D, 0xBC, 0xA6, 0x50, 0x8C);
  using Base = IDispatch;
  virtual HRESULT GetBeginDate(DATE* Date) = 0;
  virtual HRESULT GetEndDate(DATE* Date) = 0;
  virtual HRESULT GetChargeNumber(BSTR* ChargeNumber) = 0;
  virtual HRESULT SetChargeNumber(BSTR ChargeNumber) = 0;
  virtual HRESULT GetCycleCounter(VARIANT* CycleCounter) = 0;
  virtual HRESULT SetCycleCounter(VARIANT CycleCounter) = 0;
  virtual HRESULT GetProgramName(BSTR* ProgramName) = 0;
  virtual HRESULT SetProgramName(BSTR ProgramName) = 0;
  virtual HRESULT GetPdfPath(BSTR* PathToPdf) = 0;
  virtual HRESULT GetVsfPath(BSTR* PathToVsf) = 0;
  virtual HRESULT GetDevice(IDispatch** Device) = 0;
  virtual HRESULT Request(LONG Type, VARIANT* Value, VARIANT* Result) = 0;
  virtual HRESULT SetSid(BSTR Sid, BSTR Name, BSTR Title) = 0;
  virtual HRESULT SetProperty(BSTR Sid, VARIANT Id, VARIANT Property) = 0;
  virtual HRESULT GetProperty(BSTR Sid, VARIANT Id, VARIANT* Property) = 0;
  virtual HRESULT AddText(BSTR Text) = 0;
  virtual HRESULT GetState(LONG* State) = 0;
  virtual HRESULT GetThumbnail(VARIANT* Thumbnail) = 0;
  virtual HRESULT GetStage(BSTR* Stage) = 0;
};

struct IPramixUsers : IDispatch {
  KELO_IID(0x1A0A0F30, 0x4E6D, 0x48AF, 0x81, 0x8F, 0x5A, 0x85, 0xC4, 0x1A, 0xE0, 0x76);
  using Base = IDispatch;
  virtual HRESULT AddCompany(BSTR* Name, IDispatch** Company) = 0;
  virtual HRESULT GetCompany(IDispatch** Company) = 0;
  virtual HRESULT AddUser(BSTR* FirstName, BSTR* LastName, IDispatch** User) = 0;
  virtual HRESULT GetUser(BSTR* FirstName, BSTR* LastName, IDispatch** User) = 0;
  virtual HRESULT FindUser(VARIANT* Key, VARIANT* Value, IDispatch** User) = 0;
};

struct IPramixCompany : IDispatch {
  KELO_IID(0x2FD19781, 0x7334, 0x4605, 0x92, 0xAC, 0xBF, 0x82, 0x71, 0x8A, 0x2C, 0xA4);
  using Base = IDispatch;
  virtual HRESULT GetName(BSTR* Name) = 0;
  virtual HRESULT SetProperty(BSTR Sid, VARIANT Id, VARIANT Property) = 0;
  virtual HRESULT GetProperty(BSTR Sid, VARIANT Id, VARIANT* Property) = 0;
};

struct IPramixUser : IDispatch {
  KELO_IID(0x1168255D, 0x60CD, 0x4F3D, 0x91, 0xEC, 0x1B, 0x25, 0x10, 0x32, 0x62, 0x12);
  using Base = IDispatch;
  virtual HRESULT GetFirstName(BSTR* Name) = 0;
  virtual HRESULT SetFirstName(BSTR Name) = 0;
  virtual HRESULT GetLastName(BSTR* Name) = 0;
  virtual HRESULT SetLastName(BSTR Name) = 0;
  virtual HRESULT SetProperty(BSTR Sid, VARIANT Id, VARIANT Property) = 0;
  virtual HRESULT GetProperty(BSTR Sid, VARIANT Id, VARIANT* Property) = 0;
};

struct IPramixDevice : IDispatch {
  KELO_IID(0x032CCB46, 0x3B4A, 0x432C, 0xBA, 0xFA, 0xE7, 0x2B, 0xAA, 0xB9, 0x9B, 0x19);
  using Base = IDispatch;
  virtual HRESULT GetName(BSTR* Name) = 0;
  virtual HRESULT GetDeviceId(BSTR* DeviceId) = 0;
  virtual HRESULT GetIdentification(BSTR* DeviceId) = 0;
  virtual HRESULT SetProperty(BSTR Sid, VARIANT Id, VARIANT Property) = 0;
  virtual HRESULT GetProperty(BSTR Sid, VARIANT Id, VARIANT* Property) = 0;
};

}  // namespace kelo::automation
