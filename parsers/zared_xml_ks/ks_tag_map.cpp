/*
 * Fills the tag map that links element paths and tag ids in both directions: the parse data turns
 * the current path into an id to choose what to do, and an id back into a path to use as a key in
 * its value maps. The table is the only source of these pairs and is loaded once per map, in the
 * constructor.
 */
#include "parsers/zared_xml_ks/ks_tag_map.h"

#include <utility>

namespace kelo::parsers::zared_ks {
namespace {

// The numbers must agree with KsTag, which the code switches on. Paths run from the root down,
// joined by "|", in the form the tag stack gives. Ids 1 to 18 must stay together, as the parse
// data takes them as one range, and 3 to 18 also in order, as each picks its label by its distance
// from 3. There is no id 46. The last two are keys only: 48 is set in the block map and 49 in the
// device information.
constexpr std::pair<int, const char*> kTags[] = {
    {0, "info"},
    {1, "info|device|el_fabnr"},
    {2, "info|device|el_type"},
    {3, "info|device|sw_id"},
    {4, "info|device|sw_version"},
    {5, "info|device|sw_id_extended|sw_id_bae"},
    {6, "info|device|sw_id_extended|sw_id_bae_version"},
    {7, "info|device|sw_id_extended|sw_id_slt"},
    {8, "info|device|sw_id_extended|sw_id_slt_version"},
    {9, "info|device|sw_id_extended|sw_id_rk"},
    {10, "info|device|sw_id_extended|sw_id_rk_version"},
    {11, "info|device|sw_id_extended|sw_id_fu"},
    {12, "info|device|sw_id_extended|sw_id_fu_version"},
    {13, "info|device|sw_id_extended|sw_version_lfmmc"},
    {14, "info|device|sw_id_extended|sw_test_version_lfmmc"},
    {15, "info|device|sw_id_extended|sw_language_project_id"},
    {16, "info|device|sw_id_extended|sw_washing_technology_number"},
    {17, "info|device|sw_id_extended|sw_id_xkm"},
    {18, "info|device|sw_id_extended|sw_id_xkm_version"},
    {19, "process_data_graphic"},
    {20, "process_data_graphic|id"},
    {21, "process_data_graphic|state"},
    {22, "process_data_graphic|time_start"},
    {23, "process_data_graphic|time_end"},
    {24, "process_data_graphic|record_count_offset"},
    {25, "process_data_graphic|record_count_length"},
    {26, "process_data_graphic|record_count_total"},
    {27, "process_data_graphic|record_interval"},
    {28, "process_data_graphic|record_table"},
    {29, "process_data_graphic|record_table|record"},
    {30, "process_data_graphic|record_table|record|val"},
    {31, "process_data_block"},
    {32, "process_data_block|id"},
    {33, "process_data_block|state"},
    {34, "process_data_block|time_start"},
    {35, "process_data_block|time_end"},
    {36, "process_data_block|event_item_count"},
    {37, "process_data_block|program|text"},
    {38, "process_data_block|program_type|val"},
    {39, "process_data_block|result_overall|val"},
    {40, "process_data_block|result_overall|text"},
    {41, "process_data_block|result_spray_arms|text"},
    {42, "process_data_block|result_cleaning_pressure|text"},
    {43, "process_data_block|result_A0_value|text"},
    {44, "process_data_block|result_conductivity|text"},
    {45, "process_data_block|event_item_table|event_item"},
    {47, "process_data_block|event_item_table|event_item|program_free_text|program_free_text_string"},
    {48, "Kelo|ProgramName"},
    {49, "Kelo|CycleId"},
};

}  // namespace

CXmlTagMapZaredKs::CXmlTagMapZaredKs() {
  // The pairs hold the id first, but AddTag takes the path first.
  for (const auto& [id, path] : kTags) AddTag(path, id);
}

}  // namespace kelo::parsers::zared_ks
