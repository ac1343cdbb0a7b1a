// The text export module through its plug-in, created by ProgID as the
// frame and the export engine create it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/contracts/export_ids.h"
#include "export/text/tests/text_record.h"
#include "export/text/text_export_interfaces.h"
#include "platform/com/class_factory.h"
#include "platform/com/error_info.h"
#include "platform/oleaut/bstr.h"
#include "platform/sys/testing/temp_folder.h"

using kelo::exports::IPictureDisp;

using kelo::exports::IExport;
using kelo::exports::IID_IExport;

namespace kelo::text_export {

using kelo::corelib::CKeloStorage;

namespace {

namespace fs = std::filesystem;
using namespace test;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TextExportModule : public ::testing::Test {
 protected:
  void SetUp() override {
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(kelo::exports::kProgIdExportText, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_ComExportText);
    ASSERT_EQ(kelo::com::CreateInstance(clsid, module_), S_OK);
  }

  CComPtr<IExport> module_;
  kelo::sys::testing::TempFolder folder_{"kelo_text_export"};
};

TEST_F(TextExportModule, AnswersTheExportContract) {
  LONG value = 0;
  EXPECT_EQ(module_->get_Value(&value), S_OK);
  EXPECT_EQ(value, 1024);
  EXPECT_EQ(module_->put_Value(5), S_OK);
  EXPECT_EQ(module_->get_Value(&value), S_OK);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(module_->get_Value(nullptr), E_POINTER);

  BSTR page = nullptr;
  ASSERT_EQ(module_->GetGuiClassId(&page), S_OK);
  EXPECT_EQ(std::u16string(page), u"{A67A41B8-E675-4F24-9C46-DB5161580C8F}");
  SysFreeString(page);
  EXPECT_EQ(module_->GetGuiClassId(nullptr), E_INVALIDARG);
  LONG capability = -1;
  EXPECT_EQ(module_->GetCapability(&capability), S_OK);
  EXPECT_EQ(capability, 0);
  EXPECT_EQ(module_->GetCapability(nullptr), E_INVALIDARG);
  // Any object stands in for a picture: the module never looks at it.
  CKeloStorage picture = CKeloStorage::CreateTemporary(kTemporaryMode);
  EXPECT_EQ(module_->SetLogo(reinterpret_cast<IPictureDisp*>(picture.GetDispatch())), E_NOTIMPL);
  EXPECT_EQ(module_->SetLogo(nullptr), E_NOTIMPL);

  CComPtr<IExportText> text;
  EXPECT_EQ(module_->QueryInterface(IID_IExportText, reinterpret_cast<void**>(&text)), S_OK);
  CComPtr<ISupportErrorInfo> errors;
  ASSERT_EQ(module_->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&errors)), S_OK);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IExportText), S_OK);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IExport), S_FALSE);
}

TEST_F(TextExportModule, ExportWritesTheFileTheJobNamesOrNothing) {
  CKeloStorage record = NewRecord();
  AddReport(AddDevice(record), "A\nB\n", 0);

  // No job: nothing to write, and no failure.
  EXPECT_EQ(module_->Export(nullptr, nullptr, record.GetDispatch()), S_OK);
  EXPECT_TRUE(fs::is_empty(folder_.path()));

  // No record: an empty file.
  const fs::path empty = folder_ / "empty.txt";
  EXPECT_EQ(module_->Export(NewJob(empty.string()).GetDispatch(), nullptr, nullptr), S_OK);
  EXPECT_TRUE(fs::exists(empty));
  EXPECT_EQ(fs::file_size(empty), 0u);

  // An object that is no storage does not bind.
  CComPtr<IExport> other;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComExportText, other), S_OK);
  const fs::path refused = folder_ / "refused.txt";
  EXPECT_EQ(module_->Export(NewJob(refused.string()).GetDispatch(), nullptr, other.Get()), E_FAIL);
  EXPECT_EQ(module_->Export(other.Get(), nullptr, record.GetDispatch()), E_FAIL);
  EXPECT_FALSE(fs::exists(refused));

  // With a session object or without one: the same file.
  const fs::path plain = folder_ / "plain.TXT";
  const fs::path with_session = folder_ / "session.txt";
  EXPECT_EQ(module_->Export(NewJob(plain.string()).GetDispatch(), nullptr, record.GetDispatch()), S_OK);
  EXPECT_EQ(module_->Export(NewJob(with_session.string()).GetDispatch(), other.Get(), record.GetDispatch()), S_OK);
  EXPECT_EQ(ReadAll(plain), "A\r\nB\r\n");
  EXPECT_EQ(ReadAll(with_session), ReadAll(plain));

  // A file that cannot be written is a failure the caller hears of.
  std::ofstream(folder_ / "blocker") << "x";
  EXPECT_EQ(module_->Export(NewJob((folder_ / "blocker" / "report.txt").string()).GetDispatch(), nullptr,
                            record.GetDispatch()),
            E_FAIL);

  // Another extension: no file, still no failure.
  const fs::path pdf = folder_ / "record.pdf";
  EXPECT_EQ(module_->Export(NewJob(pdf.string()).GetDispatch(), nullptr, record.GetDispatch()), S_OK);
  EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
}  // namespace kelo::text_export
