// The call guard type pick list.
#include "worksheets/call_guard_list.h"

#include "checks/conventional_worksheet_checks.h"

namespace {

struct Entry {
    const char* text;
    const char* code;
};

// The position in this table is the entry number used everywhere else. The short list is simply
// the first four rows, so the two external types must stay last.
constexpr Entry entries[call_guard_full_count] = {
    {"NONE - No Callguard Used", cg_none},
    {" TCG - Tone Callguard", cg_tone},
    {" DCG - Digital Callguard", cg_digital},
    {"IDCG - Inverted Digital Callguard", cg_inverted_digital},
    {"EXT+ - External +             ", cg_external_positive},
    {"EXT- - External -             ", cg_external_negative},
};

// The full and the short list differ only in their items; both show the same entry under the same
// index, so one table lookup serves both.
ui::PickList make_list(bool full)
{
    ui::PickList list;
    list.row = 10;
    list.col = 42;
    list.role = 1;
    list.border_role = 5;
    list.highlight_role = 9;
    list.title = "< Call Guard Types >";
    list.items = call_guard_items(full);
    list.wrap = true;
    return list;
}

}  // namespace

const char* call_guard_entry_text(int entry)
{
    return entry >= 0 && entry < call_guard_full_count ? entries[entry].text : "";
}

const char* call_guard_entry_code(int entry)
{
    // An index out of range gives the code for no call guard rather than null.
    return entry >= 0 && entry < call_guard_full_count ? entries[entry].code : cg_none;
}

std::vector<std::string> call_guard_items(bool full)
{
    const int n = full ? call_guard_full_count : call_guard_short_count;
    std::vector<std::string> items;
    for (int i = 0; i < n; ++i) items.emplace_back(entries[i].text);
    return items;
}

int call_guard_entry_of(const char (&code)[call_guard_type_size])
{
    // Starts at 1 because entry 0 is the fallback: a code that matches none of the others is shown
    // as NONE.
    for (int i = 1; i < call_guard_full_count; ++i) {
        if (is_call_guard_code(code, entries[i].code)) return i;
    }
    return 0;
}

CallGuardMove call_guard_move_for_key(int key, int accept_key, int group_row)
{
    // Tested before the switch, so the accept key chooses even if it is one of the keys listed
    // below.
    if (key == ui::key::enter || key == accept_key) return CallGuardMove::choose;
    switch (key) {
    case ui::key::esc:
    case ui::key::right: return CallGuardMove::next_field;
    case ui::key::left: return CallGuardMove::previous_field;
    // On the last group row there is nothing further down, so PgDn moves up instead.
    case ui::key::pgdn: return group_row == conventional_group_count ? CallGuardMove::grid_up : CallGuardMove::grid_down;
    case ui::key::pgup: return CallGuardMove::grid_up;
    default: return CallGuardMove::none;
    }
}

CallGuardPicker::CallGuardPicker() : full_(make_list(true)), short_(make_list(false))
{
    // Created hidden; run() shows it only while a list is open.
    help_ = ui::create(3, 50, 1);
    ui::border(help_, 9, ui::Line::single);
    ui::place(help_, 20, 5);
    ui::write(help_, 0, 0, -1, " Use Up and Down Arrows to Select, then Enter.");
    ui::write(help_, 1, 0, -1, " Use PGUP and PGDN for Up and Down arrows to move");
    ui::write(help_, 2, 0, -1, " on main grid for duration of Call Guard Menu.");
}

CallGuardPicker::~CallGuardPicker()
{
    // The window may already be gone if ui::shut_down() ran first. Otherwise the current selection
    // is handed back to close(), unless it is the help window itself.
    if (help_ != ui::no_window && ui::exists(help_)) {
        ui::Window selected = ui::current();
        ui::close(help_, selected == help_ ? ui::no_window : selected);
    }
}

CallGuardPicker::Result CallGuardPicker::run(bool full, const char (&current)[call_guard_type_size], int accept_key,
                                             int group_row)
{
    ui::PickList& list = full ? full_ : short_;
    // Every key that closes the list is taken here, before the list's own
    // meaning of it (PgUp/PgDn would page), so that the list ends with it.
    list.key_hook = [accept_key, group_row](int key, int&, bool& done) {
        // These three stay with the list itself, which moves the highlight or ends on Enter.
        if (key == ui::key::enter || key == ui::key::up || key == ui::key::down) return false;
        if (call_guard_move_for_key(key, accept_key, group_row) == CallGuardMove::none) return false;
        done = true;
        return true;
    };
    int start = call_guard_entry_of(current);
    // A stored "EXT+" is entry 4, which the short list of four items does not have, so the
    // highlight starts on NONE.
    if (start >= static_cast<int>(list.items.size())) start = 0;

    ui::show(help_);
    ui::PickResult r = ui::run_pick_list(list, start);
    ui::hide(help_);

    Result result;
    // The hook only ends the list; what the key means is worked out again here from the key that
    // closed it.
    result.move = call_guard_move_for_key(r.key, accept_key, group_row);
    if (result.move == CallGuardMove::none) result.move = CallGuardMove::next_field;
    if (result.move == CallGuardMove::choose) {
        // Without a chosen entry there is no code to store, so the field is left unchanged. The
        // code is therefore set only when move is choose.
        if (r.index < 0) {
            result.move = CallGuardMove::next_field;
        } else {
            result.code = call_guard_entry_code(r.index);
        }
    }
    return result;
}
