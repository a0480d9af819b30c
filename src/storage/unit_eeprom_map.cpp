/*
 * Lays out the control unit image as a printable map, page after page with five bytes to a row,
 * and writes it to a file. The text is built whole before it is handed on for writing, and without
 * a given date it carries the current one.
 */
#include "storage/unit_eeprom_map.h"

#include <cstdio>
#include <ctime>

#include "storage/eeprom_map.h"

std::string control_unit_eeprom_map_text(const ControlUnitImage& image, const std::string& date)
{
    std::string out = eeprom_map_header(date, "Control Unit EEPROM map");
    for (int page = 0; page < cu_pages; ++page) {
        for (int k = 0; k < cu_page_size; ++k) {
            if (k % 5 == 0) out += "\n  ";
            int a = cu_page_size * page + k;
            int value = image.bytes[static_cast<std::size_t>(a)];
            char entry[32];
            // Address 12 holding 255 gives "   12=255  ff |".
            int n = std::snprintf(entry, sizeof entry, " %4d=%3d %3x |", a, value, value);
            if (n > 0) out.append(entry, static_cast<std::size_t>(n));
        }
        // The form feed also follows the last page.
        out += '\f';
    }
    return out;
}

std::optional<std::string> write_control_unit_eeprom_map(const ControlUnitImage& image,
                                                         std::optional<std::string> date, const std::string& path,
                                                         const CriticalErrorHandler& on_critical_error)
{
    std::string text = control_unit_eeprom_map_text(image, date ? *date : eeprom_map_date(std::time(nullptr)));
    return write_eeprom_map_file(text, path, on_critical_error);
}
