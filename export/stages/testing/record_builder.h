// Builders of record sections for the stage tests: sections by class and
// properties with a name, a value and display flags, written the way the
// parsers and the store model write them.
#pragma once

#include <gtest/gtest.h>

#include "corelib/storage_client/kelo_property.h"
#include "corelib/storage_client/kelo_storage.h"
#include "contracts/storage_interfaces.h"

namespace kelo::layout::test {

inline constexpr ULONG kPrinted = spdPrint;
inline constexpr ULONG kPrintedTitle = spdPrint | spdTitle;

// A child named like its class unless a name is given.
inline CKeloStorage AddChild(const CKeloStorage& parent, LPCSTR class_id, LPCSTR name = nullptr) {
  CKeloStorage child = parent.CreateStorage(name ? name : class_id);
  EXPECT_TRUE(child.IsValid()) << (name ? name : class_id);
  EXPECT_TRUE(child.SetClass(class_id));
  return child;
}

inline CKeloProperty AddText(const CKeloStorage& node, ULONG id, LPCSTR name, LPCSTR value, ULONG display) {
  CKeloProperty property = node.CreateProperty(id);
  EXPECT_TRUE(property.SetName(name));
  EXPECT_TRUE(property.SetValueString(value, false, true));
  EXPECT_TRUE(property.SetDisplay(display));
  return property;
}

}  // namespace kelo::layout::test
