// What the module's tests share: the export object created as its callers
// create it, and a job storage as the frame builds one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/corelib/storage_client/kelo_property.h"
#include "export/pdf/export_pdf_interfaces.h"
#include "export/pdf/settings.h"
#include "platform/com/class_factory.h"

namespace kelo::exports::pdf::test {

// By ProgID, with the IID of IExport.
inline CComPtr<IExport> CreateExport() {
  CLSID clsid = GUID_NULL;
  EXPECT_EQ(CLSIDFromProgID(kProgIdExportPdf, &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_ComExportPdf);
  CComPtr<IExport> module;
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IExport::kIid, reinterpret_cast<void**>(&module)), S_OK);
  return module;
}

// The target path, and the options (the stream of the settings given)
// merged in.
inline kelo::corelib::CKeloStorage Job(const std::filesystem::path& target, const CSettings* settings = nullptr) {
  kelo::corelib::CKeloStorage job = kelo::corelib::CKeloStorage::CreateTemporary(kelo::storage::smfSingleWriter);
  EXPECT_TRUE(job.CreateProperty(kJobStoragePathProperty).SetValueString(target.c_str(), false, true));
  if (settings) {
    EXPECT_TRUE(settings->SaveToStorage(job));
  }
  return job;
}

}  // namespace kelo::exports::pdf::test
