// The transfers of a radio's or a control unit's whole memory over one line,
// without a screen: what the transfer commands do once the technician has set up
// the link, with the same wire traffic and the same failure texts. Progress goes
// to one port's place on a progress board.
#pragma once

#include <string>
#include <vector>

#include "cli/progress_board.h"
#include "cli/worksheet_file.h"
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

// Which bytes of `image` a write sends (a Type B/C write sends only what each
// system uses; a Type A write sections 1 to 10, the first 64 bytes each; an
// `eight_systems` Type A radio takes sections 1 to 8).
std::vector<bool> bytes_a_write_sends(RadioType type, const MemoryImage& image, bool eight_systems);

// The sections (radios, 128 bytes) or pages (control units, 256 bytes) in which a
// byte the write sends differs from what the radio holds.
struct MemoryDifference {
    int section = 0;    // 0-based, as the image counts them
    int first_byte = 0; // within the section
    int last_byte = 0;
};
std::vector<MemoryDifference> compare_sent_bytes(RadioType type, const MemoryImage& sent, const MemoryImage& held,
                                                 bool eight_systems);

// "section" or "page".
const char* memory_part_name(RadioType type);
