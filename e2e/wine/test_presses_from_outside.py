# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every button pressed from another process under wine, as a screen reader's default action
presses it (BM_CLICK), while a drill waits in a prompt with «7» typed and while it waits in
«далее»: no press does anything, the window stays disabled, the prompt keeps what was typed,
and the one drill goes on to its summary."""

from dataclasses import dataclass

import facts
from pupil import PROMPT_TITLES, Cancelled, Typed

# «пуск» first, then «очистка экрана», the rule, the author and the web site.
BUTTONS = ["Command1", "Command3", "Command2", "Command4", "Command5"]


@dataclass(frozen=True)
class SevenThenPresses(Typed):
    """Types 7, has every button pressed from outside, and sees the prompt unmoved."""

    text: str = "7"

    def enter(self, pupil, read):
        typed = super().enter(pupil, read)
        pupil.backend.press_from_outside(*BUTTONS)  # each press has come back when it returns
        assert read() == typed, "the prompt's field"
        assert len(pupil.backend.windows(PROMPT_TITLES[0])) == 1, f"one «{PROMPT_TITLES[0]}»"
        assert not pupil.backend.windows(facts.GO_ON), f"no «{facts.GO_ON}»"
        return typed


def test_presses_while_a_prompt_and_go_on_wait(start):
    pupil = start()
    pupil.start_drill()
    # 7, then two prompts left by Escape: no right answer has the denominator 0.
    pupil.answer([SevenThenPresses(), Cancelled("escape"), Cancelled("escape")], right=False)
    pupil.backend.press_from_outside(*BUTTONS)
    assert len(pupil.backend.windows(facts.GO_ON)) == 1, f"one «{facts.GO_ON}»"
    assert not pupil.backend.windows(PROMPT_TITLES[0]), f"no «{PROMPT_TITLES[0]}»"
    # The presses printed and cleared nothing: the summary follows the one verdict.
    pupil.finish_with_no()
    assert len(pupil.backend.printed_lines()) == len(facts.summary_lines(1, 0))
