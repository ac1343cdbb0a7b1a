// The export modules' classes as the frame and the export engine find them
// by class id.
#include <gtest/gtest.h>

#include "platform/contracts/export_ids.h"
#include "platform/contracts/tests/registered_class.h"
#include "platform/com/connection_point.h"

namespace kelo::ids_test {
namespace {

// Checks the registration of the two text export classes by handing one expected row for each to
// ExpectRegistered. Both rows use the same type library id but different categories, the first
// that of the export modules, the second that of the option pages.
constexpr const char* kExportModule = "{76BDA8C0-0EDD-4854-BAAE-72AD1140D40D}";
constexpr const char* kExportOptionPage = "{B737672C-0122-4808-8A1D-A43377D57D1B}";
constexpr const char* kTextExportLibrary = "{A02A4306-465E-4979-B78B-54C5F31FC54C}";

TEST(ExportIds, TextExportClasses) {
  ExpectRegistered({&text_export::kExportText, "{1C4984C2-28F1-46E3-BAB0-21CF9B036C1F}", "Quorvane.Kelo.Export.Text",
                    "Quorvane Kelo Export Text Class", kTextExportLibrary, {kComponent, kExportModule},
                    {Guid("{6E2BE285-D9AE-4A5E-B3EC-B9D01BEDE86A}"), Guid("{AA878982-5BE3-46AB-B83A-BB8B2BDD25D1}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {"{649039A8-3DB1-455B-B282-2DCB7E6AABEB}"}});
  ExpectRegistered({&text_export::kGuiExportText, "{A67A41B8-E675-4F24-9C46-DB5161580C8F}",
                    "Quorvane.Kelo.Export.Text.Gui", "Quorvane Kelo Export Text Gui Class", kTextExportLibrary,
                    {kComponent, kExportOptionPage},
                    {Guid("{C084026C-2104-4096-A1A7-7C8ED79CF2C9}"), Guid("{0B0DDC76-E21B-45A6-9652-FD6D93A73A17}"),
                     IID_IDispatch, IID_IConnectionPointContainer},
                    {}});
  // The option page's row ends in an empty event list although it names the connection point
  // container, so the id of its event interface is compared separately here.
  EXPECT_EQ(Text(text_export::DIID__IGuiExportTextEvents), "{9B98D42F-5AB1-466E-9FA6-4E4F9B41D456}");
}

}  // namespace
}  // namespace kelo::ids_test
