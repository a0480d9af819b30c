// "Print Current Configuration" through the headless screen: the printer-not-ready
// prompt, shown even with display prompts off, and what reaches the printer.
#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

#include "reports/control_unit_report.h"
#include "reports/config_report.h"
#include "storage/config_test_support.h"
#include "ui/headless.h"
#include "ui/keys.h"

namespace {

class ReportCommandTest : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        spool_ = path("spool");
        printer_file_ = spool_ + "/out.prn";
        ::setenv("CHANWISE_PRINTER", printer_file_.c_str(), 1);  // its folder does not exist yet
        g_settings.display_prompts = false;
        set_radio_type(RadioType::type_b);
        g_config.options.system_mode[2] = SystemMode::corvane;
        clear_system(2);
        g_files.current_file = "FLEET.DAT";
    }

    void TearDown() override
    {
        ::unsetenv("CHANWISE_PRINTER");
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

    std::string spool_;
    std::string printer_file_;
};

}  // namespace

TEST_F(ReportCommandTest, NotReadyUntilTheTechnicianGivesUp)
{
    ui::HeadlessBackend term;
    ui::KitSession kit(term);
    bool prompt_seen = false;
    term.push_action([&] { prompt_seen = screen_shows(term, "Printer not ready...") &&
                                         screen_shows(term, "Press Y to execute, N to abort: "); });
    term.type_text("xN");
    print_current_configuration();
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
    term.push_action([&] { ::mkdir(spool_.c_str(), 0755); });
    term.push_key('y');
    print_current_configuration();
    EXPECT_TRUE(term.script_empty());

    std::ostringstream expected;
    write_printer_header(expected, today_report_date());
    write_configuration_report(expected, g_config, RadioType::type_b, 16, "FLEET.DAT");
    EXPECT_EQ(printed(), expected.str());
    EXPECT_FALSE(screen_shows(term, "Printer not ready..."));  // the prompt is closed
}

TEST_F(ReportCommandTest, ControlUnitTypesPrintTheirMessages)
{
    ::mkdir(spool_.c_str(), 0755);
    ui::HeadlessBackend term;
    ui::KitSession kit(term);
    set_radio_type(RadioType::kdx_control_unit);
    print_current_configuration();
    std::ostringstream expected;
    write_printer_header(expected, today_report_date());
    EXPECT_EQ(printed(), expected.str() + control_unit_report_text());
}
