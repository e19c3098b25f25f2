#!/usr/bin/python3
"""The web page in a real browser, against the whole program, the receiver simulator and a
private sound server whose input is a 1000 Hz tone.

Run by ctest: web_page_test.py CORLAN RXSIM. Debian's own python, chromium and chromedriver."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
import urllib.error
import urllib.request

from selenium.webdriver.common.by import By

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from headless_browser import start_browser as browser, wait_for  # noqa: E402

CORLAN, RXSIM = sys.argv[1], sys.argv[2]
ACCESS_CODE = "k7m2p9q4r8st"


class Sim:
    """rxsim with its log read on a thread-free pipe: lines are collected when asked for."""

    def __init__(self):
        self.proc = subprocess.Popen([RXSIM, "--quiet-x", "--no-banner"], stdout=subprocess.PIPE, text=True, bufsize=1)
        self.device = self.proc.stdout.readline().strip()
        os.set_blocking(self.proc.stdout.fileno(), False)
        self.lines = []
        self.partial = ""

    def log(self):
        try:
            chunk = self.proc.stdout.read()
        except (BlockingIOError, TypeError):
            chunk = None
        if chunk:
            self.partial += chunk
            *whole, self.partial = self.partial.split("\n")
            self.lines += whole
        return self.lines

    def wait_for(self, prefix, timeout=10.0):
        return wait_for(lambda: next((l for l in self.log() if l.startswith(prefix)), None), timeout)

    def clear(self):
        self.log()
        self.lines = []

    def stop(self):
        self.proc.terminate()
        self.proc.wait(5)


class Pulse:
    def __init__(self, folder):
        self.folder = folder
        runtime = os.path.join(folder, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=runtime, PULSE_SERVER="unix:" + os.path.join(folder, "native"))
        subprocess.run(
            ["pulseaudio", "--daemonize=yes", "--exit-idle-time=-1", "--disallow-exit", "--disable-shm=yes", "-n",
             "--log-target=file:" + os.path.join(folder, "pulse.log"),
             "--load=module-native-protocol-unix auth-anonymous=1 socket=" + os.path.join(folder, "native"),
             "--load=module-null-sink sink_name=null",
             "--load=module-sine-source source_name=tone frequency=1000"],
            env=self.env, check=True, timeout=30)

    def stop(self):
        try:
            with open(os.path.join(self.env["XDG_RUNTIME_DIR"], "pulse", "pid")) as f:
                os.kill(int(f.read().strip()), 15)
        except (OSError, ValueError):
            pass


class Program:
    def __init__(self, folder, sim, pulse_env, extra_settings=""):
        self.home = tempfile.mkdtemp(dir=folder)
        config = os.path.join(self.home, "config", "RX-320_Velmor")
        os.makedirs(config)
        with open(os.path.join(config, "Corlan.conf"), "w") as f:
            f.write("[Radio%20Defaults]\nInstallCode=1\nLastFrequency=9.58\n"
                    "VFO0String=\"9.58,AM,6000,2,1000,0,0,0\"\nWaveInputDevice=tone\n" + extra_settings)
        env = dict(pulse_env, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_DATA_HOME=os.path.join(self.home, "data"), QT_QPA_PLATFORM="offscreen")
        self.proc = subprocess.Popen([CORLAN, "--port", sim.device, "--web-port", "0"], stdout=subprocess.PIPE,
                                     env=env, text=True)
        line = self.proc.stdout.readline().strip()
        match = re.fullmatch(r"web port (\d+)", line)
        if not match:
            raise RuntimeError("the program did not say its web port: %r" % line)
        self.port = int(match.group(1))

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(15)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class WebPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        cls.pulse = Pulse(cls.folder)
        cls.browser = browser(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.pulse.stop()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def setUp(self):
        self.sim = Sim()
        self.program = None

    def tearDown(self):
        if self.program:
            self.program.stop()
        self.sim.stop()

    def start(self, extra_settings=""):
        self.program = Program(self.folder, self.sim, self.pulse.env, extra_settings)
        self.assertTrue(self.sim.wait_for("N A=9578750", 20), "the program gave the receiver its state")
        self.sim.clear()
        return "http://127.0.0.1:%d/" % self.program.port

    def page(self, script):
        return self.browser.execute_script("return " + script)

    def test_page_shows_tunes_meters_and_plays_the_receiver(self):
        self.browser.get(self.start())
        self.assertEqual(wait_for(lambda: self.page("window.corlan && corlan.shownHz")), 9580000)
        self.assertEqual(self.browser.find_element(By.ID, "digits").text, "09580.000")

        # The step button tunes the receiver by the step, through the ordered line.
        self.browser.find_element(By.ID, "up").click()
        self.assertTrue(self.sim.wait_for("N A=9579750"), "\n".join(self.sim.log()))
        self.assertTrue(wait_for(lambda: self.browser.find_element(By.ID, "digits").text == "09581.000"))

        # The needle follows the readings: off its rest and not standing still.
        needles = set()
        wait_for(lambda: needles.add(self.page("corlan.state.needle")) or len(needles) >= 3, 10)
        self.assertGreaterEqual(len(needles), 2, needles)
        self.assertGreater(max(needles), 0)

        # The sound: frames arrive and what the player plays is the tone, not silence. The sound
        # server tells the program its inputs a moment after it starts.
        self.assertEqual(wait_for(lambda: self.page("corlan.control && corlan.control.audio") == "off", 10), True)
        self.browser.find_element(By.ID, "listen").click()
        self.assertEqual(wait_for(lambda: self.page("corlan.control && corlan.control.audio") == "on", 10), True,
                         self.page("JSON.stringify([corlan.control, corlan.errors])"))
        self.assertTrue(wait_for(lambda: self.page("corlan.frames") > 10, 10))
        level = wait_for(lambda: self.page("corlan.level") > 0.05 and self.page("corlan.level"), 10)
        self.assertTrue(level, "the page's player plays silence")

        # The waterfall: rows of the sound arrive a few times a second, brightest at the tone
        # (1000 Hz of the 6 kHz the row spans); a tap on the tone tunes it in (AM: it lies above).
        self.assertTrue(wait_for(lambda: self.page("corlan.spectrumRows") >= 3, 10))
        row = self.page("corlan.lastRow")
        self.assertEqual(row.index(max(row)), 1000 * len(row) // 6000, row)
        self.page("(() => { const b = $('fall').getBoundingClientRect();"
                  " tapWaterfall({clientX: b.left + b.width * 1000 / 6000}); return 1; })()")
        self.assertTrue(wait_for(lambda: self.page("corlan.state.hz") == 9582000, 5), self.page("corlan.state.hz"))
        self.page("ws.send(JSON.stringify({t: 'tune', hz: 9581000})), 1")
        self.assertTrue(wait_for(lambda: self.page("corlan.state.hz") == 9581000, 5))

        # On a phone's screen nothing sticks out sideways.
        self.browser.set_window_size(390, 844)
        self.assertTrue(wait_for(lambda: self.page("window.innerWidth") <= 420, 5))
        self.assertLessEqual(self.page("document.documentElement.scrollWidth"), self.page("window.innerWidth"))

        # Refused input changes nothing and is said so.
        self.sim.clear()
        self.page("ws.send(JSON.stringify({t: 'tune', hz: 40000000})), 1")
        self.page("ws.send(JSON.stringify({t: 'tune', hz: 9600000, extra: 1})), 1")
        self.assertTrue(wait_for(lambda: len(self.page("corlan.errors")) >= 2))
        self.assertEqual([l for l in self.sim.log() if l.startswith("N ")], [])
        self.assertEqual(self.page("corlan.state.hz"), 9581000)

    def test_page_tells_a_receiver_that_stops_answering_or_goes(self):
        self.browser.get(self.start())
        self.assertEqual(wait_for(lambda: self.page("window.corlan && corlan.state && corlan.state.presence")),
                         "answering")
        banner = lambda: self.browser.find_element(By.ID, "presence").text
        badge = lambda: self.browser.find_element(By.ID, "link").text
        self.assertEqual(banner(), "")
        self.assertEqual(badge(), "receiver on line")

        # The receiver takes the commands and answers none (its process held still): the page
        # hears it from the program's own poll, though the port stays open.
        os.kill(self.sim.proc.pid, signal.SIGSTOP)
        try:
            self.assertTrue(wait_for(lambda: banner() == "No reply from receiver", 10), banner())
            self.assertEqual(badge(), "No reply from receiver")
            self.assertTrue(self.page("corlan.state.link"))
            self.assertEqual(self.page("corlan.state.needle"), 0)
            self.assertIn("away", self.browser.find_element(By.ID, "display").get_attribute("class"))
        finally:
            os.kill(self.sim.proc.pid, signal.SIGCONT)
        # Its first reply clears it.
        self.assertTrue(wait_for(lambda: banner() == "", 10), banner())
        self.assertEqual(badge(), "receiver on line")

        # The device gone: the port closes.
        self.sim.stop()
        self.assertTrue(wait_for(lambda: banner() == "Receiver not connected", 10), banner())
        self.assertFalse(self.page("corlan.state.link"))

    def test_other_site_and_foreign_host_are_refused(self):
        url = self.start()
        with urllib.request.urlopen(url) as r:
            self.assertIn("default-src 'self'", r.headers["Content-Security-Policy"])
        # A name that is not this machine's: how a foreign site would make itself our origin.
        request = urllib.request.Request(url, headers={"Host": "evil.example:%d" % self.program.port})
        with self.assertRaises(urllib.error.HTTPError) as refused:
            urllib.request.urlopen(request)
        self.assertEqual(refused.exception.code, 403)

    def test_page_says_when_there_is_no_sound_input(self):
        pactl = lambda *args: subprocess.run(["pactl"] + list(args), env=self.pulse.env, check=True, timeout=10,
                                             stdout=subprocess.DEVNULL)
        pactl("unload-module", "module-sine-source")
        try:
            self.browser.get(self.start())
            self.assertEqual(wait_for(lambda: self.page("corlan.control && corlan.control.audio")), "none")
            self.assertEqual(self.browser.find_element(By.ID, "audio").text, "no sound input")
            self.assertFalse(self.browser.find_element(By.ID, "listen").is_enabled())
        finally:
            pactl("load-module", "module-sine-source", "source_name=tone", "frequency=1000")

    def test_wrong_access_code_gets_nothing(self):
        # Reachable from other machines: the page wants the code kept in the settings.
        base = self.start("WebAddress=0.0.0.0\nWebAccessCode=%s\n" % ACCESS_CODE)
        for query in ["", "?code=", "?code=k7m2p9q4r8sx", "?code=" + ACCESS_CODE.upper()]:
            with self.assertRaises(urllib.error.HTTPError, msg=query) as refused:
                urllib.request.urlopen(base + query)
            self.assertEqual(refused.exception.code, 403)
        self.browser.get(base + "?code=" + ACCESS_CODE)
        self.assertEqual(wait_for(lambda: self.page("window.corlan && corlan.shownHz")), 9580000)
        # A socket with a wrong code is closed before it hears anything.
        self.page("""(() => { window.probe = {messages: 0, closed: false};
            const s = new WebSocket(`ws://${location.host}/ws?code=wrong`);
            s.onmessage = () => probe.messages++; s.onclose = () => probe.closed = true; return 1; })()""")
        self.assertTrue(wait_for(lambda: self.page("probe.closed"), 10))
        self.assertEqual(self.page("probe.messages"), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
