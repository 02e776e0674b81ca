# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's screen reader Orca listening in a test desktop, and what it speaks.

Orca runs on the desktop's X server and buses, in Russian, with its settings in the desktop's
private directories. It speaks through a speech-dispatcher of its own with espeak-ng, whose sound
goes to ALSA's null device. What it speaks is read from its debug log, which it writes line by
line, so each utterance can be waited for as it comes.
"""

import os
import re
import shutil

from pupil import DEFAULT_TIMEOUT, wait_for

LOCALE = "ru_RU.UTF-8"

# Orca 43 refuses to start while any other Orca of the same user runs, on whichever display
# (it asks pgrep). This one lives in a desktop of its own, so it looks for none.
LAUNCHER = """
import runpy, sys
orca = runpy.run_path(sys.argv[1], run_name="orca_in_a_test_session")
orca["main"].__globals__["otherOrcas"] = lambda: []
sys.argv[0:2] = [sys.argv[1]]
sys.exit(orca["main"]())
"""

# Loaded by Orca from its preferences at its start, after it has opened its log: one line at a
# time, so that a reader of the log sees each utterance as it is spoken.
CUSTOMIZATIONS = "import orca.debug\norca.debug.debugFile.reconfigure(line_buffering=True)\n"

# Debian's settings with their symbol tables (through which «-1» is read «минус 1»), the log
# kept here, the sound to ALSA's default device, which ~/.asoundrc makes the null device, and
# espeak-ng in Russian the one synthesiser. Log level 5 shows what the synthesiser is given.
SPEECHD_CONF = """\
LogLevel {log_level}
LogDir "{log_dir}"
DefaultVolume 100
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ru"
DisableAutoSpawn
"""

# Every log line starts with its time; a text of several lines goes on on lines indented past it.
STAMP = re.compile(r"\d\d:\d\d:\d\d\.\d{6} - ")
CONTINUATION = " " * 18
# «SPEECH OUTPUT: 'text'», then the voice's name for any but the default voice, and its settings
# as a dictionary. The text is not escaped: it ends at the last quote that such a tail follows.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?\{(?:'\w+': .*)?\}", re.DOTALL)


class SpeechLog:
    """Reads the utterances from Orca's debug log as it grows."""

    def __init__(self, path):
        self.path = path
        self._file = None
        self._partial = ""  # the end of the log after its last line break
        self._entry = None  # the last entry, which further lines may still continue
        self.utterances = []

    def _append(self, line):
        stamp = STAMP.match(line)
        if self._entry is not None and not stamp and line.startswith(CONTINUATION):
            self._entry += "\n" + line.removeprefix(CONTINUATION)
            return
        self._finish()  # a line of its own ends the entry before it
        if stamp:
            self._entry = line[stamp.end():]

    def _finish(self):
        match = SPEECH.fullmatch(self._entry or "")
        if match:
            self.utterances.append(match.group(1))
        self._entry = None

    def read(self):
        """Takes in whatever the log has gained; returns the utterances so far."""
        if self._file is None:
            if not os.path.exists(self.path):
                return self.utterances
            self._file = open(self.path, encoding="utf-8", errors="replace", newline="\n")
        *lines, self._partial = (self._partial + self._file.read()).split("\n")
        for line in lines:
            self._append(line)
        # An utterance is whole once its voice settings have closed it.
        if SPEECH.fullmatch(self._entry or ""):
            self._finish()
        return self.utterances

    def close(self):
        if self._file is not None:
            self._file.close()


def matcher(match):
    """A predicate on an utterance: a regular expression searched for, or the predicate itself."""
    if callable(match):
        return match
    pattern = re.compile(match)
    return lambda text: pattern.search(text) is not None


class Orca:
    """Orca and its speech-dispatcher, started in an X11 desktop and stopped with it."""

    def __init__(self, desktop, output_dir, timeout=DEFAULT_TIMEOUT):
        self.timeout = timeout
        # Orca's log and messages, and speech-dispatcher's, kept for a look after a failure.
        self.log_dir = os.path.join(output_dir, "orca")
        shutil.rmtree(self.log_dir, ignore_errors=True)  # speech-dispatcher appends to its logs
        os.makedirs(self.log_dir)
        home = desktop.home
        self.env = {**desktop.env, "HOME": home, "LANG": LOCALE, "LC_ALL": LOCALE,
                    "LANGUAGE": "ru",
                    # Orca's few desktop settings from their defaults, none of the machine's.
                    "GSETTINGS_BACKEND": "memory",
                    "SPEECHD_ADDRESS": f"unix_socket:{home}/speechd.sock"}
        config = f"{self.env['XDG_CONFIG_HOME']}/speech-dispatcher"
        prefs = f"{self.env['XDG_DATA_HOME']}/orca"
        for folder in (config, prefs):
            os.makedirs(folder, exist_ok=True)
        for path, text in ((f"{home}/.asoundrc", "pcm.!default { type null }\n"),
                           (f"{config}/speechd.conf", SPEECHD_CONF.format(
                               log_level=os.environ.get("E2E_SPEECHD_LOG_LEVEL", "2"),
                               log_dir=self.log_dir)),
                           (f"{prefs}/orca-customizations.py", CUSTOMIZATIONS)):
            with open(path, "w", encoding="utf-8") as file:
                file.write(text)
        self.speech = SpeechLog(f"{self.log_dir}/orca-debug.log")
        self._mark = 0
        # In the foreground and without an idle timeout, so that it lives until the desktop
        # stops it.
        self._start(desktop, "speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket", "-S",
                    f"{home}/speechd.sock")
        wait_for(lambda: os.path.exists(f"{home}/speechd.sock"), "speech-dispatcher's socket")
        self.process = self._start(desktop, "/usr/bin/python3", "-c", LAUNCHER,
                                   shutil.which("orca"), "--debug-file", self.speech.path)
        # The first thing Orca says is that it is on; by then it listens to the desktop.
        self.wait_until_spoken(lambda text: True, "Orca to announce itself", timeout=60)

    def _start(self, desktop, *argv):
        """A process that the desktop stops, its messages in a file beside the log."""
        with open(f"{self.log_dir}/{os.path.basename(argv[0])}.stderr", "wb") as stderr:
            return desktop.start(list(argv), self.env, cwd=self.env["HOME"], stdout=stderr,
                                 stderr=stderr)

    # --- what Orca says ---------------------------------------------------------------------

    def mark(self):
        """A place in the utterances, for since=."""
        return len(self.speech.read())

    def clear(self):
        """Forgets what was spoken so far: spoken() and the waits start after it."""
        self._mark = self.mark()

    def spoken(self, since=None):
        """The utterances since the mark (or since the last clear)."""
        return self.speech.read()[self._mark if since is None else since:]

    def wait_until(self, condition, what, since=None, timeout=None):
        """Waits until the utterances since the mark meet the condition; gives what it gives."""
        return wait_for(lambda: condition(self.spoken(since)), what, timeout or self.timeout,
                        show=lambda: self.spoken(since)[-12:] if self.process.poll() is None
                        else f"Orca gone ({self.process.returncode}); see {self.log_dir}")

    def wait_until_spoken(self, match, what=None, since=None, timeout=None):
        """Waits until an utterance since the mark matches (a regular expression searched for,
        or a predicate); gives the first that does."""
        accepts = matcher(match)
        return self.wait_until(lambda said: next((text for text in said if accepts(text)), None),
                               what or f"Orca to say {match!r}", since, timeout)

    def wait_until_spoken_in_order(self, matches, since=None):
        """Waits until utterances since the mark match each of the matches, one after another
        (others may come between); gives them."""
        accepts = [matcher(match) for match in matches]

        def in_order(said):
            found, at = [], 0
            for accept in accepts:
                at = next((index for index in range(at, len(said)) if accept(said[index])), None)
                if at is None:
                    return None
                found.append(said[at])
                at += 1
            return found
        return self.wait_until(in_order, f"Orca to say, in this order, {list(matches)!r}", since)

    def close(self):
        self.speech.close()
