// The plug-in's class table: every class of the storage object model,
// creatable by class id and ProgID.
#include <iterator>

#include "platform/com/module.h"
#include "storage/generic/com_kelo_enumerators.h"
#include "storage/generic/com_kelo_property.h"
#include "storage/generic/com_kelo_storage.h"
#include "storage/generic/com_kelo_stream.h"
#include "storage/generic/com_storage_creator.h"
#include "platform/contracts/class_registration.h"
#include "platform/contracts/component_categories.h"
#include "platform/contracts/storage_ids.h"

namespace kelo::storage {

namespace {

constexpr CATID kCategories[] = {CATID_KeloComponent};

// Takes the identity at place i of kClassIdentities and joins it with the function that creates
// the class. kClasses is constexpr, so an index past the end of the identities stops the build
// instead of reading beyond the table.
constexpr kelo::com::ClassInfo Entry(std::size_t i, kelo::com::CreateFunction create) {
  return kelo::Registration(kClassIdentities[i], kCategories, create);
}

// In the order of kClassIdentities.
constexpr kelo::com::ClassInfo kClasses[] = {
    Entry(0, kelo::com::CreateComponent<CComKeloStorage>),
    Entry(1, kelo::com::CreateComponent<CComStorageCreator>),
    Entry(2, kelo::com::CreateComponent<CComStreamCreator>),
    Entry(3, kelo::com::CreateComponent<CComKeloProperty>),
    Entry(4, kelo::com::CreateComponent<CComKeloStream>),
    Entry(5, kelo::com::CreateComponent<CComKeloStorageEnumerator>),
    Entry(6, kelo::com::CreateComponent<CComKeloStreamEnumerator>),
    Entry(7, kelo::com::CreateComponent<CComKeloPropertyEnumerator>),
};
// Identities and creators are matched by position alone. This catches a class added to one table
// and not to the other, but not two entries in the wrong order: with the functions of Entry(3) and
// Entry(4) exchanged, the sizes would still agree.
static_assert(std::size(kClasses) == std::size(kClassIdentities));

}  // namespace

KELO_DECLARE_MODULE(kClasses);

}  // namespace kelo::storage
