// The choice of printed form by system mode, and the formatted output the printed
// forms and reports share.
#include "reports/system_print.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

void print_to(std::ostream& out, const char* format, ...)
{
    char small[256];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return;
    }
    if (static_cast<std::size_t>(n) < sizeof small) {
        out.write(small, n);
    } else {
        // A double from a file can print hundreds of digits.
        std::vector<char> big(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, again);
        out.write(big.data(), n);
    }
    va_end(again);
}

void print_system(std::ostream& out, const RadioConfiguration& config, RadioType type, int slot)
{
    if (slot < 0 || slot >= max_systems) return;
    int mode = config.options.system_mode[slot];
    if (is_kdx_mode(mode)) {
        print_kdx_system(out, config.kdx[slot], mode, type);
    } else if (is_conventional_mode(mode)) {
        print_conventional_system(out, config.conventional[slot], type);
    } else if (is_corvane_mode(mode)) {
        print_corvane_system(out, config.corvane[slot]);
    }
}
