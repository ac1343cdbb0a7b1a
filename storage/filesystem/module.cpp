// The file-system engine module: the engine and the XML storage object.
#include <iterator>

#include "com/module.h"
#include "storage/filesystem/com_engine_file_system.h"
#include "storage/filesystem/com_storage_xml.h"
#include "storage/generic/storage_ids.h"

namespace {

using namespace kelo::filesystem;

constexpr CATID kEngineCategories[] = {kelo::storage::CATID_KeloComponent, kelo::engines::CATID_KeloEngineModule};
constexpr CATID kStorageCategories[] = {kelo::storage::CATID_KeloComponent};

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
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
