// The radio's side of the link, for the radiosim tool and the link tests.
//
// A RadioSim plays one radio on a port (a pty master, a serial device or the
// far end of an in-memory line): it echoes the link check and the begin commands, stores the blocks
// or bytes a write sends into its EEPROM image, and sends its image when the
// PC asks for it. It can be told to misbehave in the ways the PC must survive.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "codec/eeprom_image.h"
#include "sim/sim_engine_base.h"

enum class SimRadio {
    type_p,   // block method, 16-byte blocks, sections 0 to 15
    type_a,   // block method, 8-byte blocks, sections 1 to 10
    type_a8,  // a Type A radio with 8 systems: rejects sections 9 and 10, sends 1 to 8
    type_bc,  // byte method (Types B and C look the same on the wire)
};

enum class SimFault {
    none,
    silent,           // never sends anything
    drop_char,        // the arg-th character the radio sends (from 1) is lost on the line
    garble,           // the arg-th character sent has its lowest bit flipped
    wrong_ack,        // every block or byte write is answered with a wrong character
    stop_after,       // after arg characters sent the radio falls silent
    no_command_echo,  // echoes the link check but none of the begin commands
    miss_first,       // ignores the first arrival of each echoed command
    late_answer,      // Type P: answers the first arg requests 0x52 with a wrong character
};

struct SimOptions {
    SimRadio radio = SimRadio::type_a;
    SimFault fault = SimFault::none;
    int fault_arg = 0;
    int session_timeout_ms = 5000;  // how long the radio waits mid-exchange before it gives up
    std::string image_path;         // the EEPROM image's file; empty keeps it in memory only
    std::FILE* log = nullptr;       // one line per exchange when set
};

struct SimStats {
    int link_checks = 0;       // link checks echoed
    int blocks_stored = 0;     // blocks written into the image
    int blocks_rejected = 0;   // blocks answered with a rejection
    int bytes_stored = 0;      // addressed bytes written into the image
    int blocks_sent = 0;       // blocks sent whole on reads
    int bytes_sent = 0;        // addressed bytes sent on reads
    int requests = 0;          // 0x52 or 0x44 requests seen
    int echo_errors = 0;       // echoes from the PC that differed from what was sent
    int checksum_errors = 0;   // PC checksums on reads that differed from the radio's
    int chars_sent = 0;        // characters the radio meant to send (including lost ones)
    int sessions_abandoned = 0;  // exchanges given up after the PC fell silent
};

// Parses a fault as the command line gives it: "silent", "drop-char[=N]",
// "garble[=N]", "wrong-ack", "stop-after=N", "no-command-echo", "miss-first",
// "late-answer[=N]". False for anything else.
bool parse_sim_fault(const std::string& text, SimFault& fault, int& arg);

// Parses "P", "A", "A8", "B" or "C" (either case).
bool parse_sim_radio(const std::string& text, SimRadio& radio);

class RadioSim : public SimEngine<EepromImage, SimStats> {
public:
    explicit RadioSim(SimOptions options);

    // Reads the image file, creating a blank (all-zero) one when it is missing.
    // False with a reason when it cannot be read or created, or is not 2048 bytes.
    bool load_image(std::string& error) override;

    // Plays the radio on `port` until the port is stopped.
    void serve(SimPort& port) override;

private:
    int get_in_session();     // the next character within an exchange
    void put(std::uint8_t c);
    bool put_and_expect_echo(std::uint8_t c);
    bool begin_command_ignored(std::uint8_t c);

    void on_char(std::uint8_t c);
    void store_block(std::uint8_t first);
    void send_blocks();
    bool send_block(int section, int block);
    void byte_write(std::uint8_t system);
    void byte_read(std::uint8_t system);

    SimOptions options_;
    int pending_ = -1;  // a link check that broke into an exchange, handled next

    enum class Mode { idle, block_write, byte_write, byte_read };
    Mode mode_ = Mode::idle;
    int requests_answered_wrong_ = 0;
    unsigned commands_seen_ = 0;  // bit per begin command seen, for miss_first
};
