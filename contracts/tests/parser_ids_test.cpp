// The parser classes as a client finds them (the Tuttnauer Edge parser) and
// the section every parser describes itself in.
#include <gtest/gtest.h>

#include <string>

#include "contracts/parser_ids.h"
#include "contracts/parser_interfaces.h"
#include "contracts/tests/registered_class.h"
#include "platform/com/connection_point.h"
#include "platform/com/error_info.h"

namespace kelo::ids_test {
namespace {

// The expected ids are written out as text, not taken from the headers, so that a changed constant
// there fails the test.
constexpr const char* kParser = "{A19EC64D-667E-4E31-901F-EB3820B6F8C7}";
constexpr const char* kEvents = "{B8A4456D-47F7-4E81-8959-3A6F5F4D8849}";

TEST(ParserIds, TuttnauerEdgeClass) {
  // kParser is expected here beside kComponent, and the lookup below uses the same id. The
  // interface id that starts with 540714F7 is the one the next test compares with IParser::kIid.
  ExpectRegistered({&parsers::kParserTuttnauerEdge, "{52A48984-610F-4EB6-AB5D-B70ACE13F4BC}",
                    "Quorvane.Kelo.Parser.Tuttnauer.Edge", "Quorvane Kelo Parser Tuttnauer Edge Class",
                    "{71A35555-143E-4C79-A689-64C2976C5FC9}", {kComponent, kParser},
                    {Guid("{B01F6CE3-D193-4E0B-A58B-F80A3E067BF0}"), Guid("{540714F7-FD7A-4911-88A0-2BA8A853E009}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {kEvents}});
  // The whole list is compared, so a second class found under kParser fails the test just as a
  // missing one does.
  EXPECT_EQ(RegisteredClassesOf(kParser), std::vector<std::string>{"{52A48984-610F-4EB6-AB5D-B70ACE13F4BC}"});
}

TEST(ParserIds, ContractIdsAndTheParserSection) {
  EXPECT_EQ(Text(IParser::kIid), "{540714F7-FD7A-4911-88A0-2BA8A853E009}");
  EXPECT_EQ(Text(DIID__IParserEvents), kEvents);
  // The std::string makes this a comparison of characters, not of addresses.
  EXPECT_EQ(std::string(parsers::kClassParserSection), "{E3DB2C09-0199-44E3-AEE7-126BC577A304}");
  EXPECT_EQ(std::string(parsers::kNameParserSection), "Parser");
}

}  // namespace
}  // namespace kelo::ids_test
