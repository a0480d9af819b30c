// A simulated control unit on the far end of an in-memory line on virtual time.
#pragma once

#include "link/link_harness.h"  // SimOnWire, RecordingLine
#include "sim/unit_sim.h"

using UnitSimLink = SimOnWire<ControlUnitSim>;

inline UnitSimOptions unit_sim_options(RadioType unit)
{
    UnitSimOptions o;
    o.unit = unit;
    return o;
}
