// Round trips of the text form over many random configurations of every radio
// type and band, and of the control unit message data.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "random_config.h"
#include "storage/config_file.h"
#include "textform/text_form.h"

namespace {

using textform::export_configuration;
using textform::import_configuration;

// Joins the problems of an import into one text, a line for each, to be printed when an assertion
// fails. It is empty if the import reported none.
std::string problems_of(const textform::ImportResult& r)
{
    std::string text;
    for (const auto& p : r.problems) text += textform::problem_text(p) + "\n";
    return text;
}

struct TypeBand {
    RadioType type;
    int band;
};

class RoundTrip : public ::testing::TestWithParam<TypeBand> {};

// Three checks per configuration, in order: the import succeeds, the data file image is the same,
// and a second export gives the same text. The first must hold before the others mean anything,
// since a failed import may leave back incomplete.
TEST_P(RoundTrip, ImportOfAnExportGivesBackTheSameDataFile)
{
    const auto [type, band] = GetParam();
    // The seed comes from the parameter, so a run can be repeated: type value 2 with band 800
    // would give 2800. The forty configurations share one generator, so number 7 is reached again
    // by drawing the seven before it.
    std::mt19937 rng(static_cast<unsigned>(static_cast<int>(type) * 1000 + band));
    for (int i = 0; i < 40; ++i) {
        const RadioConfiguration original = random_configuration(type, band, rng);
        const std::string text = export_configuration(original, type);
        RadioConfiguration back{};
        const textform::ImportResult r = import_configuration(text, type, back);
        ASSERT_TRUE(r.ok) << "configuration " << i << ":\n" << problems_of(r) << text;
        ASSERT_EQ(data_file_image(back), data_file_image(original)) << "configuration " << i << ":\n" << text;
        ASSERT_EQ(export_configuration(back, type), text);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTypeAndBand, RoundTrip,
                         ::testing::Values(TypeBand{RadioType::type_a, 800}, TypeBand{RadioType::type_a, 900},
                                           TypeBand{RadioType::type_b, 800}, TypeBand{RadioType::type_b, 900},
                                           TypeBand{RadioType::type_c, 800}, TypeBand{RadioType::type_c, 900},
                                           TypeBand{RadioType::type_p, 800}, TypeBand{RadioType::type_p, 900}));

// Both control unit types draw from the same generator, so the second type is tested with other
// messages than the first.
TEST(RoundTrip, ControlUnitsGiveBackTheSameMessageData)
{
    std::mt19937 rng(7);
    for (RadioType type : {RadioType::kdx_control_unit, RadioType::corvane_control_unit}) {
        for (int i = 0; i < 60; ++i) {
            const ControlUnitMessages original = random_control_unit(rng);
            const std::string text = textform::export_control_unit(original, type);
            ControlUnitMessages back{};
            const textform::ImportResult r = textform::import_control_unit(text, type, back);
            ASSERT_TRUE(r.ok) << problems_of(r) << text;
            // Compares the whole object byte by byte, any padding included, so a byte that the
            // text form drops shows up here.
            ASSERT_EQ(std::memcmp(&back, &original, sizeof back), 0) << text;
        }
    }
}

// original and junk differ in three bytes that the text form leaves out, so importing the export
// of junk has to give the image of original.
TEST(RoundTrip, BytesNoScreenReadsComeBackZero)
{
    std::mt19937 rng(11);
    RadioConfiguration original = random_configuration(RadioType::type_b, 800, rng);
    // System 1 gets a known KDX setup, so that the junk put into kdx[0] below lies in a system
    // that is in use.
    original.options.system_mode[0] = SystemMode::kdx_standard;
    clear_system(original, 0);
    KdxSystem& kdx = original.kdx[0];
    kdx.home_repeater = 1;
    kdx.channels[0].channel = 100;
    kdx.groups[0].encode_id = kdx.groups[0].decode_id = 5;
    RadioConfiguration junk = original;
    write_text(junk.options.system_label[0], "AB");
    write_text(original.options.system_label[0], "AB");
    junk.options.system_label[0][5] = 'Q';        // after the terminator
    junk.options.fill_3 = 9;                      // beside a letter
    junk.kdx[0].reserved[2] = 0x55;               // reserved

    RadioConfiguration back{};
    ASSERT_TRUE(import_configuration(export_configuration(junk, RadioType::type_b), RadioType::type_b, back).ok);
    EXPECT_EQ(data_file_image(back), data_file_image(original));
}

TEST(Export, RepeatedExportsAreByteIdenticalAndLeaveUnusedSystemsOut)
{
    std::mt19937 rng(3);
    RadioConfiguration config = random_configuration(RadioType::type_b, 800, rng);
    config.options.system_mode[4] = SystemMode::unused;
    const std::string a = export_configuration(config, RadioType::type_b);
    EXPECT_EQ(a, export_configuration(config, RadioType::type_b));
    // With a start position of 0, rfind can match at the very beginning and nowhere else, so this
    // is a test for a prefix.
    EXPECT_EQ(a.rfind("# Chanwise radio configuration for a Type B radio, written by Chanwise " CHANWISE_VERSION ".\n", 0), 0u);
    // Index 4 is written as system 5, which is why the heading looked for is "5:".
    EXPECT_EQ(a.find("\n  5:\n"), std::string::npos);
}

}  // namespace
