// The transfers of a radio's or a control unit's whole memory over one line,
// without a screen: what the transfer commands do once the technician has set up
// the link, with the same wire traffic and the same failure texts. Progress goes
// to one port's place on a progress board.
#pragma once

#include <string>
#include <vector>

#include "cli/progress_board.h"
#include "cli/worksheet_file.h"
#include "link/sent_bytes.h"
#include "link/serial_port.h"
#include "model/radio_type.h"

struct LinkOutcome {
    bool ok = false;
    std::string failure;        // the screens' text when not ok
    bool eight_systems = false; // Type A: the radio holds 8 systems only
};

// Where a transfer reports its progress.
struct ProgressSlot {
    ProgressBoard* board = nullptr;
    int slot = 0;
};

// The link check and the write of the image (a radio), or the handshake and the
// page writes (a control unit).
LinkOutcome write_memory(SerialLine& line, RadioType type, const MemoryImage& image, ProgressSlot progress);

// The read of the whole memory. `image` is meaningful only when the read went
// through.
LinkOutcome read_memory(SerialLine& line, RadioType type, MemoryImage& image, ProgressSlot progress);

