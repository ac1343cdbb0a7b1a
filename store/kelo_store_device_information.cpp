#include "store/kelo_store_device_information.h"

#include "store/section_table.h"

using kelo::store::Section;

LPCSTR CKeloStoreDeviceInformation::GetClassId() { return kelo::store::SectionClass(Section::Information); }
LPCSTR CKeloStoreDeviceInformation::GetStorageName() { return kelo::store::SectionName(Section::Information); }
