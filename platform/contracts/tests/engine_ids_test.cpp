// The engine host and the service engines as a client finds them: their
// ids table, their registration, the faces of new objects and the engine
// category the host registers.
#include <gtest/gtest.h>

#include <string>

#include "platform/contracts/engine_ids.h"
#include "platform/contracts/engine_interfaces.h"
#include "platform/contracts/storage_ids.h"
#include "platform/contracts/tests/registered_class.h"
#include "platform/com/connection_point.h"
#include "platform/com/error_info.h"

namespace kelo::ids_test {

using kelo::engines::IEngine;

namespace {

// Pins the published identity of the engine classes in three steps. A table of expected rows goes
// one by one to ExpectRegistered, the engine category is compared with a written-out list of class
// ids, and the prog ids the host asks for are matched with those in the class identities. Class
// ids, library ids and names are repeated as literal text, so a value changed in a contract header
// shows up as a mismatch. The three constants below serve the table and the later checks alike, so
// an edit to one of them moves several expectations at once.
constexpr const char* kEngine = "{6E7D49E3-B0CB-4E6D-9975-609351B7F81F}";
// Compared with DIID__IEngineEvents in the last test, which ties the event ids of the class rows
// to the contract header.
constexpr const char* kEngineEvents = "{6B379FA2-090D-406F-A5E9-19C1DD5325CC}";
// Kept as text: the rows wrap it in Guid, and the last test compares it with the text form of
// IEngine::kIid.
constexpr const char* kIEngine = "{6A479D17-3C2B-444D-AA36-E7790D5F13BB}";

// Position gives each value its meaning: identity, class id, prog id, display text, type library
// id, categories, interface ids and event interface ids. The last list may be left out and then
// keeps its default, as in the protocol and export rows, which still list the connection point
// container.
TEST(EngineIds, EngineClasses) {
  // The eight engine rows carry kEngine, the host, session, hash and message rows only kComponent.
  // A row that gains or loses kEngine needs the same change in the category list of the next test.
  // Helper classes use the library id of their engine: the user session has the {3506E18C-...} of
  // the user engine, and the security session, hash and message classes have the {54B39EEF-...} of
  // the security engine.
  const ExpectedClass classes[] = {
      {&engines::kEngines, "{71E09599-C641-4065-AD3D-1041DE09D2A2}", "Quorvane.Kelo.Engines",
       "Quorvane Kelo Engines Class", "{5EEA45C8-2430-4E35-8F56-A3A61617F5E9}", {kComponent},
       {Guid("{9D1E0246-EE7A-4964-BC8D-67365BFCCEC7}"), IID_IDispatch, IID_ISupportErrorInfo,
        IID_IConnectionPointContainer}},
      {&engines::kEngineDevices, "{ED9CF6E4-3016-4686-A140-33A156D198F6}", "Quorvane.Kelo.Engine.Devices",
       "Quorvane Kelo Engine Devices Class", "{09B97470-BE1E-4F72-A61B-2D124F1DE799}", {kComponent, kEngine},
       {Guid("{01536F96-69B6-447D-B895-DDD9E0D295C7}"), Guid("{78CC2E28-2932-43DF-ADAA-BC8BAD583105}"),
        Guid("{4B0A334C-B1C0-46EF-8374-7D1043212BE8}"), Guid(kIEngine), IID_IDispatch, IID_ISupportErrorInfo,
        IID_IConnectionPointContainer,
        Guid("{51578BA6-E2AB-4E19-ABB3-56926FF43CB9}")},
       {"{6E5ED0BE-B524-4D6D-953D-FB0C0C82C5C1}", kEngineEvents}},
      {&engines::kEngineDatabase, "{23222F77-BE14-4A93-BDEE-250278C5AE16}", "Quorvane.Kelo.Engine.Database",
       "Quorvane Kelo Engine Database Class", "{ED5DF592-B2A1-4CF1-8402-9ACB35B556AD}", {kComponent, kEngine},
       {Guid("{A45528E8-F638-47EA-8BCA-1FD700A18ACC}"), Guid("{6D94F069-0C37-4492-835F-6CB36E290303}"),
        Guid("{DE524EB2-AACD-458E-A3C5-77D0DF7854DE}"), IID_IDispatch, Guid(kIEngine), IID_ISupportErrorInfo,
        IID_IConnectionPointContainer},
       {kEngineEvents}},
      {&engines::kEngineProtocol, "{BBCB6582-1530-49CD-9BE4-36C0CA272BF8}", "Quorvane.Kelo.Engine.Protocol",
       "Quorvane Kelo Engine Protocol Class", "{624B0F83-4752-43DA-B2A9-1B8E3E2C9FB8}", {kComponent, kEngine},
       {Guid("{E517A796-66A4-47B9-B120-7EB29F534FE2}"), IID_IDispatch, Guid(kIEngine), IID_ISupportErrorInfo,
        IID_IConnectionPointContainer}},
      {&engines::kEngineInternet, "{229C3AD3-06F5-4025-B020-CCE899E4B221}", "Quorvane.Kelo.Engine.Internet",
       "Quorvane Kelo Engine Internet Class", "{FB3A8D3F-0147-4368-BA32-BF7233554D5B}", {kComponent, kEngine},
       {Guid("{CC47FC06-915A-4739-B2DE-B4F55BC601C0}"), Guid(kIEngine), IID_IDispatch,
        IID_IConnectionPointContainer},
       {"{727D9E39-CA19-4CEE-B792-7022262A902A}", kEngineEvents}},
      {&engines::kEngineExport, "{1F91F08D-CBCA-456E-87E0-027E81FB3CA7}", "Quorvane.Kelo.Engine.Export",
       "Quorvane Kelo Engine Export Class", "{A4C47C87-2116-4C99-BE06-4CF10542BA8D}", {kComponent, kEngine},
       {Guid("{8408107B-9252-46D5-8290-7F02A687FB04}"), Guid(kIEngine), IID_IDispatch, IID_ISupportErrorInfo,
        IID_IConnectionPointContainer}},
      {&engines::kEngineDataStock, "{DF39F389-FBDB-4E4D-ABF8-07FF6DDC2374}", "Quorvane.Kelo.Engine.DataStock",
       "Quorvane Kelo Engine DataStock Class", "{3BAE2853-3EF9-42F2-A057-91C9A83C9DFB}", {kComponent, kEngine},
       {Guid("{CFD78B9C-698E-4B8C-A6D7-AF39F75A5285}"), Guid(kIEngine), IID_IDispatch, IID_ISupportErrorInfo,
        IID_IConnectionPointContainer},
       {kEngineEvents, "{95E26196-D058-4405-AEB7-258A1EA4AA05}"}},
      {&engines::kEngineUser, "{7B5521BF-B2D8-45F1-BCC6-2D8690771F51}", "Quorvane.Kelo.Engine.User",
       "Quorvane Kelo Engine User Class", "{3506E18C-6A6F-4A74-A042-6E45144FCF71}", {kComponent, kEngine},
       {Guid("{6791357E-F602-452B-AFC5-6B8D4232D1F2}"), Guid("{70959DF1-631C-4D69-B8B3-729C98B2524A}"),
        Guid("{61F56B3F-A7A9-424B-8A4E-B3741BE58ECD}"), Guid(kIEngine), IID_IDispatch, IID_ISupportErrorInfo,
        IID_IConnectionPointContainer, Guid("{51578BA6-E2AB-4E19-ABB3-56926FF43CB9}")},
       {kEngineEvents}},
      {&engines::kUserSession, "{44701DC5-940A-4670-BA26-0715B7D701BB}", "Quorvane.Kelo.User.Session",
       "Quorvane Kelo User Session Class", "{3506E18C-6A6F-4A74-A042-6E45144FCF71}", {kComponent},
       {Guid("{E17215DE-C190-42F6-AC40-4FD5D5CFCAB7}"), IID_IDispatch, IID_ISupportErrorInfo}},
      {&engines::kEngineSecurity, "{2241FB07-8194-4D16-96C1-4B381C1BDA8C}", "Quorvane.Kelo.Engine.Security",
       "Quorvane Kelo Engine Security Class", "{54B39EEF-3C07-4362-AA1C-91C5BCE4C61D}", {kComponent, kEngine},
       {Guid("{4D1F6874-14A0-4422-9D1F-1E2AB37FEAB1}"), Guid("{944A0185-FE4C-4F7B-9545-4DC576B607B5}"),
        Guid(kIEngine), IID_IDispatch, IID_ISupportErrorInfo, IID_IConnectionPointContainer,
        Guid("{51578BA6-E2AB-4E19-ABB3-56926FF43CB9}")},
       {"{2735B605-ACEF-4190-8F5C-5A61A862D8BA}", kEngineEvents}},
      // The security session also answers the log-on proof of the user engine.
      {&engines::kSecuritySession, "{D8ACEBC5-41C9-4194-9F8E-F0BE7BDF60AF}", "Quorvane.Kelo.Security.Session",
       "Quorvane Kelo Security Session Class", "{54B39EEF-3C07-4362-AA1C-91C5BCE4C61D}", {kComponent},
       {Guid("{DBA9249A-C533-4437-A207-3856A7433A4D}"), Guid("{C9AFDE41-F49C-4DCB-99FA-B12CAC977DC6}"),
        IID_IDispatch, IID_ISupportErrorInfo, Guid("{1AD03ECD-88DD-49C8-94E3-0E15CE692A00}")}},
      {&engines::kSecurityHash, "{35BAE079-9E10-4508-8843-7BC1BBA7D705}", "Quorvane.Kelo.Security.Hash",
       "Quorvane Kelo Security Hash Class", "{54B39EEF-3C07-4362-AA1C-91C5BCE4C61D}", {kComponent},
       {Guid("{1E8892F5-21C1-4588-A835-392F2D9B3189}"), IID_IDispatch, IID_ISupportErrorInfo}},
      {&engines::kSecurityMessage, "{CE4A5C73-066D-46A9-AD64-74CFC70DC424}", "Quorvane.Kelo.Security.Message",
       "Quorvane Kelo Security Message Class", "{54B39EEF-3C07-4362-AA1C-91C5BCE4C61D}", {kComponent},
       {Guid("{1E525027-8FEC-466F-8A77-1CEFE8DE76B2}"), IID_IDispatch, IID_ISupportErrorInfo}},
  };
  // Makes thirteen calls, one for each class. The file system engine has no row here; its identity
  // comes up in the last test.
  for (const ExpectedClass& c : classes) ExpectRegistered(c);
}

// Vector equality compares length, content and order, so an extra class in the category fails as
// surely as a missing one. Nine ids are expected, eight of them from the rows above;
// {AC0FD533-...} has no row there.
TEST(EngineIds, TheEngineCategoryHoldsTheEnginesAndItsDescription) {
  // Written in ascending text order, digits before letters: {7B5521BF-...}, then {AC0FD533-...},
  // then {BBCB6582-...}.
  const std::vector<std::string> engines = {
      "{1F91F08D-CBCA-456E-87E0-027E81FB3CA7}", "{2241FB07-8194-4D16-96C1-4B381C1BDA8C}",
      "{229C3AD3-06F5-4025-B020-CCE899E4B221}", "{23222F77-BE14-4A93-BDEE-250278C5AE16}", "{7B5521BF-B2D8-45F1-BCC6-2D8690771F51}",
      "{AC0FD533-0120-4C7B-BEAE-64141C272223}", "{BBCB6582-1530-49CD-9BE4-36C0CA272BF8}", "{DF39F389-FBDB-4E4D-ABF8-07FF6DDC2374}",
      "{ED9CF6E4-3016-4686-A140-33A156D198F6}",
  };
  // The result isn't sorted first, so RegisteredClassesOf has to deliver the ids in this same
  // ascending order. A new engine goes in at its place by text, not at the end.
  EXPECT_EQ(RegisteredClassesOf(kEngine), engines);
  // The description read with 0x409 is compared as a whole, so a change of wording or case fails.
  EXPECT_EQ(CategoryDescription(kEngine, 0x409), "KeloDesk Engine Module");
}

// Three arrays run in parallel: index 0 is the devices engine in names, expected and rows, index 2
// the file system engine. An engine added to one array has to go to the same index in the other
// two.
TEST(EngineIds, ContractIdsAndTheNamesTheHostIsAskedBy) {
  // Pins the event id of the host on its own, since the host's row above lists no event interface
  // ids.
  EXPECT_EQ(Text(kelo::engines::DIID__IEnginesEvents), "{A162F3F5-FC29-4FD5-A7A9-C93BC452E24E}");
  EXPECT_EQ(Text(kelo::engines::DIID__IEngineEvents), kEngineEvents);
  EXPECT_EQ(Text(IEngine::kIid), kIEngine);
  const std::u16string names[] = {
      kelo::engines::kProgIdEngineDevices,  kelo::engines::kProgIdEngineDatabase,
      kelo::engines::kProgIdEngineFileSystem, kelo::engines::kProgIdEngineProtocol,
      kelo::engines::kProgIdEngineInternet, kelo::engines::kProgIdEngineExport,
      kelo::engines::kProgIdEngineSecurity, kelo::engines::kProgIdEngineUser,
      kelo::engines::kProgIdEngineDataStock,
  };
  const std::u16string expected[] = {
      u"Quorvane.Kelo.Engine.Devices",  u"Quorvane.Kelo.Engine.Database", u"Quorvane.Kelo.Engine.FileSystem",
      u"Quorvane.Kelo.Engine.Protocol", u"Quorvane.Kelo.Engine.Internet", u"Quorvane.Kelo.Engine.Export",
      u"Quorvane.Kelo.Engine.Security", u"Quorvane.Kelo.Engine.User", u"Quorvane.Kelo.Engine.DataStock",
  };
  // The bound comes from names alone, so expected needs at least as many entries; both have nine.
  // EXPECT_EQ records a failure and goes on, so one run shows all unequal pairs.
  for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(names[i], expected[i]);
  // The engines of the tree register under the names the host is asked by.
  const ClassIdentity* rows[] = {&engines::kEngineDevices,      &engines::kEngineDatabase,
                                 &filesystem::kEngineFileSystem, &engines::kEngineProtocol,
                                 &engines::kEngineInternet,      &engines::kEngineExport,
                                 &engines::kEngineSecurity,      &engines::kEngineUser,
                                 &engines::kEngineDataStock};
  // Here the bound comes from rows while the index also reads names, so rows must not outgrow
  // names.
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // The identity holds its prog id as narrow text, names holds UTF-16. The string supplies the
    // iterators for the widening below.
    const std::string name(rows[i]->version_independent_prog_id);
    // Widens character by character: 'Q', 0x51, becomes the single unit 0x0051. This is exact for
    // ASCII names; a multibyte UTF-8 character would turn into several units instead of being
    // decoded.
    EXPECT_EQ(std::u16string(name.begin(), name.end()), names[i]);
  }
}

}  // namespace
}  // namespace kelo::ids_test
