"""What the scaling and start-up benchmarks share: running a command against
its expected output, and naming the implementations in a table."""

import os
import resource
import subprocess
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PEERS = ["mawk", "gawk", "original-awk"]


def timed(cmd, expected, timeout, stdin=subprocess.DEVNULL):
    """Runs cmd once; returns (wall seconds, cpu seconds, error or None).
    The error is "timeout" past the timeout, else a short description when
    the status is not 0 or the output is not the expected text."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    try:
        out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                             stdin=stdin, timeout=timeout)
    except subprocess.TimeoutExpired:
        return None, None, "timeout"
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    text = out.stdout.decode(errors="replace")
    if out.returncode != 0 or text != expected:
        return wall, cpu, "status %d, output %r" % (out.returncode, text[:60])
    return wall, cpu, None


def short_names(awks):
    """Column names for the implementations: their base names, or the ends
    of their paths when two base names are the same."""
    names = [os.path.basename(a) for a in awks]
    if len(set(names)) < len(names):
        names = [a[-12:] for a in awks]
    return names
