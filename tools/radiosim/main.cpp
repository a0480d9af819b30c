// radiosim: plays a radio on the far end of the programming link, so the
// program can be tried and tested without one. It opens a pseudo-terminal (or
// a serial device), keeps the radio's EEPROM image in a file, stores what a
// write sends and sends the image back on a read.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ctrlunit_sim.h"
#include "sim/radio_sim.h"
#include "sim_line.h"

namespace {

const char* usage_text =
    "usage: radiosim [options]\n"
    "  --radio P|A|A8|B|C   radio to play (default A; A8 is a Type A radio with 8 systems)\n"
    "  --image FILE         EEPROM image file, 2048 bytes, created blank when missing\n"
    "  --pty-link FILE      also make FILE a symlink to the pseudo-terminal\n"
    "  --device PATH        play on this serial device instead of a new pseudo-terminal\n"
    "  --fault F            misbehave: silent, drop-char[=N], garble[=N], wrong-ack,\n"
    "                       stop-after=N, no-command-echo, miss-first, late-answer[=N]\n"
    "                       (N counts the characters the radio sends, from 1)\n"
    "  --session-timeout MS how long the radio waits inside an exchange (default 5000)\n"
    "  --baud N             pace each direction as a UART at N baud would: one\n"
    "                       character per 10/N s (default: as fast as the line goes)\n"
    "  --verbose            log each exchange to standard error\n";

// Options shared by both kinds of simulator are kept in sim, pty_link, device and baud. Only the
// unit name, fault text and call interval go straight into unit; main copies the shared ones over
// once parsing is done.
struct CommandLine {
    SimOptions sim;
    std::string pty_link;
    std::string device;
    int baud = 0;
    UnitCommandLine unit;  // --unit kdx|corvane plays a control unit instead
};

// Parses the options into `cl`. Returns -1 to go on, or an exit code.
int parse_command_line(int argc, char** argv, CommandLine& cl)
{
    // Options take effect from left to right, so a repeated one overrides the earlier value, and
    // --help ends the parse before anything after it is looked at.
    for (int i = 1; i < argc; ++i) {
        std::string opt = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. The value is not inspected: "--image --verbose" names a file
        // called --verbose. At the end of the line it reports the option and leaves out unchanged.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "radiosim: %s needs a value\n", opt.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (opt == "--help" || opt == "-h") {
            std::fputs(usage_text, stdout);
            std::fputs(unit_usage_text, stdout);
            return 0;
        } else if (opt == "--radio") {
            if (!value(v)) return 2;
            if (!parse_sim_radio(v, cl.sim.radio)) {
                std::fprintf(stderr, "radiosim: unknown radio %s\n", v.c_str());
                return 2;
            }
        } else if (opt == "--image") {
            if (!value(cl.sim.image_path)) return 2;
        } else if (opt == "--pty-link") {
            if (!value(cl.pty_link)) return 2;
        } else if (opt == "--device") {
            if (!value(cl.device)) return 2;
        } else if (opt == "--fault") {
            if (!value(v)) return 2;
            // The text is kept as typed because --unit may still follow, so it is not yet known
            // which simulator will play the fault. Here it only has to suit one of them:
            // "letter=3" passes through the second test. main refuses it later for a radio, and
            // run_control_unit_sim refuses faults that a unit cannot play.
            cl.unit.fault = v;
            if (!parse_sim_fault(v, cl.sim.fault, cl.sim.fault_arg) && !is_unit_only_fault(v)) {
                std::fprintf(stderr, "radiosim: unknown fault %s\n", v.c_str());
                return 2;
            }
        } else if (opt == "--session-timeout") {
            if (!value(v)) return 2;
            // atoi gives 0 for text that does not start with a number, so the test below refuses
            // "abc" together with zero and negative values.
            cl.sim.session_timeout_ms = std::atoi(v.c_str());
            if (cl.sim.session_timeout_ms <= 0) {
                std::fprintf(stderr, "radiosim: bad time-out %s\n", v.c_str());
                return 2;
            }
        } else if (opt == "--baud") {
            if (!value(v)) return 2;
            char* end = nullptr;
            long baud = std::strtol(v.c_str(), &end, 10);
            // end points at the first character strtol did not use, so "9600x" is refused. A
            // number too large for long comes back as LONG_MAX and fails the upper limit, which
            // also keeps the cast to int within range.
            if (v.empty() || *end != '\0' || baud <= 0 || baud > 4000000) {
                std::fprintf(stderr, "radiosim: bad baud rate %s\n", v.c_str());
                return 2;
            }
            cl.baud = static_cast<int>(baud);
        } else if (opt == "--verbose" || opt == "-v") {
            cl.sim.log = stderr;
        } else if (opt == "--unit") {
            // The name is not checked here; run_control_unit_sim does that. An empty name counts
            // as no unit at all, and main then plays a radio.
            if (!value(cl.unit.unit)) return 2;
        } else if (opt == "--call-interval") {
            if (!value(v)) return 2;
            // Has an effect only together with --unit; the radio path in main does not read it.
            cl.unit.call_interval_ms = std::atoi(v.c_str());
            if (cl.unit.call_interval_ms <= 0) {
                std::fprintf(stderr, "radiosim: bad call interval %s\n", v.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "radiosim: unknown option %s\n%s", opt.c_str(), usage_text);
            return 2;
        }
    }
    // Negative, so main can tell it from the real exit codes 0 and 2.
    return -1;
}

const char* radio_name(SimRadio r)
{
    switch (r) {
    case SimRadio::type_p: return "Type P";
    case SimRadio::type_a: return "Type A";
    case SimRadio::type_a8: return "Type A (8 systems)";
    case SimRadio::type_bc: return "Type B/C";
    }
    // Reached only for a value outside the enumerators; without a default case, compilers can warn
    // when a new radio is missing from the switch.
    return "";
}

}  // namespace

int main(int argc, char** argv)
{
    CommandLine cl;
    if (int rc = parse_command_line(argc, argv, cl); rc >= 0) return rc;
    // Copying the shared options after the whole command line is parsed makes the order of options
    // irrelevant: --image may stand before or after --unit.
    if (!cl.unit.unit.empty()) {
        cl.unit.image_path = cl.sim.image_path;
        cl.unit.pty_link = cl.pty_link;
        cl.unit.device = cl.device;
        cl.unit.session_timeout_ms = cl.sim.session_timeout_ms;
        cl.unit.baud = cl.baud;
        cl.unit.log = cl.sim.log;
        return run_control_unit_sim(cl.unit);
    }
    // parse_command_line accepts unit-only faults, so a radio run has to turn them away here,
    // before the simulator is created.
    if (is_unit_only_fault(cl.unit.fault)) {
        std::fprintf(stderr, "radiosim: only a control unit plays the fault %s\n", cl.unit.fault.c_str());
        return 2;
    }

    RadioSim sim(cl.sim);
    return play_on_line(sim, cl.device, cl.pty_link, std::string(radio_name(cl.sim.radio)) + " radio", cl.baud);
}
