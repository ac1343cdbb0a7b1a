#include "parsers/java_stream/java_handles.h"

#include <algorithm>
#include <cstring>

namespace kelo::parsers::java_stream {
namespace {

const JavaClassDesc* DescAt(const std::vector<JavaHandle>& handles, std::int64_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= handles.size()) return nullptr;
  const JavaHandle& handle = handles[static_cast<std::size_t>(index)];
  return handle.kind == JavaHandleKind::kClassDesc ? &handle.desc : nullptr;
}

bool HasData(const JavaClassDesc& desc) {
  if ((desc.flags & kClassSerializable) == 0) return false;
  return !desc.fields.empty() || (desc.flags & kClassWriteMethod) != 0;
}

}  // namespace

bool ClassesWithData(const std::vector<JavaHandle>& handles, std::int64_t desc, std::vector<std::int64_t>& classes) {
  classes.clear();
  const JavaClassDesc* own = DescAt(handles, desc);
  if (own == nullptr) return true;
  if ((own->flags & kClassExternalizable) != 0) {
    classes.push_back(desc);
    return true;
  }
  std::vector<std::int64_t> chain;
  for (std::int64_t at = desc; DescAt(handles, at) != nullptr; at = DescAt(handles, at)->super) {
    if (std::find(chain.begin(), chain.end(), at) != chain.end()) return false;
    chain.push_back(at);
  }
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
    if (HasData(*DescAt(handles, *at))) classes.push_back(*at);
  }
  return true;
}

int PrimitiveWidth(std::uint8_t type) {
  switch (type) {
    case 'B':
    case 'Z': return 1;
    case 'C':
    case 'S': return 2;
    case 'I':
    case 'F': return 4;
    case 'J':
    case 'D': return 8;
    case 'L':
    case '[': return 0;
    default: return -1;
  }
}

std::uint64_t BigEndian(const std::string& bytes, std::size_t width) {
  std::uint64_t number = 0;
  for (std::size_t at = 0; at < width && at < bytes.size(); ++at) {
    number = (number << 8) | static_cast<unsigned char>(bytes[at]);
  }
  return number;
}

JavaValue PrimitiveValue(std::uint8_t type, const std::string& bytes) {
  JavaValue value;
  const std::uint64_t number = BigEndian(bytes, bytes.size());
  switch (type) {
    case 'B': value.kind = JavaValueKind::kUInt8; break;
    case 'C':
    case 'S': value.kind = JavaValueKind::kUInt16; break;
    case 'I': value.kind = JavaValueKind::kUInt32; break;
    case 'J': value.kind = JavaValueKind::kUInt64; break;
    case 'Z':
      value.kind = JavaValueKind::kBoolean;
      value.number = number != 0 ? 1 : 0;
      return value;
    case 'F': {
      const auto bits = static_cast<std::uint32_t>(number);
      float single = 0;
      std::memcpy(&single, &bits, sizeof single);
      value.kind = JavaValueKind::kFloat;
      value.real = single;
      return value;
    }
    case 'D': {
      double real = 0;
      std::memcpy(&real, &number, sizeof real);
      value.kind = JavaValueKind::kDouble;
      value.real = real;
      return value;
    }
    default: return value;
  }
  value.number = number;
  return value;
}

std::uint8_t ArrayElementType(const JavaClassDesc& desc) {
  if (desc.name.size() < 2 || desc.name[0] != '[') return 0;
  return static_cast<std::uint8_t>(desc.name[1]);
}

}  // namespace kelo::parsers::java_stream
