// The device modules as a client finds them (the Zared module), and the
// classes the device framework writes into device storages as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_interfaces.h"
#include "platform/contracts/device_module_identities.h"
#include "platform/contracts/tests/registered_class.h"
#include "platform/com/connection_point.h"
#include "platform/com/error_info.h"

namespace kelo::ids_test {

using kelo::devices::DIID__IDeviceEvents;
using kelo::devices::IDevice;
using kelo::devices::IDevice2;
using kelo::devices::IDevice3;

namespace {

// Serves two purposes: it is one of the two categories a device class is expected to be registered
// under, and the key by which KitModuleClasses fetches the full list of device classes.
constexpr const char* kDeviceModule = "{AD1B0FC0-0E47-4BC7-8A5E-91128647D6E0}";

// The modules built on the module shell, as clients know them.
struct ShellRow {
  // The key for ShellModuleIndex, and the label in failure traces. It is not compared with
  // anything itself; a spelling the lookup does not know ends at the ASSERT_LT in
  // ShellModuleClasses.
  const char* deliverable;
  // Used by two tests: ShellModuleClasses checks the row's registration, and KitModuleClasses adds
  // the id to the complete list of device classes. A wrong digit therefore fails both.
  const char* clsid;
  // The ProgID without a trailing version number, unlike the versioned form such as
  // "Quorvane.Kelo.Storage.1" that a ClassIdentity also holds.
  const char* prog_id;
  // Written out in full because it does not follow from the ProgID: one row abbreviates the maker
  // in the ProgID and spells it out here.
  const char* text;
  const char* type_library;
  // The interface the module adds to the common device interfaces. It is not a unique key: two
  // rows hold {04402B07-6FD4-4C7F-9DF9-A3D4874733AA}. Use the class id to tell rows apart.
  const char* own_interface;
};
// The order of the rows carries no meaning, since ShellModuleClasses looks each one up by its
// deliverable and KitModuleClasses sorts the class ids before comparing. A new shell module needs
// a row here, otherwise its class turns up as an unexpected entry in that comparison.
constexpr ShellRow kShellRows[] = {
    {"device_duerr_generic", "{9516FE5E-06FF-489F-A076-C189893E5002}", "Quorvane.Kelo.Device.Duerr.Generic",
     "Quorvane Kelo Device Duerr Generic Class", "{88A9DD99-5926-43E6-94DC-1E8C248A878C}",
     "{33C71C71-E750-4D38-BFDD-9D90AC42B6B5}"},
    {"device_vavevovizu_generic", "{FE438083-5D82-4663-B07F-82DD5A43B28E}",
     "Quorvane.Kelo.Device.Vavevovizu.Generic", "Quorvane Kelo Device Vavevovizu Generic Class",
     "{FA75DE85-313D-4946-A89D-0D00252518E7}", "{14169F84-24EF-4C45-96FC-C4A3A51F65E7}"},
    {"device_tecnogaz_generic", "{36E641C8-DF6D-4BE6-B0FF-906926B41880}", "Quorvane.Kelo.Device.TecnoGaz.Generic",
     "Quorvane Kelo Device TecnoGaz Generic Class", "{09DAF5AD-2995-4206-AAB5-6C677F5BE9FD}",
     "{A423E986-9EEE-44DD-9931-9518F3480E9D}"},
    {"device_systec_generic", "{27F699C5-010C-4A31-AA79-7A27694A97F1}", "Quorvane.Kelo.Device.Systec.Generic",
     "Quorvane Kelo Device Systec Generic Class", "{3AC23C5A-3701-4720-A8E9-1EA393C1AF32}",
     "{F8F646A0-0082-4AA3-B65F-5D090231AC7C}"},
    {"device_hnp_generic", "{176A9C6C-7C04-447A-901A-C15D44A5A75D}", "Quorvane.Kelo.Device.HnP.Generic",
     "Quorvane Kelo Device HnP Generic Class", "{A408C14B-68DD-443A-94E1-4161B126693D}",
     "{11156355-30C5-4789-8230-211A8962BC00}"},
    {"device_sgwater_generic", "{A38FB0C8-B8FB-4D7A-AAF1-06D68F867F74}", "Quorvane.Kelo.Device.SgWater.Generic",
     "Quorvane Kelo Device SgWater Generic Class", "{DF4D56F5-860E-45A2-A290-64551AD3D247}",
     "{5E9BE7D9-EF59-4C39-97D5-B5F0635E453B}"},
    {"device_medisafe_generic", "{AE062D28-26CF-4FF0-8596-5556C8E9BB29}", "Quorvane.Kelo.Device.MediSafe.Generic",
     "Quorvane Kelo Device MediSafe Generic Class", "{84BA50AB-F961-42C3-9B4B-113D5BAD3453}",
     "{8B39DE25-6D53-4699-ABD7-733C10965A87}"},
    {"device_smeg_generic", "{0C6B8F81-9287-46E1-89BD-60FABAFCD6A7}", "Quorvane.Kelo.Device.Smeg.Generic",
     "Quorvane Kelo Device Smeg Generic Class", "{AE442AF2-EEFA-4D28-9B5D-F5079D52B975}",
     "{38B3E7E9-0DEC-4212-B3D1-78D28EEF045E}"},
    {"device_scican_generic", "{CD998E65-6A2F-4BE0-84B7-45B429C79F58}", "Quorvane.Kelo.Device.SciCan.Generic",
     "Quorvane Kelo Device SciCan Generic Class", "{E9F46EAA-87B1-4534-BCBB-558778308158}",
     "{5E1B6EDC-AB71-4B73-87F2-C772774638F5}"},
    {"device_webeco_generic", "{4BCBF971-4531-40EE-A2C4-C0A5A61C662E}", "Quorvane.Kelo.Device.Webeco.Generic",
     "Quorvane Kelo Device Webeco Generic Class", "{3F8BF041-D657-4156-9375-1D558EA0AE01}",
     "{3CB70E29-E193-43F3-BBD6-04A77390F59E}"},
    {"device_belimed_generic", "{AFCB0785-9DDC-458B-80D8-83D0E0D49B86}", "Quorvane.Kelo.Device.Belimed.Generic",
     "Quorvane Kelo Device Belimed Generic Class", "{139F46E4-406C-4BA6-BCDA-DEF1611FBD56}",
     "{04402B07-6FD4-4C7F-9DF9-A3D4874733AA}"},
    {"device_faro_generic", "{9378405E-3640-4E63-9DBB-506AFE72B7F5}", "Quorvane.Kelo.Device.Faro.Generic",
     "Quorvane Kelo Device Faro Generic Class", "{B11ACBD9-4201-4190-99DE-B12142E09801}",
     "{106643F3-49AF-41E3-93A5-7F6DDB34383B}"},
    {"device_endotechnik_generic", "{57107C7F-E6BD-4571-B24D-81B793F4F20C}",
     "Quorvane.Kelo.Device.EndoTechnik.Generic", "Quorvane Kelo Device EndoTechnik Generic Class",
     "{BAE6F4F5-79B4-4440-8F5F-41CDA129F96C}", "{B935BA33-5574-4246-AF0D-06B51FAE8AE3}"},
    {"device_mtd_generic", "{448FD0BA-FB4B-4BA6-9711-80273FCABB55}", "Quorvane.Kelo.Device.Mtd.Generic",
     "Quorvane Kelo Device Mtd Generic Class", "{0C38A812-0609-45E0-8B5F-C504ABA5C8F3}",
     "{77D39B62-1048-404F-BEFF-ABCD1CD92126}"},
    {"device_pluradent_generic", "{2D0166EF-F958-44C6-95FD-20912B96FF07}", "Quorvane.Kelo.Device.Pluradent.Generic",
     "Quorvane Kelo Device Pluradent Generic Class", "{1208A0F3-5311-4F2F-8EC0-2B272286C1BD}",
     "{C3FCFB98-40B4-4DD5-9D63-7E2D22317CD0}"},
    {"device_johnson_n_johnson_generic", "{ACB7C164-8817-11DA-AFFA-00E07D7266A6}", "Quorvane.Kelo.Device.JnJ.Generic",
     "Quorvane Kelo Device Johnson & Johnson Generic Class", "{ACB7C154-8817-11DA-AFFA-00E07D7266A6}",
     "{ACB7C163-8817-11DA-AFFA-00E07D7266A6}"},
    {"device_cefla_generic", "{87A9ECAB-59EE-4F62-9D9A-16E0703B0D2A}", "Quorvane.Kelo.Device.Cefla.Generic",
     "Quorvane Kelo Device Cefla Generic Class", "{EBF3F847-AA71-47A6-8627-C19C74FAD408}",
     "{6EEDE4EB-BA2C-4907-A870-93F2E5C0011F}"},
    {"device_castellini_generic", "{FEF3C5CA-3E25-468D-A3AD-2E8C9876F871}", "Quorvane.Kelo.Device.Castellini.Generic",
     "Quorvane Kelo Device Castellini Generic Class", "{AA4F0DD0-CE79-4AD7-91F6-55D062224F12}",
     "{2D2A8686-AD94-4D23-A3AB-655E80F09CDB}"},
    {"device_anthos_generic", "{B6234BC1-74C0-486F-AF89-BDD557B8DDC9}", "Quorvane.Kelo.Device.Anthos.Generic",
     "Quorvane Kelo Device Anthos Generic Class", "{E0F8D829-440F-4EFA-922A-A4B28D1A9B1A}",
     "{D5704448-E4AC-4966-82DF-339C0770D7A1}"},
    {"device_entrhal_generic", "{8A86B5D3-2997-4495-BB23-7760D124B027}", "Quorvane.Kelo.Device.Entrhal.Generic",
     "Quorvane Kelo Device Entrhal Generic Class", "{506EAF49-23F0-4071-82A9-58682FB630DC}",
     "{B7D48C18-7CE5-45F8-AC51-F032648E32D0}"},
    {"device_dental_x_generic", "{1C115F81-3571-4535-BDC6-22ED00B9CA67}", "Quorvane.Kelo.Device.DentalX.Generic",
     "Quorvane Kelo Device DentalX Generic Class", "{08D93528-7A1D-47CC-8CC2-BB0D6926A642}",
     "{0D78063E-E646-43B6-B494-BB98D9CCB391}"},
    {"device_dentares_generic", "{9A83DAD7-F489-4AE1-AD21-D55F189AE185}", "Quorvane.Kelo.Device.Dentares.Generic",
     "Quorvane Kelo Device Dentares Generic Class", "{D168443F-5C50-414C-9695-1A9C2FF3C3BA}",
     "{A0974774-8EA5-4147-935A-6B477C834A9B}"},
    {"device_kavo_dental_gmbh_generic", "{9E9E02B0-B04A-4800-9469-C08DE555EB1B}", "Quorvane.Kelo.Device.Kavo.Generic",
     "Quorvane Kelo Device Kavo Generic Class", "{0EA857A6-9C83-46FA-90A1-E92F18B16D3E}",
     "{BA9DA794-1DC3-4700-86E3-28CBC853D1ED}"},
    {"device_ksg_sterilisatoren_gmbh_generic", "{0E6D17D3-E124-455D-A3EB-BEC0F50DA6D9}", "Quorvane.Kelo.Device.Ksg.Generic",
     "Quorvane Kelo Device Ksg Generic Class", "{07B66882-382F-4CA8-B6E8-B9B44958B240}",
     "{382837DF-32C1-41B5-BB8B-6240BD2296D0}"},
    {"device_hmc_generic", "{B1629441-7E93-4E12-9173-883818D1270F}", "Quorvane.Kelo.Device.Hmc.Generic",
     "Quorvane Kelo Device Hmc Generic Class", "{02D9CF4C-58FC-42B1-B147-C068529F65B9}",
     "{3021702B-2E0A-4131-B497-57CE39C015B0}"},
    {"device_zirbus_generic", "{8E2A8E3F-6D15-42EF-BC4A-C8A12B50CEDA}", "Quorvane.Kelo.Device.Zirbus.Generic",
     "Quorvane Kelo Device Zirbus Generic Class", "{B3ABBEE6-B9E5-4CE7-BE0C-CF4DE87AB3E5}",
     "{26319AA4-F084-460D-BB74-3A62309994EF}"},
    {"device_envirofalk_generic", "{B91C98F1-DF36-4BED-865E-01CEBB5844A4}", "Quorvane.Kelo.Device.EnviroFalk.Generic",
     "Quorvane Kelo Device EnviroFalk Generic Class", "{6074B737-7887-4B65-BE49-2FFBCEC814CD}",
     "{5C992BD1-DFDA-4283-9055-E68A4EA33880}"},
    {"device_ulrich_generic", "{774870D2-69F1-476A-AFD1-B888D869B378}", "Quorvane.Kelo.Device.Ulrich.Generic",
     "Quorvane Kelo Device Ulrich Generic Class", "{A3FBD77C-4F62-4820-A987-1A72C8C8BFBE}",
     "{863FE156-8C72-4606-917F-F802EE4D3046}"},
    {"device_cantel_generic", "{52177070-07D3-41CC-8545-4098A0674DD3}", "Quorvane.Kelo.Device.Cantel.Generic",
     "Quorvane Kelo Device Cantel Generic Class", "{B770E324-D245-4BE6-BEE7-B59DACA175D4}",
     "{5A21D1ED-B5A1-4F21-B949-A10EF0CAE8B1}"},
    {"device_bht_generic", "{7434A7AC-D614-4796-AB95-CFE1D1EDD2B5}", "Quorvane.Kelo.Device.Bht.Generic",
     "Quorvane Kelo Device Bht Generic Class", "{F13ABA50-9682-4D05-8A4E-A6C81C32B73D}",
     "{C7986A5E-89F6-4598-9C3C-9234C330CEF8}"},
    {"device_mmm_generic", "{1435DAA2-E147-4D9D-B0C5-5335824F9EE3}", "Quorvane.Kelo.Device.Mmm.Generic",
     "Quorvane Kelo Device Mmm Generic Class", "{7F13AA66-B08E-48FB-BC6F-70F61E5EA14B}",
     "{04402B07-6FD4-4C7F-9DF9-A3D4874733AA}"},
    {"device_icmedical_generic", "{8809C3AE-F658-46CA-9B99-B65DA6F50886}", "Quorvane.Kelo.Device.IcMedical.Generic",
     "Quorvane Kelo Device IcMedical Generic Class", "{75E500A6-FE3C-4958-90B8-E5B8C9432DF0}",
     "{CC1CD383-D0B9-40E3-8E79-46A5BDCA3E62}"},
    {"device_bandelin_generic", "{DE3FA2D9-FB00-40EE-B83A-978C27652B60}", "Quorvane.Kelo.Device.Bandelin.Generic",
     "Quorvane Kelo Device Bandelin Generic Class", "{3D131AF7-67A7-4512-8DB7-7C0A5687945C}",
     "{AFB1CD68-18F9-4833-97A0-17A543FE8AEF}"},
    {"device_certoclav_generic", "{243E2978-D942-4717-AB2F-C3D8C09E6B97}", "Quorvane.Kelo.Device.CertoClav.Generic",
     "Quorvane Kelo Device CertoClav Generic Class", "{C33A84E6-E99A-4388-8667-5821857C7E3A}",
     "{4B5DBC3B-97F0-41D4-AFB7-0916DAF274BC}"},
    {"device_gerl_dental_generic", "{0C10E44B-B8DB-4EDD-A24D-F9AF56586E65}", "Quorvane.Kelo.Device.Gerl.Generic",
     "Quorvane Kelo Device Gerl Generic Class", "{450EB8A7-6A77-49F0-AEAC-C806962CE61F}",
     "{B67D1059-0D11-4A7B-94BD-88BA9222970A}"},
    {"device_tbtmedical_generic", "{EC22978A-B074-4E8E-A0E6-F007F16DAF3A}", "Quorvane.Kelo.Device.TbtMedical.Generic",
     "Quorvane Kelo Device TbtMedical Generic Class", "{59B5F985-CDE7-4A3D-A742-400D250C3BF7}",
     "{7E8575C5-034F-4839-BC14-A238D7E3D0B3}"},
    {"device_cisa_generic", "{BA4E531E-7297-4338-91A7-26AEFC0D3866}", "Quorvane.Kelo.Device.Cisa.Generic",
     "Quorvane Kelo Device Cisa Generic Class", "{8BFD789B-6B00-4E97-8B4A-2A07201803F4}",
     "{B1FAE202-2594-455F-9184-CB43DA781824}"},
    {"device_lautenschlaeger_generic", "{7B0F98AC-75F4-4A27-96E3-0BCD31CC4679}", "Quorvane.Kelo.Device.Lautenschlaeger.Generic",
     "Quorvane Kelo Device Lautenschlaeger Generic Class", "{B43FC9CB-84D7-425A-AB59-64E8BB7B0784}",
     "{617927D3-6684-4C40-8656-729406FCC75C}"},
    {"device_aeskulap_generic", "{8FE21E47-6BFC-4F54-AF5A-3AEDEEB77DE6}", "Quorvane.Kelo.Device.Aeskulap.Generic",
     "Quorvane Kelo Device Aeskulap Generic Class", "{32EC4FB0-67BE-4621-8981-6D916E354CE1}",
     "{30E984DC-85D8-495E-A1F4-D9DBC1FBD31D}"},
    {"device_newmed_generic", "{C2F33ADA-567C-4F60-8FE3-1E4B0EB0D72E}", "Quorvane.Kelo.Device.NewMed.Generic",
     "Quorvane Kelo Device NewMed Generic Class", "{BA6A432A-4334-4577-B0CD-3D9F7498E409}",
     "{9B284E00-B2EF-4232-85AD-A34B09F0B68B}"},
    {"device_atos_generic", "{14583758-2FB5-4A79-90EB-370ED1293534}", "Quorvane.Kelo.Device.AtOs.Generic",
     "Quorvane Kelo Device AtOs Generic Class", "{C3CABBDB-B0EE-4D0F-8F76-7AAC6F2D8F28}",
     "{FCD4B3B4-A8B1-4F6E-90F0-52B9C7589695}"},
};

// This class is in neither the kit rows nor the shell table, so it is checked here alone.
// KitModuleClasses has to add its id by hand to the expected list; if the id changes, change it in
// both places.
TEST(DeviceIds, ZaredModuleClass) {
  // The interface list starts with the module's own interface, followed by IDevice3, IDevice2 and
  // IDevice, whose ids DeviceContract ties to the code, and then the general COM interfaces. The
  // last list holds the event interface, DIID__IDeviceEvents. The initializer is positional, so
  // the strings must keep this order: class id, ProgID, text, type library.
  ExpectRegistered({&devices::kDeviceZaredGeneric, "{9C471E42-72DC-4C98-A775-309CB59C6D9C}",
                    "Quorvane.Kelo.Device.Zared.Generic", "Quorvane Kelo Device Zared Generic Class",
                    "{255F6DFC-BC82-4E4A-BBF4-C2E05325ED75}", {kComponent, kDeviceModule},
                    {Guid("{FDBD87FF-E596-4B81-B8FB-3E5A0F59293E}"), Guid("{548AB808-1C72-45C3-8153-A09110B4A2E6}"),
                     Guid("{BD3F387F-4379-4854-9414-520C33957DBB}"), Guid("{7540DFB4-943C-4FC1-8953-40AAABACFF89}"),
                     IID_IDispatch, IID_ISupportErrorInfo, IID_IConnectionPointContainer},
                    {"{89D00963-82E0-47AA-B8E0-EFE74F8A4249}"}});
}

// The modules built on the module kit: class, ProgIDs, texts, type library
// and interfaces as clients know them.
TEST(DeviceIds, KitModuleClasses) {
  // Differs from ShellRow in its first field: a kit module has a ClassIdentity constant to point
  // at, whereas a shell module's identity is computed from a table entry and has to be looked up
  // first.
  struct Row {
    // The identity as the code defines it; the strings that follow are what it is checked against.
    // It points at a namespace constant, so there is nothing to own or release.
    const ClassIdentity* table;
    const char* clsid;
    // Take the spelling from the ProgID clients use, not from the constant's name. The two can
    // differ, as in the row that pairs kDeviceHppGeneric with a ProgID containing "Hpl".
    const char* prog_id;
    // Capitals count here too: the row with "Shp" in its ProgID has "SHP" in its text, so one
    // can't be copied from the other.
    const char* text;
    const char* type_library;
    // The only interface id that changes from row to row; the loop below supplies the ones shared
    // by all device modules.
    const char* own_interface;
  } rows[] = {
      {&devices::kDeviceTuttnauerGeneric, "{76FC1D4F-07A5-49E0-A0D1-11137679C4D2}",
       "Quorvane.Kelo.Device.Tuttnauer.Generic", "Quorvane Kelo Device Tuttnauer Generic Class",
       "{3181852A-416E-45E7-A818-FD7F481B09BE}", "{C8BD29E1-B4C2-4561-A5AB-0DCEA08A6CE4}"},
      {&devices::kDeviceHolznerGeneric, "{AB6E177C-1FCF-43D7-BE4A-BFF83AC10125}",
       "Quorvane.Kelo.Device.Holzner.Generic", "Quorvane Kelo Device Holzner Generic Class",
       "{10A1615F-D9EB-4901-AE87-EC96C09E2C88}", "{D1A8CB0B-A101-49A1-BE5C-B40CB9795DBC}"},
      {&devices::kDeviceShpGeneric, "{DFF8B43A-0EE5-4F0A-B6B6-574EB1D83D43}", "Quorvane.Kelo.Device.Shp.Generic",
       "Quorvane Kelo Device SHP Generic Class", "{438AF7CF-8870-4DF5-86FB-483BD8455F26}",
       "{BB757B8B-3CCF-462F-90E9-67960657E0EB}"},
      {&devices::kDeviceSteelCoGeneric, "{832718FC-ABE5-4703-A143-44176E206742}",
       "Quorvane.Kelo.Device.SteelCo.Generic", "Quorvane Kelo Device SteelCo Generic Class",
       "{F3080D67-5EA9-4F8E-9787-EFB7FEDE8F4F}", "{F5E0B893-B3BC-45D2-B5AD-6F84B78F7F71}"},
      {&devices::kDeviceMelagGeneric, "{0EDBF327-08B3-473B-AC18-D6B259E791FA}", "Quorvane.Kelo.Device.Melag.Generic",
       "Quorvane Kelo Device Melag Generic Class", "{D000F4AF-3C8D-4E44-BB99-B06CDDDE71D4}",
       "{9B06850D-D4FC-40BA-A8B3-B4B7387211DB}"},
      {&devices::kDeviceOlympusGeneric, "{35B4549E-CF21-4147-9A4D-5E9FD1CEB163}",
       "Quorvane.Kelo.Device.Olympus.Generic", "Quorvane Kelo Device Olympus Generic Class",
       "{4EC5C00E-7173-4210-A9EB-14A8C6DCED14}", "{47BB0ADF-D6D7-4449-9E2E-5A75886220C7}"},
      {&devices::kDeviceHppGeneric, "{FA03B32E-E98A-4600-BC91-FE158EDE5D6B}", "Quorvane.Kelo.Device.Hpl.Generic",
       "Quorvane Kelo Device H+P Generic Class", "{874BD9E5-8D41-45C9-B7B0-E124117C0894}",
       "{0B3AF22D-FA78-4E68-BB53-AC6DEF8D95C4}"},
      {&devices::kDeviceEurondaGeneric, "{5F2A5743-FF5C-4BF2-AAD0-467CB483C212}",
       "Quorvane.Kelo.Device.Euronda.Generic", "Quorvane Kelo Device Euronda Generic Class",
       "{9A153493-9AE3-465E-8820-0ADB27DD42DD}", "{DAB950E2-8CF3-4FC3-BB67-70DA7210A90E}"},
      {&devices::kDeviceWnhGeneric, "{8857A72E-E2AC-4E70-90AA-1582BD5963C4}", "Quorvane.Kelo.Device.WnH.Generic",
       "Quorvane Kelo Device WnH Generic Class", "{0426A7CA-1AB1-479F-B64A-13600AE5D911}",
       "{D540BDC0-F806-4A13-A69B-35A100DA1A76}"},
      {&devices::kDeviceGetingeGeneric, "{5C5E824A-F10E-44D6-A478-FECCF13FC98F}",
       "Quorvane.Kelo.Device.Getinge.Generic", "Quorvane Kelo Device Getinge Generic Class",
       "{CE4A3780-75EF-4657-8350-85D675C9C045}", "{4761F988-A08B-4915-8912-321EF55CDA26}"},
      {&devices::kDeviceHawoGeneric, "{960BD165-91ED-49EE-81E5-475FBF24EFA2}", "Quorvane.Kelo.Device.Hawo.Generic",
       "Quorvane Kelo Device Hawo Generic Class", "{8251F4D8-2F9D-4E24-B9F6-6F299CD23F85}",
       "{30880C12-79BA-4FAF-A14D-2574BCEBC1E5}"},
      {&devices::kDeviceSironaGeneric, "{EA1C7F56-65BB-413E-82BA-DE998D5AFD03}",
       "Quorvane.Kelo.Device.Sirona.Generic", "Quorvane Kelo Device Sirona Generic Class",
       "{867C2B2B-A750-46CB-915A-B43B685ACFD7}", "{A2E00800-D286-47D7-9641-CC799C1A8457}"},
      {&devices::kDeviceQuorvaneDemo, "{87CB59A7-880B-4981-BFA8-7EB7AEA73E49}", "Quorvane.Kelo.Device.Quorvane.Demo",
       "Quorvane Kelo Device Quorvane Demo Class", "{12775892-B04F-4518-A4E3-D9C324024D01}",
       "{885F9D93-B1AA-47A9-B6FC-07D7D8956D42}"},
  };
  // Checks each kit class by itself. This can show that a listed class is wrong or absent, but not
  // that an unlisted one is registered; the comparison of the whole lists after the loop covers
  // that.
  for (const Row& row : rows) {
    // A failure raised inside ExpectRegistered would otherwise point to the same helper for each
    // row. The trace adds the ProgID to the message and lasts until the end of this iteration.
    SCOPED_TRACE(row.prog_id);
    // The older interfaces are listed beside IDevice3 because a client may still ask for IDevice
    // or IDevice2 by id, and COM does not deduce a base interface from a derived one: the object
    // has to answer for each id.
    ExpectRegistered({row.table, row.clsid, row.prog_id, row.text, row.type_library, {kComponent, kDeviceModule},
                      {Guid(row.own_interface), Guid("{548AB808-1C72-45C3-8153-A09110B4A2E6}"),
                       Guid("{BD3F387F-4379-4854-9414-520C33957DBB}"), Guid("{7540DFB4-943C-4FC1-8953-40AAABACFF89}"),
                       IID_IDispatch, IID_ISupportErrorInfo, IID_IConnectionPointContainer},
                      {"{89D00963-82E0-47AA-B8E0-EFE74F8A4249}"}});
  }
  // Starts with the class tested in ZaredModuleClass. With the kit rows and the shell rows added
  // below, the list is meant to name the complete device category.
  std::vector<std::string> expected = {"{9C471E42-72DC-4C98-A775-309CB59C6D9C}"};
  for (const Row& row : rows) expected.emplace_back(row.clsid);
  // The shell classes must be included although this test concerns the kit, since the category
  // does not distinguish how a module is built. Without them, each shell module would appear as an
  // unexpected class.
  for (const ShellRow& row : kShellRows) expected.emplace_back(row.clsid);
  // Asks by category, not by class id, which is what brings in classes that no row mentions.
  std::vector<std::string> registered = RegisteredClassesOf(kDeviceModule);
  // Both lists are sorted so that neither registration order nor row order affects the result.
  // Duplicates survive sorting: a class id entered in two rows makes the expected list one longer
  // and fails the comparison.
  std::sort(registered.begin(), registered.end());
  std::sort(expected.begin(), expected.end());
  // Equality works in both directions. A device class registered without a row fails it, and so
  // does a row whose class is not in the category. Adding or dropping a module therefore means
  // changing the matching table as well.
  EXPECT_EQ(registered, expected);
}

// The modules on the module shell register from their identity rows.
TEST(DeviceIds, ShellModuleClasses) {
  // Repeats the check made for the kit modules, with the identity fetched by name for each row.
  // Shell modules absent from kShellRows are not visited here; they show up in the full comparison
  // of KitModuleClasses.
  for (const ShellRow& row : kShellRows) {
    // Names the deliverable and not the ProgID, so that a failed lookup just below shows the key
    // that was used.
    SCOPED_TRACE(row.deliverable);
    // The table is searched by name, so rows here and entries in kShellModules need not be in the
    // same order.
    std::size_t index = devices::ShellModuleIndex(row.deliverable);
    // Has to be an ASSERT: it leaves the test at once, while an EXPECT would carry on and index
    // past the end of kShellModules in the next statement. The price is that rows after a failed
    // lookup are not checked in that run.
    ASSERT_LT(index, std::size(devices::kShellModules));
    // IdentityOf's result is kept in a named variable because the check below takes a pointer to
    // it. The variable lives until the end of the iteration, beyond the call.
    const ClassIdentity identity = devices::IdentityOf(devices::kShellModules[index]);
    // Apart from the identity's origin, the expectations equal those of the kit modules: same two
    // categories, same shared interfaces, same event interface. A change to the device contract
    // has to be made in all three registration tests.
    ExpectRegistered({&identity, row.clsid, row.prog_id, row.text, row.type_library, {kComponent, kDeviceModule},
                      {Guid(row.own_interface), Guid("{548AB808-1C72-45C3-8153-A09110B4A2E6}"),
                       Guid("{BD3F387F-4379-4854-9414-520C33957DBB}"), Guid("{7540DFB4-943C-4FC1-8953-40AAABACFF89}"),
                       IID_IDispatch, IID_ISupportErrorInfo, IID_IConnectionPointContainer},
                      {"{89D00963-82E0-47AA-B8E0-EFE74F8A4249}"}});
  }
}

// These ids exist in the code as strings, not as GUID structures, and end up in stored data. A
// changed character would still compile, but storages already written would keep the former text
// and no longer match.
TEST(DeviceIds, TextsTheFrameworkWritesIntoDeviceStorages) {
  struct Row {
    // Only a label for the failure message; it is not looked up or compared.
    const char* name;
    const char* code;
    const char* expected;
  } rows[] = {
      {"connection", devices::kClassConnection, "{30AD2539-6998-4344-A544-3F5748E35875}"},
      {"connections", devices::kClassConnections, "{FC077FD3-92D5-4529-BB70-328A9C18BF2F}"},
      {"protocol parameters", devices::kClassProtocolParameters, "{F004006B-EAF6-4949-BBB4-28632F2AA68A}"},
      {"parser", devices::kClassParser, "{E3DB2C09-0199-44E3-AEE7-126BC577A304}"},
      {"service notes", devices::kClassServiceNotes, "{8FCDC1B5-C851-42F5-90AD-F33591F09CDE}"},
      {"socket parameters", devices::kClassSocketParameters, "{99CCD3B8-6BB4-410B-AFEF-69B02AC435F2}"},
      {"serial parameters", devices::kClassSerialParameters, "{C53DAAF7-ED20-4995-9A7F-C033E733D387}"},
      {"file parameters", devices::kClassFileParameters, "{103D8F09-5D36-425C-9001-01F7BB27A9D5}"},
      {"Dot parameters", devices::kClassDotParameters, "{8C9E8570-8C03-4092-A328-1700440712E0}"},
      {"FTP parameters", devices::kClassFtpClientParameters, "{938CA343-0AEC-420A-A952-AF33756FEBF1}"},
      {"serial", devices::kClsidSerial, "{F317311E-CBDC-46D0-A646-18FD81DB509B}"},
      {"socket", devices::kClsidSocket, "{F25CA57E-469C-4252-9FAA-5ADFADF8AB79}"},
      {"file", devices::kClsidFile, "{465FCEFB-65C5-486D-9E75-0FF7BD1B1EF9}"},
      {"trace", devices::kClsidTrace, "{08D15FBB-8E99-4EDF-9579-153B22BDDDF0}"},
      {"Dot", devices::kClsidDot, "{78B95BA9-0001-4F94-A429-54A4B2A4CB88}"},
      {"FTP client", devices::kClsidFtpClient, "{454E11EF-CC00-43F2-B406-CCD6EDD5A5C1}"},
      {"sensor channel", devices::kClsidChannelSensor, "{7B7A5953-53FF-4547-AFE9-8E799370AC24}"},
      {"saturated-steam channel", devices::kClsidChannelSaturatedSteam, "{C6542697-CB42-44D0-8C93-9AAEE1EDCC16}"},
  };
  // Wrapping in std::string makes the comparison one of characters. With a const char* on both
  // sides, EXPECT_EQ would compare addresses, which says nothing about the text.
  for (const Row& row : rows) EXPECT_EQ(std::string(row.code), row.expected) << row.name;
  // The number and dot are part of the stored name. The element called "Connections" below has no
  // such prefix, so do not add or strip it by analogy.
  EXPECT_EQ(std::string(devices::kNameConnection), "0200.Connection");
  EXPECT_EQ(std::string(devices::kNameParser), "Parser");
  // The stored name is singular and hyphenated.
  EXPECT_EQ(std::string(devices::kNameConnectionParameter), "Connection-Parameter");
  EXPECT_EQ(std::string(devices::kNameConnections), "Connections");
  // Also singular in storage, although the constant's name is plural. Follow the text, not the
  // identifier.
  EXPECT_EQ(std::string(devices::kNameProtocolParameters), "Protocol-Parameter");
}

// Ties the constants in the code to the literal ids that the registration tests repeat. If this
// test passes while an interface check fails, the id itself is right and the module's answer to it
// is the place to look.
TEST(DeviceIds, DeviceContract) {
  // The three versions are separate interfaces with unrelated ids. Extending the contract calls
  // for a new id beside these; changing one would leave existing clients asking for an interface
  // no module answers to.
  EXPECT_EQ(Text(IDevice::kIid), "{7540DFB4-943C-4FC1-8953-40AAABACFF89}");
  EXPECT_EQ(Text(IDevice2::kIid), "{BD3F387F-4379-4854-9414-520C33957DBB}");
  EXPECT_EQ(Text(IDevice3::kIid), "{548AB808-1C72-45C3-8153-A09110B4A2E6}");
  // The id a client passes to IConnectionPointContainer::FindConnectionPoint to receive device
  // events, hence its place in a list of its own in the registration checks.
  EXPECT_EQ(Text(DIID__IDeviceEvents), "{89D00963-82E0-47AA-B8E0-EFE74F8A4249}");
}

}  // namespace
}  // namespace kelo::ids_test
