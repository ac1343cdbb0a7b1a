// The registry operations in C++ terms, shared by the wide and ANSI forms.
#pragma once

#include <string>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/registry/registry_key.h"

namespace kelo::registry::detail {

LONG OpenKey(HKEY key, const std::u16string* subKey, REGSAM access, PHKEY result);
LONG CreateKey(HKEY key, const std::u16string* subKey, REGSAM access, PHKEY result, DWORD* disposition);
LONG SetValue(HKEY key, const std::u16string& name, DWORD type, std::vector<BYTE> data);
LONG QueryValue(HKEY key, const std::u16string& name, RegistryValue& value);
LONG EnumKey(HKEY key, DWORD index, std::u16string& name);
LONG EnumValue(HKEY key, DWORD index, RegistryValue& value);

// The hold of a ChangeBatch over every hive, those opened later included.
// HoldHives answers false when a hold is on already; ReleaseHives writes
// (`keep`) or forgets the changes and answers the first error.
bool HoldHives();
LONG ReleaseHives(bool keep);

// Copies `bytes` into a caller's buffer by the Windows rules: a null buffer
// asks for the size; a short one answers ERROR_MORE_DATA with the size.
LONG DeliverData(const std::vector<BYTE>& bytes, BYTE* data, DWORD* size);

}  // namespace kelo::registry::detail
