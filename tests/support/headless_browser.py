"""What the web page's browser test and its benchmark share: a headless Chromium as a
listener's machine has it, and a wait for a condition with a limit."""

import os
import shutil
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def wait_for(what, timeout=15.0, step=0.05):
    """Calls `what` until it gives something true or the time is up; returns its last value."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = what()
        if value:
            return value
        time.sleep(step)
    return what()


def start_browser(folder):
    """Chromium and its driver from PATH (Debian's by default), in a profile of its own under
    `folder`, with sound allowed to play without a click. --no-sandbox only when run as root,
    where Chromium refuses to start without it."""
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for arg in ["--headless=new", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-first-run", "--autoplay-policy=no-user-gesture-required",
                "--user-data-dir=" + tempfile.mkdtemp(dir=folder)]:
        options.add_argument(arg)
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = shutil.which("chromedriver") or "/usr/bin/chromedriver"
    return webdriver.Chrome(service=Service(driver), options=options)
