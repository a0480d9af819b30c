// The radio models the program serves and their settings-file digits.
#pragma once

// The six radio types. The values are the digits of the settings file.
enum class RadioType : int {
    type_p = 0,
    type_a = 1,
    type_b = 2,
    kdx_control_unit = 3,
    corvane_control_unit = 4,
    type_c = 5,
};


// The settings file's radio type digit: any other character selects Type A.
inline RadioType radio_type_from_code(char c)
{
    if (c >= '0' && c <= '5') return static_cast<RadioType>(c - '0');
    return RadioType::type_a;
}

inline char radio_type_code(RadioType t) { return static_cast<char>('0' + static_cast<int>(t)); }

