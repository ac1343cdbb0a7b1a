/*
 * Checks the local side of the exchange: how fetched instruments, device ids and charges are
 * written to SQLite, and how a raw request is read. The fixture gives each test a fresh database
 * with both schemas. Datasets are built by hand in the shape the ERP jobs return, so no server is
 * needed. The highest id and the return codes matter as much as the rows, because the next fetch
 * starts from that id.
 */
#include "kits/companion/erp/erp_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kits/companion/data/schema.h"
#include "kits/companion/erp/erp_request.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::controller::erp {
namespace {

// Uses the keys a fetch delivers. BESTID is the id plus 1000, so a mix-up of the two columns shows
// in the rows.
std::shared_ptr<const CKeloData> Dataset(std::int32_t erp_id, std::string name, std::string serial) {
  auto dataset = std::make_shared<CKeloData>();
  dataset->Append("@INSTID", erp_id);
  dataset->Append("@BESTID", erp_id + 1000);
  dataset->Append("@TEILNAME", std::move(name));
  dataset->Append("@INSTART", 1);
  dataset->Append("@INSTRISIKO", 2);
  dataset->Append("@INSTSNR", std::move(serial));
  dataset->Append("@INSTHRST", std::string("H"));
  dataset->Append("@INSTLIEF", std::string("L"));
  dataset->Append("@INSTINFO", std::string("I"));
  dataset->Append("@INSTSCHROTT", 0);
  return dataset;
}

class ErpStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(database_.OpenKeyed((folder_ / "set.db").string(), "").ok());
    for (const char* file : {"MastData.db", "SysData.db"}) ASSERT_TRUE(data::ApplySchema(database_, file).ok()) << file;
  }
  // A query that cannot be prepared gives "failed", so it is not mistaken for an empty table.
  std::string Rows(const std::string& sql) const {
    std::optional<kelo::sqlite::Statement> read = database_.Prepare(sql);
    if (!read) return "failed";
    std::string text;
    while (read->Step() == kelo::sqlite::Statement::StepResult::kRow) {
      for (int column = 0; column < read->ColumnCount(); ++column) text += read->ColumnText(column) + (column + 1 < read->ColumnCount() ? "," : ";");
    }
    return text;
  }
  ErpLog Sink() {
    return [this](const std::string& line, ErpFault fault) { lines_.emplace_back(line, fault); };
  }

  // Declared before the database, so it is destroyed only after the database has closed its file.
  kelo::sys::testing::TempFolder folder_{"kelo_erp_store"};
  kelo::sqlite::Database database_;
  std::vector<std::pair<std::string, ErpFault>> lines_;
};

// The command in front of the key's colon decides, in either case. RovuSyncInst is also how
// RovuSyncInstUpdate begins, so comparing the beginning alone would take an update for an insert.
// Any other command gives no write.
TEST_F(ErpStoreTest, TheKeysCommandChoosesTheWrite) {
  EXPECT_EQ(InstrumentWriteOf("RovuSyncInst:RovuCMD#1"), InstrumentWrite::kInsert);
  EXPECT_EQ(InstrumentWriteOf("rovusyncinstupdate:RovuCMD#2"), InstrumentWrite::kUpdate);
  EXPECT_EQ(InstrumentWriteOf("INSTID::17:RovuCMD#3"), InstrumentWrite::kInsertOrUpdate);
  EXPECT_EQ(InstrumentWriteOf("RovuSyncDev:RovuCMD#4"), std::nullopt);
}

TEST_F(ErpStoreTest, FetchedInstrumentsAreInsertedUpdatedAndCounted) {
  const ErpStore store(database_, Sink());
  CKeloData fetched;
  fetched.Append("Dataset", Dataset(41, "O'Brien Schere", ""));
  fetched.Append("Dataset", Dataset(45, "Müller Sieb", "S-45"));
  // Goes in as the highest id known and is raised by the store: 40 becomes 45 after 41 and 45 are
  // stored.
  std::int64_t highest = 40;
  EXPECT_EQ(store.StoreInstruments(InstrumentWrite::kInsert, fetched, highest), 0);
  EXPECT_EQ(highest, 45);
  EXPECT_EQ(Rows("SELECT InstrName, InstrSerial, InstrHasSerial, InstrIsContainer, fkInstrCritID, fkRovuInstID,"
                 " fkRovuBestID FROM tblInstruments ORDER BY fkRovuInstID"),
            "O'Brien Schere,,0,1,2,41,1041;Müller Sieb,S-45,1,1,2,45,1045;");

  CKeloData changed;
  changed.Append("Dataset", Dataset(45, "Sieb neu", "S-45"));
  changed.Append("Dataset", Dataset(17, "Neu", ""));
  // 45 has a row and is renamed, 17 has none and is inserted. The highest id stays 45, as a
  // smaller id must not lower it.
  EXPECT_EQ(store.StoreInstruments(InstrumentWrite::kInsertOrUpdate, changed, highest), 0);
  EXPECT_EQ(highest, 45);
  EXPECT_EQ(Rows("SELECT fkRovuInstID, InstrName FROM tblInstruments ORDER BY fkRovuInstID"),
            "17,Neu;41,O'Brien Schere;45,Sieb neu;");
  // Two stores and this one note leave a single row in tblUpdateExch: storing does not announce
  // the change by itself.
  EXPECT_TRUE(store.NoteInstrumentsChanged("EWM3"));
  EXPECT_EQ(store.SaveCounters(highest, 12), 0);
  EXPECT_EQ(Rows("SELECT MaxID FROM tblRovuInstMaxID"), "45;");
  EXPECT_EQ(Rows("SELECT MaxID FROM tblRovuGertMaxID"), "12;");
  EXPECT_EQ(Rows("SELECT UpdTableName, UpdAction FROM tblUpdateExch"), "tblInstruments,UPDATE;");
}

// The trigger refuses 50, but 60 is still stored. The highest id must stay 0 all the same: at 60,
// the next fetch would ask only for ids above it and 50 would never come again.
TEST_F(ErpStoreTest, AFailedDatasetLeavesNoRowAndKeepsTheHighestId) {
  ASSERT_TRUE(database_.Execute("CREATE TRIGGER refuse BEFORE INSERT ON tblInstruments WHEN NEW.fkRovuInstID = 50"
                                " BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
  const ErpStore store(database_, Sink());
  CKeloData fetched;
  fetched.Append("Dataset", Dataset(50, "Refused", ""));
  fetched.Append("Dataset", Dataset(60, "Later", ""));
  std::int64_t highest = 0;
  EXPECT_EQ(store.StoreInstruments(InstrumentWrite::kInsert, fetched, highest), 1);
  EXPECT_EQ(highest, 0);
  EXPECT_EQ(Rows("SELECT fkRovuInstID FROM tblInstruments"), "60;");
  ASSERT_EQ(lines_.size(), 3u);
  EXPECT_EQ(lines_[1].first.rfind("EWM2: ", 0), 0u) << lines_[1].first;
  EXPECT_EQ(lines_[1].second, ErpFault::kDatabase);
}

// ERP id 77 makes device 3 known, and 0 makes device 4 a new one. A device marked as deleted is
// still listed, with its mark, so that the ERP learns of it.
TEST_F(ErpStoreTest, DevicesSplitByTheirErpIdAndTakeTheIdsTheErpGave) {
  ASSERT_TRUE(database_.Execute("INSERT INTO tblDevices(DevID, DevName, DevDeleted, fkRovuGertID) VALUES"
                                " (3, 'Known', 0, 77), (4, 'New', 1, 0);"));
  const ErpStore store(database_, Sink());
  const std::optional<DeviceLists> lists = store.ReadDevices();
  ASSERT_TRUE(lists.has_value());
  ASSERT_EQ(lists->known.Count(), 1u);
  ASSERT_EQ(lists->fresh.Count(), 1u);
  const auto& fresh = std::get<std::shared_ptr<const CKeloData>>(lists->fresh.At(0)->value);
  EXPECT_EQ(fresh->GetValue("DevName"), "New");
  EXPECT_EQ(fresh->GetValue("DevDeleted"), "1");
  // Shaped like an entry of the device creation's answer. The row is found by DevID, given as text
  // here, and device 3, which the answer does not name, keeps its values.
  auto created = std::make_shared<CKeloData>();
  created->Append("Container", std::string());
  created->Append("DevID", std::string("4"));
  created->Append("fkRovuGertInvNr", std::string("KELO-12"));
  created->Append("fkRovuGertID", 501);
  CKeloData answer;
  answer.Append("Container", std::shared_ptr<const CKeloData>(std::move(created)));
  EXPECT_EQ(store.StoreDeviceIds(answer), 0);
  EXPECT_EQ(Rows("SELECT DevID, fkRovuGertID, fkRovuGertInvNr FROM tblDevices ORDER BY DevID"), "3,77,;4,501,KELO-12;");
}

// 12 holds 13 and 14, 14 holds 15, and 15 holds 12 again, so the walk must not follow an
// instrument twice or it would not end. 16 lies outside and keeps status 3. The whole tree gives
// one log line and one exchange row.
TEST_F(ErpStoreTest, AChargeResetsItsInstrumentAndAllItHoldsOnceEvenInACycle) {
  ASSERT_TRUE(database_
                  .Run("INSERT INTO tblInstruments(InstrID, fkInstrStatID) VALUES (12, 3), (13, 3), (14, 3), (15, 3),"
                       " (16, 3);"
                       "INSERT INTO tblInstrContains(fkInstrParent, fkInstrChild) VALUES (12, 13), (12, 14), (14, 15),"
                       " (15, 12);")
                  .ok());
  const ErpStore store(database_, Sink());
  EXPECT_EQ(store.ResetChargeInstruments(12), 0);
  EXPECT_EQ(Rows("SELECT InstrID, fkInstrStatID FROM tblInstruments ORDER BY InstrID"), "12,1;13,1;14,1;15,1;16,3;");
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].first.find("12"), std::string::npos);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblUpdateExch"), "1;");
}

TEST(ErpRequestTest, TheWordsAndTheLimitDecide) {
  const struct {
    std::string bytes;
    std::string text;
    bool instrument;
    // The text ends at the first zero byte, so the CHRSID behind it does not count; the length 16
    // is given because a plain literal would stop there too. The limit is 8192 bytes: after 8190
    // letters only "CH" is left, and the word is not found.
    bool charge;
  } cases[] = {{"CHRSID:4711", "CHRSID:4711", false, true},
               {"INSTID::17 CHRSID:5", "INSTID::17 CHRSID:5", true, true},
               {std::string("INSTID::9\0CHRSID", 16), "INSTID::9", true, false},
               {"instid chrsid", "instid chrsid", false, false},
               {std::string(8190, 'x') + "CHRSID", std::string(8190, 'x') + "CH", false, false}};
  for (const auto& c : cases) {
    const ErpRequest request = ReadErpRequest(c.bytes);
    EXPECT_EQ(request.text, c.text);
    EXPECT_EQ(request.fetch_instrument, c.instrument) << c.text.substr(0, 20);
    EXPECT_EQ(request.charge_notice, c.charge) << c.text.substr(0, 20);
  }
  // A notice without a readable number gives 0, the value for no charge.
  EXPECT_EQ(ChargeOfNotice("CHRSID:4711"), 4711);
  EXPECT_EQ(ChargeOfNotice("CHRSID"), 0);
  EXPECT_EQ(ChargeOfNotice("CHRSID:x"), 0);
}

}  // namespace
}  // namespace kelo::controller::erp
