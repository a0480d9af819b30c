/*
 * Checks the rules for editing a radio configuration: the defaults that clearing applies, the
 * limits of each band, the switch between radio types, the emergency references and the
 * fixed-width text helpers. One fixture owns a configuration, its settings and its file names, and
 * its wrappers hand these to the free functions, so a test sets up state and then calls by slot. A
 * second fixture adds three programmed systems for the emergency tests. Slots are indexed from 0
 * in the code, while the emergency fields and the messages count systems and groups from 1.
 */
#include "model/radio_config.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A configuration with the settings and file names it is edited under, and the
// slot accessors the tests read it by.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The members start out zeroed or empty, which would hide a default of zero that clearing
        // forgets to write. With 0xA5 in each byte such a field fails its test, and the odd file
        // name does the same for the data file.
        std::memset(static_cast<void*>(&config), 0xA5, sizeof config);
        files.data_file = "other.dat";
    }

    KdxSystem& kdx_system(int n) { return config.kdx[n]; }
    ConventionalSystem& conventional_system(int n) { return config.conventional[n]; }
    CorvaneSystem& corvane_system(int n) { return config.corvane[n]; }
    std::int16_t& system_mode(int n) { return config.options.system_mode[n]; }
    SystemLabel& system_label(int n) { return config.options.system_label[n]; }

    // The leading :: is needed in these wrappers: inside the class the plain name finds the member
    // itself, which does not take these arguments.
    void clear_worksheet() { ::clear_worksheet(config, files); }
    void clear_system(int n) { ::clear_system(config, n); }
    void reset_test_channels(int band) { ::reset_test_channels(config, band); }
    void set_radio_type(RadioType type) { ::set_radio_type(settings, config.options, type); }
    CheckResult radio_type_check() { return ::radio_type_check(config, settings.radio_type, settings.system_count); }
    // System and group are passed in here, but the auto-transmit flag still comes from the slot's
    // own record, so that record must be set before the call.
    CheckResult emergency_reference_check(int slot, int system, int group)
    {
        return ::emergency_reference_check(config, settings.radio_type, slot, system, group);
    }
    // Takes the system and group from the slot's record too; for the same values it must give the
    // same message as the form above.
    CheckResult emergency_reference_check(int slot)
    {
        return ::emergency_reference_check(config, settings.radio_type, slot);
    }

    RadioConfiguration config{};
    // SetUp leaves these alone, so a test that depends on the radio type or the system count sets
    // them first.
    ProgramSettings settings;
    FileNames files;
};

// Looks at raw bytes, so reserved and filler bytes in a record count as well as its named fields.
// A length of 0 gives true.
bool all_zero(const void* p, std::size_t n)
{
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (b[i] != 0) return false;
    return true;
}

TEST_F(ConfigTest, ClearWorksheetSetsDefaultsAndKeepsPhoneNumbers)
{
    // One entry gets a real number and the others keep the 0xA5 fill. The copy of the whole array
    // then shows, at the end of the test, that clearing neither zeroes nor rewrites any entry.
    write_text(config.phone_numbers[3].phone_number, "555 1234");
    PhoneNumber phones[phone_number_count];
    std::memcpy(phones, config.phone_numbers, sizeof phones);

    clear_worksheet();

    EXPECT_EQ(files.data_file, "chanwise.dat");
    const RadioOptions& o = config.options;
    EXPECT_EQ(o.band, 800);
    EXPECT_EQ(o.auxiliary_switch, 'S');
    EXPECT_EQ(o.kill_setting, 15);
    EXPECT_EQ(o.corvane_scan_mode, 'S');
    EXPECT_EQ(o.return_hang_time, 3);
    EXPECT_EQ(o.tx_scan_delay, 3);
    EXPECT_EQ(o.rx_scan_delay, 3);
    EXPECT_EQ(o.scan_mode, 'F');
    EXPECT_EQ(o.rtn_option, 'H');
    EXPECT_EQ(o.save_settings, 'Y');
    EXPECT_EQ(o.conv_tx_disable_on_busy, 'Y');
    EXPECT_EQ(o.reserved_option, 'N');
    EXPECT_EQ(o.clear_to_talk_tone, 'Y');
    double timeout = o.transmit_timeout;
    EXPECT_EQ(timeout, 3.0);
    for (int f : {o.fixed_revert, o.group_alpha_tag, o.phone_system, o.phone_group, o.access_queuing,
                  o.auto_registration, o.scan_disable, o.home_system, o.home_group})
        EXPECT_EQ(f, 0);
    // Fill fields must be zeroed like the settings, so that nothing of the earlier 0xA5 stays in
    // the options.
    for (char c : {o.fill_3, o.fill_21, o.fill_29, o.fill_31, o.fill_37, o.fill_39, o.fill_41, o.fill_43})
        EXPECT_EQ(c, 0);
    EXPECT_TRUE(all_zero(o.system_label, sizeof o.system_label));
    EXPECT_TRUE(all_zero(o.notes, sizeof o.notes));

    // The list for band 800, since that is the band clearing has just set;
    // ResetTestChannelsPerBand expects the same ten.
    const int expected_channels[] = {1, 120, 180, 240, 300, 360, 420, 480, 540, 600};
    for (int k = 0; k < test_channel_count; ++k) {
        EXPECT_EQ(config.test_channels[k].test_channel, expected_channels[k]);
        EXPECT_EQ(config.test_channels[k].test_offset, 0);
    }
    // Runs to max_systems and not to the current system count, because clearing must also reach
    // slots the present radio type does not use. The mode needs a value of its own: mode 0 is a
    // KDX mode, so zeroing a slot would not make it unused.
    for (int n = 0; n < max_systems; ++n) {
        EXPECT_EQ(system_mode(n), SystemMode::unused);
        EXPECT_TRUE(all_zero(&kdx_system(n), sizeof(KdxSystem)));
        EXPECT_TRUE(all_zero(&conventional_system(n), sizeof(ConventionalSystem)));
        EXPECT_TRUE(all_zero(&corvane_system(n), sizeof(CorvaneSystem)));
    }
    EXPECT_EQ(std::memcmp(phones, config.phone_numbers, sizeof phones), 0);
}

TEST_F(ConfigTest, ResetTestChannelsPerBand)
{
    struct Case { int band; std::vector<int> channels; };
    // After channel 1 the 900 list climbs by 50 from 79 to 479, the last channel in that band, and
    // the 800 list climbs by 60 from 120 to 600. Band 0 shows that a value which is neither gets
    // the 800 list.
    const Case cases[] = {
        {900, {1, 79, 129, 179, 229, 279, 329, 379, 429, 479}},
        {800, {1, 120, 180, 240, 300, 360, 420, 480, 540, 600}},
        {0, {1, 120, 180, 240, 300, 360, 420, 480, 540, 600}},
    };
    for (const Case& c : cases) {
        // Refilled for each case: bands 800 and 0 expect the same channels, so the last case could
        // otherwise pass on what the one before it left.
        std::memset(config.test_channels, 0x5A, sizeof config.test_channels);
        reset_test_channels(c.band);
        for (int k = 0; k < test_channel_count; ++k) {
            EXPECT_EQ(config.test_channels[k].test_channel, c.channels[k]) << c.band << " " << k;
            EXPECT_EQ(config.test_channels[k].test_offset, 0);
        }
    }
}

TEST_F(ConfigTest, ClearSystemAppliesTheDefaultsOfTheMode)
{
    clear_worksheet();
    for (int mode = 0; mode < system_mode_count; ++mode) {
        const int n = 5;
        // Fill every record of the slot so the test sees which one is cleared.
        std::memset(&kdx_system(n), 0x11, sizeof(KdxSystem));
        std::memset(&conventional_system(n), 0x22, sizeof(ConventionalSystem));
        std::memset(&corvane_system(n), 0x33, sizeof(CorvaneSystem));
        write_text(system_label(n), "LABEL");
        // The mode has to be in place before the call, because clear_system picks the record to
        // reset from it. The mode itself must survive, while the label goes whatever the mode is.
        system_mode(n) = static_cast<std::int16_t>(mode);

        clear_system(n);

        SCOPED_TRACE(mode);
        EXPECT_TRUE(all_zero(system_label(n), system_label_size));
        EXPECT_EQ(system_mode(n), mode);

        KdxSystem kdx{};
        kdx.scan_weighting = 1;
        ConventionalSystem conv{};
        for (ConventionalGroup& g : conv.groups) {
            g.send_turnoff = 1;
            // Five bytes are the four letters and the terminator. Anything after them in the field
            // stays zero from the braces above, which matters because the records are compared
            // whole.
            std::memcpy(g.rx_cg_type, "NONE", 5);
            std::memcpy(g.tx_cg_type, "NONE", 5);
        }
        CorvaneSystem corv{};
        for (CorvaneGroup& g : corv.groups) g.priority = 5;

        KdxSystem kdx_fill;
        std::memset(&kdx_fill, 0x11, sizeof kdx_fill);
        ConventionalSystem conv_fill;
        std::memset(&conv_fill, 0x22, sizeof conv_fill);
        CorvaneSystem corv_fill;
        std::memset(&corv_fill, 0x33, sizeof corv_fill);

        // Exactly the record of the slot's mode family may change. With mode 4, a Corvane mode,
        // the Corvane record must be zero except for priority 5 in each group, while the other two
        // still hold 0x11 and 0x22. A mode of no family leaves all three fills standing.
        const KdxSystem& want_kdx = is_kdx_mode(mode) ? kdx : kdx_fill;
        const ConventionalSystem& want_conv = is_conventional_mode(mode) ? conv : conv_fill;
        const CorvaneSystem& want_corv = is_corvane_mode(mode) ? corv : corv_fill;
        EXPECT_EQ(std::memcmp(&kdx_system(n), &want_kdx, sizeof kdx), 0);
        EXPECT_EQ(std::memcmp(&conventional_system(n), &want_conv, sizeof conv), 0);
        EXPECT_EQ(std::memcmp(&corvane_system(n), &want_corv, sizeof corv), 0);
    }
}

TEST_F(ConfigTest, ModeTexts)
{
    struct Case { int mode; const char* list; const char* desc; const char* shrt; };
    const Case cases[] = {
        {0, "KDX - Standard", "Standard KDX Radio", "KDX"},
        {1, "KDX - Group Scan", "Standard KDX w/ Group Scan", "KDX - Grp. Scan"},
        {2, "KDX - Console", "Standard KDX as Select Call Console", "KDX - Console"},
        {3, "Conventional", "Conventional Mode Radio", "Conventional"},
        {4, "Corvane", "Basic Corvane Radio", "Corvane"},
        {5, "Corvane - Scan", "Corvane w/ Group Scan", "Corvane - Scan"},
        {6, "Corvane Console", "Corvane as Select Call Console", "Corvane Console"},
        {7, "System Unused", "Do not use this system", "Unused"},
        {8, "", "", ""},
        {-1, "", "", ""},
    };
    for (const Case& c : cases) {
        // For a mode outside the table the texts must be empty strings and not null, since
        // EXPECT_STREQ tells the two apart.
        EXPECT_STREQ(mode_list_name(c.mode), c.list);
        EXPECT_STREQ(mode_description(c.mode), c.desc);
        EXPECT_STREQ(mode_short_name(c.mode), c.shrt);
        EXPECT_EQ(is_kdx_mode(c.mode), c.mode >= 0 && c.mode <= 2);
        EXPECT_EQ(is_corvane_mode(c.mode), c.mode >= 4 && c.mode <= 6);
        // Numbers outside the table, such as -1 and 8, count as unused along with 7, so a bad mode
        // value never falls into a KDX or Corvane family.
        EXPECT_EQ(is_unused_mode(c.mode), c.mode < 0 || c.mode >= 7);
    }
}

TEST(BandRules, ChannelInBandAndOffsetAllowed)
{
    struct Case { int channel; int band; bool in_band; bool offset; };
    // At 800 channels 0 to 920 are in band, but an offset is allowed only up to 601; at 900 the
    // band ends at 479 and no offset is allowed. The two answers are independent: -1 at 800 is out
    // of band and yet passes the offset test, so a caller that needs both must ask both.
    const Case cases[] = {
        {0, 800, true, true},      {1, 800, true, true},     {601, 800, true, true},
        {602, 800, true, false},   {920, 800, true, false},  {921, 800, false, false},
        {-1, 800, false, true},    {0, 900, true, false},    {479, 900, true, false},
        {480, 900, false, false},  {100, 900, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(channel_in_band(c.channel, c.band), c.in_band) << c.channel << "@" << c.band;
        EXPECT_EQ(offset_allowed(c.channel, c.band), c.offset) << c.channel << "@" << c.band;
    }
}

TEST_F(ConfigTest, RadioTypeSwitchKeepsScanModeInStep)
{
    struct Case { RadioType type; char before; char after; int count; };
    // Type A turns 'H' into 'X' and Type P turns 'X' into 'H'; 'F' passes through both. The rows
    // for types B and C expect the scan mode to stay as it was.
    const Case cases[] = {
        {RadioType::type_a, 'H', 'X', 10}, {RadioType::type_a, 'F', 'F', 10},
        {RadioType::type_a, 'X', 'X', 10}, {RadioType::type_p, 'X', 'H', 14},
        {RadioType::type_p, 'F', 'F', 14}, {RadioType::type_p, 'H', 'H', 14},
        {RadioType::type_b, 'H', 'H', 16}, {RadioType::type_c, 'X', 'X', 16},
    };
    clear_worksheet();
    for (const Case& c : cases) {
        // Only the scan mode is set afresh for each row. The radio type carries over, so the order
        // of the rows decides which switch is made; the fourth, for example, goes from Type A to
        // Type P.
        config.options.scan_mode = c.before;
        set_radio_type(c.type);
        EXPECT_EQ(config.options.scan_mode, c.after);
        EXPECT_EQ(settings.radio_type, c.type);
        EXPECT_EQ(settings.system_count, c.count);
    }
}

TEST_F(ConfigTest, TypeSwitchLeavesSystemsBeyondTheCountAlone)
{
    clear_worksheet();
    set_radio_type(RadioType::type_b);
    // Slot 12 lies within the 16 systems of Type B but beyond the 10 of Type A, so the switch down
    // and back must neither clear nor alter it. The uid of 77 makes the record differ from a
    // freshly cleared one.
    system_mode(12) = SystemMode::corvane;
    clear_system(12);
    corvane_system(12).uid = 77;
    RadioConfiguration before = config;
    set_radio_type(RadioType::type_a);
    set_radio_type(RadioType::type_b);
    // The comparison takes in the scan mode as well. It holds because clearing left 'F', which
    // Type A accepts; an 'H' would have become 'X' on the way.
    EXPECT_EQ(std::memcmp(&before, &config, sizeof before), 0);
}

TEST_F(ConfigTest, RadioTypeCheck)
{
    clear_worksheet();
    struct Case { RadioType type; int count; int corvane_slot; bool ok; };
    // Type A refuses a Corvane system, but only within its count: slot 9 is the last of the 10 and
    // fails, slot 10 is the first one ignored. A slot of -1 means that no Corvane system is
    // placed.
    const Case cases[] = {
        {RadioType::type_a, 10, -1, true},  {RadioType::type_a, 10, 0, false},
        {RadioType::type_a, 10, 9, false},  {RadioType::type_a, 10, 10, true},
        {RadioType::type_b, 16, 0, true},   {RadioType::type_p, 14, 3, true},
        {RadioType::type_c, 16, 15, true},
    };
    for (const Case& c : cases) {
        // Without a fresh worksheet the Corvane modes of slots 0 and 9 would remain and make the
        // row for slot 10 fail.
        clear_worksheet();
        system_mode(1) = SystemMode::kdx_standard;
        system_mode(2) = SystemMode::conventional;
        if (c.corvane_slot >= 0) system_mode(c.corvane_slot) = SystemMode::corvane_scan;
        settings.radio_type = c.type;
        settings.system_count = c.count;
        CheckResult r = radio_type_check();
        EXPECT_EQ(r.ok, c.ok) << c.corvane_slot;
        EXPECT_EQ(r.message, c.ok ? "" : "Error--Invalid radio types have been specified.");
    }
}

// Slots used by the emergency cases: 1 KDX with group 2 programmed, 2 conventional
// with group 3 programmed, 3 Corvane with group 11 programmed, 4 unused.
class EmergencyTest : public ConfigTest {
protected:
    // The order matters: clear_worksheet sets all slots to unused, so the modes come after it, and
    // clear_system wipes the record of its mode, so the groups are programmed last.
    void SetUp() override
    {
        ConfigTest::SetUp();
        clear_worksheet();
        for (auto [n, mode] : {std::pair{0, SystemMode::kdx_standard}, {1, SystemMode::conventional},
                               {2, SystemMode::corvane}}) {
            system_mode(n) = mode;
            clear_system(n);
        }
        // What makes a group exist depends on the mode: an encode ID for KDX and Corvane, a
        // channel for conventional. The neighbouring groups hold zero after clearing and so count
        // as absent.
        kdx_system(0).groups[1].encode_id = 12;
        conventional_system(1).groups[2].channel = 300;
        corvane_system(2).groups[10].encode_id = 200;
        settings.radio_type = RadioType::type_b;
        settings.system_count = 16;
    }
};

TEST_F(EmergencyTest, ReferenceCheckCases)
{
    const std::string none;
    // The messages name the system that holds the reference, not its target: slot 5 is reported as
    // system 6.
    const std::string bad_system = "Invalid Emergency System Number in system 6.";
    const std::string bad_auto = "Invalid Auto-Tx Emergency option in system 6.";
    const std::string bad_group = "Invalid Emergency System/Group Number in system 6.";
    struct Case { RadioType type; int auto_tx; int system; int group; std::string message; };
    // The rows also fix the order of the tests: system number, then auto-transmit, then group.
    // System 1 with group 0 and auto set is wrong twice and reports the auto option. Type P
    // refuses number 16 in the first step but lets 15 through; on Type B even 17, -1 and 32767 get
    // as far as the group test.
    const Case cases[] = {
        {RadioType::type_b, 1, 0, 99, none},          // no emergency system: anything goes
        {RadioType::type_p, 1, 0, -3, none},
        {RadioType::type_b, 0, 1, 2, none},           // KDX group with an encode ID
        {RadioType::type_b, 0, 1, 1, bad_group},
        {RadioType::type_b, 1, 1, 2, bad_auto},       // auto needs a Corvane target
        {RadioType::type_b, 1, 2, 3, bad_auto},
        {RadioType::type_b, 0, 2, 3, none},           // conventional group with a channel
        {RadioType::type_b, 0, 2, 4, bad_group},
        {RadioType::type_b, 1, 3, 11, none},          // Corvane group 11 exists
        {RadioType::type_b, 0, 3, 12, bad_group},     // beyond the Corvane groups
        {RadioType::type_b, 0, 1, 11, bad_group},     // beyond the KDX groups
        {RadioType::type_b, 0, 2, 11, bad_group},     // beyond the conventional groups
        {RadioType::type_b, 1, 4, 1, bad_group},      // unused target fails at the group test
        {RadioType::type_b, 0, 3, 0, bad_group},      // group 0 names no group
        {RadioType::type_b, 1, 1, 0, bad_auto},
        {RadioType::type_b, 0, 3, -1, bad_group},
        {RadioType::type_b, 0, 16, 1, bad_group},     // slot 16 exists and is unused
        {RadioType::type_b, 0, 17, 1, bad_group},     // no such slot
        {RadioType::type_b, 0, -1, 1, bad_group},
        {RadioType::type_b, 0, 32767, 1, bad_group},
        {RadioType::type_p, 0, 16, 1, bad_system},
        {RadioType::type_p, 0, 15, 1, bad_group},     // 15 passes step 1 on Type P
        {RadioType::type_p, 0, 3, 11, none},
    };
    for (const Case& c : cases) {
        // System 6 checks the reference; its own record is the one of its mode.
        system_mode(5) = SystemMode::corvane_console;
        // Clearing removes the reference of the previous row, so each row starts from a default
        // Corvane record with just these three fields set.
        clear_system(5);
        corvane_system(5).emergency_auto_tx = static_cast<std::int16_t>(c.auto_tx);
        corvane_system(5).emergency_system = static_cast<std::int16_t>(c.system);
        corvane_system(5).emergency_group = static_cast<std::int16_t>(c.group);
        // The fixture's system count of 16 stays for every row and is not passed to the check, so
        // the limit for Type P follows from the type alone.
        settings.radio_type = c.type;
        // The check may only read: the copy is compared after both forms of it have run.
        RadioConfiguration before = config;

        CheckResult r = emergency_reference_check(5, c.system, c.group);
        SCOPED_TRACE(testing::Message() << c.system << "/" << c.group << " auto " << c.auto_tx);
        EXPECT_EQ(r.ok, c.message.empty());
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(emergency_reference_check(5).message, c.message);
        EXPECT_EQ(std::memcmp(&before, &config, sizeof before), 0);
    }
}

TEST_F(EmergencyTest, TargetSlot15OnTypePPassesWhenItHoldsTheGroup)
{
    // System 15 is slot 14. ReferenceCheckCases refuses the same target while that slot is unused;
    // here it has a mode and an encode ID in group 1, and the reference passes.
    system_mode(14) = SystemMode::corvane;
    clear_system(14);
    corvane_system(14).groups[0].encode_id = 5;
    settings.radio_type = RadioType::type_p;
    EXPECT_TRUE(emergency_reference_check(0, 15, 1).ok);
}

TEST_F(EmergencyTest, AutoTxIsTakenFromTheRecordOfTheOwnMode)
{
    // System 1 is KDX: only its KDX record's flag counts.
    corvane_system(0).emergency_auto_tx = 1;
    // The target below, system 2, is conventional, which the auto option does not allow. The first
    // call can therefore pass only if the flags in the two records of other modes are ignored.
    conventional_system(0).emergency_auto_tx = 1;
    kdx_system(0).emergency_auto_tx = 0;
    EXPECT_TRUE(emergency_reference_check(0, 2, 3).ok);
    kdx_system(0).emergency_auto_tx = 1;
    EXPECT_EQ(emergency_reference_check(0, 2, 3).message,
              "Invalid Auto-Tx Emergency option in system 1.");
}

TEST_F(EmergencyTest, SlotFormOfTheCheckReadsTheSlotsOwnFields)
{
    // Slot 1 is conventional, so its conventional record is the one read, and it points at the KDX
    // system in slot 0. Moving from group 1 to group 2, which has encode ID 12, is all it takes to
    // pass.
    conventional_system(1).emergency_system = 1;
    conventional_system(1).emergency_group = 1;   // KDX group 1 has no encode ID
    EXPECT_EQ(emergency_reference_check(1).message,
              "Invalid Emergency System/Group Number in system 2.");
    conventional_system(1).emergency_group = 2;
    EXPECT_TRUE(emergency_reference_check(1).ok);
    // An unused slot has no emergency fields, whatever its records hold.
    corvane_system(4).emergency_system = 40;
    // There is no system 40, so the check would fail if it looked at the Corvane record of this
    // unused slot.
    EXPECT_TRUE(emergency_reference_check(4).ok);
}

TEST(TextField, ReadStopsAtTheFieldEndWithoutTerminator)
{
    char field[8];
    std::memcpy(field, "ABCDEFGH", 8);
    // All 8 characters are text and no terminator follows, so the read must be bounded by the
    // field's size. Once field[3] is 0 it ends there, and the letters behind it are ignored.
    EXPECT_EQ(read_text(field), "ABCDEFGH");
    EXPECT_EQ(text_length(field), 8u);
    field[3] = 0;
    EXPECT_EQ(read_text(field), "ABC");
}

TEST(TextField, WriteTruncatesAndTerminates)
{
    struct Case { const char* text; std::size_t max_chars; const char* stored; };
    // A field of 8 holds 7 characters and a terminator, so ten letters are cut to "ABCDEFG". The
    // lower of the two limits wins: 99 leaves the field size in charge, 5 cuts to "ABCDE".
    const Case cases[] = {
        {"", 99, ""}, {"ABC", 99, "ABC"}, {"ABCDEFG", 99, "ABCDEFG"},
        {"ABCDEFGHIJ", 99, "ABCDEFG"}, {"ABCDEFG", 5, "ABCDE"},
    };
    for (const Case& c : cases) {
        char field[10];
        std::memset(field, 'z', sizeof field);
        write_text(field, 8, c.text, c.max_chars);
        EXPECT_STREQ(field, c.stored);
        // The rest of the field is zero-filled, not just terminated: after "ABC" bytes 3 to 7 must
        // all be 0, with none of the 'z' fill left.
        EXPECT_TRUE(all_zero(field + std::strlen(c.stored), 8 - std::strlen(c.stored)));
        EXPECT_EQ(field[8], 'z');   // never past the field
        EXPECT_EQ(field[9], 'z');
    }
}

TEST(TagChars, Set)
{
    for (int c = 0; c < 256; ++c) {
        char ch = static_cast<char>(c);
        bool want = (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                    std::strchr(" ()*+-/", ch) != nullptr;
        // strchr counts the terminator as part of the string and so finds character 0, which is
        // not a tag character.
        if (ch == 0) want = false;
        EXPECT_EQ(is_tag_char(ch), want) << c;
    }
    EXPECT_EQ(to_tag_upper('a'), 'A');
    EXPECT_EQ(to_tag_upper('z'), 'Z');
    EXPECT_EQ(to_tag_upper('Q'), 'Q');
    EXPECT_EQ(to_tag_upper('/'), '/');
    char label[8] = "AB-1/";
    // Bytes 5 to 7 of the label are 0 and is_tag_char refuses 0, so this passes only if the text
    // is taken to end at its terminator.
    EXPECT_TRUE(is_tag_text(label, sizeof label));
    label[2] = 'x';
    EXPECT_FALSE(is_tag_text(label, sizeof label));
}

}  // namespace
