// The handle table of one stream and what each handle keeps for later
// references: a string's value, a class descriptor, the events of an
// object's or array's data for replay. Internal to the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "parsers/java_stream/java_stream_event.h"

namespace kelo::parsers::java_stream {

// Class descriptor flags of the protocol.
inline constexpr std::uint8_t kClassWriteMethod = 0x01;
inline constexpr std::uint8_t kClassSerializable = 0x02;
inline constexpr std::uint8_t kClassExternalizable = 0x04;
inline constexpr std::uint8_t kClassBlockData = 0x08;

// The first handle a stream gives out.
inline constexpr std::uint32_t kBaseHandle = 0x7E0000;
inline constexpr std::int64_t kNoHandle = -1;

struct JavaFieldDesc {
  std::uint8_t type = 0;
  std::string name;
};

struct JavaClassDesc {
  std::string name;
  std::uint8_t flags = 0;
  std::vector<JavaFieldDesc> fields;
  std::int64_t super = kNoHandle;
};

// One kept event in a compact form that names what the handle table holds
// already (class and field names by their descriptor, a string value by its
// handle), or (expand >= 0) the place where the data of another handle
// belongs: an object read inline, or a reference that was replayed.
struct JavaKeptEvent {
  std::int64_t expand = kNoHandle;
  std::int64_t desc = kNoHandle;          // the descriptor of the class or field name
  std::int64_t value_handle = kNoHandle;  // the value is this handle's value
  std::uint64_t number = 0;               // the value's number; kBytes: a reference's four bytes
  double real = 0;
  std::int32_t field = -1;                // field_name: desc's field; -1 class_name
  std::uint8_t flags = 0;
  std::uint8_t element_type = 0;
  std::uint8_t field_type = 0;
  bool has_element_type = false;
  bool has_field_type = false;
  bool has_name = false;
  bool has_value = false;
  JavaValueKind kind = JavaValueKind::kEmpty;
};

// Where the items of an event that is kept come from.
struct JavaEventSource {
  std::int64_t desc = kNoHandle;
  std::int32_t field = -1;
  std::int64_t value_handle = kNoHandle;
};

enum class JavaHandleKind { kString, kClassDesc, kObject, kArray, kEnum, kClass };

struct JavaHandle {
  JavaHandleKind kind = JavaHandleKind::kObject;
  JavaValue value;             // kString: the string
  JavaClassDesc desc;          // kClassDesc (a proxy descriptor has no name and no fields)
  std::vector<JavaKeptEvent> events;  // kObject, kArray: the data's events
};

// The classes whose data an object of class desc holds, topmost superclass
// first: for an externalizable class the class alone, otherwise every
// serializable class of the chain that has fields or a write method.
// False on a superclass chain that comes back to itself.
bool ClassesWithData(const std::vector<JavaHandle>& handles, std::int64_t desc, std::vector<std::int64_t>& classes);

// Bytes of a field or array element of this type code; 0 for an object or
// array ('L', '['), -1 for a code the protocol does not know.
int PrimitiveWidth(std::uint8_t type);
// The value of a primitive read from its big-endian bytes.
JavaValue PrimitiveValue(std::uint8_t type, const std::string& bytes);
// Big-endian unsigned number of the first width bytes.
std::uint64_t BigEndian(const std::string& bytes, std::size_t width);
// The element type of an array class ("[I" gives 'I'); 0 when the name has
// none.
std::uint8_t ArrayElementType(const JavaClassDesc& desc);

}  // namespace kelo::parsers::java_stream
