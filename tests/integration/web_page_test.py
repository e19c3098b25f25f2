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

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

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
        # Not listening yet is no fault: the badge is neither good nor bad.
        self.assertNotIn("bad", self.browser.find_element(By.ID, "audio").get_attribute("class").split())
        self.browser.find_element(By.ID, "listen").click()
        self.assertEqual(wait_for(lambda: self.page("corlan.control && corlan.control.audio") == "on", 10), True,
                         self.page("JSON.stringify([corlan.control, corlan.errors])"))
        self.assertTrue(wait_for(lambda: self.page("corlan.frames") > 10, 10))
        level = wait_for(lambda: self.page("corlan.level") > 0.05 and self.page("corlan.level"), 10)
        self.assertTrue(level, "the page's player plays silence")
        # The play-out queue stays near its margin rather than creeping up to a cap.
        self.assertLessEqual(self.page("corlan.margin"), 0.12)
        self.assertLessEqual(self.page("corlan.aheadMax"), self.page("corlan.margin") + 0.03 + 1e-6)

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

        # The listener's own volume and mute are the page's, not the receiver's speaker.
        speaker = self.page("corlan.state.volume")
        self.page("(() => { const v = document.getElementById('myvolume'); v.value = 0.3;"
                  " v.dispatchEvent(new Event('input')); return 1; })()")
        self.assertAlmostEqual(self.page("audio.gain.gain.value"), 0.3, places=3)
        self.browser.find_element(By.ID, "mymute").click()
        self.assertEqual(self.page("audio.gain.gain.value"), 0)
        self.browser.find_element(By.ID, "mymute").click()
        self.assertAlmostEqual(self.page("audio.gain.gain.value"), 0.3, places=3)
        self.assertEqual(self.page("corlan.state.volume"), speaker)
        self.assertEqual([m for m in self.page("corlan.sent") if m["t"] == "volume"], [])
        self.assertEqual(self.browser.find_element(By.ID, "pages").text, "1 page · 1 listening")

        # The input gone while listening: Stop still stops.
        pactl = lambda *args: subprocess.run(["pactl"] + list(args), env=self.pulse.env, check=True, timeout=10,
                                             stdout=subprocess.DEVNULL)
        pactl("unload-module", "module-sine-source")
        try:
            self.assertTrue(wait_for(lambda: self.page("corlan.control.audio") == "none", 10))
            listen = self.browser.find_element(By.ID, "listen")
            self.assertTrue(listen.is_enabled())
            listen.click()
            self.assertEqual(listen.text, "Listen")
            self.assertFalse(listen.is_enabled())
        finally:
            pactl("load-module", "module-sine-source", "source_name=tone", "frequency=1000")

        # On a phone's screen nothing sticks out sideways, every control is a touch target of
        # 44 px at least (each half of a digit too) and the first screen has the digits, the
        # meter and the tuning. The sizes are what a phone's browser leaves the page below its bars
        # (its scroll bar takes no width there, so the one of the desktop's browser is added).
        for width, height in [(390, 700), (360, 560)]:
            self.browser.set_window_size(width, height)
            self.assertTrue(wait_for(lambda: self.page("window.innerWidth") <= width + 30, 5))
            self.browser.set_window_size(2 * width - self.page("document.documentElement.clientWidth"),
                                         2 * height - self.page("window.innerHeight"))
            self.assertTrue(wait_for(lambda: self.page("[document.documentElement.clientWidth, window.innerHeight]")
                                     == [width, height], 5))
            self.assertLessEqual(self.page("document.documentElement.scrollWidth"),
                                 self.page("document.documentElement.clientWidth"), width)
            small = self.page("""[...document.querySelectorAll('button, select, input:not([type=range]), #digits span:not(.dot)')]
                .filter((e) => e.offsetParent !== null).map((e) => [e.id || e.textContent, e.getBoundingClientRect()])
                .filter(([, r]) => r.width < 44 || r.height < 44).map(([n, r]) => `${n} ${r.width}x${r.height}`)""")
            self.assertEqual(small, [], width)
            self.assertGreaterEqual(self.page("document.querySelector('#digits span').getBoundingClientRect().height"), 88)
            self.page("window.scrollTo(0, 0), 1")
            for element in ["digits", "meter", "up", "down", "freq"]:
                self.assertLessEqual(self.page("document.getElementById('%s').getBoundingClientRect().bottom" % element),
                                     self.page("window.innerHeight"), (width, element))
        self.browser.set_window_size(1000, 900)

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
        # The right code through a name that is not this machine's is refused as on loopback.
        request = urllib.request.Request(base + "?code=" + ACCESS_CODE,
                                         headers={"Host": "evil.example:%d" % self.program.port})
        with self.assertRaises(urllib.error.HTTPError) as refused:
            urllib.request.urlopen(request)
        self.assertEqual(refused.exception.code, 403)
        # The address the menu shows, with the code, is this machine.
        with urllib.request.urlopen(base.replace("127.0.0.1", "0.0.0.0") + "?code=" + ACCESS_CODE) as r:
            self.assertEqual(r.status, 200)
        self.browser.get(base + "?code=" + ACCESS_CODE)
        self.assertEqual(wait_for(lambda: self.page("window.corlan && corlan.shownHz")), 9580000)
        # A socket with a wrong code is closed before it hears anything.
        self.page("""(() => { window.probe = {messages: 0, closed: false};
            const s = new WebSocket(`ws://${location.host}/ws?code=wrong`);
            s.onmessage = () => probe.messages++; s.onclose = () => probe.closed = true; return 1; })()""")
        self.assertTrue(wait_for(lambda: self.page("probe.closed"), 10))
        self.assertEqual(self.page("probe.messages"), 0)

    def test_squelch_strength_bands_sliders_and_a_full_receiver(self):
        self.browser.get(self.start())
        self.assertTrue(wait_for(lambda: self.page("window.corlan && corlan.state && corlan.state.db !== null")))
        lamp = lambda: self.browser.find_element(By.ID, "sqlamp")
        self.assertEqual(lamp().text, "squelch open")
        self.assertRegex(self.browser.find_element(By.ID, "db").text, r"^-?\d+\.\d dB$")

        # Bands as the panel names them, none twice.
        labels = [b.text for b in self.browser.find_elements(By.CSS_SELECTOR, "#bands button")]
        self.assertIn("31m BC", labels)
        self.assertIn("40m Ham CW", labels)
        self.assertEqual(len(labels), len(set(labels)), labels)

        # One click on a slider sends its level once; the squelch at the top closes, said by the
        # lamp and marked at the top of the meter.
        slider = self.browser.find_element(By.ID, "squelch")
        ActionChains(self.browser).move_to_element_with_offset(slider, slider.size["width"] // 2 - 2, 0).click().perform()
        self.assertTrue(wait_for(lambda: self.page("corlan.state.squelch") > 0.9, 5), self.page("corlan.state.squelch"))
        self.assertEqual(len([m for m in self.page("corlan.sent") if m["t"] == "squelch"]), 1, self.page("corlan.sent"))
        self.assertTrue(wait_for(lambda: lamp().text == "squelch closed", 5), lamp().text)
        self.assertIn("closed", lamp().get_attribute("class"))
        self.assertFalse(self.page("corlan.state.squelchOpen"))
        self.assertGreater(self.page("corlan.state.squelchMark"), 9)
        self.page("(() => { const s = document.getElementById('squelch'); s.value = 0;"
                  " s.dispatchEvent(new Event('change')); return 1; })()")
        self.assertTrue(wait_for(lambda: lamp().text == "squelch open", 5), lamp().text)

        # The strip of the last minutes fills a column a second, with its peak held.
        self.assertTrue(wait_for(lambda: len(self.page("corlan.strip")) >= 2, 5))
        self.assertEqual(len(self.page("corlan.peaks")), len(self.page("corlan.strip")))

        # Seven more listeners fill the places: a ninth page says why it gets nothing, rests its
        # needle and shows no frequency, and comes in once a place is free.
        self.page("""(() => { window.probes = [...Array(7)].map(() => new WebSocket(`ws://${location.host}/ws`));
            return 1; })()""")
        self.assertTrue(wait_for(lambda: self.page("corlan.control.pages") == 8, 10))
        first = self.browser.current_window_handle
        self.browser.switch_to.new_window("tab")
        try:
            self.browser.get("http://127.0.0.1:%d/" % self.program.port)
            banner = lambda: self.browser.find_element(By.ID, "presence").text
            self.assertTrue(wait_for(lambda: banner() == "The receiver has 8 listeners; trying again", 10), banner())
            self.assertEqual(self.browser.find_element(By.ID, "digits").text, "–––––.–––")
            self.assertEqual(self.page("getComputedStyle(document.getElementById('needle')).transform"),
                             self.page("new DOMMatrix('rotate(-90deg)').toString()"))
            self.browser.switch_to.window(first)
            self.page("probes.forEach((p) => p.close()), 1")
            self.browser.switch_to.window(self.browser.window_handles[-1])
            self.assertTrue(wait_for(lambda: self.page("corlan.state && corlan.state.hz") == 9580000, 10))
            self.assertEqual(banner(), "")
        finally:
            self.browser.close()
            self.browser.switch_to.window(first)

    def test_typed_entry_keys_links_and_who_controls(self):
        base = self.start()
        # A link that tunes: the frequency and mode of "?f=", and the address follows the receiver.
        self.browser.get(base + "?f=7100usb")
        self.assertTrue(wait_for(lambda: self.page("corlan.state && corlan.state.hz") == 7100000, 10))
        self.assertTrue(wait_for(lambda: self.page("corlan.state.mode") == "USB", 5))
        self.browser.find_element(By.ID, "up").click()
        self.assertTrue(wait_for(lambda: self.page("corlan.state.hz") > 7100000, 5))
        khz = "%g" % (self.page("corlan.state.hz") / 1000)
        self.assertTrue(wait_for(lambda: self.page("location.search") == "?f=%susb" % khz, 5), self.page("location.search"))

        # The panel's notation in the box, and a refusal in words beside it.
        box = self.browser.find_element(By.ID, "freq")
        note = lambda: self.browser.find_element(By.ID, "entrynote").text
        for typed, hz in [("9580", 9580000), ("7.1M", 7100000), ("9580.5", 9580500), ("6070 kHz", 6070000)]:
            box.clear()
            box.send_keys(typed + Keys.ENTER)
            self.assertTrue(wait_for(lambda: self.page("corlan.state.hz") == hz, 5), (typed, self.page("corlan.state.hz")))
        box.clear()
        box.send_keys("35M")  # M ends the entry as on the panel
        self.assertTrue(wait_for(lambda: note() == "35 MHz is out of range (0.005 to 30 MHz)", 5), note())
        under = self.page("document.getElementById('entrynote').getBoundingClientRect().top - "
                          "document.getElementById('freq').getBoundingClientRect().bottom")
        self.assertLess(under, 30)
        self.assertEqual(self.page("corlan.state.hz"), 6070000)

        # The panel's keys on the page: digits and k, Up, PgDn, a mode letter.
        body = self.browser.find_element(By.TAG_NAME, "body")
        box.send_keys(Keys.ESCAPE)
        body.send_keys("9", "5", "8", "0", "k")
        self.assertTrue(wait_for(lambda: self.page("corlan.state.hz") == 9580000, 5), self.page("corlan.state.hz"))
        step = self.page("corlan.state.step")
        body.send_keys(Keys.ARROW_UP)
        self.assertTrue(wait_for(lambda: self.page("corlan.state.hz") == 9580000 + step, 5))
        body.send_keys(Keys.PAGE_DOWN)
        self.assertTrue(wait_for(lambda: self.page("corlan.state.hz") == 9580000 - 9 * step, 5))
        body.send_keys("c")
        self.assertTrue(wait_for(lambda: self.page("corlan.state.mode") == "CW", 5))

        # A second page: control is in use, with the countdown to a takeover; the message goes
        # once control is free.
        first = self.browser.current_window_handle
        self.browser.switch_to.new_window("tab")
        try:
            self.browser.get(base)
            self.assertTrue(wait_for(lambda: self.page("corlan.control && corlan.control.control") == "in use", 10))
            badge = self.browser.find_element(By.ID, "control").text
            self.assertRegex(badge, r"^another page controls · take over in (59|60) s$")
            self.assertEqual(self.browser.find_element(By.ID, "pages").text, "2 pages · 0 listening")
            self.browser.find_element(By.ID, "up").click()
            message = lambda: self.browser.find_element(By.ID, "message").text
            self.assertTrue(wait_for(lambda: message() == "Another page is in control", 5))
            second = self.browser.current_window_handle
            self.browser.switch_to.window(first)
            self.browser.get("about:blank")
            self.browser.switch_to.window(second)
            self.assertTrue(wait_for(lambda: self.page("corlan.control.control") == "free", 10))
            self.assertEqual(message(), "")
            self.assertEqual(self.browser.find_element(By.ID, "control").text, "control free")
        finally:
            self.browser.close()
            self.browser.switch_to.window(first)

    def test_stations_on_the_air_now_tune_with_a_tap(self):
        listing = os.path.join(self.folder, "onair.320")
        with open(listing, "wb") as f:
            f.write(b'"Radio Test",9.585,AM,6000,2,1000,0,"Here","English","0000","2400","",0,0\r\n'
                    b'"Ham Net",7.07,LSB,2400,2,100,0,"There","English","0000","2400","",0,0\r\n'
                    b'"Off Air",6.07,AM,6000,2,1000,0,"","","0000","0000","",0,0\r\n')
        self.browser.get(self.start("LastFileName=%s\nSaveFileOnExit=False\n" % listing))
        rows = lambda: [li.text for li in self.browser.find_elements(By.CSS_SELECTOR, "#stations li")]
        self.assertTrue(wait_for(lambda: len(rows()) == 2, 10), rows())
        self.assertTrue(rows()[0].startswith("7070"), rows())
        self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#buttons button")), 8)
        # By band: the 31m broadcasters only.
        choice = self.browser.find_element(By.ID, "onairband")
        for option in choice.find_elements(By.TAG_NAME, "option"):
            if option.text == "31m BC":
                option.click()
        self.assertTrue(wait_for(lambda: len(rows()) == 1, 5), rows())
        self.browser.find_element(By.CSS_SELECTOR, "#stations li").click()
        self.assertTrue(wait_for(lambda: self.page("corlan.state.hz") == 9585000, 5), self.page("corlan.state.hz"))
        self.assertTrue(wait_for(lambda: "Radio Test" in self.page("corlan.state.station"), 5))
        self.assertIn("here", self.browser.find_element(By.CSS_SELECTOR, "#stations li").get_attribute("class").split())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
