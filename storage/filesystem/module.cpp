// The file-system engine module: the engine, the XML storage object and the
// storage objects over the other maker's documentation files.
#include <iterator>

#include "platform/com/module.h"
#include "storage/filesystem/com_engine_file_system.h"
#include "storage/filesystem/com_storage_variosoft.h"
#include "storage/filesystem/com_storage_variosoft_enum_stat_prop_stg.h"
#include "storage/filesystem/com_storage_variosoft_enum_stat_stg.h"
#include "storage/filesystem/com_storage_variosoft_properties.h"
#include "storage/filesystem/com_storage_xml.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "platform/contracts/storage_ids.h"

namespace kelo::filesystem {
namespace {

// Binds six class registrations to the functions that create their objects and hands the table to
// the module declaration. The engine alone carries the engine-module category beside the component
// one; the other five rows share the one-entry list.
constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, kelo::engines::CATID_KeloEngineModule};
constexpr CATID kStorageCategories[] = {kelo::storage::CATID_KeloComponent};

// Position matters in the last four rows: each array index is paired by hand with a creating
// function, so reordering the array would register a class under another one's identity and still
// compile.
constexpr kelo::com::ClassInfo kClasses[] = {
    kelo::Registration(kEngineFileSystem, kEngineCategories, kelo::com::CreateComponent<CComEngineFileSystem>),
    kelo::Registration(kStorageXml, kStorageCategories, kelo::com::CreateComponent<CComStorageXml>),
    kelo::Registration(kVariosoftClasses[0], kStorageCategories, kelo::com::CreateComponent<CComStorageVariosoft>),
    kelo::Registration(kVariosoftClasses[1], kStorageCategories,
                       kelo::com::CreateComponent<CComStorageVariosoftProperties>),
    kelo::Registration(kVariosoftClasses[2], kStorageCategories,
                       kelo::com::CreateComponent<CComStorageVariosoftEnumStatStg>),
    kelo::Registration(kVariosoftClasses[3], kStorageCategories,
                       kelo::com::CreateComponent<CComStorageVariosoftEnumStatPropStg>),
};
// The rows above name indexes 0 to 3; a fifth entry would otherwise stay unregistered without
// notice. Only the count is checked, not the order.
static_assert(std::size(kVariosoftClasses) == 4);

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::filesystem
