// chanwise-cli and the screens' transfer commands move the same bytes: the
// image the screens' Fast write puts into a radio is the one `image` makes, and
// the data file `decode` (and `read`) makes of a radio's image is the worksheet
// the screens' read makes of it.
#include "cli_fixture.h"
#include "codec/eeprom_image.h"
#include "link/serial_port.h"
#include "state/program_state.h"
#include "wire_bench.h"
#include "transfer/transfer_commands.h"
#include "ui/headless.h"
#include "ui/keys.h"

namespace {

constexpr RadioType radio_types[] = {RadioType::type_p, RadioType::type_a, RadioType::type_b, RadioType::type_c};

// The screens' commands work on a program state of the test's own.
class ScreensAgreementTest : public CliTest {
protected:
    void select(RadioType type)
    {
        state.settings.radio_type = type;
        state.settings.system_count = system_count_of(type);
    }

    // The screens' line to a simulated radio of the bench.
    std::unique_ptr<SerialLine> line(const std::string& name)
    {
        std::string failure;
        std::unique_ptr<SerialLine> l = bench.open(name, failure);
        EXPECT_TRUE(l) << failure;
        return l;
    }

    ProgramState state;
    ui::HeadlessBackend term;
    ui::KitSession kit{term};
    WireBench bench;
};

TEST_F(ScreensAgreementTest, ImageIsWhatTheScreensFastWriteSends)
{
    for (RadioType type : radio_types) {
        SCOPED_TRACE(type_arg(type));
        const RadioConfiguration config = good_configuration(type);
        bench.radio("radio", radio_options(type));
        select(type);
        state.config = config;
        term.push_keys({ui::key::enter, ui::key::enter});
        write_configuration_command(CommandContext{state, {}, {}}, false, *line("radio"));

        ASSERT_EQ(run_cli({"image", "--type", type_arg(type), data_file("radio.dat", config), "--out", path("cli.img")}).code,
                  0);
        const EepromImage sent = bench.radio("radio").image();
        EXPECT_EQ(file_bytes(path("cli.img")), std::vector<std::uint8_t>(sent.bytes.begin(), sent.bytes.end()));
    }
}

TEST_F(ScreensAgreementTest, DecodeAndReadGiveTheWorksheetTheScreensReadMakes)
{
    for (RadioType type : radio_types) {
        SCOPED_TRACE(type_arg(type));
        bench.radio("radio", radio_options(type));
        {
            // A radio programmed by chanwise-cli.
            const std::string file = data_file("radio.dat", good_configuration(type));
            ASSERT_EQ(run_cli({"-q", "write", "--type", type_arg(type), "--port", "radio", file}, false, &bench).code, 0);
        }
        select(type);
        state.config = RadioConfiguration{};  // a fresh worksheet: no phone numbers of the last radio read
        clear_configuration(state.config);
        term.push_keys({ui::key::enter, ui::key::enter, ui::key::enter});
        read_configuration_command(CommandContext{state, {}, {}}, *line("radio"));
        const std::vector<std::uint8_t> screens = data_file_image(state.config);

        const EepromImage held = bench.radio("radio").image();
        put_file(path("radio.img"), {held.bytes.begin(), held.bytes.end()});
        ASSERT_EQ(run_cli({"decode", "--type", type_arg(type), path("radio.img"), "--out", path("decoded.dat")}).code, 0);
        EXPECT_EQ(file_bytes(path("decoded.dat")), screens);
        ASSERT_EQ(run_cli({"-q", "read", "--type", type_arg(type), "--port", "radio", "--out", path("read.dat")}, false, &bench)
                      .code,
                  0);
        EXPECT_EQ(file_bytes(path("read.dat")), screens);
    }
}

}  // namespace
