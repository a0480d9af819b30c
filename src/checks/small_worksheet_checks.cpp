// Field checks of the test channel, unit ID and phone number worksheets.
#include "checks/small_worksheet_checks.h"

// The upper limit follows the band, so a channel can become invalid through a band change alone:
// 500 passes at 800 but not at 900.
FieldRule test_channel_rule(int band) { return range_rule(0, band == 800 ? 920 : 479); }

bool test_channel_ok(int channel, int band) { return rule_allows(test_channel_rule(band), channel); }

FieldRule unit_id_rule() { return range_rule(1, 8163); }

bool unit_id_ok(int uid) { return rule_allows(unit_id_rule(), uid); }

FieldRule phone_number_rule() { return tag_text_rule(); }

bool phone_number_ok(const PhoneNumber& entry)
{
    return rule_allows_text(phone_number_rule(), entry.phone_number, phone_number_size);
}

// The rule depends on the entry's current number, so emptying the number while write protect is
// set makes the flag's check fail until it is cleared.
FieldRule write_protect_rule(const PhoneNumber& entry)
{
    return text_length(entry.phone_number) != 0 ? any_rule() : zero_rule("while the number is empty");
}

bool write_protect_ok(const PhoneNumber& entry) { return rule_allows(write_protect_rule(entry), entry.write_protect); }
