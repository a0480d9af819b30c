// The test channel setup: ten FCC channels the radio offers as test channels, with
// the -12.5 kHz offset request on the 800 MHz band.
#include "worksheets/test_channels.h"

#include <cstdio>

#include "model/radio_config.h"
#include "ui/form.h"
#include "ui/window.h"
#include "worksheets/small_worksheets.h"
#include "state/program_state.h"

namespace {

constexpr int window_role = 22;

std::string number_text(int n)
{
    char text[16];
    std::snprintf(text, sizeof text, "%2d", n);
    return text;
}

}  // namespace

void run_test_channel_worksheet(ProgramState& state)
{
    // The band comes from the stored configuration and is read once, so the layout and the channel
    // check agree for the whole run.
    const int band = state.config.options.band;
    const bool band_800 = band == 800;
    const ui::Window before = ui::current();
    const ui::Window w = ui::create(17, 30, window_role);
    ui::place(w, 3, 10);
    ui::border(w, window_role, ui::Line::single);
    ui::title(w, window_role, "< Test Channel Setup >");
    ui::show(w);

    ui::Form f;
    const char* heading = band_800 ? "800 MHz Radio" : "900 MHz Radio";
    f.add_text(0, ui::centred_column(30, heading), -1, heading);
    if (band_800) {
        f.add_text(2, 6, -1, "  FCC     -12.5 KHz");
        f.add_text(3, 6, -1, "Channel     Offset");
    } else {
        f.add_text(2, 13, -1, "  FCC");
        f.add_text(3, 13, -1, "Channel");
    }
    // Channel k sits on row k + 3, so channel 1 is on row 4 and channel 10 on row 13, while its
    // array index is k - 1.
    for (int k = 1; k <= test_channel_count; ++k) {
        TestChannel& t = state.config.test_channels[k - 1];
        if (band_800) {
            f.add_text(k + 3, 2, -1, number_text(k));
            // The fields point into the configuration, so there is no copy to write back. At 800
            // MHz each channel adds two fields, number then offset; otherwise it adds one.
            f.add_field(ui::int16_field(k + 3, 8, "", 3, &t.test_channel));
            f.add_field(ui::flag_field(k + 3, 20, "", &t.test_offset));
        } else {
            f.add_text(k + 3, 7, -1, number_text(k));
            f.add_field(ui::int16_field(k + 3, 15, "", 3, &t.test_channel));
        }
    }
    f.add_text(15, 1, -1, "Press: Ctrl+Enter to Accept");
    f.add_text(16, 8, -1, "ESC to Abort");
    // The field's kind decides, not its index, because index 1 is an offset in one layout and a
    // channel number in the other.
    f.check = [&](ui::Form& form, int i) {
        const ui::Field& field = form.field(i);
        if (field.kind == ui::FieldKind::flag) return true;   // offsets are always taken
        return test_channel_ok(*field.i16, band);
    };
    f.run(w);
    ui::close(w, before);
}
