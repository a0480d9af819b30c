// The radio models in one table: one descriptor per radio type and control unit
// with the facts the menus, worksheets, reports, transfers and simulators need.
// Code asks the descriptor instead of switching on the type.
#pragma once

#include "model/radio_type.h"

// The three memory layouts the radios use. Types B and C share one; the control
// units, which have no radio memory, count as the B/C layout wherever one is asked.
enum class EepromLayout { type_p, type_a, type_bc };

// How the radio link moves an image: whole 128-byte sections (Types P and A), one
// addressed byte at a time (Types B and C), or the control unit link.
enum class LinkMethod { blocks, bytes, control_unit };

// Which radio option fields the configuration worksheet shows, and which option
// block the summary and the printed report give.
enum class OptionFields { type_p, type_a, type_bc, none };

struct RadioModel {
    RadioType type;
    const char* report_name;      // "Mobile Type A"; empty for the control units
    const char* cli_name;         // the name a command line gives: "P", "A", "B", "C", "kdx-unit", "corvane-unit"
    bool control_unit;
    int system_count;             // systems the radio holds; a control unit keeps the radio's count
    EepromLayout layout;
    LinkMethod link;
    bool link_check_before_read;  // the link check runs before a read (all radios but Type P)
    OptionFields option_fields;
    bool type_a_record_layout;    // KDX and conventional worksheets in the Type A arrangement
    bool alpha_tag_labels;        // system labels are called "AlphaTag" (else "Note")
    // Optional items of the Edit menu the type offers.
    bool unit_ids_item;
    bool phone_items;
    bool test_channels_item;
};

inline constexpr RadioModel radio_models[] = {
    {RadioType::type_p, "Portable Type P", "P", false, 14, EepromLayout::type_p, LinkMethod::blocks, false,
     OptionFields::type_p, false, true, true, true, true},
    {RadioType::type_a, "Mobile Type A", "A", false, 10, EepromLayout::type_a, LinkMethod::blocks, true,
     OptionFields::type_a, true, false, false, false, true},
    {RadioType::type_b, "Mobile Type B", "B", false, 16, EepromLayout::type_bc, LinkMethod::bytes, true,
     OptionFields::type_bc, false, false, true, false, true},
    {RadioType::kdx_control_unit, "", "kdx-unit", true, 16, EepromLayout::type_bc, LinkMethod::control_unit, true,
     OptionFields::none, false, false, false, false, false},
    {RadioType::corvane_control_unit, "", "corvane-unit", true, 16, EepromLayout::type_bc,
     LinkMethod::control_unit, true, OptionFields::none, false, false, false, false, false},
    {RadioType::type_c, "Mobile Type C", "C", false, 16, EepromLayout::type_bc, LinkMethod::bytes, true,
     OptionFields::type_bc, false, false, true, false, true},
};

// The table is in the order of the settings-file digits.
static_assert(sizeof(radio_models) / sizeof(radio_models[0]) == 6);
static_assert(radio_models[0].type == RadioType::type_p && radio_models[1].type == RadioType::type_a &&
              radio_models[2].type == RadioType::type_b && radio_models[3].type == RadioType::kdx_control_unit &&
              radio_models[4].type == RadioType::corvane_control_unit && radio_models[5].type == RadioType::type_c);

constexpr const RadioModel& radio_model(RadioType t) { return radio_models[static_cast<int>(t)]; }

inline bool is_control_unit(RadioType t) { return radio_model(t).control_unit; }

// Systems each radio model holds.
inline int system_count_of(RadioType t) { return radio_model(t).system_count; }
