// CDeviceBase: what a device of one model looks like in storage. A model
// class writes a complete new device storage (InitStorage), brings an old
// one up to date (UpdateStorage) and prepares the device copy of each new
// record. The base fixes the sections and their order; a model changes the
// layout only through the virtual hooks below.
//
// Writers keep a value a user may have changed (the folder identity, the
// activation, the chart colours, the user fields, the connection entries)
// and always rewrite metadata; values that belong to the model (its id, its
// category, its components) are forced.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/atl/cstringarray.h"
#include "platform/base/guid.h"
#include "corelib/storage_client/kelo_property.h"
#include "corelib/storage_client/kelo_storage.h"

class CKeloStoreDevice;
class CKeloStoreDeviceConnection;
class CKeloStoreDeviceConnectionParametersSocket;
class CKeloStoreDeviceConnectionParametersSerial;
class CKeloStoreDeviceConnectionParametersFile;
class CKeloStoreDeviceConnectionParametersDot;
class CKeloStoreDeviceConnectionParametersFtpClient;

class CDeviceBase {
 public:
  CDeviceBase() = default;
  CDeviceBase(const CDeviceBase&) = delete;
  CDeviceBase& operator=(const CDeviceBase&) = delete;
  virtual ~CDeviceBase() = default;

  // Hint 2 describes the information section again; other hints E_NOTIMPL.
  virtual HRESULT Refresh(const VARIANT& hint, const CKeloStorage& storage);
  // parameters: none, or texts whose first is the class id of the transport
  // to write straight into the device storage.
  virtual HRESULT InitStorage(const CKeloStorage& storage, const CStringArray* parameters);
  virtual HRESULT WriteIdentity(const CKeloStorage& storage);
  virtual HRESULT WriteInformation(const CKeloStorage& storage);
  virtual HRESULT WriteConnections(const CKeloStorage& storage, const CStringArray* parameters);
  virtual HRESULT WriteParser(const CKeloStorage& storage);
  virtual HRESULT WriteComponents(const CKeloStorage& storage);
  virtual HRESULT WriteDisplay(const CKeloStorage& storage);
  virtual HRESULT WriteSensors(const CKeloStorage& storage) { return S_OK; }
  virtual HRESULT WriteLines(const CKeloStorage& storage) { return S_OK; }
  virtual HRESULT WriteCalculatedValues(const CKeloStorage& storage) { return S_OK; }
  virtual HRESULT WriteExtras(const CKeloStorage& storage) { return S_OK; }
  virtual HRESULT WriteClearing(const CKeloStorage& storage);
  virtual HRESULT WriteEvaluations(const CKeloStorage& storage) { return S_OK; }
  virtual HRESULT WriteDeviceChildren(const CKeloStorage& storage);
  virtual HRESULT WriteCounters(const CKeloStorage& storage);
  virtual HRESULT WriteExtras2(const CKeloStorage& storage) { return S_OK; }
  virtual HRESULT WriteUserFields(const CKeloStorage& storage);
  virtual bool UpdateStorage(const CKeloStorage& storage);
  virtual bool CanUpdate() { return true; }
  virtual HRESULT Prepare(const VARIANT& hint, const CKeloStorage& storage) { return E_NOTIMPL; }
  // Hint 0 a complete storage, 1 identity, components and information only.
  virtual HRESULT InitSections(ULONG hint, const CKeloStorage& storage);
  virtual HRESULT PrepareRecordDevice(const CKeloStorage& deviceCopy) { return S_OK; }
  virtual HRESULT CreateConnection(const GUID& transport, const CKeloStorage& storage, bool useStorage);
  virtual HRESULT CreateParserInfo(const GUID& parser, const CKeloStorage& storage);
  virtual HRESULT WriteFinal(const CKeloStorage& storage) { return S_OK; }

  // Connection defaults, one hook per kind of parameter section.
  virtual HRESULT SetFtpClientDefaults(CKeloStoreDeviceConnectionParametersFtpClient& parameters) { return S_OK; }
  virtual HRESULT SetDotDefaults(CKeloStoreDeviceConnectionParametersDot& parameters) { return S_OK; }
  virtual HRESULT SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) { return S_OK; }
  virtual HRESULT SetSerialDefaults(CKeloStoreDeviceConnectionParametersSerial& parameters) { return S_OK; }
  virtual HRESULT SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) { return S_OK; }
  virtual HRESULT ApplyConnectionDefaults(CKeloStoreDeviceConnection* connection);
  virtual HRESULT ApplyConnectionDefaultsToConnection(CKeloStoreDevice* device);
  virtual HRESULT ApplyConnectionDefaultsToDevice(const CKeloStorage& storage);
  virtual HRESULT UpdateFtpClientParameters(CKeloStoreDeviceConnectionParametersFtpClient& parameters) { return S_OK; }
  virtual HRESULT UpdateDotParameters(CKeloStoreDeviceConnectionParametersDot& parameters) { return S_OK; }
  virtual HRESULT UpdateFileParameters(CKeloStoreDeviceConnectionParametersFile& parameters) { return S_OK; }
  virtual HRESULT UpdateSerialParameters(CKeloStoreDeviceConnectionParametersSerial& parameters) { return S_OK; }
  virtual HRESULT UpdateSocketParameters(CKeloStoreDeviceConnectionParametersSocket& parameters) { return S_OK; }
  virtual HRESULT UpdateConnectionParameters(CKeloStoreDeviceConnection* connection);
  virtual HRESULT UpdateConnectionParametersOfConnection(CKeloStoreDevice* device);
  virtual HRESULT UpdateConnectionParametersOfDevice(const CKeloStorage& storage);

  // Identity.
  virtual bool HasModelType() { return false; }
  virtual bool DescribeModelType(const CKeloProperty& property) { return true; }

  // Information properties, in the order WriteInformation visits them.
  virtual bool HasInfo3() { return false; }
  virtual bool HasCompany() { return false; }
  virtual bool HasInfo9() { return false; }
  virtual bool HasDeviceId() { return false; }
  virtual bool HasDeviceKind() { return false; }
  virtual bool HasInfo11() { return false; }
  virtual bool HasDeviceName() { return false; }
  virtual bool HasType() { return false; }
  virtual bool HasInfo15() { return false; }
  virtual bool HasCycleCounter() { return false; }
  virtual bool HasActivated() { return true; }
  virtual bool HasInfo16() { return false; }
  virtual bool HasInfo17() { return false; }
  virtual bool HasLabelPrinting() { return true; }
  virtual bool HasCategory() { return true; }
  virtual bool HasKeloId() { return true; }
  virtual bool HasWaitTime() { return false; }
  virtual bool HasMessage() { return (m_nFeatures & kFeatureMessage) != 0; }
  virtual bool DescribeInfo3(const CKeloProperty& property);
  virtual bool DescribeCompany(const CKeloProperty& property);
  virtual bool DescribeInfo9(const CKeloProperty& property);
  virtual bool DescribeDeviceId(const CKeloProperty& property);
  virtual bool DescribeDeviceKind(const CKeloProperty& property);
  virtual bool DescribeInfo11(const CKeloProperty& property);
  virtual bool DescribeDeviceName(const CKeloProperty& property);
  virtual bool DescribeType(const CKeloProperty& property);
  virtual bool DescribeInfo15(const CKeloProperty& property) { return true; }
  virtual bool DescribeCycleCounter(const CKeloProperty& property);
  virtual bool DescribeInfo16(const CKeloProperty& property);
  virtual bool DescribeActivated(const CKeloProperty& property);
  virtual bool DescribeInfo17(const CKeloProperty& property) { return true; }
  virtual bool DescribeLabelPrinting(const CKeloProperty& property);
  virtual bool DescribeCategory(const CKeloProperty& property);
  virtual bool DescribeKeloId(const CKeloProperty& property);
  virtual bool DescribeWaitTime(const CKeloProperty& property);
  virtual bool DescribeMessage(const CKeloProperty& property);

  // Transports the model offers; the base offers the trace transport only.
  virtual bool GetSerialClsid(GUID& clsid) { return false; }
  virtual bool GetSocketClsid(GUID& clsid) { return false; }
  virtual bool GetFileClsid(GUID& clsid) { return false; }
  virtual bool GetDotClsid(GUID& clsid) { return false; }
  virtual bool GetTraceClsid(GUID& clsid);
  virtual bool GetFtpClientClsid(GUID& clsid) { return false; }
  virtual bool GetParserClsid(GUID& clsid) = 0;
  virtual bool GetDeviceClsid(GUID& clsid) = 0;

  // Display and chart.
  virtual bool HasDisplaySection() { return false; }
  virtual bool HasDisplayCaption() { return false; }
  virtual bool DescribeDisplayCaption(const CKeloProperty& property);
  virtual bool HasChartSection() { return false; }
  virtual bool HasChartCaption() { return false; }
  virtual bool HasChartBackColor() { return false; }
  virtual bool HasChartForeColor() { return false; }
  virtual bool HasChartGridColor() { return false; }
  virtual bool DescribeChartCaption(const CKeloProperty& property);
  virtual bool DescribeChartBackColor(const CKeloProperty& property);
  virtual bool DescribeChartForeColor(const CKeloProperty& property);
  virtual bool DescribeChartGridColor(const CKeloProperty& property);

  // Release section.
  virtual bool DescribeValidation(const CKeloProperty& property);
  virtual bool DescribeReleasedBy(const CKeloProperty& property);
  virtual bool DescribeReleasedOn(const CKeloProperty& property);
  virtual bool DescribeProcessEvaluation(const CKeloProperty& property);
  virtual bool DescribeProductRelease(const CKeloProperty& property);

  // Target: a storage as VT_DISPATCH, given the device class and filled.
  HRESULT ConstructStorage(const CStringArray& parameters, VARIANT* target);

  static constexpr ULONG kFeatureMessage = 0x20000;
  // Bits of m_nReleaseFields.
  enum ReleaseField : ULONG {
    kReleaseCaption = 1,
    kReleaseBy = 2,
    kReleaseOn = 4,
    kReleaseEvaluation = 8,
    kReleaseProduct = 16,
  };

 protected:
  // The information update steps of UpdateStorage.
  void UpdateStatus(const CKeloStorage& information);
  void UpdateActivated(const CKeloStorage& information);
  void UpdateLabelPrinting(const CKeloStorage& information);
  bool UpdateOutput(const CKeloStorage& information, bool printLabels);
  void UpdateCategory(const CKeloStorage& information);
  void UpdateKeloId(const CKeloStorage& information);
  void UpdateWaitTime(const CKeloStorage& information);
  void UpdateSensorOffsets(const CKeloStorage& storage);
  void UpdateUserFields(const CKeloStorage& storage);

  ULONG m_nReleaseFields = 0;
  ULONG m_nFeatures = 0;
  ULONG m_nCategory = 0;

 private:
  HRESULT WriteConnectionEntries(const CKeloStorage& storage);
  void DescribeChartColor(const CKeloProperty& property, ULONG rgb);
};
