// Documents the import refuses: each problem gives its own key path, line and
// message, and nothing is given back.
#include <gtest/gtest.h>

#include <cstring>

#include "storage/config_file.h"
#include "textform/text_form.h"

namespace {

// A Type P configuration with a KDX system 1 (the home system), a conventional
// system 3 and a Corvane system 5, all accepted as they are.
RadioConfiguration base_configuration()
{
    // Array indexes count from 0 while the document counts systems and groups from 1, so
    // system_mode[4] shows up as systems[5].
    RadioConfiguration c{};
    clear_configuration(c);
    c.options.home_system = 1;
    c.options.home_group = 1;
    c.options.system_mode[0] = SystemMode::kdx_standard;
    c.options.system_mode[2] = SystemMode::conventional;
    c.options.system_mode[4] = SystemMode::corvane;
    // The records are cleared before the values below are written, so that clearing cannot undo
    // them.
    for (int n : {0, 2, 4}) clear_system(c, n);
    write_text(c.options.system_label[0], "HQ 1");
    KdxSystem& k = c.kdx[0];
    // Repeater 2 has its channel at index 1; the home repeater needs a programmed channel for the
    // document to be accepted.
    k.home_repeater = 2;
    k.channels[1].channel = 321;
    // The IDs all differ between the groups, so a table row can pick out one group by its ID text
    // alone, as "decode_id: 23," does for group 2.
    k.groups[0].encode_id = 11;
    k.groups[0].decode_id = 12;
    k.groups[1].encode_id = 22;
    k.groups[1].decode_id = 23;
    ConventionalGroup& g = c.conventional[2].groups[0];
    g.channel = 456;
    write_text(g.tx_cg_type, cg_tone);
    g.tx_cg_value = 17;
    CorvaneSystem& v = c.corvane[4];
    v.uid = 4321;
    v.site_id = 9;
    v.home_channel = 600;
    v.status_channel = 610;
    // This differs from the KDX system's repeater 2, so replacing "home_repeater: 2" with its
    // newline cannot land here.
    v.home_repeater = 7;
    v.groups[0].encode_id = 101;
    v.groups[0].decode_id = 102;
    v.groups[1].encode_id = 201;
    v.groups[1].decode_id = 202;
    return c;
}

// Exports the base afresh on each call, so a test may edit its copy freely.
std::string base_document() { return textform::export_configuration(base_configuration(), RadioType::type_p); }

// Gives the 1-based line of a snippet by finding the wanted occurrence, counted from 0, and adding
// up the newlines before it. In "a\nb\nb", occurrence 1 of "b" is at offset 4 with two newlines
// before it, so the answer is 3. When the last search finds nothing the answer is -1.
int line_of(const std::string& text, const std::string& snippet, int occurrence)
{
    std::size_t at = std::string::npos;
    // npos before the first search means start at 0; later searches start one character past the
    // last match, so the same match is not found twice.
    for (int i = 0; i <= occurrence; ++i) at = text.find(snippet, at == std::string::npos ? 0 : at + 1);
    if (at == std::string::npos) return -1;
    int line = 1;
    for (std::size_t i = 0; i < at; ++i) line += text[i] == '\n';
    return line;
}

// One row of the table: a single edit to the base document and the one problem it must cause. The
// marker is separate from the replacement because the line to report need not be the line that was
// edited.
struct BadDocument {
    const char* name;
    const char* find;      // replaced once in the base document
    const char* replace;
    // Only the first "@" is replaced by the line number, so the message itself must not have one
    // before it.
    const char* expected;  // the one problem, with "@" where its line number goes
    const char* marker;    // text on that line of the changed document
    // Rows leave this out when the first match is meant. duplicate_key sets 1, because the second
    // of its two equal band lines is the one reported.
    int occurrence = 0;    // which occurrence of the marker
};

// Each edit must break one rule only, since the test accepts exactly one problem. A find text must
// match the exported text to the letter, spaces and newlines included. In acceptance_check the
// edit is to decode_id but the problem names encode_id; both are in the same row and so on the
// same line. In broken_yaml the open bracket is noticed only further down, so its marker is the
// return_hang_time key. The names become test names and must be unique, made of letters, digits
// and underscores.
const BadDocument bad_documents[] = {
    {"out_of_range", "home_repeater: 2\n", "home_repeater: 31\n", "systems[1].home_repeater: line @: must be 1 to 30", "home_repeater: 31"},
    {"out_of_range_in_a_row", "decode_id: 23,", "decode_id: 251,", "systems[1].groups[2].decode_id: line @: must be 0 to 250", "decode_id: 251"},
    {"not_a_gid", "decode_id: 202,", "decode_id: 230,",
     "systems[5].groups[2].decode_id: line @: must be a GID: 0, 1 to 225, 233, 236 or 237", "decode_id: 230"},
    {"band", "band: 800", "band: 850", "options.band: line @: must be 800 or 900", "band: 850"},
    {"timeout_step", "transmit_timeout: 3.0", "transmit_timeout: 2.3",
     "options.transmit_timeout: line @: must be 0.5 to 5.0 in steps of 0.5", "transmit_timeout: 2.3"},
    {"letter", "corvane_scan_mode: S", "corvane_scan_mode: X", "options.corvane_scan_mode: line @: must be S or M", "corvane_scan_mode: X"},
    {"flag", "emergency_auto_tx: N", "emergency_auto_tx: maybe", "systems[1].emergency_auto_tx: line @: must be Y or N", "emergency_auto_tx: maybe"},
    {"not_a_number", "uid: 4321", "uid: 43a1", "systems[5].uid: line @: must be a whole number", "uid: 43a1"},
    {"label_too_long", "\"HQ 1\"", "\"HQ NORTHERN\"", "systems[1].system_label: line @: must be at most 7 characters", "HQ NORTHERN"},
    {"label_letters", "\"HQ 1\"", "\"hq\"",
     "systems[1].system_label: line @: may hold only A-Z, 0-9, space and ( ) * + - /", "\"hq\""},
    {"call_guard_of_the_other_side", "tx_cg_type: TCG", "tx_cg_type: EXT+",
     "systems[3].groups[1].tx_cg_type: line @: must be NONE, TCG, DCG or IDCG", "EXT+"},
    {"call_guard_value", "tx_cg_value: 17", "tx_cg_value: 40", "systems[3].groups[1].tx_cg_value: line @: must be 1 to 39", "tx_cg_value: 40"},
    {"unknown_key", "    area: 0\n", "    area: 0\n    home_reapeter: 3\n",
     "systems[1].home_reapeter: line @: unknown key for a KDX - Standard system", "home_reapeter"},
    {"unknown_top_key", "test_channels:\n", "colour: blue\ntest_channels:\n", "colour: line @: unknown key", "colour"},
    {"unknown_row_key", "{channel: 456,", "{chanel: 456,", "systems[3].groups[1].chanel: line @: unknown key", "chanel"},
    {"duplicate_key", "  band: 800\n", "  band: 800\n  band: 800\n", "options.band: line @: duplicate key", "  band: 800", 1},
    {"wrong_type", "home_repeater: 2\n", "home_repeater: [2]\n",
     "systems[1].home_repeater: line @: must be a single value, not a list or map", "home_repeater: [2]"},
    {"wrong_radio_type", "radio_type: Type P", "radio_type: Type B",
     "radio_type: line @: the document is for a Type B, not a Type P", "radio_type: Type B"},
    {"system_of_the_wrong_kind", "mode: KDX - Standard", "mode: KDX - Console",
     "systems[1].mode: line @: Console mode cannot be selected.", "KDX - Console"},
    {"system_beyond_the_type", "systems:\n", "systems:\n  15:\n    mode: Conventional\n",
     "systems[15]: line @: a Type P radio has systems 1 to 14", "  15:"},
    {"option_the_type_lacks", "  band: 800\n", "  band: 800\n  scan_disable: Y\n",
     "options.scan_disable: line @: a Type P radio has no such option", "scan_disable"},
    {"too_many_rows", "{test_channel: 600, test_offset: N}\n",
     "{test_channel: 600, test_offset: N}\n  - {test_channel: 5}\n",
     "test_channels[11]: line @: there are only 10 test channels", "{test_channel: 5}"},
    {"acceptance_check", "{encode_id: 11, decode_id: 12,", "{encode_id: 11, decode_id: 0,",
     "systems[1].groups[1].encode_id: line @: Group one must always be programmed.", "decode_id: 0,"},
    {"configuration_check", "home_system: 1", "home_system: 4", "options.home_system: line @: Home System is not programmed.", "home_system: 4"},
    {"broken_yaml", "  band: 800\n", "  band: [800\n",
     "line @: not a readable YAML document: end of sequence flow not found", "  return_hang_time"},
};

class BadDocuments : public ::testing::TestWithParam<BadDocument> {};

// Applies the row's edit, works out the line from the edited text, and compares the whole problem
// text. The output configuration must come back untouched.
TEST_P(BadDocuments, GiveTheirOwnLineNumberedMessageAndNothingElse)
{
    const BadDocument& bad = GetParam();
    std::string text = base_document();
    const std::size_t at = text.find(bad.find);
    // If the export no longer writes this text the row stops here, as replace would throw on npos.
    ASSERT_NE(at, std::string::npos) << bad.find;
    text.replace(at, std::strlen(bad.find), bad.replace);

    std::string expected = bad.expected;
    // The line is looked up after the edit, because an edit may add lines: unknown_top_key puts
    // its colour line in front of test_channels.
    const int line = line_of(text, bad.marker, bad.occurrence);
    // A marker that is not found gives -1, which would otherwise end up in the expected message.
    ASSERT_GT(line, 0) << bad.marker;
    expected.replace(expected.find('@'), 1, std::to_string(line));

    RadioConfiguration out{};
    // 123 is neither 800 nor 900, so no accepted document could have put it there.
    out.options.band = 123;   // stays as it is: nothing is given back
    const textform::ImportResult r = textform::import_configuration(text, RadioType::type_p, out);
    EXPECT_FALSE(r.ok);
    // All the problems are gathered into one text, so a wrong count shows what was reported.
    std::string all;
    for (const auto& p : r.problems) all += textform::problem_text(p) + "\n";
    // This has to be an ASSERT, since the next line reads the first problem.
    ASSERT_EQ(r.problems.size(), 1u) << all;
    EXPECT_EQ(textform::problem_text(r.problems[0]), expected);
    EXPECT_EQ(out.options.band, 123);
}

// The last argument names each test after its row instead of its index, so a failure points
// straight to the table.
INSTANTIATE_TEST_SUITE_P(Table, BadDocuments, ::testing::ValuesIn(bad_documents),
                         [](const ::testing::TestParamInfo<BadDocument>& info) { return info.param.name; });

// The control for the table: as the unchanged document imports without a problem, whatever a row
// reports comes from its own edit.
TEST(BadDocuments, TheBaseDocumentIsAccepted)
{
    RadioConfiguration out{};
    const textform::ImportResult r = textform::import_configuration(base_document(), RadioType::type_p, out);
    ASSERT_TRUE(r.ok) << (r.problems.empty() ? "" : textform::problem_text(r.problems[0]));
}

TEST(BadDocuments, AnEmptyFileIsAProblem)
{
    RadioConfiguration out{};
    for (const char* text : {"", "# nothing but a comment\n"}) {
        const textform::ImportResult r = textform::import_configuration(text, RadioType::type_p, out);
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_EQ(textform::problem_text(r.problems[0]), "line 1: the document is empty");
    }
}

// The edits are made in the order system 1, system 5, options, while the problems must come in
// document order, options first. The lengths 17, 9 and 11 are those of the texts searched for, and
// each replacement is equally long, so no line moves.
TEST(BadDocuments, EveryProblemIsReportedInLineOrder)
{
    std::string text = base_document();
    text.replace(text.find("home_repeater: 2\n"), 17, "home_repeater: 0\n");
    text.replace(text.find("uid: 4321"), 9, "uid: 9999");
    text.replace(text.find("  band: 800"), 11, "  band: 801");
    RadioConfiguration out{};
    const textform::ImportResult r = textform::import_configuration(text, RadioType::type_p, out);
    // The checks below index three problems, so a shorter list must stop the test here.
    ASSERT_EQ(r.problems.size(), 3u);
    EXPECT_EQ(r.problems[0].path, "options.band");
    EXPECT_EQ(r.problems[1].path, "systems[1].home_repeater");
    EXPECT_EQ(r.problems[2].path, "systems[5].uid");
    // The upper limit is 8163, so 9999 is too high although it has four digits like the value it
    // replaces.
    EXPECT_EQ(r.problems[2].message, "must be 1 to 8163");
    EXPECT_LT(r.problems[0].line, r.problems[1].line);
    EXPECT_LT(r.problems[1].line, r.problems[2].line);
}

// Spoils a status text with lower case and the delay with a choice that does not exist. The delay
// is edited second but reported first, following the document. Status messages are numbered from 0
// in the key path, unlike systems and groups.
TEST(BadDocuments, AControlUnitDocumentIsCheckedToo)
{
    ControlUnitMessages m;
    set_default_messages(m);
    std::string text = textform::export_control_unit(m, RadioType::corvane_control_unit);
    text.replace(text.find("\" NO STATUS\""), 12, "\" no status\"");
    text.replace(text.find("turn_off_delay: 10 Minutes"), 26, "turn_off_delay: 11 Minutes");
    ControlUnitMessages out{};
    const textform::ImportResult r = textform::import_control_unit(text, RadioType::corvane_control_unit, out);
    ASSERT_EQ(r.problems.size(), 2u);
    EXPECT_EQ(r.problems[0].path, "turn_off_delay");
    EXPECT_EQ(r.problems[1].path, "status_messages[0]");
    EXPECT_EQ(r.problems[1].message, "must be upper case");
}

}  // namespace

namespace {

// A short document written by hand: the keys left out keep the defaults of a
// cleared worksheet and of the system's mode.
constexpr const char* type_a_document = R"(radio_type: Type A
systems:
  2:
    mode: Conventional
    system_label: "YARD"
    groups:
      - {channel: 451}
)";

// Builds by hand the configuration the short document should give, with document system 2 at index
// 1, and compares the two.
TEST(HandWrittenDocuments, KeysLeftOutKeepTheirDefaults)
{
    RadioConfiguration out{};
    const textform::ImportResult r = textform::import_configuration(type_a_document, RadioType::type_a, out);
    ASSERT_TRUE(r.ok) << (r.problems.empty() ? "" : textform::problem_text(r.problems[0]));
    RadioConfiguration expected{};
    clear_configuration(expected);
    expected.options.system_mode[1] = SystemMode::conventional;
    clear_system(expected, 1);
    write_text(expected.options.system_label[1], "YARD");
    expected.conventional[1].groups[0].channel = 451;
    // Comparing the whole images also covers the fields the document leaves out, which checks of
    // single fields would miss.
    EXPECT_EQ(data_file_image(out), data_file_image(expected));
}

TEST(HandWrittenDocuments, ACorvaneSystemOnTypeAIsRefusedAsTheModeSelectionRefusesIt)
{
    std::string text = type_a_document;
    text.replace(text.find("mode: Conventional"), 18, "mode: Corvane");
    // The groups go too, since their row was written for a conventional system and would add to
    // what the import can object to.
    text.replace(text.find("    groups:\n      - {channel: 451}\n"), 34, "");
    RadioConfiguration out{};
    const textform::ImportResult r = textform::import_configuration(text, RadioType::type_a, out);
    // Told once, by its mode, not again by each field its cleared record leaves empty.
    ASSERT_EQ(r.problems.size(), 1u) << textform::problem_text(r.problems[1]);
    EXPECT_EQ(textform::problem_text(r.problems[0]), "systems[2].mode: line 4: Only KDX and Conv modes can be selected.");
}

}  // namespace
