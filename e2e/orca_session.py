# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Debian's screen reader Orca in a test desktop's own session, and what it speaks.

Orca runs on the desktop's X server, session bus and accessibility bus, in Russian, with its
settings in the desktop's private data directory. It speaks through a speech-dispatcher of its
own with espeak-ng, whose sound goes to ALSA's null device. What it speaks is read from its debug
log, which it writes line by line, so each utterance can be waited for as it comes.
"""

import os
import re
import shutil
import subprocess

from desktop import DEFAULT_TIMEOUT, wait_for

LOCALE = "ru_RU.UTF-8"

# Orca 43 refuses to start while any other Orca of the same user runs, on whichever display
# (it asks pgrep). This one lives in a session of its own, so it looks only for an Orca that a
# test started before it in this session, of which there is none; all else is Orca's own start.
LAUNCHER = """
import runpy, sys
orca = runpy.run_path(sys.argv[1], run_name="orca_in_a_test_session")
orca["main"].__globals__["otherOrcas"] = lambda: []
sys.argv[0:2] = [sys.argv[1]]
sys.exit(orca["main"]())
"""

# Loaded by Orca from its preferences directory at its start, after it has opened its log.
CUSTOMIZATIONS = """\
import orca.debug

# One line at a time, so that a reader of the log sees each utterance as it is spoken.
orca.debug.debugFile.reconfigure(line_buffering=True)
"""

ALSA_NULL = "pcm.!default { type null }\n"

# speech-dispatcher with Debian's own settings, the symbol tables included (through which «-1»
# is read «минус 1» and «:» «двоеточие»), but with its log kept here, its sound sent to ALSA's
# default device, which ALSA_NULL makes the null device, and espeak-ng in Russian its one
# synthesiser.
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
# Errors and warnings; 5 logs what the synthesiser is given, for a look at what is heard.
SPEECHD_LOG_LEVEL = int(os.environ.get("E2E_SPEECHD_LOG_LEVEL", "2"))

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
        if self._entry is not None:
            match = SPEECH.fullmatch(self._entry)
            if match:
                self.utterances.append(match.group(1))
        self._entry = None

    def read(self):
        """Takes in whatever the log has gained; returns the utterances so far."""
        if self._file is None:
            if not os.path.exists(self.path):
                return self.utterances
            self._file = open(self.path, encoding="utf-8", errors="replace", newline="\n")
        self._partial += self._file.read()
        *lines, self._partial = self._partial.split("\n")
        for line in lines:
            self._append(line)
        # An utterance is whole once its voice settings have closed it; the next stamped line
        # would only confirm that.
        if self._entry is not None and SPEECH.fullmatch(self._entry):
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
    """Orca and its speech-dispatcher, started in the desktop and stopped with it."""

    def __init__(self, desktop, output_dir):
        self.desktop = desktop
        # Orca's log and messages, and speech-dispatcher's, kept for a look after a failure.
        self.log_dir = os.path.join(output_dir, "orca")
        self.log_path = os.path.join(self.log_dir, "orca-debug.log")
        os.makedirs(self.log_dir, exist_ok=True)
        self._mark = 0
        home = desktop.home
        self.env = dict(desktop.env)
        self.env.update({
            # ALSA reads ~/.asoundrc: the private home, never the user's own.
            "HOME": home,
            "LANG": LOCALE,
            "LC_ALL": LOCALE,
            "LANGUAGE": "ru",
            # Orca's few desktop settings from their defaults, with nothing of the machine's.
            "GSETTINGS_BACKEND": "memory",
            "SPEECHD_ADDRESS": "unix_socket:" + os.path.join(home, "speechd.sock"),
        })
        self._write_settings()
        # speech-dispatcher appends to its logs; every log here is of this run alone.
        for name in os.listdir(self.log_dir):
            if name.endswith(".log"):
                os.remove(os.path.join(self.log_dir, name))
        self.speech = SpeechLog(self.log_path)
        self._start_speech_dispatcher()
        self.process = self._spawn(["/usr/bin/python3", "-c", LAUNCHER, shutil.which("orca"),
                                    "--debug-file", self.log_path], "orca.stderr")
        # The first thing Orca says is that it is on; by then it listens to the desktop.
        self.wait_until_spoken(lambda text: True, "Orca to announce itself", timeout=60)

    def _write_settings(self):
        home = self.env["HOME"]
        config = self.env["XDG_CONFIG_HOME"]
        speechd = os.path.join(config, "speech-dispatcher")
        os.makedirs(speechd, exist_ok=True)
        with open(os.path.join(home, ".asoundrc"), "w", encoding="utf-8") as asoundrc:
            asoundrc.write(ALSA_NULL)
        with open(os.path.join(speechd, "speechd.conf"), "w", encoding="utf-8") as conf:
            conf.write(SPEECHD_CONF.format(log_level=SPEECHD_LOG_LEVEL, log_dir=self.log_dir))
        prefs = os.path.join(self.env["XDG_DATA_HOME"], "orca")
        os.makedirs(prefs, exist_ok=True)
        with open(os.path.join(prefs, "orca-customizations.py"), "w",
                  encoding="utf-8") as customizations:
            customizations.write(CUSTOMIZATIONS)

    def _start_speech_dispatcher(self):
        socket = self.env["SPEECHD_ADDRESS"].removeprefix("unix_socket:")
        # In the foreground (-s) and without an idle timeout (-t 0), so that it is the
        # desktop's child and lives until the desktop stops it.
        self._spawn(["speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket", "-S", socket],
                    "speech-dispatcher.stderr")
        wait_for(lambda: os.path.exists(socket), "speech-dispatcher's socket")

    def _spawn(self, argv, stderr_name):
        """Starts a process that the desktop stops; its messages go to a file beside the log."""
        with open(os.path.join(self.log_dir, stderr_name), "wb") as stderr:
            process = subprocess.Popen(argv, env=self.env, cwd=self.env["HOME"],
                                       stdin=subprocess.DEVNULL, stdout=stderr, stderr=stderr)
        self.desktop.adopt(process)
        return process

    # --- what Orca says ---------------------------------------------------------------------

    def mark(self):
        """A place in the utterances, for spoken(since=...)."""
        return len(self.speech.read())

    def clear(self):
        """Forgets what was spoken so far: spoken() and the waits start after it."""
        self._mark = self.mark()

    def spoken(self, since=None):
        """The utterances since the mark (or since the last clear)."""
        return self.speech.read()[self._mark if since is None else since:]

    def wait_until(self, condition, what, timeout=DEFAULT_TIMEOUT, since=None):
        """Waits until the utterances since the mark meet the condition, and returns what it
        gives; a failure shows the last of them."""
        return wait_for(lambda: condition(self.spoken(since)), what, timeout, show=lambda: (
            self.spoken(since)[-12:] if self.process.poll() is None
            else f"Orca gone (exit status {self.process.returncode}); see {self.log_dir}"))

    def wait_until_spoken(self, match, what=None, timeout=DEFAULT_TIMEOUT, since=None):
        """Waits until an utterance since the mark matches (a regular expression searched for,
        or a predicate); returns the first that does."""
        accepts = matcher(match)
        return self.wait_until(lambda utterances: next(
            (text for text in utterances if accepts(text)), None),
            what or f"Orca to say {match!r}", timeout, since)

    def wait_until_spoken_in_order(self, matches, timeout=DEFAULT_TIMEOUT, since=None):
        """Waits until utterances since the mark match each of the matches, one after another
        (others may come between); returns them."""
        accepts = [matcher(match) for match in matches]

        def in_order(utterances):
            found, at = [], 0
            for accept in accepts:
                at = next((index for index in range(at, len(utterances))
                           if accept(utterances[index])), None)
                if at is None:
                    return None
                found.append(utterances[at])
                at += 1
            return found

        return self.wait_until(in_order, f"Orca to say, in this order, {list(matches)!r}",
                               timeout, since)

    def close(self):
        self.speech.close()
