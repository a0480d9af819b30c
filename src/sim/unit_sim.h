// The control unit's side of the link, for the radiosim tool and the link tests.
//
// A ControlUnitSim plays a KDX or Corvane control unit on a port (a pty master, a
// serial device or the far end of an in-memory line). After power-up the unit calls the PC with 0xC0 every
// few hundred milliseconds until the PC answers 0xB0, confirms with 0xB0, and then
// takes page writes (each 8-byte block acknowledged with its last checksum character)
// and page reads (every character echoed by the PC). A completed transfer, or a PC
// that falls silent mid-exchange, sends the unit back to calling, as a power cycle
// would. It can misbehave in the ways the PC must survive.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/radio_model.h"
#include "codec/control_unit_image.h"
#include "sim/sim_engine_base.h"

enum class UnitSimFault {
    none,
    silent,      // never sends anything, not even its call
    drop_char,   // the arg-th character of the exchanges (from 1; calls not counted) is lost
    garble,      // the arg-th character has its lowest bit flipped (1: the confirmation)
    wrong_ack,   // every write block is answered with a wrong character
    stop_after,  // after arg characters of the exchanges the unit falls silent
    letter,      // the arg-th character is replaced by the unit's type letter
};

struct UnitSimOptions {
    RadioType unit = RadioType::kdx_control_unit;
    UnitSimFault fault = UnitSimFault::none;
    int fault_arg = 0;
    int call_interval_ms = 250;     // between two 0xC0 calls while nobody answers
    int session_timeout_ms = 3000;  // how long the unit waits mid-exchange before it gives up
    std::string image_path;         // the unit memory's file; empty keeps it in memory only
    std::FILE* log = nullptr;       // one line per exchange when set
};

struct UnitSimStats {
    int calls = 0;               // 0xC0 calls sent
    int handshakes = 0;          // 0xB0 answers confirmed
    int blocks_stored = 0;       // write blocks stored in the memory
    int blocks_rejected = 0;     // write blocks answered with a rejection
    int pages_sent = 0;          // pages sent whole on reads
    int echo_errors = 0;         // echoes from the PC that differed from what was sent
    int chars_sent = 0;          // characters of the exchanges (including lost ones)
    int sessions_abandoned = 0;  // exchanges given up after the PC fell silent
};

// "silent", "drop-char[=N]", "garble[=N]", "wrong-ack", "stop-after=N", "letter[=N]".
bool parse_unit_sim_fault(const std::string& text, UnitSimFault& fault, int& arg);

// "kdx" or "corvane" (either case).
bool parse_unit_sim_type(const std::string& text, RadioType& unit);

// The memory of a unit fresh from the factory: the default messages of its type.
ControlUnitImage blank_unit_image(RadioType unit);

class ControlUnitSim : public SimEngine<ControlUnitImage, UnitSimStats> {
public:
    explicit ControlUnitSim(UnitSimOptions options);

    // Reads the memory file, creating a blank one when it is missing or empty.
    // False with a reason when it cannot be read or created, or is not 2048 bytes.
    bool load_image(std::string& error) override;

    // Plays the unit on `port` until the port is stopped.
    void serve(SimPort& port) override;

private:
    void put(std::uint8_t c);
    void call();
    bool put_and_expect_echo(std::uint8_t c);

    void write_block(int page);
    void send_page(int page);
    bool fallen_silent() const;

    UnitSimOptions options_;
    bool in_session_ = false;
};
