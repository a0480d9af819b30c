/*
 * Checks the scripted backend that stands in for a terminal. A test sets up HeadlessBackend and
 * then KitSession over it, queues keys and snapshots, and calls free functions such as wait_key
 * and poll_key, which take their input from that script.
 */
#include <gtest/gtest.h>

#include "ui/headless.h"
#include "ui/window.h"

using namespace ui;

TEST(Headless, ExhaustedScriptCallsTheHandlerAfterABoundedNumberOfReads)
{
    HeadlessBackend term;
    KitSession kit(term);
    int calls = 0;
    term.set_exhausted_limit(3);
    term.set_exhausted_handler([&] { ++calls; });
    term.push_key('a');
    EXPECT_EQ(wait_key(), 'a');
    EXPECT_EQ(wait_key(), key::script_exhausted);
    EXPECT_EQ(wait_key(), key::script_exhausted);
    // With a limit of 3, the first two reads past the script just return script_exhausted. The
    // third also calls the handler, and still returns because this handler does.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(wait_key(), key::script_exhausted);
    EXPECT_EQ(calls, 1);
}

TEST(Headless, DefaultHandlerAbortsWithAMessage)
{
    EXPECT_DEATH(
        {
            HeadlessBackend term;
            KitSession kit(term);
            for (;;) wait_key();
        },
        "key script exhausted");
}

TEST(Headless, PollsSeeOnlyPollKeys)
{
    HeadlessBackend term;
    KitSession kit(term);
    term.push_key('x');
    EXPECT_EQ(poll_key(), 0) << "a plain key waits for a read";
    EXPECT_EQ(wait_key(), 'x');
    term.push_poll_key(key::esc);
    EXPECT_EQ(poll_key(), key::esc);
    EXPECT_EQ(poll_key(), 0);
    EXPECT_TRUE(term.script_empty());
}

TEST(Headless, ActionsRunWhenTheKeyBeforeThemHasBeenRead)
{
    HeadlessBackend term;
    KitSession kit(term);
    const Window w = create(1, 5, 1);
    show(w);
    term.push_key('1');
    term.push_snapshot();
    term.push_key('2');
    EXPECT_EQ(wait_key(), '1');
    // The snapshot queued after '1' is still waiting here: it runs on the next read, so it catches
    // this text. keys_left counts keys only, hence 1.
    write(w, 0, 0, -1, "after");
    EXPECT_EQ(term.keys_left(), 1u);
    EXPECT_EQ(wait_key(), '2');
    ASSERT_EQ(term.snapshots().size(), 1u);
    EXPECT_EQ(term.snapshots()[0][0].substr(0, 5), "after");
    EXPECT_EQ(term.char_at(0, 0), 'a');
}

TEST(Headless, CodePage437IsShownAsUnicode)
{
    HeadlessBackend term;
    KitSession kit(term);
    const Window w = create(1, 6, 1);
    show(w);
    const unsigned char chars[] = {177, 196, 30, 31, 251, 205};
    for (int i = 0; i < 6; ++i) put_char(w, 0, i, -1, chars[i]);
    EXPECT_EQ(term.text_at(0, 0, 6), "▒─▲▼√═");
    EXPECT_EQ(unicode_to_cp437(U'\u2592'), 177);
    EXPECT_EQ(unicode_to_cp437(U'\u20AC'), -1);
    EXPECT_EQ(cp437_to_utf8(0), " ");
}
