// The help window.
#include "worksheets/help_window.h"

#include "worksheets/help_text.h"

// Lays help text out as window rows, joins the key prompt to it and shows the result until a key
// is pressed. The wrapping works on plain strings and imitates a scrolling window, so too long a
// text loses its first rows and the prompt at its end stays in view. The window is created once by
// the caller and reused for each topic.
std::vector<std::string> wrapped_window_rows(const std::string& text, int rows, int cols)
{
    std::vector<std::string> lines(1);
    if (rows <= 0 || cols <= 0) return {};
    auto new_row = [&] { lines.emplace_back(); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\n') {
            new_row();
            continue;
        }
        std::string& row = lines.back();
        if (ch != ' ' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\n')) {
            std::size_t len = 0;
            while (i + len < text.size() && text[i + len] != ' ' && text[i + len] != '\n') ++len;
            // With 10 columns, "hello " fills 6 and "world" needs 5, so the word moves down. A
            // word wider than a whole row stays put and is broken below.
            if (!row.empty() && row.size() + len > static_cast<std::size_t>(cols) &&
                len <= static_cast<std::size_t>(cols)) {
                new_row();
            }
        }
        // A full row is left only when another character comes, so a line end right after it adds
        // one row, not two. The last row is fetched again because new_row may have moved the
        // strings.
        if (lines.back().size() >= static_cast<std::size_t>(cols)) {
            new_row();
            if (ch == ' ') continue;   // no blank at the start of a wrapped row
        }
        lines.back().push_back(ch);
    }
    if (static_cast<int>(lines.size()) > rows) lines.erase(lines.begin(), lines.end() - rows);
    return lines;
}

std::string help_window_text(const std::string& help)
{
    return help + "\n                               Press Any Key...";
}

ui::Window create_help_window()
{
    ui::Window w = ui::create(help_window_rows, help_window_cols, 1);
    ui::border(w, 9, ui::Line::single);
    return w;
}

void show_help(const std::string& start_directory, ui::Window help_window, const std::string& topic, RadioType type, ui::Window return_to)
{
    std::optional<std::string> help = help_lookup(start_directory, topic);
    // Without a text the window is left untouched and no key is awaited.
    if (!help) return;
    bool top = topic == "General" && type != RadioType::type_a;
    ui::place(help_window, top ? 3 : 15, 10);
    ui::clear(help_window);
    ui::show(help_window);
    std::vector<std::string> rows = wrapped_window_rows(help_window_text(*help), help_window_rows, help_window_cols);
    for (std::size_t r = 0; r < rows.size(); ++r) ui::write(help_window, static_cast<int>(r), 0, -1, rows[r]);
    ui::wait_key();
    ui::hide(help_window);
    ui::select(return_to);
}
