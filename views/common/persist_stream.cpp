#include "views/common/persist_stream.h"

#include <cstdint>

namespace kelo::views {
namespace {

HRESULT WriteWord(IStream* stream, std::uint32_t word) {
  const unsigned char bytes[4] = {static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
                                  static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 24)};
  ULONG written = 0;
  const HRESULT hr = stream->Write(bytes, sizeof bytes, &written);
  if (FAILED(hr)) return hr;
  return written == sizeof bytes ? S_OK : STG_E_MEDIUMFULL;
}

HRESULT ReadWord(IStream* stream, std::uint32_t& word) {
  unsigned char bytes[4] = {};
  ULONG read = 0;
  const HRESULT hr = stream->Read(bytes, sizeof bytes, &read);
  if (FAILED(hr)) return hr;
  if (read != sizeof bytes) return E_FAIL;
  word = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  return S_OK;
}

}  // namespace

HRESULT SavePersistentState(IStream* stream, const PersistentState& state) {
  if (!stream) return E_POINTER;
  HRESULT hr = WriteWord(stream, PersistentState::kVersion);
  if (SUCCEEDED(hr)) hr = WriteWord(stream, static_cast<std::uint32_t>(state.extent_cx));
  if (SUCCEEDED(hr)) hr = WriteWord(stream, static_cast<std::uint32_t>(state.extent_cy));
  for (const CComVariant& value : state.values)
    if (SUCCEEDED(hr)) hr = value.WriteToStream(stream);
  return hr;
}

HRESULT LoadPersistentState(IStream* stream, const std::vector<VARTYPE>& types, PersistentState& state) {
  if (!stream) return E_POINTER;
  std::uint32_t version = 0;
  std::uint32_t cx = 0;
  std::uint32_t cy = 0;
  HRESULT hr = ReadWord(stream, version);
  if (FAILED(hr)) return E_FAIL;
  if (version != PersistentState::kVersion) return E_FAIL;
  if (FAILED(ReadWord(stream, cx)) || FAILED(ReadWord(stream, cy))) return E_FAIL;
  PersistentState read;
  read.extent_cx = static_cast<LONG>(cx);
  read.extent_cy = static_cast<LONG>(cy);
  for (VARTYPE type : types) {
    CComVariant value;
    if (FAILED(value.ReadFromStream(stream)) || value.vt != type) return E_FAIL;
    read.values.push_back(value);
  }
  state = std::move(read);
  return S_OK;
}

}  // namespace kelo::views
