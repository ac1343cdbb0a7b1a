// The element and attribute names of the XML storage document, and the
// numeric attributes with the base they are written in.
#pragma once

namespace kelo::filesystem::xml {

inline constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
inline constexpr const char* kStorageStartTag = "<KeloStorage";

inline constexpr const char* kStorageElement = "KeloStorage";
inline constexpr const char* kPropertyElement = "KeloProperty";
inline constexpr const char* kStreamElement = "KeloStream";

inline constexpr const char* kClassAttribute = "Class";
inline constexpr const char* kNameAttribute = "Name";
inline constexpr const char* kSizeAttribute = "Size";
inline constexpr const char* kIdAttribute = "Id";
inline constexpr const char* kValueAttribute = "Value";
inline constexpr const char* kDefaultAttribute = "Default";
inline constexpr const char* kFormatAttribute = "Format";
inline constexpr const char* kMaskAttribute = "Mask";
inline constexpr const char* kFlagsAttribute = "Flags";
inline constexpr const char* kDisplayAttribute = "Display";
inline constexpr const char* kControlAttribute = "Control";
inline constexpr const char* kTypeAttribute = "Type";
inline constexpr const char* kUiAttribute = "Ui";
inline constexpr const char* kEditAttribute = "Edit";
inline constexpr const char* kOriginAttribute = "Origin";
inline constexpr const char* kRangeAttribute = "Range";
inline constexpr const char* kChoicesAttribute = "Choices";

}  // namespace kelo::filesystem::xml
