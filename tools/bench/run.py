#!/usr/bin/env python3
"""The benchmark of `make bench`: tools/bench/run.py BUILD_DIR [--out FILE]

Drives the real programs of BUILD_DIR against the radio simulator paced at
9600 baud on pseudo-terminals and measures
  - every transfer (Types P, A, B, C, both control units; write and read of a
    full configuration) through chanwise-cli: wall time, characters each way,
    the wire bound (sent + received) x 10 / 9600 s, wall / bound, and the CPU
    time (utime + stime from /proc/<pid>/stat) over the wall time;
  - the screen program in tmux: a fast write and a control-unit write with the
    same figures, the peak resident memory (VmHWM) of a session that opens every
    worksheet, and the terminal bytes written per cursor-moving keystroke in the
    configuration and KDX worksheets (what chanwise writes to its pty, taken by
    tmux pipe-pane);
  - chanwise-cli write to 1, 4 and 8 paced radios at once;
  - encode, decode, data-file write and read and report rendering per type,
    in-process (BUILD_DIR/tools/bench/chanwise_bench, Google Benchmark).
It prints one table, writes the same figures as JSON, and reports against its
goals without failing on them (the exit status is not 0 only when a measurement
could not be made)."""

import argparse
import concurrent.futures
import datetime
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BAUD = 9600
TICK = os.sysconf("SC_CLK_TCK")

GOAL_STREAM = 1.05   # wall / bound, streaming transfers
GOAL_LOCKSTEP = 1.25  # wall / bound, lock-step transfers
GOAL_FLEET = 1.20    # 8 radios against one
GOAL_CPU = 0.01      # CPU time / wall time
GOAL_HWM_KB = 6 * 1024
GOAL_KEY_BYTES = 64
# A simulated control unit calls the PC this often (ms). A unit's call that crosses
# the PC's answer on the line ends the handshake without a word (a real unit does
# the same); such a transfer is run again and counted in handshakes_abandoned.
UNIT_CALL_MS = "100"


class BenchError(Exception):
    pass


# ---------------------------------------------------------------------------
# Characters each transfer moves, from the link protocol (PC sends, PC receives).

def radio_chars(kind, op, used_sections):
    """Characters sent and received by the PC in a whole write or read.
    used_sections: for Types B/C, how many of the 16 sections are in use."""
    if kind == "P":
        if op == "write":   # link check + echo; 128 blocks of 37, one ack each
            return 1 + 128 * 37, 1 + 128
        # 0x52, then per block 0x40, section, block, 32 data, 2 checksum: each
        # answered by the PC (echo, or its own checksum character)
        return 1 + 128 * 37, 128 * 37
    if kind == "A":
        if op == "write":   # link check, 0x43, 80 blocks of 20, one ack each
            return 2 + 80 * 20, 2 + 80
        return 2 + 80 * 20, 1 + 80 * 20   # link check, 0x44, blocks echoed
    # Types B and C: link check and begin command, then per byte
    unused = 16 - used_sections
    if op == "write":
        n = 22 + used_sections * 99 + unused * 11
        return 2 + 5 * n, 2 + 2 * n       # system, 4 characters / echo, ack
    n = 22 + used_sections * 105 + unused * 11
    return 2 + 4 * n, 2 + 3 * n           # system, 2 address, echo / echo, 2 data


def unit_chars(op):
    # Handshake: the call 0xC0 answered, 0xB0 both ways.
    if op == "write":   # 256 blocks of 22 characters, one ack each
        return 1 + 256 * 22, 2 + 256
    # 8 page commands; 512 characters a page, each echoed, and one more
    return 1 + 8 * (1 + 512), 2 + 8 * 513


def bound_s(sent, received):
    return (sent + received) * 10.0 / BAUD


# ---------------------------------------------------------------------------
# Processes.

def proc_cpu_s(pid):
    """utime + stime of a process (or a zombie not yet reaped), in seconds."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def vm_hwm_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise BenchError(f"no VmHWM for process {pid}")


def proc_run_s(pid):
    """Time on a CPU of a single-threaded process in ns resolution
    (/proc/<pid>/schedstat), in seconds."""
    with open(f"/proc/{pid}/schedstat") as f:
        return int(f.read().split()[0]) / 1e9


def run_measured(cmd, log):
    """Runs cmd to its end; returns (exit code, wall s, CPU s of the process from
    /proc/<pid>/stat, the same from its rusage, which is not rounded to ticks).
    It runs in the log's folder, the scratch folder, where the command keeps its
    transfer backups."""
    with open(log, "ab") as err:
        t0 = time.monotonic()
        p = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=err, stderr=err,
                             cwd=os.path.dirname(os.path.abspath(log)))
        os.waitid(os.P_PID, p.pid, os.WEXITED | os.WNOWAIT)  # ended, not yet reaped
        wall = time.monotonic() - t0
        cpu = proc_cpu_s(p.pid)
        _, status, usage = os.wait4(p.pid, 0)
        p.returncode = os.waitstatus_to_exitcode(status)
    return p.returncode, wall, cpu, usage.ru_utime + usage.ru_stime


class Sim:
    """A radiosim on a pseudo-terminal, paced at 9600 baud."""

    def __init__(self, build, work, name, role_args):
        self.tty = os.path.join(work, name + ".tty")
        self.image = os.path.join(work, name + ".img")
        self.log = open(os.path.join(work, name + ".sim.log"), "ab")
        self.proc = subprocess.Popen(
            [os.path.join(build, "radiosim"), *role_args, "--baud", str(BAUD),
             "--pty-link", self.tty, "--image", self.image],
            stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log)
        deadline = time.monotonic() + 10
        while not os.path.exists(self.tty):
            if self.proc.poll() is not None or time.monotonic() > deadline:
                raise BenchError(f"radiosim did not start ({' '.join(role_args)})")
            time.sleep(0.02)

    def used_sections(self):
        with open(self.image, "rb") as f:
            img = f.read()
        return sum(1 for s in range(16) if img[s * 128] != 7)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()


TYPES = [  # chanwise-cli name, radiosim role, what the table calls it
    ("P", ["--radio", "P"], "Type P"),
    ("A", ["--radio", "A"], "Type A"),
    ("B", ["--radio", "B"], "Type B"),
    ("C", ["--radio", "C"], "Type C"),
    ("kdx-unit", ["--unit", "kdx", "--call-interval", UNIT_CALL_MS], "KDX unit"),
    ("corvane-unit", ["--unit", "corvane", "--call-interval", UNIT_CALL_MS], "Corvane unit"),
]


def is_streaming(cli_type, op):
    return op == "write" and cli_type in ("P", "A", "kdx-unit", "corvane-unit")


def transfer_row(label, op, cli_type, sent, received, wall, cpu, precise, program):
    bound = bound_s(sent, received)
    goal = GOAL_STREAM if is_streaming(cli_type, op) else GOAL_LOCKSTEP
    return {
        "transfer": f"{label} {op}", "program": program, "type": cli_type, "op": op,
        "sent": sent, "received": received, "wall_s": round(wall, 3), "bound_s": round(bound, 3),
        "wall_over_bound": round(wall / bound, 3), "goal_wall_over_bound": goal,
        "cpu_s": round(cpu, 3), "cpu_over_wall": round(cpu / wall, 4), "goal_cpu_over_wall": GOAL_CPU,
        "cpu_precise_s": round(precise, 4), "cpu_precise_over_wall": round(precise / wall, 4),
    }


def cli_transfers(build, work, entry):
    """The write, then the read, of one type through chanwise-cli."""
    cli_type, role, label = entry
    cli = os.path.join(build, "chanwise-cli")
    log = os.path.join(work, cli_type + ".cli.log")
    rows = []
    sim = Sim(build, work, cli_type, role)
    try:
        data = os.path.join(work, cli_type + ".dat")
        unit = cli_type.endswith("-unit")
        back = os.path.join(work, cli_type + ".read.dat")
        for op, args in (("write", [data]), ("read", ["--out", back])):
            cmd = [cli, "--quiet", op, "--type", cli_type, "--port", sim.tty, *args]
            for attempt in range(3 if unit else 1):
                rc, wall, cpu, precise = run_measured(cmd, log)
                if rc == 0:
                    break
            if rc != 0:
                raise BenchError(f"chanwise-cli {op} --type {cli_type} ended with {rc} (see {log})")
            if unit:
                sent, received = unit_chars(op)
            else:
                if op == "write":
                    used = sim.used_sections()   # what the write put in the radio
                sent, received = radio_chars(cli_type, op, used)
            row = transfer_row(label, op, cli_type, sent, received, wall, cpu, precise, "chanwise-cli")
            if unit:
                row["handshakes_abandoned"] = attempt
            rows.append(row)
    finally:
        sim.stop()
    return rows


def fleet(build, work, counts=(1, 4, 8)):
    """chanwise-cli write of the Type P configuration to 1, 4 and 8 radios at once."""
    cli = os.path.join(build, "chanwise-cli")
    log = os.path.join(work, "fleet.log")
    data = os.path.join(work, "P.dat")
    sims = [Sim(build, work, f"fleet{i}", ["--radio", "P"]) for i in range(max(counts))]
    out = []
    try:
        for n in counts:
            cmd = [cli, "--quiet", "write", "--type", "P", data]
            for s in sims[:n]:
                cmd += ["--port", s.tty]
            rc, wall, cpu, _ = run_measured(cmd, log)
            if rc != 0:
                raise BenchError(f"chanwise-cli write to {n} radios ended with {rc} (see {log})")
            out.append({"radios": n, "wall_s": round(wall, 3), "cpu_s": round(cpu, 3)})
    finally:
        for s in sims:
            s.stop()
    one = out[0]["wall_s"]
    for r in out:
        r["against_one"] = round(r["wall_s"] / one, 3)
        r["goal_against_one"] = GOAL_FLEET
    return out


# ---------------------------------------------------------------------------
# The screen program, in a tmux session of its own.

class Screen:
    """build/chanwise in an 80 x 25 tmux pane; what it writes to its pty is
    copied to a file by pipe-pane, so its size is the bytes written."""

    def __init__(self, build, work, name, radio_type_digit, data_file, com1=None, term=None):
        self.dir = os.path.join(work, name)
        os.makedirs(self.dir, exist_ok=True)
        with open(os.path.join(self.dir, "chanwise.cfg"), "w") as f:
            f.write("01" + "0" + radio_type_digit)   # COM1, prompts on, colour, type
        if data_file:
            shutil.copy(data_file, os.path.join(self.dir, "ctrlunit.dat" if radio_type_digit in "34"
                                                else "chanwise.dat"))
        self.sock = f"cw-bench-{os.getpid()}-{name}"
        self.conf = os.path.join(work, name + ".tmux.conf")
        with open(self.conf, "w") as f:
            f.write("set -g status off\nset -g default-size 80x25\nset -g escape-time 10\n"
                    "set -g history-limit 100\n")
        self.out = os.path.join(work, name + ".pty-out")
        env = {"CHANWISE_COM1": com1 or os.path.join(work, "no-com1"),
               "CHANWISE_COM2": os.path.join(work, "no-com2"),
               "CHANWISE_PRINTER": os.path.join(work, "printer.out"),
               "LANG": "C.UTF-8", "ESCDELAY": "25"}
        if term:
            env["TERM"] = term
        launch = os.path.join(work, name + ".launch.sh")
        with open(launch, "w") as f:
            f.write(f"cd '{self.dir}' || exit 1\nunset LC_ALL LC_CTYPE\n")
            for k, v in env.items():
                f.write(f"export {k}='{v}'\n")
            f.write(f"exec '{os.path.abspath(os.path.join(build, 'chanwise'))}' 2>>'{self.dir}/stderr'\n")
        self.tmux("new-session", "-d", "-s", "b", "-x", "80", "-y", "25", f"bash '{launch}'")
        self.tmux("pipe-pane", "-o", "-t", "b", f"cat >> '{self.out}'")
        self.pid = int(self.tmux("display", "-p", "-t", "b", "#{pane_pid}").strip())

    def tmux(self, *args):
        r = subprocess.run(["tmux", "-L", self.sock, "-f", self.conf, *args],
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if r.returncode != 0:
            raise BenchError(f"tmux {' '.join(args)}: {r.stderr.strip()}")
        return r.stdout

    def keys(self, *names):
        self.tmux("send-keys", "-t", "b", *names)

    def text(self):
        return self.tmux("capture-pane", "-p", "-t", "b")

    def wait_for(self, what, timeout=30, gone=False):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if (what in self.text()) != gone:
                return
            time.sleep(0.02)
        raise BenchError(f"screen {'still shows' if gone else 'never showed'} {what!r}:\n{self.text()}")

    def written(self):
        try:
            return os.path.getsize(self.out)
        except FileNotFoundError:
            return 0

    def settle(self, quiet_s=0.25, timeout=10):
        """Waits until the program has written nothing for quiet_s; returns the
        bytes written so far."""
        last, since = self.written(), time.monotonic()
        deadline = since + timeout
        while time.monotonic() < deadline:
            time.sleep(0.02)
            now = self.written()
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet_s:
                return now
        return last

    def key_bytes(self, key, times):
        """Terminal bytes written for each of `times` presses of `key`."""
        out = []
        before = self.settle()
        for _ in range(times):
            self.keys(key)
            after = self.settle()
            out.append(after - before)
            before = after
        return out

    def cpu_s(self):
        return proc_cpu_s(self.pid)

    def stop(self):
        try:
            self.tmux("kill-server")
        except BenchError:
            pass


    def leave(self, back_to):
        """Escape out of a form, answering its abort confirmation (prompts are on)."""
        self.keys("Escape")
        self.wait_for("Confirm Abort from this Task")
        self.keys("y")
        self.wait_for("Confirm Abort from this Task", gone=True)
        self.wait_for(back_to)

    def start_up(self):
        """Past the welcome screen and any start-up message (a missing file)."""
        self.wait_for("Welcome to")
        self.keys("Enter")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            t = self.text()
            if "Press any key to continue:" in t:
                self.keys("Space")
                self.wait_for("Press any key to continue:", gone=True)
            elif MAIN_BAR in t:
                return
            time.sleep(0.02)
        raise BenchError("the main menu never came:\n" + self.text())


MAIN_BAR = " Quit  Select   Edit"
CONFIG_SHEET = "Edit mobile Radio Configuration Worksheet."


def keystroke_figures(screen, keys):
    out = []
    for key, times in keys:
        out += screen.key_bytes(key, times)
    return {"keys": len(out), "mean": round(sum(out) / len(out), 1), "max": max(out), "bytes": out}


def screen_session(build, work, term):
    """A Type B session that opens every worksheet (and, as a Type P radio and a
    Corvane unit, the phone numbers and the message editor); returns its VmHWM and
    the bytes per cursor-moving keystroke of the configuration and KDX worksheets."""
    s = Screen(build, work, "sheets-" + term, "2", os.path.join(work, "B.dat"), term=term)
    figures = {}
    try:
        s.start_up()
        s.keys("M-e")
        s.wait_for("Edit Current Worksheet")
        s.keys("Enter")
        s.wait_for(CONFIG_SHEET)
        # Fields of the radio options, then down the system list.
        figures["configuration worksheet"] = keystroke_figures(s, [("Right", 11), ("Down", 6), ("Up", 3)])
        s.keys("F5")
        s.keys("F3")
        s.settle()
        s.keys("Enter")                                   # system 1, KDX
        s.wait_for("Edit KDX System Worksheet")
        figures["KDX worksheet"] = keystroke_figures(s, [("Right", 14), ("Down", 6), ("Left", 3)])
        s.leave(CONFIG_SHEET)
        for downs, title in ((1, "Edit Conventional System Worksheet"), (2, "Edit Corvane System Worksheet")):
            s.keys("F5")
            s.keys("F3")
            for _ in range(downs):
                s.keys("Down")
            s.settle()
            s.keys("Enter")
            s.wait_for(title)
            s.leave(CONFIG_SHEET)
        s.leave(MAIN_BAR)
        for letter, title in (("t", "Test Channel Setup"), ("u", "Corvane UID")):
            s.keys("M-e")
            s.wait_for("Edit Test Channels")
            s.keys(letter)
            s.wait_for(title)
            s.leave(MAIN_BAR)
        s.keys("M-p")                                     # Type P: the phone numbers
        s.wait_for("Phone System")
        s.keys("M-e")
        s.wait_for("Edit Phone Numbers")
        s.keys("p")
        s.wait_for("Phone Numbers Worksheet")
        s.settle()
        s.leave(MAIN_BAR)
        s.keys("M-l")                                     # the Corvane unit: the message editor
        s.wait_for("Corvane Control Unit")
        s.keys("n")
        s.wait_for("Status Messages")
        s.keys("M-e")
        s.wait_for("Edit Current Worksheet")
        s.keys("e")
        s.wait_for("Ctrl-Enter = Accept,  Esc = Abort")
        s.settle()
        s.leave(MAIN_BAR)
        hwm = vm_hwm_kb(s.pid)
    finally:
        s.stop()
    return hwm, figures


TERMS = ("xterm-256color", "tmux-256color")


def screen_figures(sessions):
    """The figures of the worksheet sessions, one per terminal type."""
    res = {"vm_hwm_kb": 0, "keystrokes": {}}
    for term, (hwm, keys) in zip(TERMS, sessions):
        res["vm_hwm_kb"] = max(res["vm_hwm_kb"], hwm)
        for name, k in keys.items():
            res["keystrokes"][f"{name}, TERM={term}"] = k
    return res


def screen_transfer(s, unit, op):
    """One transfer through the screen: (wall s, CPU s) from the key that starts
    it to the screen that ends it, or None when a control unit's handshake was
    abandoned without a word (its call crossed the PC's answer on the line)."""
    s.keys("M-r")
    s.wait_for("Read Configuration from Radio/Unit")
    s.settle(0.1)
    if unit or op == "read":   # the set-up screen, then the key that starts
        s.keys("f" if op == "write" else "r")
        s.wait_for("Press any key to begin transfer or ESC to abort.")
        s.settle(0.1)
        cpu0, run0, t0 = s.cpu_s(), proc_run_s(s.pid), time.monotonic()
        s.keys("Enter")
    else:                      # the fast write starts at once
        cpu0, run0, t0 = s.cpu_s(), proc_run_s(s.pid), time.monotonic()
        s.keys("f")
    if unit:
        title = (" Transfer Configuration to Control Unit " if op == "write"
                 else " Receive Configuration From Control Unit ")
        progress = "Writing: " if op == "write" else "Reading: "
        deadline = time.monotonic() + 10
        while progress not in s.text():
            if title not in s.text() or time.monotonic() > deadline:
                s.wait_for(MAIN_BAR)
                return None
            time.sleep(0.01)
        s.wait_for(title, timeout=60, gone=True)
    else:
        s.wait_for("Data was Transferred, Hit any key!" if op == "write"
                   else "Data was Received, Hit any key!", timeout=60)
    wall, cpu, precise = time.monotonic() - t0, s.cpu_s() - cpu0, proc_run_s(s.pid) - run0
    text = s.text()
    if "No Response" in text or "error" in text or "Error" in text:
        raise BenchError(f"screen {op} failed:\n{text}")
    if not unit:
        s.keys("Space")
    s.wait_for(MAIN_BAR)
    return wall, cpu, precise


SCREEN_PLANS = [  # type, settings digit, simulator role, label
    ("P", "0", ["--radio", "P"], "Type P"),
    ("kdx-unit", "3", ["--unit", "kdx", "--call-interval", UNIT_CALL_MS], "KDX unit"),
]


def screen_transfers(build, work, plan):
    """A write, then a read, through the screen program, with the CPU time of the
    chanwise process over each transfer."""
    rows = []
    cli_type, digit, role, label = plan
    unit = cli_type.endswith("-unit")
    sim = Sim(build, work, "screen-" + cli_type, role)
    s = Screen(build, work, "xfer-" + cli_type, digit, os.path.join(work, cli_type + ".dat"), com1=sim.tty)
    try:
        s.start_up()
        s.settle()
        for op in ("write", "read"):
            for attempt in range(3):
                got = screen_transfer(s, unit, op)
                if got:
                    break
            else:
                raise BenchError(f"the screen {op} of {label} was abandoned three times")
            sent, received = unit_chars(op) if unit else radio_chars(cli_type, op, 16)
            row = transfer_row(label, op, cli_type, sent, received, *got, "chanwise")
            row["handshakes_abandoned"] = attempt
            rows.append(row)
    finally:
        s.stop()
        sim.stop()
    return rows

# ---------------------------------------------------------------------------
# In-process figures.

def in_process(build, work):
    exe = os.path.join(build, "tools", "bench", "chanwise_bench")
    out = os.path.join(work, "chanwise_bench.json")
    # The file benchmarks write into a scratch folder of their own; on tmpfs the
    # figures are the program's, not the disk's (a write ends with fsync).
    env = dict(os.environ)
    if os.path.isdir("/dev/shm"):
        env["TMPDIR"] = "/dev/shm"
    r = subprocess.run([exe, "--benchmark_format=console", "--benchmark_out=" + out,
                        "--benchmark_out_format=json", "--benchmark_min_time=0.05"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
    if r.returncode != 0:
        raise BenchError(f"chanwise_bench ended with {r.returncode}: {r.stderr.strip()}")
    with open(out) as f:
        runs = json.load(f)["benchmarks"]
    table = {}
    for b in runs:
        if b.get("error_occurred"):
            raise BenchError(f"{b['name']}: {b.get('error_message')}")
        what, kind = b["name"].split("/", 1)
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
        table.setdefault(kind, {})[what] = round(b["real_time"] * scale, 2)
    return table


# ---------------------------------------------------------------------------
# The table.

def mark(ok):
    return "ok" if ok else "MISS"


def print_table(res, out=sys.stdout):
    w = out.write
    m = res["machine"]
    w(f"Chanwise benchmark, {res['date']}, {m['cpus']} CPUs, load average {m['load_before']} before "
      f"and {m['load_after']} after, {res['duration_s']:.0f} s\n\n")
    w("Transfers at 9600 baud (bound = (sent + received) x 10 / 9600 s); CPU/wall from\n"
      "/proc/<pid>/stat (10 ms ticks), (ns) from the rusage or /proc/<pid>/schedstat\n")
    w(f"{'transfer':<22}{'program':<14}{'sent':>6}{'recv':>6}{'wall s':>8}{'bound s':>8}"
      f"{'wall/bound':>11}{'goal':>6}{'CPU/wall':>10}{'(ns)':>8}\n")
    for r in res["transfers"]:
        misses = [what for what, ok in (("wall", r["wall_over_bound"] <= r["goal_wall_over_bound"]),
                                        ("CPU", r["cpu_precise_over_wall"] < GOAL_CPU)) if not ok]
        w(f"{r['transfer']:<22}{r['program']:<14}{r['sent']:>6}{r['received']:>6}{r['wall_s']:>8.2f}"
          f"{r['bound_s']:>8.2f}{r['wall_over_bound']:>11.3f}{r['goal_wall_over_bound']:>6.2f}"
          f"{100 * r['cpu_over_wall']:>9.2f}%{100 * r['cpu_precise_over_wall']:>7.2f}%  {'MISS ' + ' '.join(misses) if misses else 'ok'}\n")
    w(f"\nchanwise-cli write, Type P, to several radios at once (goal: 8 within {GOAL_FLEET} x one)\n")
    for r in res["fleet"]:
        ok = r["against_one"] <= GOAL_FLEET
        w(f"  {r['radios']} radio{'s' if r['radios'] > 1 else ' '}  {r['wall_s']:7.2f} s  "
          f"{r['against_one']:5.3f} x one  CPU {r['cpu_s']:.2f} s  {mark(ok)}\n")
    s = res["screen"]
    w(f"\nScreen program (chanwise in an 80 x 25 tmux pane)\n")
    w(f"  peak resident memory, every worksheet opened: {s['vm_hwm_kb']} kB "
      f"(goal under {GOAL_HWM_KB} kB)  {mark(s['vm_hwm_kb'] < GOAL_HWM_KB)}\n")
    for name, k in s["keystrokes"].items():
        ok = k["max"] < GOAL_KEY_BYTES
        w(f"  bytes per cursor-moving key, {name}: mean {k['mean']:.1f}, max {k['max']} over "
          f"{k['keys']} keys (goal under {GOAL_KEY_BYTES})  {mark(ok)}\n")
    w("\nIn-process, microseconds per operation (full configuration)\n")
    cols = ["encode", "decode", "file_write", "file_read", "report"]
    w(f"{'type':<14}" + "".join(f"{c:>12}" for c in cols) + "\n")
    for kind, row in res["in_process_us"].items():
        w(f"{kind:<14}" + "".join(f"{row.get(c, float('nan')):>12.2f}" for c in cols) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("build", help="the build folder (chanwise, chanwise-cli, radiosim, tools/bench)")
    ap.add_argument("--out", default="bench/results.json", help="the JSON file (default bench/results.json)")
    ap.add_argument("--keep", action="store_true", help="keep the scratch folder")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    for exe in ("chanwise", "chanwise-cli", "radiosim", "tools/bench/chanwise_bench"):
        if not os.access(os.path.join(build, exe), os.X_OK):
            sys.exit(f"run.py: {os.path.join(build, exe)} is not built")

    work = tempfile.mkdtemp(prefix="chanwise-bench-")
    start = time.monotonic()
    load_before = round(os.getloadavg()[0], 1)
    res = {"date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")}
    try:
        r = subprocess.run([os.path.join(build, "tools/bench/chanwise_bench"), "--files", work])
        if r.returncode != 0:
            raise BenchError("the configurations could not be written")
        # Every transfer and screen session at once, each on its own simulator and
        # pty (they wait on the line nearly all the time); then the fleet, alone.
        with concurrent.futures.ThreadPoolExecutor(max_workers=16) as pool:
            cli_jobs = [pool.submit(cli_transfers, build, work, t) for t in TYPES]
            screen_jobs = [pool.submit(screen_transfers, build, work, p) for p in SCREEN_PLANS]
            sheet_jobs = [pool.submit(screen_session, build, work, term) for term in TERMS]
            res["transfers"] = [r for j in cli_jobs + screen_jobs for r in j.result()]
            res["screen"] = screen_figures([j.result() for j in sheet_jobs])
        res["fleet"] = fleet(build, work)
        res["in_process_us"] = in_process(build, work)
    except BenchError as e:
        print(f"run.py: {e}\n(scratch folder kept: {work})", file=sys.stderr)
        return 1
    res["duration_s"] = round(time.monotonic() - start, 1)
    res["machine"] = {"cpus": os.cpu_count(), "load_before": load_before,
                      "load_after": round(os.getloadavg()[0], 1)}
    print_table(res)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w") as f:
        json.dump(res, f, indent=2)
        f.write("\n")
    print(f"\nwritten to {args.out}")
    if not args.keep:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
