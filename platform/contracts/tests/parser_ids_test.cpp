// The parser classes as a client finds them and the section every parser
// describes itself in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/contracts/parser_ids.h"
#include "platform/contracts/parser_interfaces.h"
#include "platform/contracts/tests/registered_class.h"
#include "platform/com/connection_point.h"
#include "platform/com/error_info.h"

namespace kelo::ids_test {

using kelo::parsers::DIID__IParserEvents;
using kelo::parsers::IParser;

namespace {

// Pins the identity of the parser classes with one expected row per class, handed to
// ExpectRegistered, and then compares the whole parser category with a sorted list of class ids.
// The two parts complement each other: the rows check the details of known classes, the list
// catches a class that is registered without being known. Every row has the same categories,
// common parser interface, IDispatch, connection point container and event interface; class id,
// names, library and own interface vary. A new parser needs both a row and a list entry.
constexpr const char* kParser = "{A19EC64D-667E-4E31-901F-EB3820B6F8C7}";
// The event interface of every parser row. The last test compares it with DIID__IParserEvents, so
// rows and contract header can't drift apart unnoticed.
constexpr const char* kEvents = "{B8A4456D-47F7-4E81-8959-3A6F5F4D8849}";

// The order of values is fixed: identity, class id, prog id, display text, type library id,
// categories, interfaces, events. The second to fifth are all plain text, so the compiler can't
// notice when two of them are swapped.
TEST(ParserIds, TuttnauerEdgeClass) {
  // The display text follows from the prog id by turning dots into blanks and adding Class, so a
  // name ending in .Edge gives a text ending in Edge Class. Rows that break this pattern are
  // marked below. The first interface id is the class's own, the second is the common parser
  // interface.
  ExpectRegistered({&parsers::kParserTuttnauerEdge, "{52A48984-610F-4EB6-AB5D-B70ACE13F4BC}",
                    "Quorvane.Kelo.Parser.Tuttnauer.Edge", "Quorvane Kelo Parser Tuttnauer Edge Class",
                    "{71A35555-143E-4C79-A689-64C2976C5FC9}", {kComponent, kParser},
                    {Guid("{B01F6CE3-D193-4E0B-A58B-F80A3E067BF0}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Two independent rows: the classes share the parser parts common to all rows, but no class id,
// name or own interface, so neither row can be derived from the other.
TEST(ParserIds, LautenschlaegerAndDemonstrationClasses) {
  // nullptr in the fifth place means that the row names no type library. It has to stay as a
  // placeholder, because leaving it out would move the categories into the library's position.
  ExpectRegistered({&parsers::kParserLautenschlaegerGeneric, "{86C6825C-D80D-403C-ADFD-83447670084B}",
                    "Quorvane.Kelo.Parser.Lautenschlaeger.Generic", "Quorvane Kelo Parser Lautenschlaeger Generic Class",
                    nullptr, {kComponent, kParser},
                    {Guid("{A74F5D7D-2A70-4DB7-A3C0-BEE438BD0C4F}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
  // The class id {C90D3596-...} and the own interface {C978DC6B-...} begin with the same two
  // digits. Look at the third when editing, since both are well-formed ids and either would
  // compile in the other's place.
  ExpectRegistered({&parsers::kParserQuorvaneDemo, "{C90D3596-083F-4E99-A6B8-DA5ABEE346A2}",
                    "Quorvane.Kelo.Parser.Quorvane.Demo", "Quorvane Kelo Parser Quorvane Demo Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{C978DC6B-058C-4047-AB57-4830ABFF4925}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// RegEx in a prog id doesn't imply a common library or interface. This class has {F7ABC955-...}
// and {36D4A5F5-...}, the next one {5A4B13BF-...} and {9C893FD0-...}, so ids can't be carried over
// from one RegEx row to another.
TEST(ParserIds, QuorvaneRegExClass) {
  ExpectRegistered({&parsers::kParserQuorvaneRegEx, "{CBBC31DD-AF6F-4686-92B9-034AC5432923}",
                    "Quorvane.Kelo.Parser.Quorvane.RegEx", "Quorvane Kelo Parser Quorvane RegEx Class",
                    "{F7ABC955-F0C6-47F1-A7C9-44F8F8252382}", {kComponent, kParser},
                    {Guid("{36D4A5F5-6F70-4AD3-959A-E59BC4273360}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The fourth part of the prog id is the same as in the first test, yet class id, library and own
// interface are all different. The family name says nothing about shared ids.
TEST(ParserIds, TuttnauerRegExClass) {
  ExpectRegistered({&parsers::kParserTuttnauerRegEx, "{4499180A-08F0-498D-B434-36D205FA77DA}",
                    "Quorvane.Kelo.Parser.Tuttnauer.RegEx", "Quorvane Kelo Parser Tuttnauer RegEx Class",
                    "{5A4B13BF-3FE9-43BB-8F9D-84B2C8F853BF}", {kComponent, kParser},
                    {Guid("{9C893FD0-E091-4C7C-AE70-0558F1EEBA07}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The constant kParserSmg leaves out the fourth part of the registered name. The class is found
// more surely by its prog id or class id than by guessing the constant.
TEST(ParserIds, SmegSmgClass) {
  ExpectRegistered({&parsers::kParserSmg, "{D40A0DAE-921F-4708-9A4E-9B507D425C1E}", "Quorvane.Kelo.Parser.Smeg.Smg",
                    "Quorvane Kelo Parser Smeg Smg Class", "{28526809-6343-4D13-9588-B2623356BFF3}",
                    {kComponent, kParser},
                    {Guid("{A437BD3B-0F09-48BA-B02F-5387C0088A44}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Unlike the sibling above, this class names no type library, and its own interface {B7EF42ED-...}
// is another one too. A client that wants to handle both has to go through the parser interface
// that both rows list.
TEST(ParserIds, SmegWdClass) {
  ExpectRegistered({&parsers::kParserSmegWd, "{771B0994-EDD5-4D82-B57A-3D00DCBB43FF}", "Quorvane.Kelo.Parser.Smeg.Wd",
                    "Quorvane Kelo Parser Smeg Wd Class", nullptr, {kComponent, kParser},
                    {Guid("{B7EF42ED-6F83-4070-875B-08E6D3F2A430}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// One of four classes with the same fourth part. This one names a type library, while the Nisea,
// Vapoorize and Generic rows have nullptr, so the library has to be judged class by class and not
// by family.
TEST(ParserIds, FaroRegExClass) {
  ExpectRegistered({&parsers::kParserFaroRegEx, "{9192B499-D729-4E2C-81BC-063F9802A152}",
                    "Quorvane.Kelo.Parser.Faro.RegEx", "Quorvane Kelo Parser Faro RegEx Class",
                    "{48F77C42-F5EF-451E-90B8-65944AD3AB80}", {kComponent, kParser},
                    {Guid("{3BB3027D-1501-4F95-93F1-5ED67AEEB391}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The own interface {A9643F57-...} stands in no other row. An object that answers to it can
// therefore be told from its three siblings, which the common parser interface doesn't allow.
TEST(ParserIds, FaroNiseaClass) {
  ExpectRegistered({&parsers::kParserFaroNisea, "{7C89B1BE-C9FA-4E03-8269-D32AECA8C847}",
                    "Quorvane.Kelo.Parser.Faro.Nisea", "Quorvane Kelo Parser Faro Nisea Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{A9643F57-30D1-45A9-990C-8B4BEF359596}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Vapoorize has a double o in the constant, the prog id and the display text. The registered
// spelling is what clients ask by, so changing it in the prog id would leave existing callers
// without the class.
TEST(ParserIds, FaroVapoorizeClass) {
  ExpectRegistered({&parsers::kParserFaroVapoorize, "{DB8D668A-F557-483F-B90F-970A02E73E49}",
                    "Quorvane.Kelo.Parser.Faro.Vapoorize", "Quorvane Kelo Parser Faro Vapoorize Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{44755B60-8300-450C-A976-7078BE4B76E1}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Steri24 is a single part of the prog id, with no dot before the digits. The name thus has five
// parts, like those of the rows above; a dot there would make six and name something else.
TEST(ParserIds, CertoClavSteri24Class) {
  ExpectRegistered({&parsers::kParserCertoClavSteri24, "{C12B60AF-1150-4E7B-83B5-A9EE1C190E4E}",
                    "Quorvane.Kelo.Parser.CertoClav.Steri24", "Quorvane Kelo Parser CertoClav Steri24 Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{04D830DE-6B8F-46DB-82CD-87A45A6A4A7A}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Only the first interface id is particular to this class; the three after it are repeated in each
// parser row. Copying a row for a new parser means replacing the identity, class id, both names,
// the library and that first interface.
TEST(ParserIds, BandelinTrisonClass) {
  ExpectRegistered({&parsers::kParserBandelinTrison, "{D0EC8D41-7968-4BA1-91FD-9984FDE56477}",
                    "Quorvane.Kelo.Parser.Bandelin.Trison", "Quorvane Kelo Parser Bandelin Trison Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{E0659384-6458-4931-BE31-AD73C982E8E1}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The test name spells the fourth part with c, the prog id and display text with k. The registered
// form is the one with k, and the constant kParserAsx leaves the part out, so a search for one
// spelling doesn't find all places.
TEST(ParserIds, AesculapAsxClass) {
  ExpectRegistered({&parsers::kParserAsx, "{F8EEDADB-7CEA-4D20-ABAB-CE75469A967B}",
                    "Quorvane.Kelo.Parser.Aeskulap.Asx", "Quorvane Kelo Parser Aeskulap Asx Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{93410BCA-27A8-4187-A51D-89AAE69B91BD}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The own interface {51776D00-...} turns up again in the RsData row further down, under another
// class id and another library. That interface id alone therefore doesn't tell which of the two
// classes an object belongs to.
TEST(ParserIds, SciCanRegExClass) {
  ExpectRegistered({&parsers::kParserSciCanRegEx, "{D4DEEAD1-ED34-4C3B-B75B-07B8C9D36C36}",
                    "Quorvane.Kelo.Parser.SciCan.RegEx", "Quorvane Kelo Parser SciCan RegEx Class",
                    "{5BAC21B1-B864-414D-8316-206110A1A4CD}", {kComponent, kParser},
                    {Guid("{51776D00-3B8E-4940-A1B8-56462415E8A5}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Neither the library nor the own interface occurs in another row, so a change to them is felt in
// this test alone. With shared ids, as in the Pacs, Wd and GeDe rows, one changed id shows up in
// several tests.
TEST(ParserIds, SauterRegExClass) {
  ExpectRegistered({&parsers::kParserSauterRegEx, "{B6553A2F-C925-433F-913A-81DA2361A04C}",
                    "Quorvane.Kelo.Parser.Sauter.RegEx", "Quorvane Kelo Parser Sauter RegEx Class",
                    "{CB9E3A59-CA04-42B2-AEB9-0F1329958444}", {kComponent, kParser},
                    {Guid("{E836566C-1585-44F4-B504-EBD05B50C5D7}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Ds50 and Drs50 differ by a single letter, in the constants as well as in the names. The class id
// is the surer mark: {408CEF43-...} belongs to the first and {BF319D04-...} to the second.
TEST(ParserIds, SteelCoClasses) {
  ExpectRegistered({&parsers::kParserSteelCoDs50, "{408CEF43-EE2B-4B74-87D5-73882369E216}",
                    "Quorvane.Kelo.Parser.SteelCo.Ds50", "Quorvane Kelo Parser SteelCo Ds50 Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{627E9127-1751-4109-9FC9-B6F21DE1F180}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
  // Neither class names a library, but the own interfaces are separate, {B7F9CF36-...} here and
  // {627E9127-...} above. Mixing up the two rows would thus show in more than the name.
  ExpectRegistered({&parsers::kParserSteelCoDrs50, "{BF319D04-B10E-4BB3-8CD6-345266368E31}",
                    "Quorvane.Kelo.Parser.SteelCo.Drs50", "Quorvane Kelo Parser SteelCo Drs50 Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{B7F9CF36-29E3-400E-8D89-BAD5BDDF9B7A}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// This class and the Ics class in the next test have the same fourth part but separate libraries,
// {56C49951-...} and {9A84D58A-...}. An edit to one library id leaves the other test untouched.
TEST(ParserIds, BelimedRegExClass) {
  ExpectRegistered({&parsers::kParserBelimedRegEx, "{4DE88E7A-307B-4027-B415-316F21C45E10}",
                    "Quorvane.Kelo.Parser.Belimed.RegEx", "Quorvane Kelo Parser Belimed RegEx Class",
                    "{56C49951-54E4-4FA2-8CDB-61210F233CCD}", {kComponent, kParser},
                    {Guid("{2FF1770B-5133-4C08-BC28-6A97644F8957}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// As with kParserSmg, the constant is shorter than the registered name: kParserIcs has only the
// last part of the prog id, not the fourth.
TEST(ParserIds, BelimedIcsClass) {
  ExpectRegistered({&parsers::kParserIcs, "{2251564F-D0E0-49E6-A3A1-901E47896402}",
                    "Quorvane.Kelo.Parser.Belimed.Ics", "Quorvane Kelo Parser Belimed Ics Class",
                    "{9A84D58A-7A0C-4229-AA24-C74E16883B34}", {kComponent, kParser},
                    {Guid("{830263A2-78C3-45E2-9914-DCEA7CFCA3B6}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Pacs, Wd and GeDe are three classes whose six-part prog ids agree in the first five parts. They
// share the library {37705B19-...} and the own interface {21400BDC-...}; only class id, constant
// and names keep them apart.
TEST(ParserIds, GetingeRegExPacsClass) {
  ExpectRegistered({&parsers::kParserGetingeRegExPacs, "{8D84AE18-3669-4954-8044-E69701E3AD8E}",
                    "Quorvane.Kelo.Parser.Getinge.RegEx.Pacs", "Quorvane Kelo Parser Getinge RegEx Pacs Class",
                    "{37705B19-B4B1-45AE-816D-2F7CCCCF6589}", {kComponent, kParser},
                    {Guid("{21400BDC-72CD-487B-B41D-DE5D404AE3C8}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Seven more classes have this fourth part: NetBox, Premium, Seal, Text, Seal2, Html and Seal3.
// Each lists a different own interface, so {CCF4EE71-...} identifies the Generic class and doesn't
// stand for the series.
TEST(ParserIds, MelagGenericClass) {
  ExpectRegistered({&parsers::kParserMelagGeneric, "{81DB4AEE-BFFF-4F0A-BE46-777AAE56FF8F}",
                    "Quorvane.Kelo.Parser.Melag.Generic", "Quorvane Kelo Parser Melag Generic Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{CCF4EE71-3A18-42F8-92C6-842644A326F6}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// No type library here, as in the Generic and Premium rows around it. Within this series Seal2,
// Html and Seal3 are the ones that name a library.
TEST(ParserIds, MelagNetBoxClass) {
  ExpectRegistered({&parsers::kParserMelagNetBox, "{3AC99B84-568F-4D42-9489-9F191257EA6D}",
                    "Quorvane.Kelo.Parser.Melag.NetBox", "Quorvane Kelo Parser Melag NetBox Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{DC5C3607-8C7B-44C6-8EAB-9F4624A40547}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The class id {21AA7592-...} stands right after {217E9833-...} in the category list. Both begin
// with 21, and the digit 7 sorts before the letter A.
TEST(ParserIds, MelagPremiumClass) {
  ExpectRegistered({&parsers::kParserMelagPremium, "{21AA7592-E2DB-4B8B-9643-C1C750B2FA20}",
                    "Quorvane.Kelo.Parser.Melag.Premium", "Quorvane Kelo Parser Melag Premium Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{3227EA40-0D80-4D5B-830F-69AD57DBAD3A}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Seal2 and Seal3 are separate classes with ids of their own, not further names for this one. A
// search by name prefix would find all three, so only the whole prog id or the class id
// {80928521-...} is exact.
TEST(ParserIds, MelagSealClass) {
  ExpectRegistered({&parsers::kParserMelagSeal, "{80928521-1E37-4C03-91F3-F8223E194512}",
                    "Quorvane.Kelo.Parser.Melag.Seal", "Quorvane Kelo Parser Melag Seal Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{3D82C242-682D-4CE2-BAC4-C13A42C760A1}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The constant says Xy where the registered name has another word, so a search for either misses
// the other. Renaming the constant changes no registration, while changing the prog id changes the
// name that clients ask by.
TEST(ParserIds, XyGenericClass) {
  ExpectRegistered({&parsers::kParserXyGeneric, "{5DDACCFA-A5C2-4624-931D-AA5ADD291162}",
                    "Quorvane.Kelo.Parser.Promotion.Generic", "Quorvane Kelo Parser Promotion Generic Class",
                    "{E182BEB1-8B9D-42E7-A7BB-7FDFC7121BB5}", {kComponent, kParser},
                    {Guid("{67688308-A361-4DC9-B011-A7C581432833}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// No library here, while the Xml class with the same fourth part names {A0DB4E25-...}. Their own
// interfaces differ as well, so neither row serves as a pattern for the other's ids.
TEST(ParserIds, HolznerGenericClass) {
  ExpectRegistered({&parsers::kParserHolznerGeneric, "{F933E6C4-F372-41CE-9F05-371325C2B4FF}",
                    "Quorvane.Kelo.Parser.Holzner.Generic", "Quorvane Kelo Parser Holzner Generic Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{9511D21F-9CD2-44FF-95DA-9500DB8A7054}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The fourth part ends in Prf and so is a different name from the one that the Ks, Xml, Xkm and
// Dgs classes share. A search for that whole part, dots included, doesn't reach this class.
TEST(ParserIds, ZaredPrfGenericClass) {
  ExpectRegistered({&parsers::kParserZaredPrfGeneric, "{E579D9E5-E71D-4CEE-AEC3-AF23E105FC2B}",
                    "Quorvane.Kelo.Parser.ZaredPrf.Generic", "Quorvane Kelo Parser ZaredPrf Generic Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{84C72136-C2D9-44E7-96EF-A92DDAC92518}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Hv and the Hg class in the next test differ by one letter. Their class ids, {BFA8E2CE-...} and
// {122F1768-...}, have no likeness at all, so an exchanged row is easiest to spot there.
TEST(ParserIds, HmcHvClass) {
  ExpectRegistered({&parsers::kParserHmcHv, "{BFA8E2CE-5128-4495-B431-01A1A55A71D8}", "Quorvane.Kelo.Parser.Hmc.Hv",
                    "Quorvane Kelo Parser Hmc Hv Class", nullptr, {kComponent, kParser},
                    {Guid("{BD425CBB-271F-4351-BE55-7011CA710804}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// If the g in the prog id became a v, the name would be that of the class above, and two class ids
// would lay claim to one prog id. A slip of one letter here gives a valid name, not an unknown
// one.
TEST(ParserIds, HmcHgClass) {
  ExpectRegistered({&parsers::kParserHmcHg, "{122F1768-BEE6-4938-AB29-A0C663F31E16}", "Quorvane.Kelo.Parser.Hmc.Hg",
                    "Quorvane Kelo Parser Hmc Hg Class", nullptr, {kComponent, kParser},
                    {Guid("{C35EA180-0B11-4DA9-A373-4753B717664F}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The display text breaks the usual pattern: Sm in the prog id is written out as Sensor Module. A
// text derived from the prog id by replacing dots wouldn't match.
TEST(ParserIds, QuorvaneSensorModuleClass) {
  ExpectRegistered({&parsers::kParserQuorvaneSm, "{54B3F37D-FF03-4C38-820A-5375D00F1560}",
                    "Quorvane.Kelo.Parser.Quorvane.Sm", "Quorvane Kelo Parser Quorvane Sensor Module Class",
                    "{62936288-9548-4047-8FFA-02F77989B2C4}", {kComponent, kParser},
                    {Guid("{D409CAC6-82AB-499C-A5A5-56F05B71F7F6}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The display text has H+P where the prog id has Hpl, another break in the pattern. The plus sign
// stands in the text alone; the prog id keeps to letters and dots.
TEST(ParserIds, HplGenericClass) {
  ExpectRegistered({&parsers::kParserHplGeneric, "{702A911B-3CDC-4CBB-BD85-DF70BCDEF37B}",
                    "Quorvane.Kelo.Parser.Hpl.Generic", "Quorvane Kelo Parser H+P Generic Class",
                    "{A0014507-3E4D-4F7C-916A-A6B2E1388B56}", {kComponent, kParser},
                    {Guid("{9B942EAC-7CE3-49B1-80C6-806D50C14AC3}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// In the category list {696507C2-...} falls between {69589FAB-...} and {69A89044-...}. All three
// begin with 69, and the third digits 5, 6 and A settle the order.
TEST(ParserIds, FaroGenericClass) {
  ExpectRegistered({&parsers::kParserFaroGeneric, "{696507C2-AD75-4A21-8FCC-424D27F2C2B4}",
                    "Quorvane.Kelo.Parser.Faro.Generic", "Quorvane Kelo Parser Faro Generic Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{5439DD4C-9A79-40FF-96A1-D58DDFC3615C}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Pm occurs in the constant but in neither the prog id nor the display text. The identity and this
// row are what connect the short name with the registered one.
TEST(ParserIds, PmGenericClass) {
  ExpectRegistered({&parsers::kParserPmGeneric, "{D6CC8F82-6BEB-44B4-8CF5-14E375C44012}",
                    "Quorvane.Kelo.Parser.PrestigeMedical.Generic", "Quorvane Kelo Parser PrestigeMedical Generic Class",
                    nullptr, {kComponent, kParser},
                    {Guid("{369D2E44-06EB-4276-BBD6-7566E5383589}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The fourth part is one word with inner capitals and no dot. A dot between its two halves would
// give the prog id six parts instead of five and so make it a different name.
TEST(ParserIds, IcMedicalCdeClass) {
  ExpectRegistered({&parsers::kParserIcMedicalCde, "{8203FC4C-6F57-431A-A488-78E152E7AB81}",
                    "Quorvane.Kelo.Parser.IcMedical.Cde", "Quorvane Kelo Parser IcMedical Cde Class",
                    "{2AD7C4B6-8780-4B44-9108-248582F76020}", {kComponent, kParser},
                    {Guid("{D9702858-2D13-466B-B877-A686DE13FD0B}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The constant has Jnj with a small last letter, while the prog id and the two other constants of
// this family have JnJ. C++ names are case-sensitive, so kParserJnJNx100 wouldn't name this
// identity.
TEST(ParserIds, JnjNx100Class) {
  ExpectRegistered({&parsers::kParserJnjNx100, "{CB239EED-AE3F-47F8-B0D3-9944A820AA8D}",
                    "Quorvane.Kelo.Parser.JnJ.Nx100", "Quorvane Kelo Parser JnJ Nx100 Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{92E892A5-3237-41F5-B017-B8A5CCE6FFA0}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The fourth part of the prog id is longer than the constant suggests. A client needs the
// registered form, so the name shouldn't be put together from the constant.
TEST(ParserIds, TbtPlusTeamClass) {
  ExpectRegistered({&parsers::kParserTbtPlusTeam, "{7C1B0E98-87A2-48C2-84AF-A2CB18A03A99}",
                    "Quorvane.Kelo.Parser.TbtMedical.PlusTeam", "Quorvane Kelo Parser TbtMedical PlusTeam Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{1B148791-558A-4F4E-8AE5-C579EBD55955}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// DacTouchText is a single part and not a variant of the class registered under plain Dac. That
// class, the Mk4 class and the Generic class share the fourth part with this one, but no class id,
// library or own interface.
TEST(ParserIds, SironaDacTouchTextClass) {
  ExpectRegistered({&parsers::kParserSironaDacTouchText, "{1E3BD0D9-886D-47C7-A411-D67020F159C5}",
                    "Quorvane.Kelo.Parser.Sirona.DacTouchText", "Quorvane Kelo Parser Sirona DacTouchText Class",
                    nullptr, {kComponent, kParser},
                    {Guid("{F5EAB499-12A0-48DF-B7D3-485A076F9928}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The class id {B1555BD4-...} comes after {B0756119-...} and before {B6553A2F-...} in the category
// list. The second digit, 1 between 0 and 6, decides on both sides.
TEST(ParserIds, AtOsAwdClass) {
  ExpectRegistered({&parsers::kParserAtOsAwd, "{B1555BD4-5ED8-402D-B8B2-14F803C261BF}",
                    "Quorvane.Kelo.Parser.AtOs.Awd", "Quorvane Kelo Parser AtOs Awd Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{D2439989-FB59-4768-B4C8-4810F67EB905}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Classes whose names end in Text have only the common parser parts in common. This one names no
// library, while the three Text classes further down each name a different one.
TEST(ParserIds, MelagTextClass) {
  ExpectRegistered({&parsers::kParserMelagText, "{1AAC2070-3343-427E-9AD0-A8928A441DE9}",
                    "Quorvane.Kelo.Parser.Melag.Text", "Quorvane Kelo Parser Melag Text Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{5B7FDF14-0677-4C5E-BDA3-7C363A6626ED}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Three forms meet here: DacGeneric in the constant, Dac in the prog id and DAC in the display
// text, which therefore can't be derived. The registered name has no Generic part; the name ending
// in .Generic in this family belongs to a separate class, {4FE7C45B-...}.
TEST(ParserIds, SironaDacGenericClass) {
  ExpectRegistered({&parsers::kParserDacGeneric, "{7504DB26-2E32-443D-8DF2-FDCC89841C26}",
                    "Quorvane.Kelo.Parser.Sirona.Dac", "Quorvane Kelo Parser Sirona DAC Class",
                    "{CDD4153E-F353-4698-88AF-9A34A772FE95}", {kComponent, kParser},
                    {Guid("{7ED66F6A-7551-469F-A210-3A46A923AA78}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The three ids of this class are nearly equal and differ only in the last two digits of the first
// group: {ACB7C151-...} is the class, {ACB7C141-...} the library and {ACB7C150-...} the own
// interface. Exchanging two of them still gives well-formed ids.
TEST(ParserIds, JnJGenericClass) {
  // The display text writes out what the prog id abbreviates, so replacing dots by blanks doesn't
  // produce it.
  ExpectRegistered({&parsers::kParserJnJGeneric, "{ACB7C151-8817-11DA-AFFA-00E07D7266A6}",
                    "Quorvane.Kelo.Parser.JnJ.Generic", "Quorvane Kelo Parser Johnson & Johnson Generic Class",
                    "{ACB7C141-8817-11DA-AFFA-00E07D7266A6}", {kComponent, kParser},
                    {Guid("{ACB7C150-8817-11DA-AFFA-00E07D7266A6}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Constant, prog id and display text agree on the spelling with k, as does the prog id of the Asx
// class. The two differ in the library: {AAB36D31-...} here, none there.
TEST(ParserIds, AeskulapTextClass) {
  ExpectRegistered({&parsers::kParserAeskulapText, "{CED12226-6835-4C83-B9F4-CE4E3E688371}",
                    "Quorvane.Kelo.Parser.Aeskulap.Text", "Quorvane Kelo Parser Aeskulap Text Class",
                    "{AAB36D31-B774-45B5-A565-B511AC843C8C}", {kComponent, kParser},
                    {Guid("{96D21C4C-1135-45E4-8E4B-5003BC6ACEBE}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Giving this parser another class id takes the same change in at least three places: the
// identity, this row and the entry {3A706DFC-...} in the category list. Missing the last one fails
// the category test, not this one.
TEST(ParserIds, SatelecTextClass) {
  ExpectRegistered({&parsers::kParserSatelecText, "{3A706DFC-B6C4-4205-A32A-0561A906641B}",
                    "Quorvane.Kelo.Parser.Satelec.Text", "Quorvane Kelo Parser Satelec Text Class",
                    "{8BB8A932-1ED1-40F3-97B6-6D2F3755FBFA}", {kComponent, kParser},
                    {Guid("{CF5975D0-EF58-4BC9-97F8-59AD8AA838DB}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Despite the equal fourth part, this class uses neither the library nor the interface that Pacs,
// Wd and GeDe share: {D0AA91DE-...} stands here against {37705B19-...} there. A change to the
// shared pair doesn't concern this test.
TEST(ParserIds, GetingeTextClass) {
  ExpectRegistered({&parsers::kParserGetingeText, "{CBFB4180-3844-4260-85BE-BE7EA869822E}",
                    "Quorvane.Kelo.Parser.Getinge.Text", "Quorvane Kelo Parser Getinge Text Class",
                    "{D0AA91DE-2872-4183-8962-702167588582}", {kComponent, kParser},
                    {Guid("{B8356ACF-BBD5-4895-B66C-561819BA547D}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The ids play different parts in COM: the class id {217E9833-...} names what is created, the
// library id {36905E1B-...} names a type description, and the interface id {AC9EB599-...} names
// what the object is asked for. None can replace another.
TEST(ParserIds, MediSafeGenericClass) {
  ExpectRegistered({&parsers::kParserMediSafeGeneric, "{217E9833-47B0-47D9-92C7-EB366D7437AE}",
                    "Quorvane.Kelo.Parser.MediSafe.Generic", "Quorvane Kelo Parser MediSafe Generic Class",
                    "{36905E1B-17A7-4DED-AB57-A9B6A584A413}", {kComponent, kParser},
                    {Guid("{AC9EB599-9D86-4B54-A691-41F36E6DB46D}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The interface ids are wrapped in Guid because they share a list with IID_IDispatch and others
// that aren't text. Class, library, category and event ids are passed as text.
TEST(ParserIds, UlrichRegExClass) {
  ExpectRegistered({&parsers::kParserUlrichRegEx, "{C68F4190-5130-48D1-9451-DA3864FEF14E}",
                    "Quorvane.Kelo.Parser.Ulrich.RegEx", "Quorvane Kelo Parser Ulrich RegEx Class",
                    "{219E4FED-8973-45DC-8AAD-D257160299DF}", {kComponent, kParser},
                    {Guid("{C17629A2-9C31-4B3A-B859-AB40D9110582}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The event field takes a list, which is why the single kEvents stands in braces of its own. A
// second event interface would be added inside those braces.
TEST(ParserIds, MtdStomaClass) {
  ExpectRegistered({&parsers::kParserMtdStoma, "{318E3C45-0A57-4E62-9532-5E8D93AA9D12}",
                    "Quorvane.Kelo.Parser.Mtd.Stoma", "Quorvane Kelo Parser Mtd Stoma Class",
                    "{42B07247-705C-4B51-A6FE-EC7FC2375EB9}", {kComponent, kParser},
                    {Guid("{D212CE30-3A4B-4AA2-86D0-BECDE552F221}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The class id {00B4B295-...} is the smallest of the category and therefore heads the sorted list.
// The Rest class with the same fourth part has its own library and interface.
TEST(ParserIds, TecnoGazRegExClass) {
  ExpectRegistered({&parsers::kParserTecnoGazRegEx, "{00B4B295-9B40-4019-8F37-7F7C016FAB91}",
                    "Quorvane.Kelo.Parser.TecnoGaz.RegEx", "Quorvane Kelo Parser TecnoGaz RegEx Class",
                    "{161232C1-E8D8-4042-B70B-BC630D10160B}", {kComponent, kParser},
                    {Guid("{433A3B9E-CCC1-40FD-A5C1-BBC1FE1B1E3B}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Membership in the parser category is stated twice: by kParser in this row and by the entry
// {D32E2CBD-...} in the category list. Taking the class out of the category means changing both.
TEST(ParserIds, NewMedRegExClass) {
  ExpectRegistered({&parsers::kParserNewMedRegEx, "{D32E2CBD-D3BA-4D37-8134-F83E3E062A6A}",
                    "Quorvane.Kelo.Parser.NewMed.RegEx", "Quorvane Kelo Parser NewMed RegEx Class",
                    "{6BD2F83B-876D-455E-979F-59680FA35416}", {kComponent, kParser},
                    {Guid("{1670C0A9-56EC-4863-99DD-346162CA3386}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The row is a temporary that lasts for this call. It holds a pointer to the identity and no copy,
// so the identity has to stay alive for the length of the call.
TEST(ParserIds, OlympusRegExClass) {
  ExpectRegistered({&parsers::kParserOlympusRegEx, "{37D74521-42D5-4709-B2A2-B378599B8718}",
                    "Quorvane.Kelo.Parser.Olympus.RegEx", "Quorvane Kelo Parser Olympus RegEx Class",
                    "{B8604712-2CEA-46FD-9812-F8C196E84418}", {kComponent, kParser},
                    {Guid("{F87C711C-0A55-4023-9EB1-A09D209592F2}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The Generic class of the same family, further down, has the library {CCFBF02B-...}, this one
// {C14BD108-...}. Both begin with C, so compare more than the first digit when checking the two.
TEST(ParserIds, WebecoRegExClass) {
  ExpectRegistered({&parsers::kParserWebecoRegEx, "{202B3E3A-0A12-414A-A6BB-9850FEF17FC4}",
                    "Quorvane.Kelo.Parser.Webeco.RegEx", "Quorvane Kelo Parser Webeco RegEx Class",
                    "{C14BD108-6748-4264-90DE-977B23D20DC2}", {kComponent, kParser},
                    {Guid("{72228B01-C330-4FDD-8CE0-0CE716D34B4C}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// No other row uses the library or own interface of this class. Removing the parser therefore
// means deleting this test and the entry {4777D301-...} in the category list, and no other row is
// affected.
TEST(ParserIds, KsgRegExClass) {
  ExpectRegistered({&parsers::kParserKsgRegEx, "{4777D301-7457-4EC7-B18E-319CD4F1672B}",
                    "Quorvane.Kelo.Parser.Ksg.RegEx", "Quorvane Kelo Parser Ksg RegEx Class",
                    "{7FF3E65F-9127-477E-AC34-926007682E3C}", {kComponent, kParser},
                    {Guid("{02BBD9E4-BE73-4468-820A-043A99145464}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Library and own interface equal those of the Pacs row, while the class id {D8BD2357-...}
// doesn't. A client can't pick the variant by interface; it has to ask by class id or prog id.
TEST(ParserIds, GetingeRegExWdClass) {
  ExpectRegistered({&parsers::kParserGetingeRegExWd, "{D8BD2357-58CC-4CD0-818B-5B7B56A64047}",
                    "Quorvane.Kelo.Parser.Getinge.RegEx.Wd", "Quorvane Kelo Parser Getinge RegEx Wd Class",
                    "{37705B19-B4B1-45AE-816D-2F7CCCCF6589}", {kComponent, kParser},
                    {Guid("{21400BDC-72CD-487B-B41D-DE5D404AE3C8}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The third class on the library {37705B19-...}. If that id or the interface {21400BDC-...}
// changes, the Pacs, Wd and GeDe rows have to change together, or those left behind fail.
TEST(ParserIds, GetingeRegExGeDeClass) {
  ExpectRegistered({&parsers::kParserGetingeRegExGeDe, "{E4A2D478-0E0A-4AF0-81AD-14977D83F242}",
                    "Quorvane.Kelo.Parser.Getinge.RegEx.GeDe", "Quorvane Kelo Parser Getinge RegEx GeDe Class",
                    "{37705B19-B4B1-45AE-816D-2F7CCCCF6589}", {kComponent, kParser},
                    {Guid("{21400BDC-72CD-487B-B41D-DE5D404AE3C8}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The display text keeps WnH as the prog id has it. The RsData and LiLa classes with the same
// fourth part write it with an ampersand in their texts, so the form can't be inferred from the
// family.
TEST(ParserIds, WnHGenericClass) {
  ExpectRegistered({&parsers::kParserWnHGeneric, "{B65E4154-065D-4540-BC27-0723401DDFDA}",
                    "Quorvane.Kelo.Parser.WnH.Generic", "Quorvane Kelo Parser WnH Generic Class",
                    "{95CE9A69-898F-422F-B962-3E676AFC466E}", {kComponent, kParser},
                    {Guid("{1A754024-62C4-4202-8895-4614C12B9CCE}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The display text has SHP in capitals, the prog id Shp, so the text doesn't follow exactly from
// the prog id. The case has to be kept separately in each.
TEST(ParserIds, ShpLaboklavClass) {
  ExpectRegistered({&parsers::kParserShpLaboklav, "{70176F41-2C5C-4401-968A-F79AB0F9D035}",
                    "Quorvane.Kelo.Parser.Shp.Laboklav", "Quorvane Kelo Parser SHP Laboklav Class",
                    "{A9B818A2-BEF6-4510-8E70-AF71DC93033C}", {kComponent, kParser},
                    {Guid("{DC6DD153-0692-40C7-B51A-26DA353E956B}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The class id {1E758082-...} begins like the {1E3BD0D9-...} of the DacTouchText class. In the
// category list it comes second of the two, because 7 sorts after 3.
TEST(ParserIds, WnHAssistinaClass) {
  ExpectRegistered({&parsers::kParserWnHAssistina, "{1E758082-171D-4FA9-9357-BAAD91249D0C}",
                    "Quorvane.Kelo.Parser.WnH.Assistina", "Quorvane Kelo Parser WnH Assistina Class",
                    "{D250F987-F496-4F96-AFFF-2046306DAD4F}", {kComponent, kParser},
                    {Guid("{476C2719-05AE-4B84-8FCF-A2CE0D76FF4D}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The prog id leaves out Dac, which the constant and the display text both have: the registered
// name goes from the fourth part straight to .Mk4. A text derived from the prog id would lack that
// word.
TEST(ParserIds, SironaDacMk4Class) {
  ExpectRegistered({&parsers::kParserSironaDacMk4, "{D8F2ABEF-EBEF-497A-B2E3-AFAE07768A02}",
                    "Quorvane.Kelo.Parser.Sirona.Mk4", "Quorvane Kelo Parser Sirona Dac Mk4 Class",
                    "{C0413E94-B760-4574-BA54-81DD4D564B76}", {kComponent, kParser},
                    {Guid("{ADD5D01A-E31A-47B3-B5AD-ABABFC17C574}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The 3 belongs to the last part of the name. A COM prog id carries its version as a separate part
// after a dot, so the 3 in Mike3 doesn't say which version of the class is meant.
TEST(ParserIds, MeikoMike3Class) {
  ExpectRegistered({&parsers::kParserMeikoMike3, "{7302BC3D-766B-4B6F-AA6D-1BBB85983A82}",
                    "Quorvane.Kelo.Parser.Meiko.Mike3", "Quorvane Kelo Parser Meiko Mike3 Class",
                    "{627FE7D4-DE71-4A95-BA04-BE78F07B15FA}", {kComponent, kParser},
                    {Guid("{73AA237D-43DE-4018-80AF-54962EAC885F}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The fourth part has three spellings: Wh in the constant, WnH in the prog id and W&H in the
// display text. The last breaks the usual derivation from the prog id.
TEST(ParserIds, WhRsDataClass) {
  // The own interface {51776D00-...} is also listed for the class {D4DEEAD1-...} further up. The
  // libraries differ, {985FC7EC-...} here and {5BAC21B1-...} there, so an equal interface id
  // doesn't mean an equal library.
  ExpectRegistered({&parsers::kParserWhRsData, "{6F8FC5D5-2F3B-4BA0-A2F1-0C0EC024A344}",
                    "Quorvane.Kelo.Parser.WnH.RsData", "Quorvane Kelo Parser W&H RsData Class",
                    "{985FC7EC-072E-4AA5-8B77-A325D1AABF52}", {kComponent, kParser},
                    {Guid("{51776D00-3B8E-4940-A1B8-56462415E8A5}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Generic, Ancient and Xml of this family share the library {A6F0A8CF-...}, but only Generic and
// Xml share the own interface {FECF0DB1-...}. The library alone doesn't settle which interface a
// class has.
TEST(ParserIds, BhtGenericClass) {
  ExpectRegistered({&parsers::kParserBhtGeneric, "{EF1E4536-62D7-48D5-831D-0FDF452374C9}",
                    "Quorvane.Kelo.Parser.Bht.Generic", "Quorvane Kelo Parser Bht Generic Class",
                    "{A6F0A8CF-D0D1-4234-988C-E8EAFE0EFCFA}", {kComponent, kParser},
                    {Guid("{FECF0DB1-31C2-4D0D-8D73-F199B8C6A2BF}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Same library as its two siblings, but with {A1B9642D-...} as its own interface. The row doesn't
// list {FECF0DB1-...}, so code written against that interface can't count on this class.
TEST(ParserIds, BhtAncientClass) {
  ExpectRegistered({&parsers::kParserBhtAncient, "{77EEDFC6-C9EA-42B8-BB2C-238BB36A4712}",
                    "Quorvane.Kelo.Parser.Bht.Ancient", "Quorvane Kelo Parser Bht Ancient Class",
                    "{A6F0A8CF-D0D1-4234-988C-E8EAFE0EFCFA}", {kComponent, kParser},
                    {Guid("{A1B9642D-4A64-49D6-91B3-6BE3EE6FD4F7}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Differs from the Generic row in the identity, class id and names alone. A new library id would
// have to go into three rows of this family, a new {FECF0DB1-...} into two.
TEST(ParserIds, BhtXmlClass) {
  ExpectRegistered({&parsers::kParserBhtXml, "{69A89044-CCD6-4191-85C6-27F2E07592D1}",
                    "Quorvane.Kelo.Parser.Bht.Xml", "Quorvane Kelo Parser Bht Xml Class",
                    "{A6F0A8CF-D0D1-4234-988C-E8EAFE0EFCFA}", {kComponent, kParser},
                    {Guid("{FECF0DB1-31C2-4D0D-8D73-F199B8C6A2BF}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The three Dürr classes share their type library and interface.
TEST(ParserIds, DuerrClasses) {
  // Holds what varies among the three classes: a pointer to the identity and three texts. Library,
  // categories and interfaces are written once in the loop, so they can't come to differ from
  // class to class. The rows own nothing; they point to identities defined elsewhere and to
  // literals.
  struct Row {
    const ClassIdentity* identity;
    const char* clsid;
    const char* prog_id;
    const char* text;
  } rows[] = {
      {&parsers::kParserDuerrGeneric, "{5B3E1327-5608-4B54-82CB-BA8ACBFA6B16}", "Quorvane.Kelo.Parser.Duerr.Generic",
       "Quorvane Kelo Parser Duerr Generic Class"},
      {&parsers::kParserDuerrHc50, "{6A6BE38F-7769-4F6E-B249-ECFE54317286}", "Quorvane.Kelo.Parser.Duerr.Hc50",
       "Quorvane Kelo Parser Duerr Hc50 Class"},
      {&parsers::kParserDuerrHc90, "{0F07242F-D97C-4BC0-91A2-51F4AD30EFCC}", "Quorvane.Kelo.Parser.Duerr.Hc90",
       "Quorvane Kelo Parser Duerr Hc90 Class"},
  };
  // Runs with {5B3E1327-...}, {6A6BE38F-...} and {0F07242F-...} in turn. Their order has no effect
  // on the category test, which sorts the ids itself.
  for (const Row& row : rows) {
    // Joins the four varying values with the shared ones into a full row. A further class fits
    // this loop only if it has the same library and own interface; otherwise it needs a row of its
    // own.
    ExpectRegistered({row.identity, row.clsid, row.prog_id, row.text, "{7E89512C-9B46-440E-9ABF-DEC0DC76530C}",
                      {kComponent, kParser},
                      {Guid("{FB7E3404-E85F-43E5-97B4-081DE6F4CA2F}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                       IID_IDispatch, IID_IConnectionPointContainer},
                      {kEvents}});
  }
}

// Generic is the last part of prog ids in many families, so here the fourth part carries the
// distinction. The library {CA1671A9-...} and the own interface {4C3FA932-...} are used in no
// other row.
TEST(ParserIds, MocomGenericClass) {
  ExpectRegistered({&parsers::kParserMocomGeneric, "{298D8A9C-3FD8-4D24-AF17-9B07058197DC}",
                    "Quorvane.Kelo.Parser.Mocom.Generic", "Quorvane Kelo Parser Mocom Generic Class",
                    "{CA1671A9-6D33-4B1C-8265-FA88615BDC22}", {kComponent, kParser},
                    {Guid("{4C3FA932-713F-45F9-8C13-D0104B79CEE3}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Cat and Pcs share the library {54928E71-...} but not their own interfaces. The Edge, RegEx and
// ByteBus classes of the same family each name a different library.
TEST(ParserIds, TuttnauerCatClass) {
  ExpectRegistered({&parsers::kParserTuttnauerCat, "{3FABBA8C-84A8-44E4-AEC9-8565F6582ACD}",
                    "Quorvane.Kelo.Parser.Tuttnauer.Cat", "Quorvane Kelo Parser Tuttnauer Cat Class",
                    "{54928E71-E5EA-474C-9189-27FC801A92FC}", {kComponent, kParser},
                    {Guid("{23FD9B06-882C-4352-8A5F-294F06A85836}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The library is that of the Cat row, the own interface is {852B4A0D-...} instead of
// {23FD9B06-...}. A changed library id has to be entered in both tests, a changed interface id in
// one.
TEST(ParserIds, TuttnauerPcsClass) {
  ExpectRegistered({&parsers::kParserTuttnauerPcs, "{2CB9F98F-213A-43FA-8560-DAE255EB97A7}",
                    "Quorvane.Kelo.Parser.Tuttnauer.Pcs", "Quorvane Kelo Parser Tuttnauer Pcs Class",
                    "{54928E71-E5EA-474C-9189-27FC801A92FC}", {kComponent, kParser},
                    {Guid("{852B4A0D-E9E5-4D1B-82D9-60BED75310F9}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The first of three rows on the library {DBFB484F-...}, each with its own interface. The Usb
// class of the same family stands apart with another library.
TEST(ParserIds, HawoGenericClass) {
  ExpectRegistered({&parsers::kParserHawoGeneric, "{D3AC78AE-10E7-416D-AB90-70BB9854A6E6}",
                    "Quorvane.Kelo.Parser.Hawo.Generic", "Quorvane Kelo Parser Hawo Generic Class",
                    "{DBFB484F-CC96-498D-A5CB-443ED56DE02B}", {kComponent, kParser},
                    {Guid("{F32834DE-AD5F-4DA3-80F1-A0EEAE05A1CC}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Only the library links this row to the Generic one before it. Having a library in common doesn't
// make the classes interchangeable: {44BA77A6-...} is listed here alone, and the common ground is
// the parser interface.
TEST(ParserIds, HawoDiyClass) {
  ExpectRegistered({&parsers::kParserHawoDiy, "{C4B3511F-88DB-4308-A825-4B6E0B9602AE}",
                    "Quorvane.Kelo.Parser.Hawo.Diy", "Quorvane Kelo Parser Hawo Diy Class",
                    "{DBFB484F-CC96-498D-A5CB-443ED56DE02B}", {kComponent, kParser},
                    {Guid("{44BA77A6-F46A-4FA5-B64F-0764532F10D4}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Completes the group on {DBFB484F-...}. The own interface {3414CFCA-...} is separate again, so of
// the three groups of three classes with one library this is the one where no two share an
// interface.
TEST(ParserIds, HawoValiPakClass) {
  ExpectRegistered({&parsers::kParserHawoValiPak, "{9DFC1870-0E29-4274-A269-B5273AB8DD95}",
                    "Quorvane.Kelo.Parser.Hawo.ValiPak", "Quorvane Kelo Parser Hawo ValiPak Class",
                    "{DBFB484F-CC96-498D-A5CB-443ED56DE02B}", {kComponent, kParser},
                    {Guid("{3414CFCA-9FA4-490F-A7B8-324BABDD2147}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Three class ids in the category begin with D3: {D32E2CBD-...}, {D3AC78AE-...} and this one,
// {D3CE1A5F-...}. It is the last of them because C sorts after both 2 and A.
TEST(ParserIds, HeraeusGenericClass) {
  ExpectRegistered({&parsers::kParserHeraeusGeneric, "{D3CE1A5F-D5BF-4D8F-9537-BED785F726EF}",
                    "Quorvane.Kelo.Parser.Heraeus.Generic", "Quorvane Kelo Parser Heraeus Generic Class",
                    "{BD86BC22-EBCB-4921-825E-277EAEA6300C}", {kComponent, kParser},
                    {Guid("{C7510EA4-3CD5-429C-A365-98E7701ECABC}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// With one test per class, a mismatch is reported under the parser's own test name, and a gtest
// filter can run that class alone. The tests that group two or three classes give this up.
TEST(ParserIds, ThermoImsClass) {
  ExpectRegistered({&parsers::kParserThermoIms, "{20F76352-2CBE-4D62-873F-F33960360D73}",
                    "Quorvane.Kelo.Parser.Thermo.Ims", "Quorvane Kelo Parser Thermo Ims Class",
                    "{35FC313A-518A-48C5-8C41-932D7774AF21}", {kComponent, kParser},
                    {Guid("{6FB25F11-A9F6-4E56-B361-9013590BEB7D}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The class id {77F9EEB0-...} begins like the {77EEDFC6-...} of the Ancient class. In the category
// list it follows directly, since the third digit F sorts after E.
TEST(ParserIds, CeflaGenericClass) {
  ExpectRegistered({&parsers::kParserCeflaGeneric, "{77F9EEB0-4652-4E3A-A6FA-CE9C8AAAFFD3}",
                    "Quorvane.Kelo.Parser.Cefla.Generic", "Quorvane Kelo Parser Cefla Generic Class",
                    "{FB3B0FC4-5B40-46C7-9135-063EDD4F269D}", {kComponent, kParser},
                    {Guid("{7B143066-D7A3-45E2-9F71-B18C944F9C9D}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The class id {7509309B-...} agrees with the {7504DB26-...} of the plain Dac class in the first
// three digits, and the two are neighbours in the category list. The fourth digit, 9 after 4,
// fixes their order.
TEST(ParserIds, WebecoGenericClass) {
  ExpectRegistered({&parsers::kParserWebecoGeneric, "{7509309B-F28C-44D1-93F0-84F32FB135FA}",
                    "Quorvane.Kelo.Parser.Webeco.Generic", "Quorvane Kelo Parser Webeco Generic Class",
                    "{CCFBF02B-4F81-4619-BDFB-251775AF7B9C}", {kComponent, kParser},
                    {Guid("{0AB0423C-0860-4C92-84DB-2B44AE9C4676}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The row describes registration only. No device data is given to the parser, so a pass here says
// nothing about how its input is read.
TEST(ParserIds, HamoModBusClass) {
  ExpectRegistered({&parsers::kParserHamoModBus, "{9F57EE3F-D484-4C72-9074-5188AF10A639}",
                    "Quorvane.Kelo.Parser.Hamo.ModBus", "Quorvane Kelo Parser Hamo ModBus Class",
                    "{50DE820A-A02A-406A-9E02-E5FFFBA8BF62}", {kComponent, kParser},
                    {Guid("{34B6F2F9-36B8-4D80-955A-9B86DDB5D4D8}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// IDispatch in the list means that the class can be called late-bound by member name, as script
// clients do, besides through its own interface {BDCD6387-...}.
TEST(ParserIds, JumoGenericClass) {
  ExpectRegistered({&parsers::kParserJumoGeneric, "{B0756119-E81C-49C3-B4D0-8B65E21D4C22}",
                    "Quorvane.Kelo.Parser.Jumo.Generic", "Quorvane Kelo Parser Jumo Generic Class",
                    "{9F65E628-61D2-4AF6-B506-CF0D692FBC2A}", {kComponent, kParser},
                    {Guid("{BDCD6387-804A-47F1-B7A9-7BE537892051}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The connection point container and the event list belong together. In COM a client asks the
// container for the connection point of an event interface, so events listed without the container
// would have no standard way to be attached to.
TEST(ParserIds, EnviroFalkOsmoseClass) {
  ExpectRegistered({&parsers::kParserEnviroFalkOsmose, "{2B1C956D-1DA4-4748-9801-28EC3010A49A}",
                    "Quorvane.Kelo.Parser.EnviroFalk.Osmose", "Quorvane Kelo Parser EnviroFalk Osmose Class",
                    "{19F26E2F-A7C6-45F5-9EC0-10738ABFA31D}", {kComponent, kParser},
                    {Guid("{2A13C168-4A2E-4458-8952-99A9FF151524}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Four classes have this fourth part: NextE9, Generic, Ovo and Seal. Each names a library and an
// own interface that no other row uses, so their rows can be changed independently.
TEST(ParserIds, EurondaNextE9Class) {
  ExpectRegistered({&parsers::kParserEurondaNextE9, "{87135707-455A-402A-A171-FD0817156F43}",
                    "Quorvane.Kelo.Parser.Euronda.NextE9", "Quorvane Kelo Parser Euronda NextE9 Class",
                    "{AC3ECD7B-8709-4A48-BE3C-2E159D8B9E84}", {kComponent, kParser},
                    {Guid("{06D94253-56B6-466A-A5EB-33277B43A676}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// This is the class whose name really ends in .Generic; kParserDacGeneric belongs to another one,
// registered under .Dac. The libraries are separate too, {A690F725-...} here and {CDD4153E-...}
// there.
TEST(ParserIds, SironaGenericClass) {
  ExpectRegistered({&parsers::kParserSironaGeneric, "{4FE7C45B-5913-46AA-B55A-D2794CA1A2E1}",
                    "Quorvane.Kelo.Parser.Sirona.Generic", "Quorvane Kelo Parser Sirona Generic Class",
                    "{A690F725-E2E0-4357-9C58-105C6FB624A7}", {kComponent, kParser},
                    {Guid("{F59C1852-8CEC-4790-983B-5D5626D6D3AB}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// This class and the Nx100 class both have Nx in their names but are registered separately:
// {B83430D6-...} names a library, {CB239EED-...} doesn't.
TEST(ParserIds, JnJSterradNxClass) {
  ExpectRegistered({&parsers::kParserJnJSterradNx, "{B83430D6-7055-4C03-AA33-924DEF275A78}",
                    "Quorvane.Kelo.Parser.JnJ.SterradNx", "Quorvane Kelo Parser JnJ SterradNx Class",
                    "{E0A6E593-0F5C-449B-AEF2-A79AE22AD196}", {kComponent, kParser},
                    {Guid("{AAFFFE96-DBE6-4C9F-88FA-60111BA91A12}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Two class ids in the category begin with 6E. This one, {6E992DA2-...}, comes after
// {6E69358F-...}, because the third digit 9 follows 6.
TEST(ParserIds, EurondaGenericClass) {
  ExpectRegistered({&parsers::kParserEurondaGeneric, "{6E992DA2-B808-4B24-BC59-E5E7B2ACED92}",
                    "Quorvane.Kelo.Parser.Euronda.Generic", "Quorvane Kelo Parser Euronda Generic Class",
                    "{D16B2CBF-3D57-44EE-95CE-5E630651549B}", {kComponent, kParser},
                    {Guid("{588BF616-032E-437F-91A1-BE291F010F7B}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The own interface comes first and the common parser interface second, as in all parser rows.
// Keeping that order lets two rows be compared entry by entry when a new one is written.
TEST(ParserIds, BiotoolGenericClass) {
  ExpectRegistered({&parsers::kParserBiotoolGeneric, "{88D6B4E4-C9A2-481A-B480-B26CFAF2CA10}",
                    "Quorvane.Kelo.Parser.Biotool.Generic", "Quorvane Kelo Parser Biotool Generic Class",
                    "{C39F86C9-3992-48BB-AAFC-37864F9F8201}", {kComponent, kParser},
                    {Guid("{B6BCBD06-7E57-4783-9218-36819FF0D8F9}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// This class doesn't use the library {DBFB484F-...} of its Generic, Diy and ValiPak siblings but
// {78FC9FC4-...}. A change to the shared library leaves this row as it is.
TEST(ParserIds, HawoUsbClass) {
  ExpectRegistered({&parsers::kParserHawoUsb, "{47C1EC5A-BABF-4F71-9CA8-655B88927BF4}",
                    "Quorvane.Kelo.Parser.Hawo.Usb", "Quorvane Kelo Parser Hawo Usb Class",
                    "{78FC9FC4-ADA2-463D-9A33-997920D8959A}", {kComponent, kParser},
                    {Guid("{AF31C5C1-8E29-45BF-A6F0-A52B6A1CA6F8}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Seal is the last part of the prog id in three families. The word alone doesn't find a class:
// {316EE3AC-...} is meant here, {80928521-...} and {C954B432-...} are the others.
TEST(ParserIds, EntrhalSealClass) {
  ExpectRegistered({&parsers::kParserEntrhalSeal, "{316EE3AC-75A0-40D5-BA96-1223265767C5}",
                    "Quorvane.Kelo.Parser.Entrhal.Seal", "Quorvane Kelo Parser Entrhal Seal Class",
                    "{AB9338E7-A5AB-4A51-BAB3-98DBD5C0FFAA}", {kComponent, kParser},
                    {Guid("{19F64AED-E03B-425F-80E1-95360F095870}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The own interface {71A2E2DF-...} is in no other row. Code meant to work with the siblings as
// well has to use the common parser interface instead.
TEST(ParserIds, EurondaOvoClass) {
  ExpectRegistered({&parsers::kParserEurondaOvo, "{8BA21801-436E-447C-B0AE-1275BA5D3399}",
                    "Quorvane.Kelo.Parser.Euronda.Ovo", "Quorvane Kelo Parser Euronda Ovo Class",
                    "{B0D54124-9AA3-461D-87E4-3E8304F14BD4}", {kComponent, kParser},
                    {Guid("{71A2E2DF-FCDB-4917-B353-7239B87AC869}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Class id and library id both begin with C, {C954B432-...} and {C6819B05-...}. The category list
// takes the class id, which stands there just before {C9CD1218-...}.
TEST(ParserIds, EurondaSealClass) {
  ExpectRegistered({&parsers::kParserEurondaSeal, "{C954B432-8226-47BB-8FBB-929393DE512C}",
                    "Quorvane.Kelo.Parser.Euronda.Seal", "Quorvane Kelo Parser Euronda Seal Class",
                    "{C6819B05-BFD2-459A-91DD-A44B2214230C}", {kComponent, kParser},
                    {Guid("{1080E0A7-8FF0-4CC7-8235-483F738CC197}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The prog id is a lookup key and has no blanks, the display text is for people to read. Changing
// the first decides which name finds the class; changing the second alters only what is shown.
TEST(ParserIds, EndoTechnikDryMasterClass) {
  ExpectRegistered({&parsers::kParserEndoTechnikDryMaster, "{5A6E38DE-3F5A-4613-9C37-6C04F462D4B5}",
                    "Quorvane.Kelo.Parser.EndoTechnik.DryMaster", "Quorvane Kelo Parser EndoTechnik DryMaster Class",
                    "{C27F0B80-FA06-4FA6-9320-928751B6EE8C}", {kComponent, kParser},
                    {Guid("{D3A04058-4BAB-4540-AF80-ED3E43D52EA0}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The library id {2DD2BF0D-...} follows the display text on the same line here, where it is easily
// missed. The value at the start of the row, {2C1AC55D-...}, is the class id.
TEST(ParserIds, QuorvaneManuallyOperatedClass) {
  ExpectRegistered({&parsers::kParserQuorvaneManuallyOperated, "{2C1AC55D-C8B2-472A-99BE-3E8767821161}",
                    "Quorvane.Kelo.Parser.Quorvane.ManuallyOperated",
                    "Quorvane Kelo Parser Quorvane ManuallyOperated Class", "{2DD2BF0D-5139-4789-B36B-F608DCB7AF96}",
                    {kComponent, kParser},
                    {Guid("{B928B10D-BEA8-4D4B-801E-A0C2B324D931}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// A wrong name, library or interface in this registration wouldn't show in the category test,
// which looks at class ids alone. The row is what covers those details.
TEST(ParserIds, ZirbusGenericClass) {
  ExpectRegistered({&parsers::kParserZirbusGeneric, "{6A15AF3E-13F8-4125-A924-CB844CFBB93A}",
                    "Quorvane.Kelo.Parser.Zirbus.Generic", "Quorvane Kelo Parser Zirbus Generic Class",
                    "{B446C0E0-5C25-4D85-BB98-599C86FDCF99}", {kComponent, kParser},
                    {Guid("{EC4CC1DF-DCD3-425C-B0AB-B72CBB7BE699}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Seal2 names a library, {D00EC0E0-...}, where Seal has none, and its own interface is another
// one. A client that asks for the prog id ending in .Seal gets the other class, not this one.
TEST(ParserIds, MelagSeal2Class) {
  ExpectRegistered({&parsers::kParserMelagSeal2, "{D9286CBE-D7A5-41EC-802F-5ACC81CE3F54}",
                    "Quorvane.Kelo.Parser.Melag.Seal2", "Quorvane Kelo Parser Melag Seal2 Class",
                    "{D00EC0E0-D4B9-4D9E-93D3-685C872A506D}", {kComponent, kParser},
                    {Guid("{6EECEFFD-CFED-464E-BC95-ED381B7FA2F9}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Dira and the Seal class with the same fourth part have separate libraries, {7A491BC1-...} and
// {AB9338E7-...}, and separate own interfaces. The two tests have no varying id in common.
TEST(ParserIds, EntrhalDiraClass) {
  ExpectRegistered({&parsers::kParserEntrhalDira, "{25FC50C8-3582-4C08-9D47-CCA2EBA47702}",
                    "Quorvane.Kelo.Parser.Entrhal.Dira", "Quorvane Kelo Parser Entrhal Dira Class",
                    "{7A491BC1-CE3A-4DC8-A795-E93AF18A8D94}", {kComponent, kParser},
                    {Guid("{2989C592-BCA3-4FE9-8EC7-E74B55D368D5}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Here .Ks follows the fourth part directly, while the next class has .Xml.Ks. They are two
// registrations with different class ids, so the .Xml part can't be treated as optional.
TEST(ParserIds, ZaredKsClass) {
  ExpectRegistered({&parsers::kParserZaredKs, "{C7A19410-7105-47FD-888F-786649D4C694}",
                    "Quorvane.Kelo.Parser.Zared.Ks", "Quorvane Kelo Parser Zared Ks Class",
                    "{1BCC3D24-71BE-44C2-8EAE-B52A71C55028}", {kComponent, kParser},
                    {Guid("{38A8A93A-5804-4677-90CA-D26B55D29F2C}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

TEST(ParserIds, ZaredKsXmlClass) {
  ExpectRegistered({&parsers::kParserZaredKsXml, "{2927F5D4-BE85-4BEF-86CE-7C1293B00E9F}",
                    "Quorvane.Kelo.Parser.Zared.Xml.Ks", "Quorvane Kelo Parser Zared Xml Ks Class",
                    "{400320C7-345E-45F3-B310-7C957AB17DFD}", {kComponent, kParser},
                    {Guid("{8382E8A7-4D8F-4471-9B18-29A7534A4BA5}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The Xml class names a library, the Generic class of this family doesn't, and the own interface
// is {EB1F369F-...} instead of {9511D21F-...}. Clients can't switch between them by changing the
// class id alone if they use the own interface.
TEST(ParserIds, HolznerXmlClass) {
  ExpectRegistered({&parsers::kParserHolznerXml, "{8405A685-67ED-4D07-9BA8-6F819CA3F079}",
                    "Quorvane.Kelo.Parser.Holzner.Xml", "Quorvane Kelo Parser Holzner Xml Class",
                    "{A0DB4E25-C15E-4413-9879-1ED8A9DB5022}", {kComponent, kParser},
                    {Guid("{EB1F369F-791D-4145-9EC7-DB6E54F5ACB6}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// This prog id is the beginning of two longer ones, those with .Ks and .Dgs added. It has to be
// compared as a whole, since a prefix match would find three classes.
TEST(ParserIds, ZaredXmlClass) {
  ExpectRegistered({&parsers::kParserZaredXml, "{839A6590-C442-4C23-B6AE-284CC956F757}",
                    "Quorvane.Kelo.Parser.Zared.Xml", "Quorvane Kelo Parser Zared Xml Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{E673BFA5-F283-4CA1-816D-55FFFE6A000E}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The library {2B5BBBC8-...} and the own interface {2B3BF67A-...} begin with the same two digits.
// Exchanged, both would still be well-formed, so the position in the row is the only guide.
TEST(ParserIds, ZaredXkmClass) {
  ExpectRegistered({&parsers::kParserZaredXkm, "{D1C97C1F-32DA-4542-9804-B0233E7DEEB4}",
                    "Quorvane.Kelo.Parser.Zared.Xkm", "Quorvane Kelo Parser Zared Xkm Class",
                    "{2B5BBBC8-7A9D-48BC-8409-6D3D9D483882}", {kComponent, kParser},
                    {Guid("{2B3BF67A-BBB2-40B8-9EA6-9AB444869845}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Xml as the last part doesn't point to a common interface. This row has {143D9A52-...}, while the
// Xml class on the library {A6F0A8CF-...} has {FECF0DB1-...}, which it shares with a Generic
// class.
TEST(ParserIds, CisaXmlClass) {
  ExpectRegistered({&parsers::kParserCisaXml, "{BEC7DC95-C0A8-475F-812E-48534F3C6E97}",
                    "Quorvane.Kelo.Parser.Cisa.Xml", "Quorvane Kelo Parser Cisa Xml Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{143D9A52-AC9F-42DE-B4B2-91685C194469}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// {E4A1BF05-...} stands directly before the {E4A2D478-...} of the GeDe class in the category list.
// The ids agree up to the third digit, and 1 before 2 fixes the order.
TEST(ParserIds, CantelEndoStoreClass) {
  ExpectRegistered({&parsers::kParserCantelEndoStore, "{E4A1BF05-5DAC-4CB8-8094-34040ADF5868}",
                    "Quorvane.Kelo.Parser.Cantel.EndoStore", "Quorvane Kelo Parser Cantel EndoStore Class",
                    "{70E81324-57E1-4D29-BF98-70A18C136333}", {kComponent, kParser},
                    {Guid("{1B8A667F-BF2F-425F-992B-0B2BB6471D93}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The fourth part has a small c here but a capital C in the Ds50 and Drs50 names. Each row has to
// keep its own form, and a case-sensitive search for one misses the other.
TEST(ParserIds, SteelcoDataLiveClass) {
  ExpectRegistered({&parsers::kParserSteelcoDataLive, "{8CEC1DFC-F985-4402-BE44-1852DC383140}",
                    "Quorvane.Kelo.Parser.Steelco.DataLive", "Quorvane Kelo Parser Steelco DataLive Class",
                    "{DAEE6602-9417-49F1-AE1B-8658DAABEED0}", {kComponent, kParser},
                    {Guid("{5E4CCDE0-6FD0-4A91-B8A8-84AD9C042A39}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// As in the other six-part Xml name of this family, the order is turned round: DgsXml in the
// constant, Xml.Dgs in the prog id. That sibling names the library {400320C7-...}, this class
// none.
TEST(ParserIds, ZaredDgsXmlClass) {
  ExpectRegistered({&parsers::kParserZaredDgsXml, "{6B758A83-D64E-420A-A0A8-D8A142DC7454}",
                    "Quorvane.Kelo.Parser.Zared.Xml.Dgs", "Quorvane Kelo Parser Zared Xml Dgs Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{96B9F13A-DBB7-466C-8471-A45E19A98506}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// This class names a library, while the Text class of the same series has nullptr. The format in
// the name is no hint whether a library is expected.
TEST(ParserIds, MelagHtmlClass) {
  ExpectRegistered({&parsers::kParserMelagHtml, "{C9CD1218-8A7D-4BBD-9A99-0F77FD5CA644}",
                    "Quorvane.Kelo.Parser.Melag.Html", "Quorvane Kelo Parser Melag Html Class",
                    "{137F45FF-1242-4EF4-B7E4-7E7E75A8F119}", {kComponent, kParser},
                    {Guid("{6598F5FE-7E50-40ED-BDAE-B0B43DEED5F2}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The display text departs from the prog id twice: LiLa becomes Lisa/Lara, and the fourth part is
// written with an ampersand. Slash and ampersand stand in the text only and play no part in a
// lookup by prog id.
TEST(ParserIds, WnHLiLaClass) {
  ExpectRegistered({&parsers::kParserWnHLiLa, "{376DABA7-1C04-4FA1-8773-347D40CFF294}",
                    "Quorvane.Kelo.Parser.WnH.LiLa", "Quorvane Kelo Parser W&H Lisa/Lara Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{B9395E64-5A87-4989-8D29-DCA1819E9B09}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The class id {0371F2F4-...} begins with a zero that has to be written out. The ids in the
// category test are compared as text, so a form without leading zeros would be unequal.
TEST(ParserIds, MmmXmlClass) {
  ExpectRegistered({&parsers::kParserMmmXml, "{0371F2F4-DAE6-4295-A42C-8C5FB95EC5E0}",
                    "Quorvane.Kelo.Parser.Mmm.Xml", "Quorvane Kelo Parser Mmm Xml Class",
                    "{6DB43A33-ABC4-4D96-BA15-0BC5CB21E84B}", {kComponent, kParser},
                    {Guid("{E152836E-8FDF-4A40-9817-4BEE42FCCDEC}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Seal3 has its own library {6B9658C0-...}, not the {D00EC0E0-...} of Seal2. The number in the
// name marks a separate class, and each of the three has its own entry in the category list.
TEST(ParserIds, MelagSeal3Class) {
  ExpectRegistered({&parsers::kParserMelagSeal3, "{079CD23D-CDA9-4CDF-88AD-EF992B6AF947}",
                    "Quorvane.Kelo.Parser.Melag.Seal3", "Quorvane Kelo Parser Melag Seal3 Class",
                    "{6B9658C0-B5FA-4D46-88EF-DC6E86A0A7D5}", {kComponent, kParser},
                    {Guid("{16B0ECC0-9048-4341-96C9-6C03C3C326DC}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The fifth class of its family, with a library of its own, {3B1078B1-...}. Within that family
// only Cat and Pcs share one, so a change there doesn't reach this row.
TEST(ParserIds, TuttnauerByteBusClass) {
  ExpectRegistered({&parsers::kParserTuttnauerByteBus, "{F2B6C47F-EE2A-4B74-8BEA-C1900A979EB0}",
                    "Quorvane.Kelo.Parser.Tuttnauer.ByteBus", "Quorvane Kelo Parser Tuttnauer ByteBus Class",
                    "{3B1078B1-CB36-4B92-833A-839F6CF5D596}", {kComponent, kParser},
                    {Guid("{598B66CE-E2A5-441B-A3DE-2352C11DEA34}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The row expects no type library. If the class gets one, its id takes the place of nullptr, and
// the other values stay where they are.
TEST(ParserIds, MatachanaEhClass) {
  ExpectRegistered({&parsers::kParserMatachanaEh, "{69589FAB-54F8-4E59-B37C-1DCB7304DD73}",
                    "Quorvane.Kelo.Parser.Matachana.Eh", "Quorvane Kelo Parser Matachana Eh Class", nullptr,
                    {kComponent, kParser},
                    {Guid("{C2C71ABE-5362-4C87-916F-4D0CF9F4A0AF}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Rest and RegEx of this family are registered side by side, so both {5C7A294A-...} and
// {00B4B295-...} have to be in the category list. Their libraries are {8215660B-...} and
// {161232C1-...}.
TEST(ParserIds, TecnoGazRestClass) {
  ExpectRegistered({&parsers::kParserTecnoGazRest, "{5C7A294A-9D33-4935-AF93-17E255FCD0D4}",
                    "Quorvane.Kelo.Parser.TecnoGaz.Rest", "Quorvane Kelo Parser TecnoGaz Rest Class",
                    "{8215660B-A6C2-475F-AB7E-939C7480E50F}", {kComponent, kParser},
                    {Guid("{75459F07-97C2-4021-9349-30184707BEF7}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// The fourth part, HpMed, looks like the Hpl of the class whose display text has H+P, but the two
// are unrelated rows: {4F44735E-...} here, {702A911B-...} there.
TEST(ParserIds, HpMedOpcClass) {
  ExpectRegistered({&parsers::kParserHpMedOpc, "{4F44735E-27FD-4DA5-9D7A-1697786D1C3D}",
                    "Quorvane.Kelo.Parser.HpMed.Opc", "Quorvane Kelo Parser HpMed Opc Class",
                    "{041F2CE1-B787-4B73-B4DA-9261D9E68C15}", {kComponent, kParser},
                    {Guid("{C19C1DD3-43AE-4F21-9C38-D2BA04875E8C}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Opc ends this name and the one before, yet the own interfaces are {F6F95ECF-...} and
// {C19C1DD3-...}. Code that handles both has to go through the parser interface.
TEST(ParserIds, SystecOpcClass) {
  ExpectRegistered({&parsers::kParserSystecOpc, "{6E69358F-613A-4929-98C4-5A3E8D7821BA}",
                    "Quorvane.Kelo.Parser.Systec.Opc", "Quorvane Kelo Parser Systec Opc Class",
                    "{B568118B-6F31-4573-8E2E-1DCB484AE345}", {kComponent, kParser},
                    {Guid("{F6F95ECF-9157-493F-9DD2-30A373CB197E}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// A class added after this one needs its id in the list below as well. With only a row, its own
// test would pass, while the category test would find one registered id too many.
TEST(ParserIds, VavevovizuGenericClass) {
  ExpectRegistered({&parsers::kParserVavevovizuGeneric, "{B7DE78A2-B33C-4496-AECA-D68D97C987F5}",
                    "Quorvane.Kelo.Parser.Vavevovizu.Generic", "Quorvane Kelo Parser Vavevovizu Generic Class",
                    "{70D58A65-B432-4620-AEC0-409E142203F2}", {kComponent, kParser},
                    {Guid("{16883749-B7AD-49FF-BB7D-48A19463E7D0}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
}

// Looks from the other side than the rows: not whether a known class is registered, but whether
// each registered class is known. It expects 112 ids, one for each class checked above.
TEST(ParserIds, EveryParserClassIsRegisteredInItsCategory) {
  // A modifiable copy of the result, because the sort reorders it in place.
  std::vector<std::string> registered = RegisteredClassesOf(kParser);
  // Frees the comparison from the order in which the ids are returned. Characters decide, digits
  // before capital letters, so {9F57EE3F-...} comes before {ACB7C151-...}.
  std::sort(registered.begin(), registered.end());
  // This list isn't sorted by code and has to be kept in order by hand: {1E3BD0D9-...} goes
  // between {1AAC2070-...} and {1E758082-...}. A missing, extra or repeated id makes the vectors
  // unequal. The outer parentheses are needed because the preprocessor would otherwise take the
  // commas inside the braces as separators between macro arguments.
  EXPECT_EQ(registered, (std::vector<std::string>{"{00B4B295-9B40-4019-8F37-7F7C016FAB91}",
                                                  "{0371F2F4-DAE6-4295-A42C-8C5FB95EC5E0}",
                                                  "{079CD23D-CDA9-4CDF-88AD-EF992B6AF947}",
                                                  "{0F07242F-D97C-4BC0-91A2-51F4AD30EFCC}",
                                                  "{122F1768-BEE6-4938-AB29-A0C663F31E16}",
                                                  "{1AAC2070-3343-427E-9AD0-A8928A441DE9}",
                                                  "{1E3BD0D9-886D-47C7-A411-D67020F159C5}",
                                                  "{1E758082-171D-4FA9-9357-BAAD91249D0C}",
                                                  "{202B3E3A-0A12-414A-A6BB-9850FEF17FC4}",
                                                  "{20F76352-2CBE-4D62-873F-F33960360D73}",
                                                  "{217E9833-47B0-47D9-92C7-EB366D7437AE}",
                                                  "{21AA7592-E2DB-4B8B-9643-C1C750B2FA20}",
                                                  "{2251564F-D0E0-49E6-A3A1-901E47896402}",
                                                  "{25FC50C8-3582-4C08-9D47-CCA2EBA47702}",
                                                  "{2927F5D4-BE85-4BEF-86CE-7C1293B00E9F}",
                                                  "{298D8A9C-3FD8-4D24-AF17-9B07058197DC}",
                                                  "{2B1C956D-1DA4-4748-9801-28EC3010A49A}",
                                                  "{2C1AC55D-C8B2-472A-99BE-3E8767821161}",
                                                  "{2CB9F98F-213A-43FA-8560-DAE255EB97A7}",
                                                  "{316EE3AC-75A0-40D5-BA96-1223265767C5}",
                                                  "{318E3C45-0A57-4E62-9532-5E8D93AA9D12}",
                                                  "{376DABA7-1C04-4FA1-8773-347D40CFF294}",
                                                  "{37D74521-42D5-4709-B2A2-B378599B8718}",
                                                  "{3A706DFC-B6C4-4205-A32A-0561A906641B}",
                                                  "{3AC99B84-568F-4D42-9489-9F191257EA6D}",
                                                  "{3FABBA8C-84A8-44E4-AEC9-8565F6582ACD}",
                                                  "{408CEF43-EE2B-4B74-87D5-73882369E216}",
                                                  "{4499180A-08F0-498D-B434-36D205FA77DA}",
                                                  "{4777D301-7457-4EC7-B18E-319CD4F1672B}",
                                                  "{47C1EC5A-BABF-4F71-9CA8-655B88927BF4}",
                                                  "{4DE88E7A-307B-4027-B415-316F21C45E10}",
                                                  "{4F44735E-27FD-4DA5-9D7A-1697786D1C3D}",
                                                  "{4FE7C45B-5913-46AA-B55A-D2794CA1A2E1}",
                                                  "{52A48984-610F-4EB6-AB5D-B70ACE13F4BC}",
                                                  "{54B3F37D-FF03-4C38-820A-5375D00F1560}",
                                                  "{5A6E38DE-3F5A-4613-9C37-6C04F462D4B5}",
                                                  "{5B3E1327-5608-4B54-82CB-BA8ACBFA6B16}",
                                                  "{5C7A294A-9D33-4935-AF93-17E255FCD0D4}",
                                                  "{5DDACCFA-A5C2-4624-931D-AA5ADD291162}",
                                                  "{69589FAB-54F8-4E59-B37C-1DCB7304DD73}",
                                                  "{696507C2-AD75-4A21-8FCC-424D27F2C2B4}",
                                                  "{69A89044-CCD6-4191-85C6-27F2E07592D1}",
                                                  "{6A15AF3E-13F8-4125-A924-CB844CFBB93A}",
                                                  "{6A6BE38F-7769-4F6E-B249-ECFE54317286}",
                                                  "{6B758A83-D64E-420A-A0A8-D8A142DC7454}",
                                                  "{6E69358F-613A-4929-98C4-5A3E8D7821BA}",
                                                  "{6E992DA2-B808-4B24-BC59-E5E7B2ACED92}",
                                                  "{6F8FC5D5-2F3B-4BA0-A2F1-0C0EC024A344}",
                                                  "{70176F41-2C5C-4401-968A-F79AB0F9D035}",
                                                  "{702A911B-3CDC-4CBB-BD85-DF70BCDEF37B}",
                                                  "{7302BC3D-766B-4B6F-AA6D-1BBB85983A82}",
                                                  "{7504DB26-2E32-443D-8DF2-FDCC89841C26}",
                                                  "{7509309B-F28C-44D1-93F0-84F32FB135FA}",
                                                  "{771B0994-EDD5-4D82-B57A-3D00DCBB43FF}",
                                                  "{77EEDFC6-C9EA-42B8-BB2C-238BB36A4712}",
                                                  "{77F9EEB0-4652-4E3A-A6FA-CE9C8AAAFFD3}",
                                                  "{7C1B0E98-87A2-48C2-84AF-A2CB18A03A99}",
                                                  "{7C89B1BE-C9FA-4E03-8269-D32AECA8C847}",
                                                  "{80928521-1E37-4C03-91F3-F8223E194512}",
                                                  "{81DB4AEE-BFFF-4F0A-BE46-777AAE56FF8F}",
                                                  "{8203FC4C-6F57-431A-A488-78E152E7AB81}",
                                                  "{839A6590-C442-4C23-B6AE-284CC956F757}",
                                                  "{8405A685-67ED-4D07-9BA8-6F819CA3F079}",
                                                  "{86C6825C-D80D-403C-ADFD-83447670084B}",
                                                  "{87135707-455A-402A-A171-FD0817156F43}",
                                                  "{88D6B4E4-C9A2-481A-B480-B26CFAF2CA10}",
                                                  "{8BA21801-436E-447C-B0AE-1275BA5D3399}",
                                                  "{8CEC1DFC-F985-4402-BE44-1852DC383140}",
                                                  "{8D84AE18-3669-4954-8044-E69701E3AD8E}",
                                                  "{9192B499-D729-4E2C-81BC-063F9802A152}",
                                                  "{9DFC1870-0E29-4274-A269-B5273AB8DD95}",
                                                  "{9F57EE3F-D484-4C72-9074-5188AF10A639}",
                                                  "{ACB7C151-8817-11DA-AFFA-00E07D7266A6}",
                                                  "{B0756119-E81C-49C3-B4D0-8B65E21D4C22}",
                                                  "{B1555BD4-5ED8-402D-B8B2-14F803C261BF}",
                                                  "{B6553A2F-C925-433F-913A-81DA2361A04C}",
                                                  "{B65E4154-065D-4540-BC27-0723401DDFDA}",
                                                  "{B7DE78A2-B33C-4496-AECA-D68D97C987F5}",
                                                  "{B83430D6-7055-4C03-AA33-924DEF275A78}",
                                                  "{BEC7DC95-C0A8-475F-812E-48534F3C6E97}",
                                                  "{BF319D04-B10E-4BB3-8CD6-345266368E31}",
                                                  "{BFA8E2CE-5128-4495-B431-01A1A55A71D8}",
                                                  "{C12B60AF-1150-4E7B-83B5-A9EE1C190E4E}",
                                                  "{C4B3511F-88DB-4308-A825-4B6E0B9602AE}",
                                                  "{C68F4190-5130-48D1-9451-DA3864FEF14E}",
                                                  "{C7A19410-7105-47FD-888F-786649D4C694}",
                                                  "{C90D3596-083F-4E99-A6B8-DA5ABEE346A2}",
                                                  "{C954B432-8226-47BB-8FBB-929393DE512C}",
                                                  "{C9CD1218-8A7D-4BBD-9A99-0F77FD5CA644}",
                                                  "{CB239EED-AE3F-47F8-B0D3-9944A820AA8D}",
                                                  "{CBBC31DD-AF6F-4686-92B9-034AC5432923}",
                                                  "{CBFB4180-3844-4260-85BE-BE7EA869822E}",
                                                  "{CED12226-6835-4C83-B9F4-CE4E3E688371}",
                                                  "{D0EC8D41-7968-4BA1-91FD-9984FDE56477}",
                                                  "{D1C97C1F-32DA-4542-9804-B0233E7DEEB4}",
                                                  "{D32E2CBD-D3BA-4D37-8134-F83E3E062A6A}",
                                                  "{D3AC78AE-10E7-416D-AB90-70BB9854A6E6}",
                                                  "{D3CE1A5F-D5BF-4D8F-9537-BED785F726EF}",
                                                  "{D40A0DAE-921F-4708-9A4E-9B507D425C1E}",
                                                  "{D4DEEAD1-ED34-4C3B-B75B-07B8C9D36C36}",
                                                  "{D6CC8F82-6BEB-44B4-8CF5-14E375C44012}",
                                                  "{D8BD2357-58CC-4CD0-818B-5B7B56A64047}",
                                                  "{D8F2ABEF-EBEF-497A-B2E3-AFAE07768A02}",
                                                  "{D9286CBE-D7A5-41EC-802F-5ACC81CE3F54}",
                                                  "{DB8D668A-F557-483F-B90F-970A02E73E49}",
                                                  "{E4A1BF05-5DAC-4CB8-8094-34040ADF5868}",
                                                  "{E4A2D478-0E0A-4AF0-81AD-14977D83F242}",
                                                  "{E579D9E5-E71D-4CEE-AEC3-AF23E105FC2B}",
                                                  "{EF1E4536-62D7-48D5-831D-0FDF452374C9}",
                                                  "{F2B6C47F-EE2A-4B74-8BEA-C1900A979EB0}",
                                                  "{F8EEDADB-7CEA-4D20-ABAB-CE75469A967B}",
                                                  "{F933E6C4-F372-41CE-9F05-371325C2B4FF}"}));
}

// Ties the literals used in the rows to the contract headers. If a row passes and its counterpart
// here fails, the header and the registration no longer agree.
TEST(ParserIds, ContractIdsAndTheParserSection) {
  // The rows repeat this literal in full as their second interface id, without a named constant. A
  // new id for IParser would therefore have to be entered in each of them as well as here.
  EXPECT_EQ(Text(IParser::kIid), "{540714F7-FD7A-4911-88A0-2BA8A853E009}");
  // Text has to give the braced form with capital letters that the constants use, since the
  // comparison is made on characters.
  EXPECT_EQ(Text(DIID__IParserEvents), kEvents);
  // The string makes EXPECT_EQ compare characters. Given two plain char pointers it would compare
  // addresses, and equal texts could then fail.
  EXPECT_EQ(std::string(parsers::kClassParserSection), "{E3DB2C09-0199-44E3-AEE7-126BC577A304}");
  // Compared with its case, so a section called parser wouldn't match.
  EXPECT_EQ(std::string(parsers::kNameParserSection), "Parser");
}

}  // namespace
}  // namespace kelo::ids_test
