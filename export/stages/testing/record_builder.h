// Builders of record sections for the stage tests: sections by class and
// properties with a name, a value and display flags, written the way the
// parsers and the store model write them.
#pragma once

#include <gtest/gtest.h>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/storage_interfaces.h"

namespace kelo::layout::test {

inline constexpr ULONG kPrinted = kelo::storage::spdPrint;
inline constexpr ULONG kPrintedTitle = kelo::storage::spdPrint | kelo::storage::spdTitle;

// A child named like its class unless a name is given.
inline kelo::corelib::CKeloStorage AddChild(const kelo::corelib::CKeloStorage& parent, LPCSTR class_id, LPCSTR name = nullptr) {
  kelo::corelib::CKeloStorage child = parent.CreateStorage(name ? name : class_id);
  EXPECT_TRUE(child.IsValid()) << (name ? name : class_id);
  EXPECT_TRUE(child.SetClass(class_id));
  return child;
}

inline kelo::corelib::CKeloProperty AddText(const kelo::corelib::CKeloStorage& node, ULONG id, LPCSTR name, LPCSTR value, ULONG display) {
  kelo::corelib::CKeloProperty property = node.CreateProperty(id);
  EXPECT_TRUE(property.SetName(name));
  EXPECT_TRUE(property.SetValueString(value, false, true));
  EXPECT_TRUE(property.SetDisplay(display));
  return property;
}

}  // namespace kelo::layout::test
