#include "frame/app/kelo_xml.h"

#include "platform/atl/ccomvariant.h"
#include "platform/stg/memory_stream.h"
#include "store/kelo_store_file.h"

namespace kelo::app {

using kelo::store::CKeloStoreFile;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

using kelo::filesystem::IEngineFileSystem;
using kelo::filesystem::IStorageXml;
using kelo::filesystem::fsafSingleWriterMultiReader;

CComPtr<IStream> CKeloXml::StorageToStream(IEngineFileSystem* files, const CKeloStorage& storage, ULONG flags) {
  if (!storage.IsValid()) return nullptr;
  CComPtr<IStream> stream;
  if (!files || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) || !stream) return nullptr;
  CComPtr<IDispatch> created;
  CComVariant container(static_cast<IUnknown*>(stream.Get()));
  if (FAILED(files->CreateStorageExt(container, fsafSingleWriterMultiReader, kelo::filesystem::kFileTypeXmlContainer,
                                     &created)) ||
      !created)
    return nullptr;
  {
    CKeloStorage xml(created.Get());
    created = nullptr;
    if (flags != 0) {
      CComPtr<IStorageXml> writer;
      xml.GetUnknown()->QueryInterface(IStorageXml::kIid, reinterpret_cast<void**>(&writer));
      if (writer) writer->SetFlags(flags);
    }
    bool copied = false;
    if (storage.GetParent().IsValid()) {
      copied = xml.AddCopyOf(storage, true);
    } else {
      copied = xml.SetClass(storage.GetClass()) && xml.AddCopyOf(storage, false);
    }
    if (!copied) return nullptr;
  }
  // The document stands complete in the stream once the XML storage is
  // gone; its reader starts at the beginning.
  LARGE_INTEGER start{};
  if (FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return nullptr;
  return stream;
}

CComPtr<IStream> CKeloXml::PropertyToStream(IEngineFileSystem* files, const CKeloProperty& property, ULONG flags) {
  if (!property.IsValid()) return nullptr;
  CKeloStoreFile file;
  if (!file.Create(smfSingleWriter)) return nullptr;
  const CKeloStorage parent = property.GetParent();
  const CKeloStorage holder = file.GetStorage().CreateStorage(parent.GetName());
  if (!holder.IsValid() || !holder.SetClass(parent.GetClass())) return nullptr;
  const CKeloProperty copy = holder.CreateProperty(property.GetId());
  if (!copy.IsValid() || !copy.CopyDefinition(property, false)) return nullptr;
  return StorageToStream(files, holder, flags);
}

std::string CKeloXml::StreamToText(IStream* stream) {
  if (stream == nullptr) return {};
  LARGE_INTEGER zero{};
  ULARGE_INTEGER end{};
  if (FAILED(stream->Seek(zero, STREAM_SEEK_END, &end)) || FAILED(stream->Seek(zero, STREAM_SEEK_SET, nullptr)))
    return {};
  std::string text(static_cast<std::size_t>(end.QuadPart), '\0');
  ULONG read = 0;
  if (!text.empty() && FAILED(stream->Read(text.data(), static_cast<ULONG>(text.size()), &read))) return {};
  text.resize(read);
  return text;
}

std::string CKeloXml::StorageToText(IEngineFileSystem* files, const CKeloStorage& storage, ULONG flags) {
  return StreamToText(StorageToStream(files, storage, flags));
}

}  // namespace kelo::app
