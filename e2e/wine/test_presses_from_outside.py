# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every button pressed from another process under wine, as a screen reader's default action
presses it (BM_CLICK), while a drill waits in a prompt with «7» typed and while it waits in
«далее»: no press does anything, the window stays disabled, the prompt keeps what was typed,
and the one drill goes on to its summary."""

import facts
from pupil import ESCAPED, PROMPT_TITLES

# «пуск» first, then «очистка экрана», the rule, the author and the web site.
BUTTONS = ["Command1", "Command3", "Command2", "Command4", "Command5"]


def test_presses_while_a_prompt_and_go_on_wait(start):
    pupil = start()
    backend = pupil.backend

    def seven_then_presses(pupil, _prompt):
        backend.type("7")
        pupil.wait_for_field("7")
        backend.press_from_outside(*BUTTONS)  # each press has come back when it returns
        assert backend.field_text() == "7", "the prompt's field"
        assert len(backend.windows(PROMPT_TITLES[0])) == 1, f"one «{PROMPT_TITLES[0]}»"
        assert not backend.windows(facts.GO_ON), f"no «{facts.GO_ON}»"
        backend.press("Return")

    pupil.start_drill()
    go_on = pupil.answer([seven_then_presses, *ESCAPED[1:]])
    pupil.check_verdict(False)  # no right answer has the denominator 0
    backend.press_from_outside(*BUTTONS)
    assert len(backend.windows(facts.GO_ON)) == 1, f"one «{facts.GO_ON}»"
    assert not backend.windows(PROMPT_TITLES[0]), f"no «{PROMPT_TITLES[0]}»"
    # The presses printed and cleared nothing: the summary follows the one verdict.
    pupil.finish_with_no(go_on)
    assert backend.printed_lines()[0].startswith(facts.WRONG)
