// The protocol classes as a transport finds them: their ids table, their
// registration and the faces of new objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/contracts/protocol_ids.h"
#include "platform/contracts/protocol_interfaces.h"
#include "platform/contracts/tests/registered_class.h"
#include "platform/com/connection_point.h"
#include "platform/oleaut/provide_class_info.h"

namespace kelo::ids_test {

using kelo::protocols::IProtocol;

namespace {

// Component category id. The expected classes carry it beside kComponent, and RegisteredClassesOf
// takes it to list the whole group, so one wrong digit breaks both the per-class check and the
// final comparison.
constexpr const char* kProtocol = "{56E126DD-F95C-4C76-BD8D-867C24EEF2E6}";
// The common interface that a new object of each protocol class must answer besides its own. The
// contract test below also compares this text with IProtocol::kIid, which ties the literal to the
// header clients compile against.
constexpr const char* kIProtocol = "{A7123BB9-FA3D-41FD-AB0D-0F32F786D5A3}";

// Interfaces of the modules, each derived from IProtocol.
constexpr const char* kIPoll = "{E22E8AB4-FD7D-474A-87BC-A96EC4FF06FF}";
// Shared by the ByteBus and ByteBus.Ps classes. The two differ in class id and ProgID, so a client
// holding this interface can work with either.
constexpr const char* kIByteBus = "{35FD98D5-4503-46F9-9821-02551F06D903}";
// Expected of both Dac.Universal and Dac.2000. The Sirona Dac Mk4 class is not among them: it
// answers kIPoll and belongs to the poll library.
constexpr const char* kIDac = "{9A7F584D-04AE-4F5E-AFA1-E12BC052C0D4}";
// Shared by the Hawo Generic and Usb classes. Their type library is given as kOwnTypeLibrary, so a
// shared interface does not imply a library id written down here.
constexpr const char* kIHawo = "{25CA0E15-456E-4C13-8E73-A4E112F778C4}";
// Shared by the Box, FunctionLine and Kelvitron classes, which also use kOwnTypeLibrary.
constexpr const char* kIHeraeus = "{88CDBC49-83B7-4D2E-A225-E1B69EE88D3A}";
// Expected of the plain Http class and of the device-specific Http classes alike.
constexpr const char* kIHttp = "{1464817B-0041-413B-BB2D-894C96B76A58}";

// Type libraries clients know.
constexpr const char* kPollLibrary = "{C0E3C8BB-74B5-44C7-A7D1-47FE211CE1DA}";
// For a library given as text, both the ids table and the TypeLib entry in the registry must equal
// this exact id. With kOwnTypeLibrary the two need only agree with each other.
constexpr const char* kByteBusLibrary = "{0EB41173-9E26-40E4-8E08-79071CA6F5C5}";
// The library of the two classes that answer kIDac.
constexpr const char* kDacLibrary = "{A5D01F35-5BB4-4782-AF5E-57473011C434}";
// The library of the classes that answer kIHttp. Changing the id means changing the table, the
// registration and this text together.
constexpr const char* kHttpLibrary = "{A66123DB-1458-4FAA-AF47-321A78AFF3E4}";

// Fills in what the protocol classes have in common, so a row of the list states only what
// differs. The result keeps the address of row and the text pointers without copying them, so pass
// table entries and literals that outlive it, not temporaries.
ExpectedClass Protocol(const ClassIdentity& row, const char* clsid, const char* prog_id, const char* text,
                       const char* library, const char* own_interface) {
  // Connection points stay empty and the default source stays null, which makes ExpectAnswers skip
  // both checks. The order of the categories does not matter, as they are sorted before
  // comparison. The object must answer its own interface, IProtocol and IDispatch.
  return {&row, clsid, prog_id, text, library, {kComponent, kProtocol},
          {Guid(own_interface), Guid(kIProtocol), IID_IDispatch}};
}

// The complete list of protocol classes, not a sample: the test below compares it with everything
// the registry holds under kProtocol with a "Quorvane." ProgID. A new protocol class needs a row
// here or that comparison fails. The list is built on each call, so a malformed interface text is
// reported in the test that asked for it.
std::vector<ExpectedClass> ProtocolClasses() {
  using namespace kelo::protocols;
  // Write class ids in braces and upper case, because they are compared as text and not as GUID
  // values. Give the ProgID without its version; the checks add ".1" themselves, so
  // "Quorvane.Kelo.Protocol.Dac.2000" is also looked up as "Quorvane.Kelo.Protocol.Dac.2000.1".
  // The order of the rows is free.
  return {
      Protocol(kProtocolPollGeneric, "{1BD1C89A-FC64-430B-90AF-70341DBED7DF}", "Quorvane.Kelo.Protocol.Poll.Generic",
               "Quorvane Kelo Protocol Poll Generic Class", kPollLibrary, kIPoll),
      Protocol(kProtocolPollHd450, "{C7AE4A06-0D5F-4682-A71D-A4F20765160F}", "Quorvane.Kelo.Protocol.Poll.Hd450",
               "Quorvane Kelo Protocol Poll Hd450 Class", kPollLibrary, kIPoll),
      Protocol(kProtocolPollAssistina, "{758543CE-808E-472D-921B-4FAAA6451EFE}",
               "Quorvane.Kelo.Protocol.Poll.Assistina", "Quorvane Kelo Protocol Poll Assistina Class", kPollLibrary,
               kIPoll),
      Protocol(kProtocolPollDuerrHc90, "{96B009DE-4E64-43CB-B7B7-03D81211530E}",
               "Quorvane.Kelo.Protocol.Poll.DuerrHc90", "Quorvane Kelo Protocol Poll Duerr Hc90 Class", kPollLibrary,
               kIPoll),
      Protocol(kProtocolPollShpLaboklav, "{2C86FAE9-65D3-4BE1-A101-20A2AAA4E9DF}",
               "Quorvane.Kelo.Protocol.Poll.ShpLaboklav", "Quorvane Kelo Protocol Poll SHP Laboklav Class",
               kPollLibrary, kIPoll),
      Protocol(kProtocolPollSironaDacMk4, "{DFE0FE71-B842-413D-841C-D71A4F7695C2}",
               "Quorvane.Kelo.Protocol.Poll.SironaDacMk4", "Quorvane Kelo Protocol Poll Sirona Dac Mk4 Class",
               kPollLibrary, kIPoll),
      Protocol(kProtocolPollEnviroFalkOsmose, "{72AE1BE5-E601-4B56-A035-C51EFB368408}",
               "Quorvane.Kelo.Protocol.Poll.EnviroFalkOsmose", "Quorvane Kelo Protocol Poll EnviroFalk Osmose Class",
               kPollLibrary, kIPoll),
      Protocol(kProtocolPollJumoDira, "{952948D3-B868-4DB6-84F9-2B75ED030AA0}", "Quorvane.Kelo.Protocol.Poll.JumoDira",
               "Quorvane Kelo Protocol Poll Jumo Dira Class", kPollLibrary, kIPoll),
      Protocol(kProtocolPollEurondaNextE9, "{8506E135-935C-4BF7-8975-F89EFCFB62A6}",
               "Quorvane.Kelo.Protocol.Poll.EurondaNextE9", "Quorvane Kelo Protocol Poll Euronda Next E9 Class",
               kPollLibrary, kIPoll),
      Protocol(kProtocolPollBandelinTrison, "{1A21C253-E073-4B78-A90F-024C8D333756}",
               "Quorvane.Kelo.Protocol.Poll.BandelinTrison", "Quorvane Kelo Protocol Poll Bandelin Trison Class",
               kPollLibrary, kIPoll),
      Protocol(kProtocolByteBus, "{E722DC54-04EF-48CD-AD86-C7E5FD810508}", "Quorvane.Kelo.Protocol.ByteBus",
               "Quorvane Kelo Protocol ByteBus Class", kByteBusLibrary, kIByteBus),
      Protocol(kProtocolByteBusPs, "{46811EC7-E9FB-4B11-B667-AEFBD0197ACC}", "Quorvane.Kelo.Protocol.ByteBus.Ps",
               "Quorvane Kelo Protocol ByteBus PS Class", kByteBusLibrary, kIByteBus),
      Protocol(kProtocolDacUniversal, "{E3EE0EB9-1E35-4282-BFB5-2CB0FC7FEE33}", "Quorvane.Kelo.Protocol.Dac.Universal",
               "Quorvane Kelo Protocol Sirona Dac Universal Class", kDacLibrary, kIDac),
      Protocol(kProtocolDac2000, "{16B92007-ACE6-4F2E-AFAE-8D72E933E6EA}", "Quorvane.Kelo.Protocol.Dac.2000",
               "Quorvane Kelo Protocol Sirona Dac 2000 Class", kDacLibrary, kIDac),
      Protocol(kProtocolMelag, "{24BAB249-A870-40EE-8636-0A13FF700F42}", "Quorvane.Kelo.Protocol.Melag",
               "Quorvane Kelo Protocol Melag Class", kOwnTypeLibrary, "{4298A1D3-40A3-4C8D-AD33-6D544E61F770}"),
      Protocol(kProtocolEuronda, "{40CA3C80-0D07-47C4-88B9-91E906FB4CAB}", "Quorvane.Kelo.Protocol.Euronda",
               "Quorvane Kelo Protocol Euronda Class", kOwnTypeLibrary, "{3DBE71FC-B3CE-4AA7-A1D9-3EA64F8495A5}"),
      Protocol(kProtocolModBus, "{A98ACE7D-F8EA-47F0-A6B5-818F22B1F8ED}", "Quorvane.Kelo.Protocol.ModBus",
               "Quorvane Kelo Protocol ModBus Class", kOwnTypeLibrary, "{137E071F-213A-4E53-9812-A0A9F281CB88}"),
      Protocol(kProtocolJumo, "{5B376455-E47B-4BBD-84EE-C4694EC89DDE}", "Quorvane.Kelo.Protocol.Jumo",
               "Quorvane Kelo Protocol Jumo Class", kOwnTypeLibrary, "{5ECCCB6D-FC4F-461B-90B8-1CD516E5FA22}"),
      Protocol(kProtocolWebeco, "{14047D62-4184-40FE-BFB0-7DC42AA5A036}", "Quorvane.Kelo.Protocol.Webeco",
               "Quorvane Kelo Protocol Webeco Class", kOwnTypeLibrary, "{F721388A-0425-4C36-A82E-B8C15B827D8C}"),
      Protocol(kProtocolHawoGeneric, "{8824EBB2-F7AA-4CF2-89B2-3F7D23B6AE40}", "Quorvane.Kelo.Protocol.Hawo.Generic",
               "Quorvane Kelo Protocol Hawo Generic Class", kOwnTypeLibrary, kIHawo),
      Protocol(kProtocolHawoUsb, "{EECA1416-5C7C-439A-B290-A3E440D43CD9}", "Quorvane.Kelo.Protocol.Hawo.Usb",
               "Quorvane Kelo Protocol Hawo Usb Class", kOwnTypeLibrary, kIHawo),
      Protocol(kProtocolMike3, "{45DB22E2-9910-4C91-B184-A9A425E9B693}", "Quorvane.Kelo.Protocol.Mike3",
               "Quorvane Kelo Protocol Mike3 Class", kOwnTypeLibrary, "{E23981DB-B3AB-49D9-9CD4-5E7F9EE0FEBA}"),
      Protocol(kProtocolProfitronic, "{7806D2E1-7550-40C2-9581-65BFD0ADBA16}", "Quorvane.Kelo.Protocol.Profitronic",
               "Quorvane Kelo Protocol Profitronic Class", kOwnTypeLibrary, "{AC60AA56-4A37-480F-AE23-C153AC838FA7}"),
      Protocol(kProtocolHeraeusBox, "{2789965D-07D5-4B31-B2DF-DE7F30A78676}", "Quorvane.Kelo.Protocol.Heraeus.Box",
               "Quorvane Kelo Protocol Heraeus Box Class", kOwnTypeLibrary, kIHeraeus),
      Protocol(kProtocolHeraeusFunctionLine, "{269F0850-49B8-479E-819B-6DC6CCCAAB7A}",
               "Quorvane.Kelo.Protocol.Heraeus.FunctionLine", "Quorvane Kelo Protocol Heraeus FunctionLine Class",
               kOwnTypeLibrary, kIHeraeus),
      Protocol(kProtocolHeraeusKelvitron, "{8F99143B-B7E0-4CD5-88A2-64ABC488FDC0}",
               "Quorvane.Kelo.Protocol.Heraeus.Kelvitron", "Quorvane Kelo Protocol Heraeus Kelvitron Class",
               kOwnTypeLibrary, kIHeraeus),
      Protocol(kProtocolBiotool, "{612A0254-79EA-4958-970E-C789D361270B}", "Quorvane.Kelo.Protocol.Biotool",
               "Quorvane Kelo Protocol Biotool Class", kOwnTypeLibrary, "{A8220579-AE8D-405C-8C65-5B5F5267EC08}"),
      Protocol(kProtocolOpcUa, "{ADFB4C0A-C919-4409-BA1C-84A042EB0E0D}", "Quorvane.Kelo.Protocol.OpcUa",
               "Quorvane Kelo Protocol OpcUa Class", kOwnTypeLibrary, "{AF1A9A10-FA9A-426E-80E7-E4B970F2E335}"),
      Protocol(kProtocolSirona, "{77FB3972-552E-44C5-ACFC-DEB8DFF78B87}", "Quorvane.Kelo.Protocol.Sirona",
               "Quorvane Kelo Protocol Sirona Class", kOwnTypeLibrary, "{EF01053B-BC79-4384-A642-A30D7A38C8BD}"),
      Protocol(kProtocolPrinter, "{87D1B24F-79AE-4FF1-8296-543CA6AA7ABD}", "Quorvane.Kelo.Protocol.Printer",
               "Quorvane Kelo Protocol Printer Class", kOwnTypeLibrary, "{4DD1B568-2AE4-48FD-8DE7-A90E5AF3491A}"),
      Protocol(kProtocolHttp, "{FAD024F7-D248-4003-92B6-68261906724F}", "Quorvane.Kelo.Protocol.Http",
               "Quorvane Kelo Protocol Http Class", kHttpLibrary, kIHttp),
      Protocol(kProtocolHttpZared862x, "{ABB2BB71-8275-49E6-8407-B3161B7F89BB}",
               "Quorvane.Kelo.Protocol.Http.Zared.862x", "Quorvane Kelo Protocol Http Zared 862x Class", kHttpLibrary,
               kIHttp),
      Protocol(kProtocolHttpZaredXkm, "{5B5186F2-F9E2-4968-82CD-1F7B8BF09BB4}",
               "Quorvane.Kelo.Protocol.Http.Zared.Xkm", "Quorvane Kelo Protocol Http Zared Xkm Class", kHttpLibrary,
               kIHttp),
      Protocol(kProtocolHttpZared868x, "{BBBA3EFF-8547-446C-8429-9E2736972AE3}",
               "Quorvane.Kelo.Protocol.Http.Zared.868x", "Quorvane Kelo Protocol Http Zared 868x Class", kHttpLibrary,
               kIHttp),
      Protocol(kProtocolHttpZared85xx32, "{39C1010E-E7FA-4BF7-94D9-59F44DFBFADB}",
               "Quorvane.Kelo.Protocol.Http.Zared.85xx32", "Quorvane Kelo Protocol Http Zared 85xx32 Class",
               kHttpLibrary, kIHttp),
      Protocol(kProtocolHttpZared7111, "{A5464E8B-04FC-4801-94E2-7AF28BA4ED01}",
               "Quorvane.Kelo.Protocol.Http.Zared.7111", "Quorvane Kelo Protocol Http Zared 7111 Class", kHttpLibrary,
               kIHttp),
      Protocol(kProtocolHttpZared863x, "{8B3F9B7E-F121-471A-BE1B-3E85511F4B11}",
               "Quorvane.Kelo.Protocol.Http.Zared.863x", "Quorvane Kelo Protocol Http Zared 863x Class", kHttpLibrary,
               kIHttp),
      Protocol(kProtocolHttpZaredKs, "{C0A9F8D6-B754-435E-926B-47D906DFF6EE}",
               "Quorvane.Kelo.Protocol.Http.Zared.Ks", "Quorvane Kelo Protocol Http Zared Ks Class", kHttpLibrary,
               kIHttp),
      Protocol(kProtocolHttpZared85xx30, "{1A05DCB7-1CDE-4CB7-8509-31FCEB329732}",
               "Quorvane.Kelo.Protocol.Http.Zared.85xx30", "Quorvane Kelo Protocol Http Zared 85xx30 Class",
               kHttpLibrary, kIHttp),
      Protocol(kProtocolHttpZaredDgs, "{FF5A8E8E-FF93-4F35-B266-56D29B064224}",
               "Quorvane.Kelo.Protocol.Http.Zared.Dgs", "Quorvane Kelo Protocol Http Zared Dgs Class", kHttpLibrary,
               kIHttp),
      Protocol(kProtocolHttpVavevovizuTrophon, "{D7348708-5EDE-40F1-B8EF-3F78B3901392}",
               "Quorvane.Kelo.Protocol.Http.Vavevovizu.Trophon",
               "Quorvane Kelo Protocol Http Vavevovizu Trophon Class", kHttpLibrary, kIHttp),
      Protocol(kProtocolHttpDuerrHc50, "{9C321B45-B973-4429-A2FE-E5B1ED8B6B94}",
               "Quorvane.Kelo.Protocol.Http.Duerr.Hc50", "Quorvane Kelo Protocol Http Duerr Hc50 Class", kHttpLibrary,
               kIHttp),
      Protocol(kProtocolHttpTuttnauerEdge, "{553D23F6-35C8-4A04-821B-4B4FC1F62CEE}",
               "Quorvane.Kelo.Protocol.Http.Tuttnauer.Edge", "Quorvane Kelo Protocol Http Tuttnauer Edge Class",
               kHttpLibrary, kIHttp),
      Protocol(kProtocolHttpTecnoGazAura, "{2F6D9784-80CA-43F3-B260-97A8D94C1B4F}",
               "Quorvane.Kelo.Protocol.Http.TecnoGaz.Aura", "Quorvane Kelo Protocol Http TecnoGaz Aura Class",
               kHttpLibrary, kIHttp),
  };
}

// Checks both directions: each listed class must be registered as described, and the category must
// hold no further class of ours.
TEST(ProtocolIds, ProtocolClasses) {
  // Collected as std::string so that sorting and comparing go by characters. Sorting the const
  // char* members would order them by address.
  std::vector<std::string> clsids;
  // The returned vector lives until the loop ends, so the references to its elements stay valid.
  for (const ExpectedClass& c : ProtocolClasses()) {
    // A fatal failure inside returns only from the helper that met it. The loop goes on, and one
    // broken class does not hide the state of the next.
    ExpectRegistered(c);
    // Added whether or not the checks passed, so the comparison below reports only differences in
    // the category listing.
    clsids.push_back(c.clsid);
  }
  // RegisteredClassesOf returns ascending text, while the list above is grouped by module. It
  // starts with "{1BD1C89A-...", but after sorting "{14047D62-..." of Webeco comes first.
  std::sort(clsids.begin(), clsids.end());
  // Equality of the whole vectors catches a class absent from the category, an extra one and a
  // class id listed twice. Classes of other vendors in the same category are filtered out
  // beforehand and do not count.
  EXPECT_EQ(RegisteredClassesOf(kProtocol), clsids);
}

// The row in ProtocolClasses leaves the events of this class unchecked. Here the same identity is
// checked again with the additional faces a client needs to receive events.
TEST(ProtocolIds, TheByteBusPsClassOffersItsEventInterface) {
  // Used twice below: as the connection point to be found and as the default source that the
  // object names. Both must be the same interface for a client that discovers the events at run
  // time.
  constexpr const char* kEvents = "{C8EDC8F1-EF2E-4A92-895A-B232438C3F85}";
  // These texts repeat the ByteBus.Ps row of ProtocolClasses; a change to the identity has to be
  // made in both places.
  ExpectedClass ps = Protocol(protocols::kProtocolByteBusPs, "{46811EC7-E9FB-4B11-B667-AEFBD0197ACC}",
                              "Quorvane.Kelo.Protocol.ByteBus.Ps", "Quorvane Kelo Protocol ByteBus PS Class",
                              kByteBusLibrary, kIByteBus);
  // Added to the three interfaces Protocol has set, which makes five with the next line. Each is
  // queried on a new object.
  ps.interfaces.push_back(IID_IConnectionPointContainer);
  ps.interfaces.push_back(IID_IProvideClassInfo2);
  // A non-empty list makes ExpectAnswers ask the container for a connection point of this
  // interface.
  ps.connection_points = {kEvents};
  // A non-null value makes ExpectAnswers query IProvideClassInfo2 and compare the source interface
  // it reports.
  ps.default_source = kEvents;
  // Runs the full set of checks again, table and registry included, not just the event part.
  ExpectRegistered(ps);
}

// Some class ids also exist as text constants, apart from the ids table. Each constant must equal
// the class id of the matching row in ProtocolClasses, or a text and the registered class would
// drift apart.
TEST(ProtocolIds, ContractAndTheTextsDeviceModulesWrite) {
  // Text yields the braced upper-case form, so the literal must be written that way too.
  EXPECT_EQ(Text(IProtocol::kIid), kIProtocol);
  // The conversion to std::string makes EXPECT_EQ compare characters; two plain character pointers
  // would be compared by address.
  EXPECT_EQ(std::string(protocols::kClsidPrinterText), "{87D1B24F-79AE-4FF1-8296-543CA6AA7ABD}");
  // The same id as in the Profitronic row above.
  EXPECT_EQ(std::string(protocols::kClsidProfitronicText), "{7806D2E1-7550-40C2-9581-65BFD0ADBA16}");
  // The same id as in the ByteBus.Ps row and in the event test, so three literals in this test
  // program must change together.
  EXPECT_EQ(std::string(protocols::kClsidByteBusPsText), "{46811EC7-E9FB-4B11-B667-AEFBD0197ACC}");
}

}  // namespace
}  // namespace kelo::ids_test
