/*
 * Turns the text options of a control unit run into UnitSimOptions, then hands a ControlUnitSim to
 * play_on_line, whose exit code it returns. Unit and fault names are checked before the simulator
 * is built, and a bad one gives code 2.
 */
#include "ctrlunit_sim.h"

#include <cstdio>

#include "sim/unit_sim.h"
#include "sim_line.h"

const char* const unit_usage_text =
    "  --unit kdx|corvane   play a KDX or Corvane control unit instead of a radio; it\n"
    "                       calls the PC with 0xC0 until answered (--fault also takes\n"
    "                       letter[=N]: the N-th character becomes the unit's letter;\n"
    "                       N counts the characters after the unit's calls)\n"
    "  --call-interval MS   control unit: time between two calls (default 250)\n";

bool is_unit_only_fault(const std::string& text)
{
    UnitSimFault f;
    int arg = 0;
    // The order matters: f has no initial value and is read only once the parser has accepted the
    // text.
    return parse_unit_sim_fault(text, f, arg) && f == UnitSimFault::letter;
}

int run_control_unit_sim(const UnitCommandLine& cl)
{
    UnitSimOptions o;
    if (!parse_unit_sim_type(cl.unit, o.unit)) {
        std::fprintf(stderr, "radiosim: unknown control unit %s\n", cl.unit.c_str());
        return 2;
    }
    // An empty fault text skips the parser and leaves the fault fields at the defaults of
    // UnitSimOptions.
    if (!cl.fault.empty() && !parse_unit_sim_fault(cl.fault, o.fault, o.fault_arg)) {
        std::fprintf(stderr, "radiosim: the control unit cannot play the fault %s\n", cl.fault.c_str());
        return 2;
    }
    o.image_path = cl.image_path;
    o.session_timeout_ms = cl.session_timeout_ms;
    o.call_interval_ms = cl.call_interval_ms;
    o.log = cl.log;

    ControlUnitSim sim(o);
    const char* name = o.unit == RadioType::corvane_control_unit ? "Corvane" : "KDX";
    return play_on_line(sim, cl.device, cl.pty_link, std::string(name) + " control unit", cl.baud);
}
