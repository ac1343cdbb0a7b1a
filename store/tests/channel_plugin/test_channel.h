// The channel of the store model's tests, as its clients see it.
#pragma once

#include "platform/base/guid.h"

// {5A1C3E27-8B4D-4F60-9C21-7D3E5F6A8B90}
inline constexpr CLSID CLSID_StoreTestChannel = {
    0x5A1C3E27, 0x8B4D, 0x4F60, {0x9C, 0x21, 0x7D, 0x3E, 0x5F, 0x6A, 0x8B, 0x90}};
inline constexpr const char* kStoreTestChannelClassText = "{5A1C3E27-8B4D-4F60-9C21-7D3E5F6A8B90}";

// The same component outside the channel category.
// {5A1C3E27-8B4D-4F60-9C21-7D3E5F6A8B91}
inline constexpr CLSID CLSID_StoreTestOtherClass = {
    0x5A1C3E27, 0x8B4D, 0x4F60, {0x9C, 0x21, 0x7D, 0x3E, 0x5F, 0x6A, 0x8B, 0x91}};
inline constexpr const char* kStoreTestOtherClassText = "{5A1C3E27-8B4D-4F60-9C21-7D3E5F6A8B91}";
