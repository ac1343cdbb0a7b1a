// The Dot transport's texts, and the component on a platform without the
// maker's client library.
#include <gtest/gtest.h>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "transports/dot/com_communication_dot.h"
#include "transports/dot/dot_texts.h"
#include "platform/oleaut/variant.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "transports/framework/com_communication_object.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceInformation;

using kelo::dot::CComCommunicationDot;
using kelo::dot::ICommunicationDot;

namespace kelo::dot {

using kelo::parsers::IParser;
using kelo::transports::kLinkNotAvailable;
using kelo::transports::kLinkStopped;
using kelo::corelib::CKeloStorage;

namespace {

TEST(DotTexts, ConnectStringsChooseTheChannelByPort) {
  DotEndpoint e{"10.0.0.1", "PST10", "", "user", "secret"};
  EXPECT_EQ(BuildConnectString("IPIVarBulkReader", e, true),
            "ITF=IPIVarBulkReader SERVER=/10.0.0.1/PST10 USERNAME=user PASSWORD=secret TIMEOUT=10000 DELAYCONNECT=1");
  e.port = "   ";
  EXPECT_EQ(BuildConnectString("X", e, false), "ITF=X SERVER=/10.0.0.1/PST10 USERNAME=user PASSWORD=secret TIMEOUT=10000");
  e.port = " 4711 ";
  EXPECT_EQ(BuildConnectString("X", e, false),
            "ITF=X CHANNELPAR={{DRV=Tcp NETADR={IP=10.0.0.1 IP_P=4711}}} USERNAME=user PASSWORD=secret TIMEOUT=10000");
}

TEST(DotTexts, MachineStateAndBlockIndex) {
  auto reading = [](const char* element, const char* value) {
    return std::string("<iDot><Data><") + element + " Type=\"tByte\">" + value + "</" + element + "></Data></iDot>";
  };
  const std::pair<const char*, bool> states[] = {{"0", false}, {"1", true},  {"2", true},  {"3", false},
                                                 {"6", false}, {"7", true},  {"8", true},  {"", false}};
  for (const auto& [value, active] : states) EXPECT_EQ(IsProgramActive(reading("Doc_MacState", value)), active) << value;
  EXPECT_FALSE(IsProgramActive("<iDot></iDot>"));
  const std::pair<const char*, bool> blocks[] = {{"0", true}, {"13", true}, {"14", false}, {"-1", false}};
  for (const auto& [value, valid] : blocks) EXPECT_EQ(IsBlockIndexValid(reading("Doc_BlockIdx", value)), valid) << value;
  EXPECT_FALSE(IsBlockIndexValid("<iDot/>"));
  EXPECT_EQ(GetElementText("<a><IsCompleted>1</IsCompleted></a>", "IsCompleted"), "1");
  EXPECT_EQ(GetElementText("<a><IsCompleted>1</a>", "IsCompleted"), "");
}

TEST(DotTexts, VariableListsByMachineType) {
  EXPECT_EQ(BuildVariableList(VariableList::kState, 0),
            "<iDot><VarList><item>Doc_MacState</item><item>Doc_MachVari</item><item>Doc_SoftwareVersion</item>"
            "</VarList></iDot>");
  EXPECT_NE(BuildVariableList(VariableList::kCounters, 0).find("Doc_CumDOS5"), std::string::npos);
  EXPECT_EQ(BuildVariableList(VariableList::kCounters, 1).find("Doc_CumDOS5"), std::string::npos);
  EXPECT_NE(BuildVariableList(VariableList::kProcess, 2).find("Doc_Process_CurConductance"), std::string::npos);
  EXPECT_EQ(BuildVariableList(VariableList::kProcess, 1).find("Doc_Process_CurConductance"), std::string::npos);
  EXPECT_EQ(BuildVariableList(VariableList::kProcess, 3), "");
  EXPECT_EQ(BuildVariableList(VariableList::kCounters, 3), "");
}

class QuietParser : public ComObject<IParser> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT DescribeDevice(IDispatch*) override { return S_OK; }
  HRESULT WriteParserInfo(IDispatch*) override { return S_OK; }
  HRESULT PutData(VARIANT, VARIANT, IUnknown*) override { return S_OK; }
  HRESULT Reset() override { return S_OK; }
  HRESULT put_Options(LONG) override { return S_OK; }
  HRESULT get_Options(LONG*) override { return S_OK; }
  HRESULT Request(IUnknown*, VARIANT, VARIANT, VARIANT*) override { return S_OK; }
};

class DotObject final : public transports::CComCommunicationObject<CComCommunicationDot, ICommunicationDot> {};

TEST(DotTransport, WithoutTheClientLibraryTheLinkIsNotAvailable) {
  CKeloStorage device = CKeloStorage::CreateTemporary(1);
  device.SetClass(CKeloStoreDevice::GetClassId());
  CKeloStorage information = device.GetOrCreateStorage("0000.Information", "0000.Information");
  information.SetClass(CKeloStoreDeviceInformation::GetClassId());
  information.CreateProperty(8).SetValueULong(1, false, true);
  // A device model creates the message property with the section.
  information.CreateProperty(16).SetValueString("", false, true);
  CComPtr<DotObject> transport = MakeComObject<DotObject>();
  EXPECT_EQ(transport->Start(), E_FAIL);  // not configured

  ASSERT_EQ(transport->WriteParameters(device.GetDispatch()), S_OK);
  CKeloStorage section = device.GetStorage("0200.Connection").GetStorage("Connection-Parameter");
  EXPECT_EQ(CString(section.GetProperty(5).GetValue().bstrVal), CString("PST10"));
  EXPECT_EQ(CString(device.GetStorage("0200.Connection").GetProperty(5).GetValue().bstrVal),
            CString("{78B95BA9-0001-4F94-A429-54A4B2A4CB88}"));
  section.CreateProperty(4).SetValueULong(0x0A000001, false, true);

  ASSERT_EQ(transport->SetParser(MakeComObject<QuietParser>()), S_OK);
  ASSERT_EQ(transport->Configure(device.GetDispatch()), S_OK);
  ASSERT_EQ(transport->Start(), S_OK);
  ASSERT_NE(transport->Impl().Worker(), nullptr);
  EXPECT_EQ(transport->Impl().Worker()->endpoint.address, "10.0.0.1");
  transport->Impl().Worker()->WaitForExit();
  EXPECT_EQ(information.GetProperty(8).GetValueULong(), kLinkNotAvailable);
  EXPECT_EQ(std::u16string(information.GetProperty(16).GetValue().bstrVal), u"Veuillez mettre à jour votre version iDot");
  EXPECT_EQ(transport->Send(CComVariant("x")), E_FAIL);

  CComVariant hint(1), in, out;
  EXPECT_EQ(transport->Control(hint, in, &out), S_OK);  // restarts
  EXPECT_NE(transport->Impl().Worker(), nullptr);
  EXPECT_EQ(transport->Stop(), S_OK);
  EXPECT_EQ(information.GetProperty(8).GetValueULong(), kLinkStopped);
}

}  // namespace
}  // namespace kelo::dot
