// The fields of the text form: for each record of the radio configuration the keys
// in worksheet order, how each value is written and read, where it lies in the
// record, and which worksheet field (and so which field rule) it is.
#pragma once

#include <cstddef>

#include "checks/radio_options.h"
#include "model/radio_config.h"

namespace textform {

enum class ValueKind {
    number,      // int16, as digits
    number32,    // int32, as digits
    flag,        // int16 flag, Y or N
    letter,      // one character
    text,        // a text field, quoted
    timeout,     // the double transmit_timeout, one decimal
    call_guard,  // a four-character call guard code, written without its leading space
    kill,        // kill_setting by its option name
};

// One key of a record. A field of a row (channel slot, group) lies at
// offset + row * stride.
struct FormField {
    const char* key;
    ValueKind kind;
    std::size_t offset;
    std::size_t size = 2;        // bytes: the text field's size
    std::size_t max_chars = 0;   // text: characters a worksheet takes
    int worksheet_field = -1;    // the field number of the full layout; -1 none
    std::size_t stride = 0;
};

struct FormFieldList {
    const FormField* fields;
    int count;
    const FormField* begin() const { return fields; }
    const FormField* end() const { return fields + count; }
};

// Head fields of the system records (after the label), in worksheet order. The
// conventional head is its emergency line, which the worksheet puts after the groups.
FormFieldList kdx_head_fields();
FormFieldList kdx_channel_fields();   // rows: 20 channel slots
FormFieldList kdx_group_fields();     // rows: 10 groups
FormFieldList corvane_head_fields();
FormFieldList corvane_group_fields(); // rows: 11 groups (alpha tag and group)
FormFieldList conventional_group_fields();  // rows: 10 groups
FormFieldList conventional_tail_fields();

// Worksheet field numbers of a row's field: the row's first field plus the field's
// worksheet_field (which then counts within the row).
int kdx_channel_row_field(int row);
int kdx_group_row_field(int row);
int corvane_group_row_field(int row);
int conventional_group_row_field(int row);

// The option keys: each OptionId once, in the order of the options block, and the
// notes text.
struct OptionFormField {
    OptionId id;
    FormField field;
};
const OptionFormField* option_form_field(OptionId id);
const OptionFormField* option_form_fields();
int option_form_field_count();
const FormField& notes_form_field();

// Whether the radio type has a worksheet field for the option.
bool type_offers(RadioType type, OptionId id);

// Test channels and phone numbers (rows of the tables in the configuration).
FormFieldList test_channel_fields();
FormFieldList phone_number_fields();

// Reading and writing a field's bytes in a record at `base`.
long field_number(const unsigned char* base, const FormField& f, int row = 0);
void set_field_number(unsigned char* base, const FormField& f, long value, int row = 0);
double field_double(const unsigned char* base, const FormField& f);
void set_field_double(unsigned char* base, const FormField& f, double value);
char* field_text(unsigned char* base, const FormField& f, int row = 0);
const char* field_text(const unsigned char* base, const FormField& f, int row = 0);

template <typename T>
const unsigned char* bytes_of(const T& record) { return reinterpret_cast<const unsigned char*>(&record); }
template <typename T>
unsigned char* bytes_of(T& record) { return reinterpret_cast<unsigned char*>(&record); }

}  // namespace textform
