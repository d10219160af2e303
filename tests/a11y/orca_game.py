#!/usr/bin/python3
# Plays the program by keys alone with the Orca screen reader running, and
# checks after each key what Orca spoke, read from its debug log: an 8 x 8
# game won from the empty board, a look at a square's attackers, the whole
# position, Tab out of the board and back, a 4 x 4 board solved with Tools >
# Solve and browsed to the end, and Ctrl+F6 between the two boards.
# Speech goes to a speech-dispatcher of the run's own with no sound. Prints
# the transcript (key, what Orca said); exits 77 where Orca or its speech
# server cannot start, non-zero when something was not said.
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

from bus import press_ok, role, wait_for

SKIP = 77

for tool in ("orca", "speech-dispatcher"):
    if not shutil.which(tool):
        print("%s is not installed: the run with the screen reader is skipped" % tool)
        sys.exit(SKIP)

home = tempfile.mkdtemp(prefix="velmar-orca-")
env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home + "/config",
           XDG_DATA_HOME=home + "/data", XDG_CACHE_HOME=home + "/cache",
           XDG_RUNTIME_DIR=home + "/run")
for folder in ("config", "data", "cache", "run", "speechd"):
    os.makedirs(os.path.join(home, folder), mode=0o700)
log_path = os.path.join(home, "orca.log")

# A speech server that speaks into nothing: the dummy voice on libao's null
# driver.
with open(os.path.join(home, "speechd", "speechd.conf"), "w") as conf:
    conf.write('LogLevel 1\nLogDir "%s"\nAudioOutputMethod "libao"\n'
               'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n' % home)
with open(os.path.join(home, ".libao"), "w") as ao:
    ao.write("default_driver=null\n")
socket = os.path.join(home, "run", "speech-dispatcher", "speechd.sock")
os.makedirs(os.path.dirname(socket))
speechd = subprocess.Popen(
    ["speech-dispatcher", "-s", "-t", "0", "-C", os.path.join(home, "speechd"),
     "-c", "unix_socket", "-S", socket], env=env,
    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

# Orca with its debug log written a line at a time, so that what it said is
# in the log as soon as it has said it. It is told of no other Orca, so that
# it neither stops for one nor ends one: another run of this test, or the
# user's own screen reader on another bus.
LAUNCH = """
import builtins, runpy, sys
log, orca = sys.argv[1], sys.argv[2]
_open = builtins.open
def line_open(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)
builtins.open = line_open
sys.argv = ["orca", "--debug-file", log]
main = runpy.run_path(orca, run_name="orca_for_a_test")["main"]
main.__globals__["otherOrcas"] = lambda: []
sys.exit(main())
"""
orca = subprocess.Popen(["/usr/bin/python3", "-c", LAUNCH, log_path, shutil.which("orca")],
                        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def end(status):
    # A copy of Orca's whole log for whoever asks for it.
    if os.environ.get("VELMAR_ORCA_LOG") and os.path.exists(log_path):
        shutil.copy(log_path, os.environ["VELMAR_ORCA_LOG"])
    for process in (orca, speechd):
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
    shutil.rmtree(home, ignore_errors=True)
    sys.exit(status)


def log_text():
    try:
        with open(log_path, errors="replace") as log:
            return log.read()
    except FileNotFoundError:
        return ""


SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\{", re.DOTALL)


def spoken(text):
    """What Orca said in text, one utterance a string; an utterance may
    run over several lines of the log."""
    return [re.sub(r"\s*\n\s*", " ", m) for m in SPOKEN.findall(text)]


deadline = time.time() + 20
while not spoken(log_text()):
    if time.time() > deadline or orca.poll() is not None:
        print("Orca did not start speaking: the run with the screen reader is skipped")
        print(log_text()[-2000:])
        end(SKIP)
    time.sleep(0.1)

# Keys by their symbols; the bus's registry types them on the display.
KEYSYMS = {"space": 0x20, "Return": 0xFF0D, "Escape": 0xFF1B, "Tab": 0xFF09,
           "Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53, "Down": 0xFF54,
           "Home": 0xFF50, "F6": 0xFFC3, "F10": 0xFFC7,
           "p": 0x70, "n": 0x6E, "4": 0x34}
MODIFIERS = {"Shift": 50, "Control": 37}  # the display's key codes
transcript = []
problems = []


def key(name, settle=0.35, wait=4.0):
    """Presses the key (with modifiers as in Control+Shift+F6) and returns
    what Orca said after it, once it has been quiet for settle seconds."""
    *mods, sym = name.split("+")
    before = len(log_text())
    for mod in mods:
        pyatspi.Registry.generateKeyboardEvent(MODIFIERS[mod], None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(KEYSYMS[sym], None, pyatspi.KEY_SYM)
    for mod in reversed(mods):
        pyatspi.Registry.generateKeyboardEvent(MODIFIERS[mod], None, pyatspi.KEY_RELEASE)
    start = time.time()
    said, quiet_since = [], time.time()
    while time.time() - start < wait:
        now = spoken(log_text()[before:])
        if now != said:
            said, quiet_since = now, time.time()
        elif said and time.time() - quiet_since > settle:
            break
        time.sleep(0.05)
    # Orca echoes the keys typed; what it echoes is no answer.
    echoes = {"space", "return", "escape", "tab", "left shift", "left control", "f6", "f10",
              "p", "n", "4"}
    text = " | ".join(s.strip() for s in said if s.strip().lower() not in echoes)
    transcript.append((name, text))
    return text


def expect(text, what, *patterns):
    for pattern in patterns:
        if not re.search(pattern, text, re.IGNORECASE):
            problems.append("%s: %r not in %r" % (what, pattern, text))


def queens_said(text):
    """The (row, column) pairs a sentence names, counted from 1."""
    return [(int(r), int(c)) for r, c in re.findall(r"row (\d+)\D{1,10}?(\d+)", text)]


press_ok()
wait_for(lambda n: role(n) == "table", "the board's table")
time.sleep(0.5)

# The whole 8 x 8 game: a queen on each row's column of 1 5 8 6 3 7 2 4.
solution = [1, 5, 8, 6, 3, 7, 2, 4]
col = 1
for row, target in enumerate(solution, start=1):
    if row > 1:
        said = key("Down")
        if row == 2:
            # The row read as the cursor goes down: every square's state.
            expect(said, "Down reads the row", r"attacked", r"free")
            if len(re.findall(r"column \d+, row 2", said)) < 8:
                problems.append("Down did not read the whole row: %r" % said)
    while col != target:
        said = key("Right" if target > col else "Left")
        col += 1 if target > col else -1
        expect(said, "the cursor's square", r"column %d\D+row %d" % (col, row),
               r"queen|attacked|free")
        if (col, row) == (6, 3):
            # A conflict on the way: a queen beside the one on (5, 2).
            said = key("space")
            expect(said, "a conflicting queen", r"placed|queen", r"error", r"5, 2", r"6, 3")
            said = key("space")
            expect(said, "the queen taken away", r"removed|queen", r"no conflict")
    if row == 4:
        # The attackers of the square before the queen goes on it: none.
        said = key("Shift+F10")
        expect(said, "Shift+F10 on a free square", r"no queen|attack")
        key("Shift+F10")  # forgets the square again
    said = key("space")
    expect(said, "queen %d placed" % row, r"placed|queen", r"column %d\D+row %d" % (col, row))
    if row < 8:
        expect(said, "the board after queen %d" % row, r"no conflict|possibilities")
expect(transcript[-1][1], "the 8th queen", r"solved")

said = key("Shift+F10")
expect(said, "Shift+F10 on a queen", r"attack", r"column 4\D+row 8")
said = key("p")
if queens_said(said) != list(enumerate(solution, start=1)):
    problems.append("the whole position: %r" % said)
expect(said, "the whole position", r"8 queens", r"solved")

said = key("Tab")
expect(said, "Tab out of the board", r"status|error|message")
said = key("Tab")
expect(said, "Tab back to the board", r"column 4\D+row 8")

# A 4 x 4 board, solved with Tools > Solve and browsed to the end.
said = key("Control+n")
expect(said, "the size dialog", r"size of board")
said = key("Tab")
expect(said, "the size edit", r"size of board")
key("4")
said = key("Return")
expect(said, "the new board", r"column 1\D+row 1")
said = key("F10")
expect(said, "F10", r"new")
# Along the menu bar to the menu whose first item is Solve.
for _ in range(6):
    said = key("Right")
    if re.search(r"solve", said, re.IGNORECASE):
        break
expect(said, "the Tools menu", r"solve")
said = key("Return")
expect(said, "the count", r"2 Solution")
said = key("Return")
expect(said, "solution 0", r"Solution 0", r"This Solution")
if queens_said(said)[:4] != [(1, 2), (2, 4), (3, 1), (4, 3)]:
    problems.append("solution 0's queens: %r" % said)
said = key("n")
expect(said, "solution 1", r"Solution 1")
if queens_said(said)[:4] != [(1, 3), (2, 1), (3, 4), (4, 2)]:
    problems.append("solution 1's queens: %r" % said)
said = key("n")
expect(said, "the end question", r"last solution", r"again")
said = key("n")
expect(said, "the board restored", r"restored|0 queens", r"empty")

said = key("Control+F6")
expect(said, "Ctrl+F6 to the 8 x 8 board", r"column 4\D+row 8")
said = key("Control+Shift+F6")
expect(said, "Ctrl+Shift+F6 back to the 4 x 4 board", r"column \d\D+row \d")

for name, text in transcript:
    print("%-18s %s" % (name, text))
failures = log_text().count("IndexError")
if failures:
    problems.append("Orca's log has %d IndexError lines" % failures)
if problems:
    print("\n".join(problems))
end(1 if problems else 0)
