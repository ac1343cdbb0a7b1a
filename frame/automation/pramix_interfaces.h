// The automation objects' faces as their clients see them: the interfaces
// (their published ids in platform/contracts/automation_ids.h), the dispatch ids of
// the events, and the enumerations the calls carry.
#pragma once

#include "platform/contracts/automation_ids.h"
#include "platform/contracts/record_events.h"
#include "platform/base/guid.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/variant.h"

namespace kelo::automation {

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
  static constexpr IID kIid = IID_IPramixServer;
  using Base = IDispatch;
  virtual HRESULT SetMode(LONG Mode) = 0;
  virtual HRESULT GetMode(LONG* Mode) = 0;
  virtual HRESULT GetUsers(VARIANT Filter, IDispatch** Users) = 0;
  virtual HRESULT GetRecords(VARIANT Filter, IDispatch** Records) = 0;
};

struct IPramixXmlHost : IDispatch {
  static constexpr IID kIid = IID_IPramixXmlHost;
  using Base = IDispatch;
  virtual HRESULT GetState(LONG* State) = 0;
  // The answer comes through the OnRespond event, never through XmlOut.
  virtual HRESULT Request(VARIANT XmlIn, VARIANT* XmlOut) = 0;
};

struct IPramixRecords : IDispatch {
  static constexpr IID kIid = IID_IPramixRecords;
  using Base = IDispatch;
  virtual HRESULT GetFirst(VARIANT Filter, IDispatch** Record) = 0;
  virtual HRESULT GetNext(IDispatch** Record) = 0;
  virtual HRESULT Get(VARIANT Id, IDispatch** Record) = 0;
  virtual HRESULT Request(LONG Type, VARIANT* Value, VARIANT* Result) = 0;
};

struct IPramixRecord : IDispatch {
  static constexpr IID kIid = IID_IPramixRecord;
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
  static constexpr IID kIid = IID_IPramixUsers;
  using Base = IDispatch;
  virtual HRESULT AddCompany(BSTR* Name, IDispatch** Company) = 0;
  virtual HRESULT GetCompany(IDispatch** Company) = 0;
  virtual HRESULT AddUser(BSTR* FirstName, BSTR* LastName, IDispatch** User) = 0;
  virtual HRESULT GetUser(BSTR* FirstName, BSTR* LastName, IDispatch** User) = 0;
  virtual HRESULT FindUser(VARIANT* Key, VARIANT* Value, IDispatch** User) = 0;
};

struct IPramixCompany : IDispatch {
  static constexpr IID kIid = IID_IPramixCompany;
  using Base = IDispatch;
  virtual HRESULT GetName(BSTR* Name) = 0;
  virtual HRESULT SetProperty(BSTR Sid, VARIANT Id, VARIANT Property) = 0;
  virtual HRESULT GetProperty(BSTR Sid, VARIANT Id, VARIANT* Property) = 0;
};

struct IPramixUser : IDispatch {
  static constexpr IID kIid = IID_IPramixUser;
  using Base = IDispatch;
  virtual HRESULT GetFirstName(BSTR* Name) = 0;
  virtual HRESULT SetFirstName(BSTR Name) = 0;
  virtual HRESULT GetLastName(BSTR* Name) = 0;
  virtual HRESULT SetLastName(BSTR Name) = 0;
  virtual HRESULT SetProperty(BSTR Sid, VARIANT Id, VARIANT Property) = 0;
  virtual HRESULT GetProperty(BSTR Sid, VARIANT Id, VARIANT* Property) = 0;
};

struct IPramixDevice : IDispatch {
  static constexpr IID kIid = IID_IPramixDevice;
  using Base = IDispatch;
  virtual HRESULT GetName(BSTR* Name) = 0;
  virtual HRESULT GetDeviceId(BSTR* DeviceId) = 0;
  virtual HRESULT GetIdentification(BSTR* DeviceId) = 0;
  virtual HRESULT SetProperty(BSTR Sid, VARIANT Id, VARIANT Property) = 0;
  virtual HRESULT GetProperty(BSTR Sid, VARIANT Id, VARIANT* Property) = 0;
};

}  // namespace kelo::automation
