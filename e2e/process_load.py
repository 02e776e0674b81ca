# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""How a program bears what it was given, seen from outside: how soon its event loop answers an
X event, how much processor time it takes, and how much memory it holds. Shared by the
end-to-end suites of both programs and by the paste benchmark."""

import os
import select
import statistics
import time

from Xlib import X, display, protocol


_TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """The processor time that the process has used so far, in user and kernel mode."""
    with open(f"/proc/{pid}/stat", "rb") as stat:
        fields = stat.read().rsplit(b")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / _TICKS_PER_SECOND


def memory_kib(pid, field="VmRSS"):
    """A figure of /proc/PID/status in KiB: VmRSS, its resident memory now, or VmHWM, the most
    it ever held."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise KeyError(f"no {field} for process {pid}")


def cpu_while_waiting(pid, seconds):
    """The processor time that the process takes while nothing is asked of it for the given
    time: idling is what is measured, so the time has to pass."""
    before = cpu_seconds(pid)
    time.sleep(seconds)
    return cpu_seconds(pid) - before


def process_tree(pid):
    """The process and all its descendants."""
    children = {}
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                parent = int(stat.read().rsplit(b")", 1)[1].split()[1])
            children.setdefault(parent, []).append(int(entry))
        except (OSError, IndexError):  # gone
            pass
    tree = [pid]
    for current in tree:
        tree.extend(children.get(current, []))
    return tree


def process_named(root_pid, prefix):
    """The first process in the tree from root_pid whose command name starts with the prefix,
    such as the process that wine runs a Windows program in; None if there is none yet."""
    for pid in process_tree(root_pid):
        try:
            with open(f"/proc/{pid}/comm") as comm:
                if comm.read().startswith(prefix):
                    return pid
        except OSError:  # gone
            pass
    return None


class Pinger:
    """Asks a top-level window's event loop for a sign of life (_NET_WM_PING, which both Qt's
    and wine's windows answer by sending the message back to the root window) and times the
    round trip, on an X connection of its own."""

    def __init__(self, display_name):
        self._x = display.Display(display_name)
        self._root = self._x.screen().root
        # The answer is sent to the root window for these masks.
        self._root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        self._protocols = self._x.intern_atom("WM_PROTOCOLS")
        self._ping = self._x.intern_atom("_NET_WM_PING")
        self._serial = 0
        self._x.sync()

    def close(self):
        self._x.close()

    def send(self, window_id):
        """Sends a ping to the window; returns what wait() waits for."""
        self._serial += 1
        window = self._x.create_resource_object("window", window_id)
        event = protocol.event.ClientMessage(
            window=window, client_type=self._protocols,
            data=(32, [self._ping, self._serial, window_id, 0, 0]))
        window.send_event(event)
        self._x.flush()
        return self._serial

    def wait(self, serial, timeout):
        """Waits for the answer to the ping; True once it came, False after the timeout."""
        deadline = time.monotonic() + timeout
        while True:
            while self._x.pending_events():
                event = self._x.next_event()
                if (event.type == X.ClientMessage and event.client_type == self._protocols
                        and list(event.data[1][:2]) == [self._ping, serial]):
                    return True
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            select.select([self._x.fileno()], [], [], left)

    def round_trip(self, window_id, timeout):
        """Seconds from sending a ping to its answer; None after the timeout."""
        start = time.monotonic()
        if not self.wait(self.send(window_id), timeout):
            return None
        return time.monotonic() - start

    def median_round_trip(self, window_id, count=5, timeout=20.0):
        """The median of several round trips, one after another, so that one delayed by the
        machine's other work does not count; None if any went unanswered."""
        trips = [self.round_trip(window_id, timeout) for _ in range(count)]
        return None if None in trips else statistics.median(trips)
