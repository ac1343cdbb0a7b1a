// The storage back ends as a client finds them: the storage objects and the
// file-system engine's module, their ids table, their registration and the
// faces of new objects; the format ids of the attribute property sets.
#include <gtest/gtest.h>

#include "platform/contracts/storage_ids.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/contracts/tests/registered_class.h"
#include "platform/com/connection_point.h"
#include "platform/com/error_info.h"
#include "platform/stg/property_storage.h"
#include "platform/stg/storage.h"

namespace kelo::ids_test {

using kelo::storage::DIID__IKeloPropertyEvents;
using kelo::storage::DIID__IKeloStorageEvents;
using kelo::storage::DIID__IKeloStreamEvents;

namespace {

// Category of the storage engines. In these tests only the Engine.FileSystem class carries it; the
// storages of the same module are plain components.
constexpr const char* kEngine = "{6E7D49E3-B0CB-4E6D-9975-609351B7F81F}";
// One library for all classes of the file-system module. The storage objects in the first test
// have none.
constexpr const char* kFileSystemLibrary = "{A4F76DFF-AE7B-4377-8D6F-1957B15541DD}";

// Covers the classes in storage::kClassIdentities, from the storage itself to its creators and
// enumerators.
TEST(StorageIds, StorageObjectClasses) {
  // Rows are tied to the table by index, so reordering kClassIdentities fails here even if each
  // entry is still right. A null library demands a null table entry and no TypeLib in the
  // registry. The last braces, where present, name the event interface: Storage, Property and
  // Stream have one, the creators and enumerators do not. Property and Stream do not list
  // IConnectionPointContainer, but it is queried all the same as soon as a connection point is
  // expected.
  const ExpectedClass classes[] = {
      {&storage::kClassIdentities[0], "{B7FF63C1-D72B-477B-A0B9-88062C788E65}", "Quorvane.Kelo.Storage",
       "Quorvane Kelo Storage Class", nullptr, {kComponent},
       {Guid("{2CB70877-33C7-4FE6-BF70-6C6AC219D8C8}"), Guid("{E65D3674-3993-4118-A838-3E138DB4AF0F}"),
        IID_IDispatch, IID_ISupportErrorInfo, IID_IConnectionPointContainer},
       {"{FF2CDC3D-F526-49C7-998D-0217F19B8483}"}},
      {&storage::kClassIdentities[1], "{7F041983-4F50-454E-9D87-6F5F2F6D629F}", "Quorvane.Kelo.Storage.Creator",
       "Quorvane Kelo Storage Creator Class", nullptr, {kComponent},
       {Guid("{107A2471-A047-4A28-A595-ADA6C314CA47}")}},
      {&storage::kClassIdentities[2], "{45DE1F6F-C883-4F08-8AF6-AFA4A2380F61}", "Quorvane.Kelo.Stream.Creator",
       "Quorvane Kelo Stream Creator Class", nullptr, {kComponent},
       {Guid("{77A94309-5B9C-4470-AA1F-E0331E19B462}")}},
      {&storage::kClassIdentities[3], "{6907B62C-15BB-41AD-B597-2C26759E45F8}", "Quorvane.Kelo.Property",
       "Quorvane Kelo Property Class", nullptr, {kComponent},
       {Guid("{C42EB72F-78DF-4970-A449-C1F070C2142E}"), Guid("{707337CA-0243-4F36-A826-D4AD628ECB02}"),
        Guid("{53762768-423B-4BF7-B39A-A8C9D7A1AF2F}"), IID_IDispatch, IID_ISupportErrorInfo},
       {"{F1656DF2-2D10-4150-B13D-C563676B040B}"}},
      {&storage::kClassIdentities[4], "{FB567C7E-9EC7-49FB-B32D-FFF0A852C571}", "Quorvane.Kelo.Stream",
       "Quorvane Kelo Stream Class", nullptr, {kComponent},
       {Guid("{A9192C07-394F-410D-BE82-9F2239508E9C}"), IID_IDispatch, IID_ISupportErrorInfo},
       {"{B9B7F02A-F912-4A8B-9671-4566F9B11F9B}"}},
      {&storage::kClassIdentities[5], "{E71ED81E-2F75-4AF9-9CE3-C54B9F136EC1}", "Quorvane.Kelo.Storage.Enumerator",
       "Quorvane Kelo Storage Enumerator Class", nullptr, {kComponent},
       {Guid("{3564914A-650C-469A-A785-D4AD12A08D0D}")}},
      {&storage::kClassIdentities[6], "{70D4DB05-E66E-42A6-828E-F18EB0053647}", "Quorvane.Kelo.Stream.Enumerator",
       "Quorvane Kelo Stream Enumerator Class", nullptr, {kComponent},
       {Guid("{91672C65-CA58-4778-ACDA-1BD9A5A1B200}")}},
      {&storage::kClassIdentities[7], "{F7682DBF-DEEC-42F7-823B-A43AB6F17B7B}", "Quorvane.Kelo.Property.Enumerator",
       "Quorvane Kelo Property Enumerator Class", nullptr, {kComponent},
       {Guid("{3572B0DE-6FCA-42EE-83F1-E3A749BE5AD1}")}},
  };
  // Stops the build when the table grows or shrinks, so a ninth class cannot be added without a
  // visit to this test. It counts the table, not the list above; keep both at eight.
  static_assert(std::size(storage::kClassIdentities) == 8);
  // Each class is checked in full, with its ProgID as trace text, even when an earlier one has
  // failed.
  for (const ExpectedClass& c : classes) ExpectRegistered(c);
}

// Covers the engine, the Xml storage and the Variosoft classes, whose rows come from three
// different objects in the filesystem namespace.
TEST(StorageIds, FileSystemModuleClasses) {
  // No connection points are named here, so for the classes listing IConnectionPointContainer only
  // the container itself is checked, not which events it offers. Storage.Xml also answers
  // "{2CB70877-...", the first interface of Quorvane.Kelo.Storage above, so that id must stay the
  // same in both lists. The Variosoft classes must answer the system's structured storage
  // interfaces as well, such as IStorage or IEnumSTATSTG.
  const ExpectedClass classes[] = {
      {&filesystem::kEngineFileSystem, "{AC0FD533-0120-4C7B-BEAE-64141C272223}", "Quorvane.Kelo.Engine.FileSystem",
       "Quorvane Kelo Engine FileSystem Class", kFileSystemLibrary, {kComponent, kEngine},
       {Guid("{9ECCFB67-B81B-4CC9-921C-4D26F78202BF}"), Guid("{6A479D17-3C2B-444D-AA36-E7790D5F13BB}"),
        IID_IDispatch, IID_ISupportErrorInfo, IID_IConnectionPointContainer}},
      {&filesystem::kStorageXml, "{462702E7-EEC3-47A2-9401-CB40079C0392}", "Quorvane.Kelo.Storage.Xml",
       "Quorvane Kelo Storage Xml Class", kFileSystemLibrary, {kComponent},
       {Guid("{53E57D0E-2F62-4626-BB6A-BCC81573C2C3}"), Guid("{2CB70877-33C7-4FE6-BF70-6C6AC219D8C8}"),
        IID_IDispatch, IID_IStorage, IID_ISupportErrorInfo, IID_IConnectionPointContainer}},
      {&filesystem::kVariosoftClasses[0], "{DDAA47B9-B17E-48A6-83B6-4800CFED9E09}",
       "Quorvane.Kelo.Storage.Variosoft", "Quorvane Kelo Storage Variosoft Class", kFileSystemLibrary, {kComponent},
       {Guid("{71FE80E9-EABB-41D1-ACA2-AE9237D717F8}"), IID_IDispatch, IID_IStorage, IID_IPropertySetStorage,
        IID_ISupportErrorInfo, IID_IConnectionPointContainer}},
      {&filesystem::kVariosoftClasses[1], "{CA1CCF13-420C-41D1-8F90-BCC69561DE02}",
       "Quorvane.Kelo.Storage.Variosoft.Properties", "Quorvane Kelo Storage Variosoft Properties Class",
       kFileSystemLibrary, {kComponent},
       {Guid("{D680297F-405C-4965-AF95-3F270C7489EB}"), IID_IDispatch, IID_IPropertyStorage, IID_ISupportErrorInfo,
        IID_IConnectionPointContainer}},
      {&filesystem::kVariosoftClasses[2], "{4DA3538A-61A3-4337-B892-428A6E4169D1}",
       "Quorvane.Kelo.Storage.Variosoft.EnumStatStg", "Quorvane Kelo Storage Variosoft EnumStatStg Class",
       kFileSystemLibrary, {kComponent},
       {Guid("{7DD5B2B4-B30B-4E00-AD2E-D045380BD063}"), IID_IDispatch, IID_IEnumSTATSTG}},
      {&filesystem::kVariosoftClasses[3], "{55BA3632-2E3A-4D57-958A-CAA159A3DEFD}",
       "Quorvane.Kelo.Storage.Variosoft.EnumStatPropStg", "Quorvane Kelo Storage Variosoft EnumStatPropStg Class",
       kFileSystemLibrary, {kComponent},
       {Guid("{CADC68EA-D63B-46B5-9D06-8D11D76DC61C}"), IID_IDispatch, IID_IEnumSTATPROPSTG}},
  };
  // Only the Variosoft rows are indexed, so only their number is pinned. The engine and the Xml
  // storage are single objects.
  static_assert(std::size(filesystem::kVariosoftClasses) == 4);
  // Needs the file-system module to be registered, since every check after the table row reads the
  // registry or creates an object through it.
  for (const ExpectedClass& c : classes) ExpectRegistered(c);
  // Made only by its storage, so never registered.
  EXPECT_EQ(Text(filesystem::CLSID_ComStorageVariosoftStream), "{610214C0-31A4-4DD3-ACFD-7A4D2C7B76BD}");
}

// Compares ids that have no class of their own: the event interfaces and the format ids under
// which attributes are stored.
TEST(StorageIds, InterfacesAndAttributeSets) {
  // The same text as the connection point expected of kClassIdentities[0], so the constant clients
  // use and the interface the object offers cannot differ unnoticed.
  EXPECT_EQ(Text(DIID__IKeloStorageEvents), "{FF2CDC3D-F526-49C7-998D-0217F19B8483}");
  // Matches the connection point of Quorvane.Kelo.Property, kClassIdentities[3].
  EXPECT_EQ(Text(DIID__IKeloPropertyEvents), "{F1656DF2-2D10-4150-B13D-C563676B040B}");
  // Matches the connection point of Quorvane.Kelo.Stream, kClassIdentities[4].
  EXPECT_EQ(Text(DIID__IKeloStreamEvents), "{B9B7F02A-F912-4A8B-9671-4566F9B11F9B}");
  // One property set per attribute, Value to Info, in slot order.
  const char* const sets[] = {
      "{43C8F1C0-11DD-4438-81C4-32880C6BB5B6}", "{43C8F1C1-11DD-4438-81C4-32880C6BB5B6}",
      "{43C8F1C2-11DD-4438-81C4-32880C6BB5B6}", "{43C8F1C3-11DD-4438-81C4-32880C6BB5B6}",
      "{43C8F1C4-11DD-4438-81C4-32880C6BB5B6}", "{43C8F1C5-11DD-4438-81C4-32880C6BB5B6}",
      "{43C8F1C6-11DD-4438-81C4-32880C6BB5B6}", "{43C8F1C7-11DD-4438-81C4-32880C6BB5B6}",
      "{43C8F1C8-11DD-4438-81C4-32880C6BB5B6}", "{43C8F1C9-11DD-4438-81C4-32880C6BB5B6}",
      "{43C8F1CA-11DD-4438-81C4-32880C6BB5B6}", "{43C8F1CB-11DD-4438-81C4-32880C6BB5B6}",
      "{43C8F1CC-11DD-4438-81C4-32880C6BB5B6}", "{43C8F1CD-11DD-4438-81C4-32880C6BB5B6}",
      "{43C8F1CE-11DD-4438-81C4-32880C6BB5B6}",
  };
  // The loop below indexes sets up to kAttributeCount, so the sizes must agree or it would read
  // past the end. With 15 texts the last slot is 14.
  static_assert(std::size(sets) == storage::kAttributeCount);
  // The position in sets is the numeric value of the attribute. The ids differ only in the last
  // digits of the first group, which count up with the slot: slot 0 gives 43C8F1C0, slot 10 gives
  // 43C8F1CA and slot 14 gives 43C8F1CE. Inserting an attribute in the middle of the enumeration
  // would shift the later ones to other property sets, and this comparison would show it.
  for (std::size_t i = 0; i < storage::kAttributeCount; ++i)
    EXPECT_EQ(Text(storage::AttributeFmtid(static_cast<storage::Attribute>(i))), sets[i]);
}

}  // namespace
}  // namespace kelo::ids_test
