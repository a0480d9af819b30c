/*
 * Reads and writes the fixed-size text slots of the control unit messages and fills in their
 * defaults. Writing leaves a terminator in the slot, while reading also copes with a slot that has
 * none.
 */
#include "model/message_data.h"

#include <cstdio>
#include <cstring>
#include <string>


namespace {

const char* const delay_texts[8] = {
    "0  Minutes  ", "10 Minutes  ", "20 Minutes  ", "30 Minutes  ",
    "1  Hour ",     "2  Hours  ",   "4  Hours",     "Disabled",
};

}  // namespace

// The mask keeps any code inside the table: 8 gives entry 0.
const char* turn_off_delay_text(int code) { return delay_texts[code & 7]; }

std::string slot_text(const char* slot, std::size_t size)
{
    return std::string(slot, strnlen(slot, size));
}

void set_slot_text(char* slot, std::size_t size, const std::string& text)
{
    std::memset(slot, 0, size);
    // Size must be at least 1; an 11-byte slot keeps 10 characters.
    std::memcpy(slot, text.data(), text.size() < size ? text.size() : size - 1);
}

void set_default_messages(ControlUnitMessages& m)
{
    std::memset(&m, 0, sizeof m);
    m.header.turn_off_delay = 1;
    m.header.emergency_off = 1;
    set_slot_text(m.status.status_message[0], cu_text_size, " NO STATUS");
    for (int k = 1; k < cu_status_texts; ++k)
        set_slot_text(m.status.status_message[k], cu_text_size, " STATUS " + std::to_string(k));
}


