// The option fields' checks, the kill option list, the Type P option checks on
// accept and the copy-back of an accepted worksheet.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "checks/radio_options.h"

namespace {

// Finds a field by id, so the tests do not depend on its position in the type's list. The
// reference leads to an entry reached through the local list, so the entries have to outlive that
// list object.
const OptionField& field_of(RadioType type, OptionId id)
{
    OptionFieldList list = option_fields(type);
    for (int i = 0; i < list.count; ++i) {
        if (list.fields[i].id == id) return list.fields[i];
    }
    // Marks the test as failed without stopping it, and the function must still return a
    // reference. The first entry serves for that, so the type asked for needs a list that is not
    // empty.
    ADD_FAILURE() << "no such field";
    return list.fields[0];
}

RadioConfiguration fresh()
{
    RadioConfiguration c{};
    // Puts in the defaults the tests build on, such as band 800; zeroed memory alone would not
    // give them.
    clear_configuration(c);
    return c;
}

TEST(OptionFields, CountsOrderColumnsAndTopicsPerType)
{
    // Each field's prompt starts in the column of its summary line.
    const std::vector<int> type_bc_columns(10, 4);
    // The position in topics and columns is the field number, so both need at least count entries.
    struct Case {
        RadioType type;
        int count;
        // Position of "Corv Kill" in the topics, or -1 for a type without that field.
        int kill_field;
        std::vector<const char*> topics;
        std::vector<int> columns;
    } cases[] = {
        {RadioType::type_p, 20, 17,
         {"MHZ", "Return Hang", "Tx Scan", "Rx Scan", "Tx Time", "Home Sys", "Home Grp", "RTN", "Conv Dis",
          "KDX Scan", "KDX CTLK", "KDX SS", "Phone Sys", "Phone Grp", "Grp Alpha", "Corv Rvrt", "Corv Scan",
          "Corv Kill", "Auto Reg", "Queuing"},
         {2, 2, 2, 2, 2, 2, 2, 2, 2, 41, 41, 41, 41, 41, 41, 41, 41, 41, 41, 41}},
        {RadioType::type_b, 10, 7,
         {"MHZ", "Auxiliary", "Tx Time", "Conv Dis", "Corv Rvrt", "Corv Scan", "Osprey Scan", "Corv Kill",
          "Auto Reg", "Queuing"},
         type_bc_columns},
        {RadioType::type_c, 10, 7,
         {"MHZ", "Auxiliary", "Tx Time", "Conv Dis", "Corv Rvrt", "Corv Scan", "Osprey Scan", "Corv Kill",
          "Auto Reg", "Queuing"},
         type_bc_columns},
        {RadioType::type_a, 5, -1, {"MHZ", "Scan Dis", "KDX Scan", "Tx Time", "Conv Dis"}, {2, 2, 42, 2, 42}},
        {RadioType::kdx_control_unit, 0, -1, {}, {}},
    };
    for (const Case& c : cases) {
        OptionFieldList list = option_fields(c.type);
        // Fatal on purpose: with a longer list than expected, the loop below would read past the
        // end of topics and columns.
        ASSERT_EQ(list.count, c.count);
        EXPECT_EQ(kill_option_field(c.type), c.kill_field);
        for (int i = 0; i < list.count; ++i) {
            // Compares the text; EXPECT_EQ on two char pointers would compare addresses.
            EXPECT_STREQ(list.fields[i].help_topic, c.topics[i]) << i;
            EXPECT_EQ(list.fields[i].column, c.columns[i]) << i;
        }
    }
}

// Fields 0 to 8 form the left column and the later ones the right, and each target is the number
// of the field beside it.
TEST(OptionFields, TypePCrossColumnTargets)
{
    OptionFieldList p = option_fields(RadioType::type_p);
    // The fourth entry is -1 because field 3 has no neighbour. From there on the pairing shifts by
    // one, so field 4 goes to 12 where field 2 went to 11.
    const int right[] = {9, 10, 11, -1, 12, 13, 14, 15, 16};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(p.fields[i].right, right[i]) << i;
    // The same pairs read backwards, starting at field 9: field 12 uses left[3], which is 4. Field
    // 3 is missing since nothing leads to it.
    const int left[] = {0, 1, 2, 4, 5, 6, 7, 8};
    for (int i = 9; i <= 16; ++i) EXPECT_EQ(p.fields[i].left, left[i - 9]) << i;
    // Fields from 17 on lie below the end of the left column, and the first of them has no target
    // there.
    EXPECT_EQ(p.fields[17].left, -1);
}

TEST(OptionChecks, Timeout)
{
    // Accepted values are half steps from 0.5 to 5.0, so 2.3 and 4.9 fail although they lie in
    // range. NAN compares false with everything, and 1e300 does not fit an integer, so neither may
    // slip through a range test or a conversion.
    struct {
        double value;
        bool ok;
    } cases[] = {{0.5, true}, {5.0, true}, {2.5, true}, {3.0, true}, {2.3, false}, {5.5, false},
                 {0.0, false}, {0.4, false}, {4.9, false}, {-1.0, false}, {NAN, false}, {1e300, false}};
    for (auto& c : cases) EXPECT_EQ(timeout_value_ok(c.value), c.ok) << c.value;
}

// Each row changes one option on fresh defaults. Zero is refused as a home system but accepted as
// a phone system, where it stands for none, and letters are matched by case: 'h' is taken for the
// auxiliary switch, 'y' is refused for a yes/no option.
TEST(OptionChecks, EachFieldOnTheWorkingCopy)
{
    struct Case {
        RadioType type;
        OptionId id;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*set)(RadioOptions&);
        OptionVerdict verdict;
    } cases[] = {
        {RadioType::type_b, OptionId::band, [](RadioOptions& o) { o.band = 850; }, OptionVerdict::refuse},
        {RadioType::type_b, OptionId::band, [](RadioOptions& o) { o.band = 800; }, OptionVerdict::accept},
        {RadioType::type_b, OptionId::band, [](RadioOptions& o) { o.band = 900; }, OptionVerdict::accept_band_info},
        {RadioType::type_p, OptionId::return_hang_time, [](RadioOptions& o) { o.return_hang_time = 0; }, OptionVerdict::refuse},
        {RadioType::type_p, OptionId::return_hang_time, [](RadioOptions& o) { o.return_hang_time = 8; }, OptionVerdict::accept},
        {RadioType::type_p, OptionId::tx_scan_delay, [](RadioOptions& o) { o.tx_scan_delay = 9; }, OptionVerdict::refuse},
        {RadioType::type_b, OptionId::rx_scan_delay, [](RadioOptions& o) { o.rx_scan_delay = 1; }, OptionVerdict::accept},
        {RadioType::type_p, OptionId::home_system, [](RadioOptions& o) { o.home_system = 0; }, OptionVerdict::refuse},
        {RadioType::type_p, OptionId::home_system, [](RadioOptions& o) { o.home_system = 14; }, OptionVerdict::accept},
        {RadioType::type_p, OptionId::home_system, [](RadioOptions& o) { o.home_system = 15; }, OptionVerdict::refuse},
        {RadioType::type_p, OptionId::home_group, [](RadioOptions& o) { o.home_group = 11; }, OptionVerdict::accept},
        {RadioType::type_p, OptionId::home_group, [](RadioOptions& o) { o.home_group = 12; }, OptionVerdict::refuse},
        {RadioType::type_p, OptionId::phone_system, [](RadioOptions& o) { o.phone_system = 0; }, OptionVerdict::accept},
        {RadioType::type_p, OptionId::phone_group, [](RadioOptions& o) { o.phone_group = 12; }, OptionVerdict::refuse},
        {RadioType::type_p, OptionId::rtn_option, [](RadioOptions& o) { o.rtn_option = 'L'; }, OptionVerdict::accept},
        {RadioType::type_p, OptionId::rtn_option, [](RadioOptions& o) { o.rtn_option = 'F'; }, OptionVerdict::refuse},
        {RadioType::type_p, OptionId::scan_mode, [](RadioOptions& o) { o.scan_mode = 'X'; }, OptionVerdict::accept},
        {RadioType::type_a, OptionId::scan_mode, [](RadioOptions& o) { o.scan_mode = 'Q'; }, OptionVerdict::refuse},
        {RadioType::type_b, OptionId::auxiliary_switch, [](RadioOptions& o) { o.auxiliary_switch = 'h'; }, OptionVerdict::accept},
        {RadioType::type_b, OptionId::auxiliary_switch, [](RadioOptions& o) { o.auxiliary_switch = 'X'; }, OptionVerdict::refuse},
        {RadioType::type_b, OptionId::corvane_scan_mode, [](RadioOptions& o) { o.corvane_scan_mode = 'M'; }, OptionVerdict::accept},
        {RadioType::type_b, OptionId::conv_tx_disable_on_busy, [](RadioOptions& o) { o.conv_tx_disable_on_busy = 'y'; }, OptionVerdict::refuse},
        {RadioType::type_p, OptionId::save_settings, [](RadioOptions& o) { o.save_settings = '\0'; }, OptionVerdict::refuse},
        {RadioType::type_p, OptionId::access_queuing, [](RadioOptions& o) { o.access_queuing = 7; }, OptionVerdict::accept},
    };
    for (const Case& c : cases) {
        RadioOptions o = fresh().options;
        c.set(o);
        // Given 800 here, a working copy holding 900 yields accept_band_info, while one still
        // holding 800 yields a plain accept.
        EXPECT_EQ(check_option(field_of(c.type, c.id), o, 800), c.verdict)
            << "type " << static_cast<int>(c.type) << " option " << static_cast<int>(c.id);
    }
}

// Stored kill settings start at 15 and list positions at 0, so 17 becomes 2. Values below 15 fall
// back to 0 instead of giving a negative position.
TEST(KillOptions, IndexAndNames)
{
    EXPECT_EQ(kill_option_index(15), 0);
    EXPECT_EQ(kill_option_index(17), 2);
    EXPECT_EQ(kill_option_index(18), 3);
    EXPECT_EQ(kill_option_index(14), 0);
    EXPECT_EQ(kill_option_index(-300), 0);
    EXPECT_STREQ(kill_setting_name(16), "Kill with Interrogate");
    // kill_setting_name takes the stored value and the two functions below take the position. 18
    // and position 3 are the same entry, which has no name, and both give an empty string rather
    // than null.
    EXPECT_STREQ(kill_setting_name(18), "");
    EXPECT_STREQ(kill_option_description(2), "Radio Kill Feature Accepted");
    EXPECT_STREQ(kill_option_name(3), "");
}

// ---------------------------------------------------------------------------
class TypePAccept : public ::testing::Test {
protected:
    void SetUp() override
    {
        c = fresh();
        // The checks get the configuration and the edited options separately. The tests change
        // options in o and channel or group records in c.
        o = c.options;
    }
    // Takes the system number counted from 1 and writes the mode to both copies, so the two never
    // disagree about which systems exist.
    void set_mode(int system, int mode)
    {
        c.options.system_mode[system - 1] = static_cast<std::int16_t>(mode);
        o.system_mode[system - 1] = static_cast<std::int16_t>(mode);
    }
    // 14 is the number of systems, the same limit the home system field has on Type P.
    AcceptFailure check() { return type_p_option_checks(c, o, 14); }
    RadioConfiguration c;
    RadioOptions o;
};

// Since the defaults pass, a failure in the tests below comes from what they change.
TEST_F(TypePAccept, DefaultsPass) { EXPECT_FALSE(check().failed); }

TEST_F(TypePAccept, UnusedHomeSystem)
{
    o.home_system = 3;
    AcceptFailure f = check();
    EXPECT_TRUE(f.failed);
    EXPECT_EQ(f.message, "Home System is not programmed.");
    // Failures name the position in the Type P field list: 5 is "Home Sys", 6 "Home Grp", 12
    // "Phone Sys" and 13 "Phone Grp".
    EXPECT_EQ(f.field, 5);
}

TEST_F(TypePAccept, HomeGroupOnlyWhileAKdxSystemExists)
{
    set_mode(2, SystemMode::corvane);
    o.home_system = 2;
    o.home_group = 11;   // above 10, but no KDX system: not looked at
    EXPECT_FALSE(check().failed);

    // A KDX system anywhere switches the home group check on. The home system is still number 2, a
    // Corvane one.
    set_mode(5, SystemMode::kdx_standard);
    AcceptFailure f = check();
    EXPECT_EQ(f.message, "Home Group is not programmed.");
    EXPECT_EQ(f.field, 6);
}

TEST_F(TypePAccept, HomeGroupMustBeProgrammedInTheHomeSystem)
{
    set_mode(1, SystemMode::kdx_group_scan);
    set_mode(4, SystemMode::conventional);
    o.home_system = 1;
    o.home_group = 2;
    EXPECT_EQ(check().message, "Home Group is not programmed.");
    // Home group 2 is groups[1] of the home system's record, and a nonzero encode id is enough for
    // this check.
    c.kdx[0].groups[1].encode_id = 12;
    EXPECT_FALSE(check().failed);

    // System 1 remains a KDX system, so the check stays on, but now it looks at a conventional
    // record, where a nonzero channel marks the group as programmed.
    o.home_system = 4;
    EXPECT_EQ(check().message, "Home Group is not programmed.");
    c.conventional[3].groups[1].channel = 300;
    EXPECT_FALSE(check().failed);

    o.home_group = 0;   // names no group: nothing to test
    EXPECT_FALSE(check().failed);
}

TEST_F(TypePAccept, PhoneSystemAndGroup)
{
    set_mode(2, SystemMode::corvane);
    set_mode(3, SystemMode::kdx_standard);
    c.kdx[2].groups[0].encode_id = 1;
    o.phone_system = 2;
    o.phone_group = 4;
    // Phone group 4 of system 2 is corvane[1].groups[3]. A decode id of 237 is accepted and 236,
    // just below, is not.
    c.corvane[1].groups[3].decode_id = 237;
    EXPECT_FALSE(check().failed);

    c.corvane[1].groups[3].decode_id = 236;
    AcceptFailure f = check();
    EXPECT_EQ(f.message, "Invalid Corvane Phone Group.");
    EXPECT_EQ(f.field, 13);

    // System 3 is programmed but as KDX, so the failure moves to the phone system field.
    o.phone_system = 3;
    f = check();
    EXPECT_EQ(f.message, "Phone System must be a Corvane System.");
    EXPECT_EQ(f.field, 12);

    // Phone system and group go together: either one set without the other fails with the group
    // message.
    o.phone_system = 0;
    o.phone_group = 1;
    EXPECT_EQ(check().message, "Invalid Corvane Phone Group.");

    o.phone_system = 2;
    o.phone_group = 0;
    EXPECT_EQ(check().message, "Invalid Corvane Phone Group.");
}

TEST_F(TypePAccept, OutOfRangeNumbersFromAFileNeverIndexPastTheRecords)
{
    o.home_system = 300;
    EXPECT_EQ(check().message, "Home System is not programmed.");
    // Zero gets past the home system check, which lets the run reach the checks after it.
    o.home_system = 0;
    o.phone_system = -4;
    o.phone_group = 40;
    set_mode(1, SystemMode::kdx_standard);
    // A negative group is treated like 0, as naming no group. The KDX system set above keeps the
    // check active, and the run still goes on to the phone system.
    o.home_group = -2;
    EXPECT_EQ(check().message, "Phone System must be a Corvane System.");
}

// ---------------------------------------------------------------------------
TEST(AcceptOptions, BandChangeTo900ResetsTestChannelsAndClearsOffsets)
{
    RadioConfiguration c = fresh();
    // Fills the slots beyond the 14 systems passed below as well, so the test can tell where the
    // clearing stops.
    for (int n = 0; n < max_systems; ++n) {
        c.kdx[n].channels[4].offset = 1;
        c.conventional[n].groups[2].offset = 1;
        c.corvane[n].offset = 1;
    }
    c.test_channels[3].test_channel = 777;
    RadioOptions o = c.options;
    // Only the copy changes here; c keeps band 800 until the options are applied, and that
    // difference counts as the band change.
    o.band = 900;
    o.transmit_timeout = 4.5;

    // The third argument is a position in the kill option list, stored as 15 + 2 = 17, and the
    // last is the number of systems whose offsets are cleared.
    AcceptedOptions done = apply_accepted_options(c, o, 2, 14);
    EXPECT_TRUE(done.band_changed);
    EXPECT_TRUE(done.now_900);
    EXPECT_EQ(c.options.band, 900);
    EXPECT_EQ(c.options.kill_setting, 17);
    double timeout = c.options.transmit_timeout;
    // 4.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(timeout, 4.5);
    // After the first entry the values rise by 50 from 79, ending at 479, the highest channel the
    // KDX checks take at 900. The loop reads ten entries at most, so test_channel_count must not
    // exceed ten.
    const int expected[] = {1, 79, 129, 179, 229, 279, 329, 379, 429, 479};
    for (int k = 0; k < test_channel_count; ++k) EXPECT_EQ(c.test_channels[k].test_channel, expected[k]);
    for (int n = 0; n < 14; ++n) {
        EXPECT_EQ(c.kdx[n].channels[4].offset, 0) << n;
        EXPECT_EQ(c.conventional[n].groups[2].offset, 0) << n;
        EXPECT_EQ(c.corvane[n].offset, 0) << n;
    }
    // Slots beyond the system count keep theirs.
    EXPECT_EQ(c.kdx[14].channels[4].offset, 1);
    EXPECT_EQ(c.corvane[15].offset, 1);
}

TEST(AcceptOptions, SameBandKeepsTestChannelsAndKillIndexThreeGivesEighteen)
{
    RadioConfiguration c = fresh();
    c.test_channels[3].test_channel = 777;
    // An offset that must survive, as clearing belongs to the change to 900 and not to every
    // accept.
    c.kdx[0].channels[0].offset = 1;
    RadioOptions o = c.options;
    AcceptedOptions done = apply_accepted_options(c, o, 3, 16);
    EXPECT_FALSE(done.band_changed);
    EXPECT_FALSE(done.now_900);
    EXPECT_EQ(c.test_channels[3].test_channel, 777);
    EXPECT_EQ(c.kdx[0].channels[0].offset, 1);
    // 15 + 3 = 18 is stored although that entry has no name, matching kill_option_index, which
    // turns 18 back into 3.
    EXPECT_EQ(c.options.kill_setting, 18);
}

TEST(WorkingCopy, WorksheetBandFollowsTheCopyWhileActive)
{
    RadioConfiguration config{};
    clear_configuration(config);
    OptionsWorkingCopy copy;
    // No copy has been taken yet, so the band comes from the configuration.
    EXPECT_EQ(worksheet_band(copy, config.options), 800);
    take_options_copy(copy, config.options);
    copy.options.band = 900;
    EXPECT_EQ(worksheet_band(copy, config.options), 900);
    // Dropping the copy does not write it back: the configuration still holds 800, and the 900 set
    // in the copy no longer counts.
    drop_options_copy(copy);
    EXPECT_EQ(worksheet_band(copy, config.options), 800);
}

}  // namespace
