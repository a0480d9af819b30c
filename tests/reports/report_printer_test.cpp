// The printer destination: a file appended to, a command piped into, the default,
// and the "not ready" loop of the printer check.
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>

#include "reports/config_report.h"
#include "storage/config_test_support.h"
#include "storage/printer.h"

namespace {

class PrinterTest : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        const char* p = std::getenv("PATH");
        saved_path_ = p ? p : "";
        const char* d = std::getenv("CHANWISE_PRINTER");
        had_printer_ = d != nullptr;
        saved_printer_ = d ? d : "";
        ::unsetenv("CHANWISE_PRINTER");
    }

    void TearDown() override
    {
        ::setenv("PATH", saved_path_.c_str(), 1);
        if (had_printer_) ::setenv("CHANWISE_PRINTER", saved_printer_.c_str(), 1);
        else ::unsetenv("CHANWISE_PRINTER");
        DataFileTest::TearDown();
    }

    std::string text_of(const std::string& p) const
    {
        Bytes b = read_bytes(p);
        return std::string(b.begin(), b.end());
    }

    // Prints `text` from the start directory, write errors going to the test's
    // critical-error handler.
    bool print_text(const std::string& destination, const std::string& text)
    {
        Printer printer(destination, files.start_directory, disk.on_critical_error);
        if (!printer.open()) return false;
        printer.stream() << text;
        return printer.close();
    }

    std::string saved_path_;
    std::string saved_printer_;
    bool had_printer_ = false;
};

}  // namespace

TEST_F(PrinterTest, DestinationByEnvironmentAndPath)
{
    ::setenv("CHANWISE_PRINTER", "/var/spool/report.prn", 1);
    EXPECT_EQ(printer_destination(files.start_directory), "/var/spool/report.prn");
    ::setenv("CHANWISE_PRINTER", "", 1);
    ::setenv("PATH", dir_.c_str(), 1);
    EXPECT_EQ(printer_destination(files.start_directory), dir_ + "/PRN");

    write_bytes("lp", Bytes{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'});
    ASSERT_EQ(::chmod(path("lp").c_str(), 0755), 0);
    ::setenv("PATH", ("/nonexistent:" + dir_).c_str(), 1);
    EXPECT_EQ(printer_destination(files.start_directory), "|lp");
}

TEST_F(PrinterTest, FileDestinationIsAppendedTo)
{
    ASSERT_TRUE(print_text(path("out.prn"), "first\r\n"));
    ASSERT_TRUE(print_text("out.prn", "second\f"));  // relative: in the start directory
    EXPECT_EQ(text_of(path("out.prn")), "first\r\nsecond\f");
}

TEST_F(PrinterTest, CommandDestinationReceivesTheReport)
{
    std::string big(100000, 'x');
    ASSERT_TRUE(print_text("|cat > " + path("piped.prn"), "head\r\n" + big + "\f"));
    EXPECT_EQ(text_of(path("piped.prn")), "head\r\n" + big + "\f");
    EXPECT_FALSE(print_text("|exit 3", "x"));  // the command's failure is reported by close
}

TEST_F(PrinterTest, CommandThatStopsReadingDoesNotEndTheProgram)
{
    std::string big(1 << 20, 'y');
    Printer printer("|true", files.start_directory, disk.on_critical_error);
    ASSERT_TRUE(printer.open());
    printer.stream() << big;
    EXPECT_FALSE(printer.close());
    EXPECT_EQ(printer.failure(), "exit status 0 before the whole report was read");
    EXPECT_EQ(critical_error_abort, 0);  // nothing to retry: no Retry/Abort question
    struct sigaction now{};
    ::sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);  // restored after printing
}

TEST_F(PrinterTest, NotReadyAsksUntilReadyOrGivenUp)
{
    std::string dest = path("spool/out.prn");
    int asked = 0;
    {
        Printer printer(dest);
        EXPECT_FALSE(printer_check_and_header(printer, "01/02/03", [&] {
            ++asked;
            return false;
        }));
        EXPECT_EQ(asked, 1);
    }
    EXPECT_FALSE(std::filesystem::exists(dest));

    asked = 0;
    {
        Printer printer(dest);
        ASSERT_TRUE(printer_check_and_header(printer, "01/02/03", [&] {
            if (++asked == 2) ::mkdir(path("spool").c_str(), 0755);  // the printer comes on line
            return true;
        }));
        printer.stream() << "body\f";
        EXPECT_TRUE(printer.close());
    }
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(text_of(dest), "\r\n\r\n   Radio Programmer\r\n   Brightwater Company\r\n   Date: 01/02/03\r\n\r\nbody\f");
}

TEST_F(PrinterTest, AFailureSaysWhy)
{
    struct Case {
        std::string destination;
        std::string failure;  // empty: printed
        bool exact = true;    // else the failure holds this text (the shell's wording varies)
    };
    const Case cases[] = {
        {"|cat >/dev/null", ""},
        {"|cat >/dev/null; echo a warning only >&2", ""},  // exit status 0: printed
        {"|exit 3", "exit status 3"},
        {"|cat >/dev/null; printf 'lp: Error - no default destination\\nmore\\n' >&2; exit 1",
         "lp: Error - no default destination"},
        {"|no-such-printer-command-here", "no-such-printer-command-here: not found", false},
        {"|kill -9 $$", "ended by signal 9"},
    };
    for (const Case& c : cases) {
        Printer printer(c.destination);
        ASSERT_TRUE(printer.open()) << c.destination;
        printer.stream() << "report\r\n\f";
        EXPECT_EQ(printer.close(), c.failure.empty()) << c.destination;
        if (c.exact) {
            EXPECT_EQ(printer.failure(), c.failure) << c.destination;
        } else {
            EXPECT_NE(printer.failure().find(c.failure), std::string::npos) << printer.failure();
        }
    }
}

TEST_F(PrinterTest, AFifoThatNothingReadsIsNotReadyAtOnce)
{
    // A plain open for writing would wait for a reader for ever.
    ASSERT_EQ(::mkfifo(path("lpt").c_str(), 0644), 0);
    Printer printer(path("lpt"));
    EXPECT_FALSE(printer.open());
    ASSERT_EQ(::mkdir(path("spool").c_str(), 0755), 0);
    Printer into_directory(path("spool"));
    EXPECT_FALSE(into_directory.open());
}
