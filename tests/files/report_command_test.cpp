// "Print Current Configuration" through the headless screen: the printer-not-ready
// prompt, shown even with display prompts off, and what reaches the printer.
#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

#include "state/program_state.h"
#include "files/print_commands.h"
#include "reports/control_unit_report.h"
#include "reports/config_report.h"
#include "files/system_commands.h"
#include "model/message_data.h"
#include "storage/config_test_support.h"
#include "ui/headless.h"
#include "ui/keys.h"
#include "ui/prompts.h"

namespace {

// The printer is a plain file in a spool folder that SetUp names but does not make. While the
// folder is missing the file cannot be opened, which is how these tests get a printer that is not
// ready. Making the folder makes it ready.
class ReportCommandTest : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        spool_ = path("spool");
        printer_file_ = spool_ + "/out.prn";
        ::setenv("CHANWISE_PRINTER", printer_file_.c_str(), 1);  // its folder does not exist yet
        // The callback holds a pointer to this fixture, so TearDown has to take it away before the
        // fixture is destroyed.
        ui::set_prompts_shown([this] { return state.settings.display_prompts; });
        state.settings.display_prompts = false;
        set_radio_type(state, RadioType::type_b);
        state.config.options.system_mode[2] = SystemMode::corvane;
        clear_system(state.config, 2);
        state.files.current_file = "FLEET.DAT";
    }

    void TearDown() override
    {
        ::unsetenv("CHANWISE_PRINTER");
        ui::set_prompts_shown(nullptr);
        // The base class is set up first and torn down last, so its data files are there for as
        // long as this class uses them.
        DataFileTest::TearDown();
    }

    std::string printed() const
    {
        Bytes b = read_bytes(printer_file_);
        return std::string(b.begin(), b.end());
    }

    static bool screen_shows(const ui::HeadlessBackend& term, const std::string& text)
    {
        return term.dump().find(text) != std::string::npos;
    }

    ProgramState state;
    std::string spool_;
    std::string printer_file_;
};

}  // namespace

TEST_F(ReportCommandTest, NotReadyUntilTheTechnicianGivesUp)
{
    ui::HeadlessBackend term;
    // Declared after the backend it works on, so it is destroyed before it.
    ui::KitSession kit(term);
    bool prompt_seen = false;
    // The action runs when the script reaches it, with the prompt still open. Looking at the
    // screen after the command would be too late, as the prompt is closed by then.
    term.push_action([&] { prompt_seen = screen_shows(term, "Printer not ready...") &&
                                         screen_shows(term, "Press Y to execute, N to abort: "); });
    // The x is neither answer: it costs one beep and the prompt stays. The N then gives up.
    term.type_text("xN");
    print_current_configuration(state);
    EXPECT_TRUE(prompt_seen);
    EXPECT_EQ(term.beeps(), 1);
    EXPECT_FALSE(std::filesystem::exists(printer_file_));
    EXPECT_TRUE(term.script_empty());
}

TEST_F(ReportCommandTest, PrintsOnceThePrinterIsReady)
{
    ui::HeadlessBackend term;
    ui::KitSession kit(term);
    term.push_key('Y');  // asked a first time: still not ready
    // The folder appears between the two answers. The first Y finds it missing and the question
    // comes back, while the second finds the printer ready. Made any earlier, it would leave the
    // first Y without a prompt to answer.
    term.push_action([&] { ::mkdir(spool_.c_str(), 0755); });
    term.push_key('y');
    print_current_configuration(state);
    EXPECT_TRUE(term.script_empty());

    // The expected text comes from the same report functions, so this checks that the whole report
    // reaches the printer unchanged and in order, not how it is laid out.
    std::ostringstream expected;
    write_printer_header(expected, today_report_date());
    write_configuration_report(expected, state.config, RadioType::type_b, 16, "FLEET.DAT");
    EXPECT_EQ(printed(), expected.str());
    EXPECT_FALSE(screen_shows(term, "Printer not ready..."));  // the prompt is closed
}

TEST_F(ReportCommandTest, ControlUnitTypesPrintTheirMessages)
{
    ::mkdir(spool_.c_str(), 0755);
    ui::HeadlessBackend term;
    ui::KitSession kit(term);
    set_radio_type(state, RadioType::kdx_control_unit);
    // No keys are queued, since the folder is there from the start and no prompt should come up.
    print_current_configuration(state);
    std::ostringstream expected;
    write_printer_header(expected, today_report_date());
    EXPECT_EQ(printed(), expected.str() + control_unit_report_text(state.unit_messages, state.settings.radio_type, state.files.current_file));
}

// Every print whose command fails says so, naming the destination and why, and
// leaves the configuration as it was.
TEST_F(ReportCommandTest, AFailedPrintIsShownWithTheDestinationAndWhy)
{
    struct Print {
        const char* what;
        RadioType type;
        const char* keys;  // typed before the print starts
        void (*run)(ProgramState&);
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in run. The two
    // reports start at once, while the single system needs 3 and Enter first to pick it in its
    // dialog.
    const Print prints[] = {
        {"configuration report", RadioType::type_b, "", [](ProgramState& s) { print_current_configuration(s); }},
        {"control unit report", RadioType::corvane_control_unit, "", [](ProgramState& s) { print_current_configuration(s); }},
        {"one system", RadioType::type_b, "3\r", [](ProgramState& s) { print_system_dialog(s); }},
    };
    struct Destination {
        std::string printer;
        std::string why;
    };
    // A destination that starts with | is run as a command. The first reads its whole input,
    // complains on standard error and fails, so the complaint is the reason shown. The second says
    // nothing, so its exit status has to serve as the reason.
    const Destination destinations[] = {
        {"|cat >/dev/null; echo 'lp: Error - no default destination' >&2; exit 1",
         "lp: Error - no default destination"},
        {"|exit 4", "exit status 4"},
    };
    for (const Print& p : prints) {
        for (const Destination& d : destinations) {
            SCOPED_TRACE(std::string(p.what) + " to " + d.printer);
            ::setenv("CHANWISE_PRINTER", d.printer.c_str(), 1);
            set_radio_type(state, p.type);
            // Copied after the radio type is set, so a difference found later can only come from
            // the print.
            const RadioConfiguration config_before = state.config;
            const ControlUnitMessages messages_before = state.unit_messages;
            ui::HeadlessBackend term;
            ui::KitSession kit(term);
            std::string shown;
            term.type_text(p.keys);
            // Takes the screen while the failure message is up. The space after it closes the
            // message.
            term.push_action([&] { shown = term.dump(); });
            term.push_key(' ');
            p.run(state);
            EXPECT_TRUE(term.script_empty());
            // Only the first 30 characters of the destination are looked for, as the first one is
            // longer. The other, of 7 characters, is looked for whole.
            EXPECT_NE(shown.find(std::string(printer_failed_message) + d.printer.substr(0, 30)), std::string::npos)
                << shown;
            EXPECT_NE(shown.find(d.why), std::string::npos) << shown;
            EXPECT_TRUE(same_bytes(state.config, config_before));
            EXPECT_TRUE(same_bytes(state.unit_messages, messages_before));
        }
    }
}
