// For module authors: a row of a module's class table made from a class
// identity, so that what a module registers is what its subsystem's ids
// table says.
//
//   constexpr CATID kCategories[] = {kelo::storage::CATID_KeloComponent, CATID_KeloProtocol};
//   constexpr kelo::com::ClassInfo kClasses[] = {
//       kelo::Registration(kelo::protocols::kProtocolJumo, kCategories, CreateComponent<CComJumo>)};
#pragma once

#include <span>

#include "platform/contracts/class_identity.h"
#include "platform/com/module.h"

namespace kelo {

// In-process, threading model "Both", programmable.
constexpr com::ClassInfo Registration(const ClassIdentity& identity, std::span<const CATID> categories,
                                      com::CreateFunction create) {
  return {.clsid = *identity.clsid,
          .prog_id = identity.prog_id,
          .version_independent_prog_id = identity.version_independent_prog_id,
          .description = identity.description,
          .threading_model = "Both",
          .categories = categories.data(),
          .category_count = categories.size(),
          .type_library = identity.type_library,
          .create = create};
}

}  // namespace kelo
