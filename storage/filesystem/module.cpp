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
#include "contracts/component_categories.h"

namespace {

using namespace kelo::filesystem;

constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, kelo::engines::CATID_KeloEngineModule};
constexpr CATID kStorageCategories[] = {kelo::storage::CATID_KeloComponent};

constexpr kelo::com::ClassInfo Variosoft(std::size_t index, kelo::com::CreateFunction create) {
  const VariosoftClassText& text = kVariosoftClassTexts[index];
  return {.clsid = *text.clsid,
          .prog_id = text.prog_id,
          .version_independent_prog_id = text.current_prog_id,
          .description = text.description,
          .threading_model = "Both",
          .categories = kStorageCategories,
          .category_count = std::size(kStorageCategories),
          .type_library = &LIBID_KeloFileSystem,
          .create = create};
}

constexpr kelo::com::ClassInfo kClasses[] = {
    {.clsid = CLSID_ComEngineFileSystem,
     .prog_id = kEngineFileSystemProgId,
     .version_independent_prog_id = kEngineFileSystemCurrentProgId,
     .description = kEngineFileSystemDescription,
     .threading_model = "Both",
     .categories = kEngineCategories,
     .category_count = std::size(kEngineCategories),
     .type_library = &LIBID_KeloFileSystem,
     .create = kelo::com::CreateComponent<CComEngineFileSystem>},
    {.clsid = CLSID_ComStorageXml,
     .prog_id = kStorageXmlProgId,
     .version_independent_prog_id = kStorageXmlCurrentProgId,
     .description = kStorageXmlDescription,
     .threading_model = "Both",
     .categories = kStorageCategories,
     .category_count = std::size(kStorageCategories),
     .type_library = &LIBID_KeloFileSystem,
     .create = kelo::com::CreateComponent<CComStorageXml>},
    Variosoft(0, kelo::com::CreateComponent<CComStorageVariosoft>),
    Variosoft(1, kelo::com::CreateComponent<CComStorageVariosoftProperties>),
    Variosoft(2, kelo::com::CreateComponent<CComStorageVariosoftEnumStatStg>),
    Variosoft(3, kelo::com::CreateComponent<CComStorageVariosoftEnumStatPropStg>),
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
