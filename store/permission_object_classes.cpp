// The permission classes by the names of their objects, in the order in
// which a permission list tests a name.
#include "store/kelo_store_links.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_object_device.h"
#include "store/kelo_store_object_users.h"

namespace kelo::store {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

// Gives the classes in the table a factory of one signature: T is built on the storage but handed
// out as the base CKeloStoreObject, so a single function pointer type fits each row. A class added
// to the table therefore has to be usable as a CKeloStoreObject.
template <class T>
CManagedObjectPtr<CKeloStoreObject> Make(const CKeloStorage& storage) {
  return MakeManagedAs<CKeloStoreObject, T>(storage);
}

// clang-format off
constexpr PermissionObjectClass kClasses[] = {
    {"Rlqthb14FmybutonOlsqn3c1Ff", "CKeloStoreObjectRecord", &Make<CKeloStoreObjectRecord>},
    {"U6r3zuapAjmqqmm5Pz177tjxFi", "CKeloStoreObjectDevice", &Make<CKeloStoreObjectDevice>},
    {"RsxbopgfJptwugwgNh5epsh3Me", "CKeloStoreObjectAudit", &Make<CKeloStoreObjectAudit>},
    {"Fdisajnq3upeu34kBypcd5rhJg", "CKeloStoreObjectGroup", &Make<CKeloStoreObjectGroup>},
    {"Qxc3qvhqK2gguwclYk3w00bx1f", "CKeloStoreObjectUser", &Make<CKeloStoreObjectUser>},
    {"AnkwgpswGdfsuywvMm1zh2myKb", "CKeloStoreObjectCompany", &Make<CKeloStoreObjectCompany>},
    {"N32ouu4pMqf3egsoAqx30g11Id", "CKeloStoreObjectApplication", &Make<CKeloStoreObjectApplication>},
    {"D0wo2je3Uynzels1YdkqsfflYa", "CKeloStoreObjectSettings", &Make<CKeloStoreObjectSettings>},
    {"2bt140ghD3fgucc1UbfvpxxqIe", "CKeloStoreObjectUserSettings", &Make<CKeloStoreObjectUserSettings>},
    {"P3esjb3l3k4juh0xU5ecpf2s0g", "CKeloStoreObjectSecurity", &Make<CKeloStoreObjectSecurity>},
    {"Aunnxp3aRpztunczQvhrre5wWg", "CKeloStoreObjectLink", &Make<CKeloStoreObjectLink>},
    {"2ssc02tf2nr2egg0Owtlq0baGd", "CKeloStoreObjectLabel", &Make<CKeloStoreObjectLabel>},
};
// clang-format on

}  // namespace

// The span views a constant table that lives as long as the program, so a caller may keep it and
// nothing is copied. Its length follows the table, so a new row needs no count changed, but its
// place decides which names are tested before it.
std::span<const PermissionObjectClass> PermissionObjectClasses() { return kClasses; }

}  // namespace kelo::store
