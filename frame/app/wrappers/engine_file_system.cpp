#include "frame/app/wrappers/engine_file_system.h"

#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/contracts/storage_ids.h"
#include "platform/contracts/storage_interfaces.h"
#include "frame/app/wrappers/engine_attach.h"

namespace kelo::app {

using kelo::store::CKeloStoreUnknown;
using kelo::storage::IStreamCreator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::filesystem::IEngineFileSystem;

namespace {

constexpr ULONG kSingleReader = 3;

}  // namespace

bool CEngineFileSystem::Attach() {
  return AttachAs(engine_, engines_ ? engines_->FileSystem() : CComPtr<IEngineFileSystem>());
}

CManagedObjectPtr<CKeloStoreUnknown> CEngineFileSystem::OpenXmlStream(IStream* stream) {
  if (stream == nullptr || !Attach()) return nullptr;
  CComVariant container(static_cast<IUnknown*>(stream));
  CComPtr<IDispatch> storage;
  if (FAILED(engine_->OpenStorageExt(container, kSingleReader, kelo::filesystem::kFileTypeXmlContainer, &storage)) ||
      !storage)
    return nullptr;
  return MakeManaged<CKeloStoreUnknown>(CKeloStorage(storage.Get()));
}

CManagedObjectPtr<CKeloStoreUnknown> CEngineFileSystem::OpenXmlText(const CString& text) {
  CComPtr<IStreamCreator> creator;
  if (FAILED(kelo::com::CreateInstance(kelo::storage::CLSID_ComStreamCreator, creator)) || !creator) return nullptr;
  CComPtr<IDispatch> made;
  CComPtr<IStream> stream;
  if (FAILED(creator->CreateStream(&made)) || !made ||
      FAILED(made->QueryInterface(IStream::kIid, reinterpret_cast<void**>(&stream))) || !stream)
    return nullptr;
  ULONG written = 0;
  if (FAILED(stream->Write(text.GetString(), static_cast<ULONG>(text.GetLength()), &written)) ||
      written != static_cast<ULONG>(text.GetLength()))
    return nullptr;
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  return OpenXmlStream(stream.Get());
}

}  // namespace kelo::app
