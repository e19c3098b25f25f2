#!/usr/bin/python3
"""Speed of the web page against the whole program, the simulator and a private sound server.

    /usr/bin/python3 bench/web_page_bench.py build/corlan build/rxsim [--baud 1200]

Figures (median over the runs unless said): a click on the page's step button to the tuning
command at the simulator; a change made in the program (through the network control server,
which runs the panel's own procedures) to the page showing it; the receiver's sound from the
sound input to the page's player; the program's CPU with one listening page."""

import math
import os
import re
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
from headless_browser import start_browser, wait_for as shared_wait_for  # noqa: E402

CORLAN, RXSIM = sys.argv[1], sys.argv[2]
# "--baud 1200" paces the simulator's line as the receiver's: a click then also waits for the
# command's time on the wire (8 bytes, about 67 ms).
BAUD = sys.argv[sys.argv.index("--baud") + 1] if "--baud" in sys.argv else None
RATE = 44100
folder = tempfile.mkdtemp()


def now_ms():
    return time.time() * 1000.0


def wait_for(what, timeout=15.0):
    # Fine steps: the waits here are what the figures measure.
    return shared_wait_for(what, timeout, step=0.005)


# ---- A sound server whose input is a FIFO the benchmark writes, paced in real time ----
runtime = os.path.join(folder, "runtime")
os.makedirs(runtime, mode=0o700)
fifo = os.path.join(folder, "mic.fifo")
env = dict(os.environ, XDG_RUNTIME_DIR=runtime, PULSE_SERVER="unix:" + os.path.join(folder, "native"))
subprocess.run(["pulseaudio", "--daemonize=yes", "--exit-idle-time=-1", "--disallow-exit", "--disable-shm=yes", "-n",
                "--log-target=file:" + os.path.join(folder, "pulse.log"),
                "--load=module-native-protocol-unix auth-anonymous=1 socket=" + os.path.join(folder, "native"),
                "--load=module-null-sink sink_name=null",
                "--load=module-pipe-source source_name=fifo file=%s format=s16le rate=%d channels=1" % (fifo, RATE)],
               env=env, check=True, timeout=30)
tone_at = []  # wall-clock times at which a tone burst started into the FIFO
want_tone = threading.Event()
stop_feed = threading.Event()


def feed():
    chunk_ms = 10
    n = RATE * chunk_ms // 1000
    silence = b"\0\0" * n
    tone = b"".join(struct.pack("<h", int(16000 * math.sin(2 * math.pi * 1000 * i / RATE))) for i in range(n))
    with open(fifo, "wb", buffering=0) as f:
        start = time.monotonic()
        k = 0
        burst = 0
        while not stop_feed.is_set():
            if want_tone.is_set() and burst == 0:
                want_tone.clear()
                burst = 30  # 300 ms of tone
                tone_at.append(now_ms())
            f.write(tone if burst else silence)
            burst = max(0, burst - 1)
            k += 1
            time.sleep(max(0.0, start + k * chunk_ms / 1000 - time.monotonic()))


threading.Thread(target=feed, daemon=True).start()

# ---- The simulator with time stamps, the program, the browser ----
sim = subprocess.Popen([RXSIM, "--quiet-x", "--no-banner", "--timestamps"] + (["--baud", BAUD] if BAUD else []), stdout=subprocess.PIPE, text=True, bufsize=1)
device = sim.stdout.readline().strip()
sim_lines = []


def read_sim():
    for line in sim.stdout:
        m = re.match(r"t=(\d+) (.*)", line.strip())
        if m:
            sim_lines.append((int(m.group(1)) + 0.5, m.group(2)))


threading.Thread(target=read_sim, daemon=True).start()

home = os.path.join(folder, "home")
os.makedirs(os.path.join(home, "config", "RX-320_Velmor"))
with open(os.path.join(home, "config", "RX-320_Velmor", "Corlan.conf"), "w") as f:
    f.write("[Radio%20Defaults]\nInstallCode=1\nLastFrequency=9.58\nVFO0String=\"9.58,AM,6000,2,1000,0,0,0\"\n"
            "WaveInputDevice=fifo\n")
corlan = subprocess.Popen([CORLAN, "--port", device, "--web-port", "0", "--rigctl-port", "0"], stdout=subprocess.PIPE,
                          text=True, env=dict(env, XDG_CONFIG_HOME=os.path.join(home, "config"),
                                              XDG_DATA_HOME=os.path.join(home, "data"), QT_QPA_PLATFORM="offscreen"))
ports = {}
while len(ports) < 2:
    m = re.fullmatch(r"(\w+) port (\d+)", corlan.stdout.readline().strip())
    if m:
        ports[m.group(1)] = int(m.group(2))

browser = start_browser(folder)
page = lambda script: browser.execute_script("return " + script)
browser.get("http://127.0.0.1:%d/" % ports["web"])
wait_for(lambda: page("window.corlan && corlan.shownHz"))
time.sleep(1)

try:
    # 1. A click on the step button to the command at the simulator.
    clicks = []
    for i in range(30):
        sim_lines.clear()
        page("document.getElementById('up').click(), 1")
        if not wait_for(lambda: any(t.startswith("N ") for _, t in sim_lines), 5):
            sys.exit("no tuning command for a click")
        at = next(ms for ms, t in sim_lines if t.startswith("N "))
        clicks.append(at - page("corlan.sentAt"))
        time.sleep(0.15)

    # 2. A change made in the program to the page showing it.
    rig = socket.create_connection(("127.0.0.1", ports["rigctl"]))
    shown = []
    for i in range(30):
        hz = 9600000 + 1000 * i
        t0 = now_ms()
        rig.sendall(b"F %d\n" % hz)
        rig.recv(64)
        if not wait_for(lambda: page("corlan.shownHz") == hz, 5):
            sys.exit("the page did not show a change")
        shown.append(page("corlan.shownAt") - t0)
        time.sleep(0.13)

    # 3. Sound from the input to the page's player.
    page("document.getElementById('listen').click(), 1")
    wait_for(lambda: page("corlan.frames") > 20, 10)
    sound = []
    arrived = []
    for i in range(15):
        time.sleep(0.6)
        page("(corlan.onsetAt = 0), 1")
        want_tone.set()
        if not wait_for(lambda: page("corlan.onsetAt"), 5):
            sys.exit("no sound reached the page")
        sound.append(page("corlan.onsetAt") - tone_at[-1])
        arrived.append(page("corlan.onsetArrivedAt") - tone_at[-1])

    # 4. The program's CPU while one page listens and is sent the state.
    ticks = os.sysconf("SC_CLK_TCK")

    def cpu():
        with open("/proc/%d/stat" % corlan.pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / ticks

    c0, w0 = cpu(), time.monotonic()
    time.sleep(20)
    load = 100 * (cpu() - c0) / (time.monotonic() - w0)

    print("click to command at the simulator: median %.1f ms (min %.1f, max %.1f, n=%d)"
          % (statistics.median(clicks), min(clicks), max(clicks), len(clicks)))
    print("change in the program to the page: median %.1f ms (max %.1f, n=%d)"
          % (statistics.median(shown), max(shown), len(shown)))
    print("sound input to the page's player: median %.0f ms (min %.0f, max %.0f, n=%d)"
          % (statistics.median(sound), min(sound), max(sound), len(sound)))
    print("  the play-out ran dry %d times; its margin %.0f ms" % (page("corlan.dry || 0"), 1000 * page("corlan.margin")))
    print("  queued %.0f ms, output latency %.0f ms, base %.0f ms" % (page("(audio.next - audio.ctx.currentTime) * 1000"), page("audio.ctx.outputLatency * 1000"), page("audio.ctx.baseLatency * 1000")))
    print("  of which to the page's socket: median %.0f ms" % statistics.median(arrived))
    print("program CPU with one listening page: %.1f %% of a core (20 s)" % load)
finally:
    browser.quit()
    stop_feed.set()
    corlan.terminate()
    corlan.wait(15)
    sim.terminate()
    with open(os.path.join(runtime, "pulse", "pid")) as f:
        os.kill(int(f.read().strip()), 15)
