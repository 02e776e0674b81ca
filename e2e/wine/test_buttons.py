# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The information buttons, the clear button and the keyboard under wine: what each button
prints, the order in which Tab goes through the controls, Enter on a button and in a box."""

import facts
from pupil import PROMPT_TITLES, Cancelled, wait_for

RULE = facts.control("Command2")["prints"]
AUTHOR = facts.control("Command4")["prints"]
WEBSITE = facts.control("Command5")["prints"]


def wait_for_lines(pupil, lines):
    wait_for(lambda: pupil.backend.printed_lines() == lines, f"the printed lines {lines}",
             show=pupil.backend.printed_lines)


def type_into(pupil, texts):
    for box, text in texts.items():
        pupil.click(box)
        pupil.backend.type(text)
        wait_for(lambda box=box, text=text: pupil.backend.box_text(box) == text, f"{box}: {text}")


def test_rule_prints_its_two_lines_each_time(start):
    pupil = start()
    pupil.click("Command2")
    wait_for_lines(pupil, RULE)
    pupil.click("Command2")
    wait_for_lines(pupil, RULE + RULE)


def test_author_and_website_print_their_lines(start):
    pupil = start()
    pupil.click("Command4")
    wait_for_lines(pupil, AUTHOR)
    pupil.click("Command5")
    wait_for_lines(pupil, AUTHOR + WEBSITE)


def test_clear_empties_the_print_area_and_keeps_the_boxes(start):
    pupil = start()
    typed = {"Text1": "12", "Text7": "-3", "Text11": "4"}
    type_into(pupil, typed)
    pupil.click("Command2")
    pupil.click("Command5")
    wait_for_lines(pupil, RULE + WEBSITE)
    pupil.click("Command3")
    wait_for_lines(pupil, [])
    assert pupil.boxes(facts.BOXES) == [typed.get(box, "") for box in facts.BOXES]
    pupil.click("Command5")
    wait_for_lines(pupil, WEBSITE)


def run_a_drill_by_keys(pupil):
    """Enter on «пуск», Escape at each prompt, then Tab to No and Enter."""
    pupil.backend.press("Return")
    pupil.begin_question()
    pupil.answer([Cancelled("escape")] * 3, right=False)
    pupil.backend.press("Tab", "Return")
    pupil.check_summary(after_yes=False)


def test_tab_goes_through_the_boxes_then_the_buttons(start):
    pupil = start()
    # «пуск» has the keyboard at the start, and Tab goes from it to Text1.
    texts = {box: str(11 * number) for number, box in enumerate(facts.BOXES, start=1)}
    for text in texts.values():
        pupil.backend.press("Tab")
        pupil.backend.type(text)
    wait_for(lambda: [pupil.backend.box_text(box) for box in facts.BOXES] == list(texts.values()),
             "what was typed after each Tab")
    pupil.click("Command2")
    wait_for_lines(pupil, RULE)
    # From Text11 Tab goes to «очистка экрана», then to «правило ввода ответа», and back with
    # Shift+Tab; then on to «Автор программы» and «Адрес сайта». Each prints (or clears)
    # something of its own, so Enter on each shows which button has the keyboard.
    pupil.click("Text11")
    for keys, lines in [(["Tab"], []), (["Tab"], RULE), (["shift+Tab"], []),
                        (["Tab", "Tab"], AUTHOR), (["Tab"], AUTHOR + WEBSITE)]:
        pupil.backend.press(*keys, "Return")
        wait_for_lines(pupil, lines)
    # From the last button Tab goes round to «пуск».
    pupil.backend.press("Tab")
    run_a_drill_by_keys(pupil)


def test_enter_on_start_runs_a_drill(start):
    run_a_drill_by_keys(start())


def test_enter_and_escape_in_a_box_do_nothing(start):
    pupil = start()
    pupil.click("Text1")
    pupil.backend.type("5")
    pupil.backend.press("Return", "Escape", "Tab")
    pupil.backend.type("6")
    pupil.backend.press("Return", "Escape")
    pupil.backend.round_trip()
    for title in [*PROMPT_TITLES, facts.GO_ON]:
        assert pupil.backend.windows(title) == [], f"no «{title}»"
    assert pupil.backend.poll() is None, "the program is running"
    assert pupil.backend.printed_lines() == [], "nothing printed"
    assert pupil.boxes(["Text1", "Text2"]) == ["5", "6"]
