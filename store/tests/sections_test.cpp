// The sections users and the security engine complete: the release, the
// signatory with certificate and signature, the output options, the report
// stream and the stores of unknown class.
#include <gtest/gtest.h>

#include "store/kelo_store_calculated_values.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_counters.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_connection.h"
#include "store/kelo_store_modules.h"
#include "store/kelo_store_sensors.h"
#include "store/kelo_store_service_notes.h"
#include "store/kelo_store_stages.h"
#include "store/kelo_store_manager_kelo.h"
#include "store/kelo_store_output.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_report.h"
#include "store/kelo_store_signatory.h"
#include "store/kelo_store_signature.h"
#include "store/kelo_store_unknown.h"
#include "store/kelo_store_user_defined.h"
#include "store/tests/store_test_support.h"

namespace kelo::store::test {

using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNoCreate;
using kelo::storage::spcStatic;
using kelo::storage::spdDevice;
using kelo::storage::spdInvisible;
using kelo::storage::spdTitle;
using kelo::storage::sptDateTime;
using kelo::storage::sptEnum;
using kelo::storage::sptText;
using kelo::storage::spuRequired;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;

namespace {

// A whole second, so the date read back from property 7 can be compared for equality.
const COleDateTime kReleased(2024, 3, 5, 9, 0, 0);

// Collects whatever ReadAll delivers and takes the length from the vector, so size goes unused. A
// failed read gives an empty string, which fails a comparison with expected text just as an empty
// stream does.
std::string StreamText(CKeloStoreStream& stream) {
  std::vector<BYTE> bytes;
  ULONG size = 0;
  if (!stream.ReadAll(bytes, size)) return {};
  return std::string(bytes.begin(), bytes.end());
}

// device_ wraps the same node as root_, so a section made through the device shows up as a child
// of root_. The member is built before SetUp runs, which means the base class has to have root_
// ready in its constructor.
class SectionsTest : public StoreTest {
 protected:
  CKeloStoreDevice device_{root_};
};

// The first argument asks for creation, the second for the change event. Without the first, the
// getter only looks, returns nothing and must leave root_ without children.
TEST_F(SectionsTest, TheClearingOfADeviceIsMadeOnlyWhenAskedAndAnnounced) {
  EXPECT_FALSE(device_.GetClearing(false, false));
  EXPECT_EQ(root_.GetChildCount(), 0u);
  // The counter has to exist before the section is made, otherwise it misses the insert.
  ScopedChangeCounter events(root_);
  CManagedObjectPtr<CKeloStoreClearing> clearing = device_.GetClearing(true, true);
  ASSERT_TRUE(clearing);
  EXPECT_EQ(clearing->GetName(), "2000.Clearing");
  EXPECT_TRUE(CKeloStoreClearing::IsKindOf(clearing->GetStorage()));
  EXPECT_EQ(events->Count(STORE_CHANGE_TYPE_INSERT), 1);
  EXPECT_FALSE(CKeloStoreClearing(root_).HasNode()) << "a checked store of another node is empty";
}

// The type decides the display of property 6 and which result property exists: type 1 has none,
// type 2 gets property 8 and type 3 gets property 9.
TEST_F(SectionsTest, ClearingDefaultsByType) {
  struct Case {
    ULONG type;
    ULONG releaseDisplay;
    ULONG resultId;  // 0: none
  };
  const Case cases[] = {{1, 0x1A, 0}, {2, 0x1E, 8}, {3, 0x1E, 9}};
  for (const Case& c : cases) {
    // Each case works on a node of its own, so a result property made for one type cannot be
    // mistaken for one of the next.
    CKeloStorage node = root_.CreateStorage(nullptr);
    // The class has to be set before the store wraps the node, because a store of a checked class
    // stays empty on a node of another class.
    node.SetClass(CKeloStoreClearing::GetClassId());
    CKeloStoreClearing clearing(node);
    ASSERT_TRUE(clearing.SetDefaults(c.type));
    EXPECT_EQ(node.GetProperty(3).GetDisplay(), ULONG{0x39});
    EXPECT_EQ(node.GetProperty(3).GetName(), "Caption");
    // sofNoCreate keeps the lookup from making the property itself, so a valid result proves that
    // SetDefaults made it.
    CKeloProperty by = node.GetProperty(6, sofNoCreate);
    ASSERT_TRUE(by.IsValid()) << c.type;
    EXPECT_EQ(by.GetDisplay(), c.releaseDisplay);
    EXPECT_EQ(by.GetType(), ULONG{sptText});
    EXPECT_EQ(by.GetControl(), ULONG{spcStatic});
    EXPECT_EQ(node.GetProperty(7).GetType(), ULONG{sptDateTime});
    EXPECT_EQ(node.GetProperty(7).GetFormat(), "No|Yes");
    EXPECT_FALSE(clearing.IsReleased());
    // Both ids are tried for each type. For type 2, property 8 must be there and 9 must not; for
    // type 1 both must be missing.
    for (ULONG id : {8u, 9u}) {
      CKeloProperty result = node.GetProperty(id, sofNoCreate);
      EXPECT_EQ(result.IsValid(), id == c.resultId) << c.type << "/" << id;
      if (id != c.resultId) continue;
      EXPECT_EQ(result.GetDisplay(), ULONG{0x1C});
      EXPECT_EQ(result.GetType(), ULONG{sptEnum});
      EXPECT_EQ(result.GetUi(), ULONG{spuRequired});
      EXPECT_EQ(result.GetValueULong(), 0u);
    }
  }
  // A store without a node has nowhere to put defaults and says so by returning false.
  EXPECT_FALSE(CKeloStoreClearing().SetDefaults(1));
}

// The device module names the fields when it makes the record; the module
// that writes the release may have no texts of the section.
TEST_F(SectionsTest, DefaultsOfAModuleWithoutTheSectionsTextsKeepTheNamesTheRecordHolds) {
  CKeloStorage node = root_.CreateStorage("2000.Clearing");
  node.SetClass(CKeloStoreClearing::GetClassId());
  const struct {
    ULONG id;
    const char* name;
  } named[] = {{3, "Release"}, {6, "Released by"}, {7, "Released on"}};
  // The names must be in place before SetDefaults runs, since the test is about which of the two
  // wins.
  for (const auto& field : named) node.CreateProperty(field.id).SetName(field.name);
  node.GetProperty(7).SetFormat("%d/%m/%Y %H:%M:%S");
  // Installed before the defaults are applied, so they find no texts for the section and have to
  // leave the names and the date format alone.
  ScopedStoreManager textless(new CKeloStoreManager);
  CKeloStoreClearing clearing(node);
  ASSERT_TRUE(clearing.SetDefaults(CKeloStoreClearing::TYPE_RECORD));
  for (const auto& field : named) EXPECT_EQ(node.GetProperty(field.id).GetName(), field.name);
  EXPECT_EQ(node.GetProperty(7).GetFormat(), "%d/%m/%Y %H:%M:%S");
  ASSERT_TRUE(clearing.SetReleasedBy("Jones", false));
  // Filling the field drops bit 0x02 from its display: 0x1A, as type 1 gets it above, becomes
  // 0x18.
  EXPECT_EQ(node.GetProperty(6).GetDisplay(), ULONG{0x18}) << "shown once filled";
}

// Follows a release in order: refused input first, then the real name and date, then a second run
// of the defaults over the filled record.
TEST_F(SectionsTest, AReleaseShowsItsFieldsAndSurvivesDefaults) {
  CKeloStorage node = root_.CreateStorage("2000.Clearing");
  node.SetClass(CKeloStoreClearing::GetClassId());
  CKeloStoreClearing clearing(node);
  ASSERT_TRUE(clearing.SetDefaults(CKeloStoreClearing::TYPE_ROUTINE_TEST));
  // A COleDateTime made without arguments is a valid date of value 0, so the two unusable states
  // have to be set by hand.
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  COleDateTime null;
  null.SetStatus(COleDateTime::null);
  EXPECT_FALSE(clearing.SetReleasedAt(invalid, false));
  EXPECT_FALSE(clearing.SetReleasedAt(null, false));
  // A refused date must not leave a value behind, or the record could pass for released.
  EXPECT_FALSE(node.GetProperty(7).HasValue());
  EXPECT_FALSE(clearing.SetReleasedBy(nullptr, false));

  ASSERT_TRUE(clearing.SetReleasedBy("Jones", false));
  ASSERT_TRUE(clearing.SetReleasedAt(kReleased, false));
  EXPECT_TRUE(clearing.IsReleased());
  // 0x1E loses bit 0x02 and becomes 0x1C. This happens only for a field with a name, as the end of
  // the test shows.
  EXPECT_EQ(node.GetProperty(6).GetDisplay(), ULONG{0x1C}) << "shown once filled";
  EXPECT_EQ(node.GetProperty(7).GetDisplay(), ULONG{0x1C});
  // 1 differs from the default result of 0, so the second run of the defaults would be noticed if
  // it reset the property.
  node.GetProperty(8).SetValueULong(1, false, true);

  // Run again on purpose, on a section that is already filled. Name, date, result and the changed
  // display all have to come through.
  ASSERT_TRUE(clearing.SetDefaults(CKeloStoreClearing::TYPE_ROUTINE_TEST));
  EXPECT_EQ(clearing.GetPropertyText(6), "Jones") << "defaults never undo a release";
  EXPECT_EQ(clearing.GetPropertyDate(7), kReleased);
  EXPECT_EQ(clearing.GetResult(), 1u);
  EXPECT_EQ(node.GetProperty(6).GetDisplay(), ULONG{0x1C});

  EXPECT_FALSE(clearing.SetResultName("Service result")) << "no property 9 in a routine-test release";
  // Property 6 goes back to the display of an unfilled field, but with an empty name.
  // SetReleasedBy still succeeds then and leaves bit 0x02 set.
  CKeloProperty unnamed = node.CreateProperty(6);
  unnamed.SetName("");
  unnamed.SetDisplay(0x1E);
  ASSERT_TRUE(clearing.SetReleasedBy("Miller", false));
  EXPECT_EQ(unnamed.GetDisplay(), ULONG{0x1E}) << "a field without a name stays hidden";
}

// An older record keeps the certificate as a stream directly on its own node. Asking the signatory
// for its certificate with creation allowed moves those bytes into a section below the signatory.
TEST_F(SectionsTest, TheCertificateOfAnOlderRecordMovesIntoItsSection) {
  root_.SetClass(CKeloStoreRecord::GetClassId());
  CKeloStream old = root_.CreateStream("Certificate");
  // 9 is the length of the text without its terminating zero. One byte more would end up in the
  // moved stream and break the comparison below.
  ASSERT_TRUE(old.Write("DER bytes", 9));
  CKeloStoreRecord record(root_);
  CManagedObjectPtr<CKeloStoreSignatory> signatory = record.GetSignatory(true, false);
  ASSERT_TRUE(signatory);

  // Without the create flag the call may not change the record, so it reports no certificate even
  // though the old stream exists.
  EXPECT_FALSE(signatory->GetCertificate(false, false)) << "a reader moves nothing";
  EXPECT_TRUE(root_.GetStream("Certificate").IsValid());

  CManagedObjectPtr<CKeloStoreCertificate> certificate = signatory->GetCertificate(true, false);
  ASSERT_TRUE(certificate);
  EXPECT_FALSE(root_.GetStream("Certificate").IsValid()) << "the old stream is gone";
  EXPECT_EQ(certificate->GetName(), "Certificate");
  // The move sets no verdict on the certificate: the state starts at 0 and becomes STATE_VALID
  // only through SetState below.
  EXPECT_EQ(certificate->GetState(), 0u);
  EXPECT_EQ(certificate->GetProperty(3).GetDisplay(), ULONG{0x31});
  CKeloProperty state = certificate->GetProperty(4);
  EXPECT_EQ(state.GetDisplay(), ULONG{0x30});
  EXPECT_EQ(state.GetType(), ULONG{sptEnum});
  // Opened without creation, so the stream found here has to be the one the move filled.
  CManagedObjectPtr<CKeloStoreStream> bytes = certificate->GetStream(false, false);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(StreamText(*bytes), "DER bytes");

  EXPECT_TRUE(certificate->SetState(CKeloStoreCertificate::STATE_VALID, false));
  EXPECT_TRUE(certificate->IsValid());
  EXPECT_TRUE(signatory->GetCertificate(false, false)) << "found again, moved once";
  CKeloStorage signatoryNode = signatory->GetStorage();
  // Still a single child after the repeated calls, so no second certificate section was added.
  EXPECT_EQ(signatoryNode.GetChildCount(), 1u);
}

// Here the record has no old certificate stream, so the signatory starts with nothing. Creating a
// section and creating the stream inside it are separate steps for the certificate: the section
// exists first without a stream.
TEST_F(SectionsTest, ANewSignatoryGetsEmptySectionsWithDefaults) {
  CKeloStoreRecord record(root_);
  CManagedObjectPtr<CKeloStoreSignatory> signatory = record.GetSignatory(true, false);
  ASSERT_TRUE(signatory);
  EXPECT_FALSE(signatory->GetSignature(false, false));
  CManagedObjectPtr<CKeloStoreSignature> signature = signatory->GetSignature(true, false);
  ASSERT_TRUE(signature);
  CManagedObjectPtr<CKeloStoreStream> stream = signature->OpenStoreStream(true, false);
  ASSERT_TRUE(stream);
  ASSERT_TRUE(stream->Write("sig", 3));
  // Reads through a second stream object, so the result does not depend on where the writing one
  // stands. The temporary pointer lives until the end of the full expression and keeps the
  // reference valid during the read.
  EXPECT_EQ(StreamText(*signature->OpenStoreStream(false, false)), "sig");
  CManagedObjectPtr<CKeloStoreCertificate> certificate = signatory->GetCertificate(true, false);
  ASSERT_TRUE(certificate);
  EXPECT_FALSE(certificate->GetStream(false, false));
  ASSERT_TRUE(certificate->GetStream(true, false));
  EXPECT_TRUE(certificate->GetStorage().GetStream("Certificate").IsValid());
}

// The third id is just as well formed as the other two, so its refusal rests on the class and not
// on the shape of the text.
TEST_F(SectionsTest, SignatureStoresAcceptTheirTwoClassesOnly) {
  struct Case {
    LPCSTR classId;
    bool held;
  };
  const Case cases[] = {{"{7B7C1299-3AEE-4945-A362-CFF7477140D5}", true},
                        {"{72116F8F-8C9E-4FF1-828D-9B97C48D8E75}", true},
                        {"{017E1E32-3721-4929-AB82-F2968881BE09}", false}};
  for (const Case& c : cases) {
    CKeloStorage node = root_.CreateStorage(nullptr);
    node.SetClass(c.classId);
    EXPECT_EQ(CKeloStoreSignature(node).HasNode(), c.held) << c.classId;
  }
}

// The output section and its option sections are each made by their own call with the create flag.
// Creating an option section also switches on the options it holds.
TEST_F(SectionsTest, OutputOptionsAreMadeOnFirstUseAllOn) {
  EXPECT_FALSE(device_.GetOutput(false, false));
  EXPECT_EQ(root_.GetChildCount(), 0u);
  CManagedObjectPtr<CKeloStoreOutput> output = device_.GetOutput(true, false);
  ASSERT_TRUE(output);
  EXPECT_EQ(output->GetProperty(3).GetDisplay(), ULONG{spdDevice | spdTitle});
  // Making the output section must not make the option sections along with it.
  EXPECT_FALSE(output->GetHardcopy(false, false));
  CManagedObjectPtr<CKeloStoreOutputOptionsPdf> pdf = output->GetPdf(true, false);
  ASSERT_TRUE(pdf);
  EXPECT_EQ(pdf->GetName(), "OptionsPdf");
  for (ULONG id : {4u, 5u, 6u, 7u, 8u, 9u, 102u}) {
    EXPECT_TRUE(pdf->GetOption(id)) << id;
    EXPECT_EQ(pdf->GetProperty(id).GetDisplay(), ULONG{spdInvisible | spdDevice}) << id;
  }
  // Property 3 carries spdTitle on top of the flags the options have.
  EXPECT_EQ(pdf->GetProperty(3).GetDisplay(), ULONG{spdInvisible | spdDevice | spdTitle});
  EXPECT_FALSE(pdf->GetOption(10));
  pdf->SetOption(10, true);
  EXPECT_FALSE(pdf->GetProperty(10).IsValid()) << "an option the section lacks is not made";
  // Off is the opposite of the default, so a second run of the defaults in GetPdf would turn the
  // option on again and be noticed.
  pdf->SetOption(5, false);
  EXPECT_FALSE(output->GetPdf(true, false)->GetOption(5)) << "defaults run only on creation";

  CManagedObjectPtr<CKeloStoreOutputOptionsHardcopy> hardcopy = output->GetHardcopy(true, false);
  ASSERT_TRUE(hardcopy);
  // Unlike the PDF options, this one is not marked spdInvisible.
  EXPECT_EQ(hardcopy->GetProperty(4).GetDisplay(), ULONG{spdDevice});
}

// The sections are still made when the manager has no texts for them, but the options then read
// false instead of the usual default of on.
TEST_F(SectionsTest, OptionsWithoutTextsInTheModuleReadOff) {
  // Has to be in force before the first GetOutput call, because defaults are applied only when a
  // section is created.
  ScopedStoreManager frame(new CKeloStoreManagerKelo);
  CManagedObjectPtr<CKeloStoreOutput> output = device_.GetOutput(true, false);
  ASSERT_TRUE(output);
  CManagedObjectPtr<CKeloStoreOutputOptionsHardcopy> hardcopy = output->GetHardcopy(true, false);
  ASSERT_TRUE(hardcopy);
  EXPECT_FALSE(hardcopy->GetOption(CKeloStoreOutputOptions::CHART));
  CManagedObjectPtr<CKeloStoreOutputOptionsKeloLabel> labels = output->GetLabelPrint(true, false);
  ASSERT_TRUE(labels);
  EXPECT_FALSE(labels->GetLabels());
}

// Text can go in and out only after CreateStream. Before that SetText, GetText and Rewind all
// return false, and SetText does not make up for the missing stream.
TEST_F(SectionsTest, TheReportTakesTextOnlyOnceItsStreamExists) {
  // GetReport takes no create flag, so the node is made by hand. The report's stream carries the
  // same name as this node.
  CKeloStorage node = root_.CreateStorage("StreamData");
  node.SetClass(CKeloStoreReport::GetClassId());
  node.CreateProperty(4).SetValueULong(12, false, true);
  CManagedObjectPtr<CKeloStoreReport> report = device_.GetReport();
  ASSERT_TRUE(report);
  EXPECT_EQ(report->GetValue4(), 12u);
  EXPECT_FALSE(report->SetText("line"));
  EXPECT_FALSE(node.GetStream("StreamData").IsValid()) << "SetText never creates the stream";
  CString text;
  EXPECT_FALSE(report->GetText(text));
  EXPECT_FALSE(report->Rewind());

  ASSERT_TRUE(report->CreateStream());
  ASSERT_TRUE(report->SetText("first report"));
  // Rewinding between writing and reading makes GetText start at the beginning of the text just
  // written.
  ASSERT_TRUE(report->Rewind());
  ASSERT_TRUE(report->GetText(text));
  EXPECT_EQ(text, "first report");
  // A second store on the same node passes 0 to GetText and needs no Rewind call of its own.
  CKeloStoreReport reader(node);
  ASSERT_TRUE(reader.GetText(text, 0));
  EXPECT_EQ(text, "first report");
}

// The lookup goes by class: it answers with the node itself if that already has the class,
// otherwise with a child that has it.
TEST_F(SectionsTest, AnUnknownStoreFindsTypedSectionsOnItselfOrBelow) {
  CKeloStorage fieldsNode = root_.CreateStorage("1000.UserDefined");
  fieldsNode.SetClass(CKeloStoreUserFields::GetClassId());
  // The unknown store is a temporary that ends with this statement, while the section it returned
  // is used afterwards and so must hold its node on its own.
  CManagedObjectPtr<CKeloStoreUserFields> self = CKeloStoreUnknown(fieldsNode).GetUserFields(false);
  ASSERT_TRUE(self);
  // Equal interface pointers show that it is the same node, not a copy with the same content.
  EXPECT_EQ(self->GetStorage().GetInterface(), fieldsNode.GetInterface()) << "the node itself";
  CManagedObjectPtr<CKeloStoreUserFields> child = CKeloStoreUnknown(root_).GetUserFields(false);
  ASSERT_TRUE(child);
  EXPECT_EQ(child->GetName(), "1000.UserDefined");

  CKeloStoreUnknown unknown(root_);
  EXPECT_FALSE(unknown.GetClearing(false));
  EXPECT_FALSE(unknown.GetDevice(false));
  // With the create flag the missing device section is made as a child named "Device".
  ASSERT_TRUE(unknown.GetDevice(true));
  EXPECT_TRUE(root_.GetStorage("Device").IsValid());
  CKeloProperty property = fieldsNode.CreateProperty(4);
  // Built from a property, the store works on the node that property belongs to.
  EXPECT_EQ(CKeloStoreUnknown(property).GetStorage().GetInterface(), fieldsNode.GetInterface());
  EXPECT_STREQ(CKeloStoreUnknown::GetClassId(), "{00000000-0000-0000-0000-000000000000}");
}

// Runs through the device's getters in two groups: sections that are only looked up by class, and
// sections that are made on request under fixed names.
TEST_F(SectionsTest, TheDeviceReachesEverySectionByItsClass) {
  // Measurement sections are only found, under whatever name they carry.
  for (Section section : {Section::Sensors, Section::Stages, Section::Statistics}) {
    // Checked at the start of each round, so a section left from the round before cannot be the
    // one that is found.
    EXPECT_EQ(root_.GetChildCount(), 0u);
    CKeloStorage node = root_.CreateStorage("Renamed");
    node.SetClass(SectionClass(section));
    // Turning each pointer into a bool gives the branches one type and lets go of the found
    // section before it is removed below.
    const bool found = section == Section::Sensors  ? static_cast<bool>(device_.GetSensors())
                       : section == Section::Stages ? static_cast<bool>(device_.GetStages())
                                                    : static_cast<bool>(device_.GetStatistics());
    EXPECT_TRUE(found) << SectionName(section);
    root_.RemoveStorage("Renamed");
  }
  EXPECT_FALSE(device_.GetSensors());
  EXPECT_EQ(root_.GetChildCount(), 0u) << "find forms never create";

  ScopedChangeCounter events(root_);
  ASSERT_TRUE(device_.GetCalculatedValues(true, true));
  ASSERT_TRUE(device_.GetComponents(true, true));
  ASSERT_TRUE(device_.GetConnection(true, true));
  ASSERT_TRUE(device_.GetServiceNotes(true, true));
  // Made without an announcement, so five sections exist afterwards but only four inserts are
  // counted.
  ASSERT_TRUE(device_.GetCounters(true, false));
  EXPECT_EQ(events->Count(STORE_CHANGE_TYPE_INSERT), 4);
  for (LPCSTR name : {"0202.CalculatedValues", "Components", "0200.Connection", "4000.Service.Notes", "Counters"}) {
    EXPECT_TRUE(root_.GetStorage(name).IsValid()) << name;
  }
  EXPECT_TRUE(CKeloStoreUnknown(root_).GetCounters(false));

  // The same node is now read as a record, and GetModules has just the create flag.
  CKeloStoreRecord record(root_);
  EXPECT_FALSE(record.GetModules(false));
  ASSERT_TRUE(record.GetModules(true));
  EXPECT_TRUE(root_.GetStorage("Modules").IsValid());
  EXPECT_EQ(events->Count(STORE_CHANGE_TYPE_INSERT), 4) << "the module list is made silently";
}

}  // namespace
}  // namespace kelo::store::test
