// What a client finds of one component class: the expected identity, written
// down as text, and the checks that compare it with the
// subsystem's ids table, with what the class's module registered and with
// what an object of the class answers when created through the class
// registry.
#pragma once

#include <string>
#include <vector>

#include "platform/contracts/class_identity.h"
#include "platform/base/guid.h"

namespace kelo::ids_test {

// Every class of the system belongs to this category.
inline constexpr const char* kComponent = "{104D8799-1E6E-4ADA-ABB8-D341808B4318}";

// A type library no client names: the module registers one of its own,
// which must be the one of the ids table.
inline constexpr char kOwnTypeLibrary[] = "own";

struct ExpectedClass {
  const ClassIdentity* table;        // the subsystem's row for the class
  const char* clsid;                 // "{...}"
  const char* prog_id;               // version-independent; the versioned one adds ".1"
  const char* description;           // the class text
  const char* type_library;          // "{...}", kOwnTypeLibrary, or null for none
  std::vector<const char*> categories;
  // Each answered by QueryInterface on a new object.
  std::vector<IID> interfaces;
  // Event interfaces with a connection point on a new object.
  std::vector<const char*> connection_points;
  // The default source interface IProvideClassInfo2 names; null: not checked.
  const char* default_source = nullptr;
};

// Parses a braced GUID text; a test failure and GUID_NULL when it is none.
GUID Guid(const char* text);
// The braced upper-case text of a GUID.
std::string Text(const GUID& guid);

// The table row, the registry entries of the class and its ProgIDs, and an
// object created by class id with its interfaces and connection points.
void ExpectRegistered(const ExpectedClass& expected);

// The classes with a "Quorvane." ProgID that the registry lists under the
// category, as texts in ascending order.
std::vector<std::string> RegisteredClassesOf(const char* category);

// The registry's description of the category for the locale; empty when none.
std::string CategoryDescription(const char* category, LCID locale);

}  // namespace kelo::ids_test
