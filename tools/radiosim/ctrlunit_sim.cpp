#include "ctrlunit_sim.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "ctrlunit/sim/unit_sim.h"
#include "link/sim/pty.h"

const char* const unit_usage_text =
    "  --unit kdx|corvane   play a KDX or Corvane control unit instead of a radio; it\n"
    "                       calls the PC with 0xC0 until answered (--fault also takes\n"
    "                       letter[=N]: the N-th character becomes the unit's letter;\n"
    "                       N counts the characters after the unit's calls)\n"
    "  --call-interval MS   control unit: time between two calls (default 250)\n";

namespace {

ControlUnitSim* g_running_unit = nullptr;

void on_signal(int)
{
    if (g_running_unit) g_running_unit->stop();
}

}  // namespace

bool is_unit_only_fault(const std::string& text)
{
    UnitSimFault f;
    int arg = 0;
    return parse_unit_sim_fault(text, f, arg) && f == UnitSimFault::letter;
}

int run_control_unit_sim(const UnitCommandLine& cl)
{
    UnitSimOptions o;
    if (!parse_unit_sim_type(cl.unit, o.unit)) {
        std::fprintf(stderr, "radiosim: unknown control unit %s\n", cl.unit.c_str());
        return 2;
    }
    if (!cl.fault.empty() && !parse_unit_sim_fault(cl.fault, o.fault, o.fault_arg)) {
        std::fprintf(stderr, "radiosim: the control unit cannot play the fault %s\n", cl.fault.c_str());
        return 2;
    }
    o.image_path = cl.image_path;
    o.session_timeout_ms = cl.session_timeout_ms;
    o.call_interval_ms = cl.call_interval_ms;
    o.log = cl.log;

    ControlUnitSim sim(o);
    std::string error;
    if (!sim.load_image(error)) {
        std::fprintf(stderr, "radiosim: %s\n", error.c_str());
        return 1;
    }

    PtyPair pty;
    int fd = -1;
    std::string where;
    if (!cl.device.empty()) {
        fd = ::open(cl.device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 || !make_raw_tty(fd)) {
            std::fprintf(stderr, "radiosim: cannot open %s: %s\n", cl.device.c_str(), std::strerror(errno));
            return 1;
        }
        where = cl.device;
    } else {
        if (!open_pty_pair(pty)) {
            std::fprintf(stderr, "radiosim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
            return 1;
        }
        fd = pty.master;
        where = pty.slave_path;
        if (!cl.pty_link.empty()) {
            ::unlink(cl.pty_link.c_str());
            if (::symlink(pty.slave_path.c_str(), cl.pty_link.c_str()) != 0) {
                std::fprintf(stderr, "radiosim: cannot link %s: %s\n", cl.pty_link.c_str(), std::strerror(errno));
                return 1;
            }
        }
    }

    g_running_unit = &sim;
    struct sigaction sa{};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    std::printf("radiosim: %s control unit on %s\n",
                o.unit == RadioType::corvane_control_unit ? "Corvane" : "KDX", where.c_str());
    std::fflush(stdout);
    sim.serve(fd);

    g_running_unit = nullptr;
    if (cl.device.empty()) {
        if (!cl.pty_link.empty()) ::unlink(cl.pty_link.c_str());
        close_pty_pair(pty);
    } else {
        ::close(fd);
    }
    return 0;
}
