// CParserBuffer: the bytes a parser has received and not yet consumed. It
// grows in whole pages of 4096 bytes and never beyond kMaxBufferedBytes.
#pragma once

#include "platform/base/wintypes.h"
#include "corelib/system/managed_object.h"

class CParserBuffer : public CManagedObject {
 public:
  CParserBuffer() = default;
  ~CParserBuffer() override;

  virtual const BYTE* GetData() const { return m_length != 0 ? m_data + m_start : nullptr; }
  virtual unsigned GetLength() const { return m_length; }
  unsigned GetCapacity() const { return m_capacity; }

  // False for no bytes or when memory runs out (nothing changes then).
  bool Append(const BYTE* bytes, unsigned count);
  // Drops bytes from the front; all of them when count reaches the length.
  bool Consume(unsigned count);
  // Frees the memory.
  void Clear();

 private:
  BYTE* m_data = nullptr;
  // Consumed bytes are skipped, not moved: the rest moves to the front only
  // when an append needs the room, so cutting many lines stays linear.
  unsigned m_start = 0;
  unsigned m_length = 0;
  unsigned m_capacity = 0;
};
