#!/usr/bin/env python3
"""Plays the browser build in headless Chromium through the DevTools protocol.

Serves build/web, opens it in headless Chromium (SwiftShader's WebGL), waits
for the menu, taps through to level 1, taps its box, waits for the level's
end dialog, and checks each screenshot is drawn (not black) and differs from
the one before. Exit status 0 when the whole walk works.

Only the standard library: the protocol runs over Chromium's debugging pipe
(file descriptors 3 and 4, one JSON message per NUL-terminated chunk).
"""
import argparse
import base64
import functools
import http.server
import json
import os
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib


def log(text):
    print(f"web test: {text}", flush=True)


# --- PNG reading (screenshots are 8-bit RGB or RGBA, not interlaced) ---------

def read_png(data):
    pos, idat, width, height, colour = 8, b"", 0, 0, 2
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, _depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    bpp = {2: 3, 6: 4}[colour]
    stride, prev, rows = width * bpp, bytearray(width * bpp), []
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row[x:x + 3]) for x in range(0, stride, bpp))
        rows[-1] = list(rows[-1])
        prev = row
    return width, height, rows


def lit_share(rows):
    """The share of pixels that are not (nearly) black."""
    total = lit = 0
    for row in rows[::4]:
        for px in row[::4]:
            total += 1
            lit += max(px) > 24
    return lit / max(total, 1)


def difference(a, b):
    """The share of sampled pixels that differ clearly between two pictures."""
    total = diff = 0
    for ra, rb in zip(a[::4], b[::4]):
        for pa, pb in zip(ra[::4], rb[::4]):
            total += 1
            diff += max(abs(x - y) for x, y in zip(pa, pb)) > 40
    return diff / max(total, 1)


# --- Chromium over the debugging pipe -----------------------------------------

class Browser:
    def __init__(self, chromium, width, height, profile):
        to_child_r, self.to_child = os.pipe()
        self.from_child, from_child_w = os.pipe()
        flags = [chromium, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--remote-debugging-pipe", f"--user-data-dir={profile}", f"--window-size={width},{height}",
                 "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--mute-audio",
                 "--autoplay-policy=user-gesture-required", "about:blank"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")

        def pipes():  # in the child: the pipe ends become its descriptors 3 and 4
            r, w = os.dup(to_child_r), os.dup(from_child_w)
            os.dup2(r, 3)
            os.dup2(w, 4)

        self.stderr = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(flags, preexec_fn=pipes, close_fds=False,
                                     stdout=subprocess.DEVNULL, stderr=self.stderr)
        os.close(to_child_r)
        os.close(from_child_w)
        self.next_id = 0
        self.buffer = b""
        self.events = []
        self.console = []
        self.session = None

    def _read_message(self, deadline):
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.from_child], [], [], left)[0]:
                raise TimeoutError("Chromium did not answer")
            chunk = os.read(self.from_child, 1 << 20)
            if not chunk:
                raise RuntimeError("Chromium closed the debugging pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=True, timeout=60):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_child, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            reply = self._read_message(deadline)
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self._note_event(reply)

    def _note_event(self, event):
        method = event.get("method", "")
        params = event.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append(text)
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))

    def open_page(self):
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = self.call("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True}, session=False)
        self.session = attached["sessionId"]
        self.call("Runtime.enable")
        self.call("Page.enable")

    def evaluate(self, expression, timeout=20):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True}, timeout=timeout)
        return result.get("result", {}).get("value")

    def screenshot(self):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        return base64.b64decode(data)

    def tap(self, x, y):
        point = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=10)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def serve(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--build", required=True, help="the build/web folder")
    ap.add_argument("--shots", help="folder for the screenshots (kept)")
    ap.add_argument("--size", default="1280x720")
    ap.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    ap.add_argument("--scale", type=float, default=1, help="the device pixel ratio")
    ap.add_argument("--box", default="0.244,0.458", help="where level 1's box is, as shares of the width and height")
    args = ap.parse_args()
    width, height = (int(v) for v in args.size.split("x"))
    args.box = [float(v) for v in args.box.split(",")]
    server = serve(args.build)
    args.url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="brisquel-web-")
    browser = Browser(args.chromium, width, height, profile)
    ok = False
    try:
        browser.open_page()
        browser.call("Emulation.setDeviceMetricsOverride",
                     {"width": width, "height": height, "deviceScaleFactor": args.scale, "mobile": False})
        browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        ok = walk(browser, args, width, height)
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
        for line in browser.console[-40:]:
            print("  console: " + line)
    return 0 if ok else 1


def wait_for(browser, what, test, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = test()
        if value:
            return value
        time.sleep(0.1)
    log(f"timed out waiting for {what}")
    return None


def shot(browser, args, name):
    data = browser.screenshot()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
        with open(os.path.join(args.shots, name + ".png"), "wb") as f:
            f.write(data)
    return read_png(data)[2]


def data_file(browser, name):
    """A file of the game's data folder (IDBFS), or None."""
    return browser.evaluate(
        f"(function () {{ try {{ return FS.readFile('/data/{name}', {{encoding: 'utf8'}}); }}"
        " catch (e) { return null; } })()")


def start_page(browser, url, what):
    browser.console.clear()
    browser.call("Page.navigate", {"url": url})
    ms = wait_for(browser, f"the first frame of {what}", lambda: browser.evaluate("Module.brisquelFirstFrameMs"), 120)
    if ms:
        log(f"{what}: first frame {ms:.0f} ms after the page was asked for")
    return ms


def settle(browser, frames):
    """Waits until the game has drawn `frames` more frames."""
    first = browser.evaluate("Browser.mainLoop.currentFrameNumber")
    return wait_for(browser, f"{frames} frames",
                    lambda: browser.evaluate("Browser.mainLoop.currentFrameNumber") >= first + frames, 60)


def check_drawn(name, rows, least=0.5):
    share = lit_share(rows)
    log(f"{name}: {share:.0%} of the picture drawn")
    if share < least:
        log(f"FAIL: the {name} picture is black")
        return False
    return True


def walk(browser, args, width, height):
    base = args.url
    # 1. Level 1, straight from the address, in a fresh profile.
    if not start_page(browser, base + "?args=--level+1+--verbose", "level 1"):
        return False
    transferred = browser.evaluate(
        "performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
        ".reduce(function (sum, e) { return sum + (e.transferSize || 0); }, 0)")
    log(f"the page transferred {transferred / 1e6:.2f} MB (as served, uncompressed)")
    settle(browser, 30)
    level = shot(browser, args, "level")
    if not check_drawn("level", level):
        return False
    # The level's wooden box, where level 1 puts it on this screen size.
    x, y = args.box
    browser.tap(x * width, y * height)
    if not wait_for(browser, "the level to be won",
                    lambda: "LevelComplete" in (data_file(browser, "analytics.jsonl") or ""), 60):
        log("FAIL: tapping the box did not win level 1")
        return False
    log("level 1 won by a tap")
    states = browser.evaluate("Object.values(AL.contexts).map(function (c) { return c.audioCtx.state; })")
    log(f"audio after the tap: {states}")
    settle(browser, 90)  # the dialog slides in
    dialog = shot(browser, args, "level_complete")
    if not check_drawn("level-complete dialog", dialog):
        return False
    if difference(level, dialog) < 0.05:
        log("FAIL: no dialog over the level")
        return False

    # 2. The menu, in the same profile: the saves of the first visit are back.
    if not start_page(browser, base, "the menu"):
        return False
    settle(browser, 120)
    # The menu opens the face room at the first launch (this camera-less
    # browser shows its message there); a mouse click on its tick closes it.
    # (the menu's camera slides over to it first: wait until it is there).
    wait_for(browser, "the face room", lambda: lit_share(shot(browser, args, "face_room")) >= 0.5, 60)
    room = shot(browser, args, "face_room")
    if not check_drawn("face room", room):
        return False
    browser.click(0.5 * width, 0.917 * height)
    settle(browser, 120)
    menu = shot(browser, args, "menu")
    if not check_drawn("menu", menu):
        return False
    if difference(room, menu) < 0.05:
        log("FAIL: the click left the face room open")
        return False
    prefs = data_file(browser, "prefs.json") or ""
    if "LevelComplete" not in (data_file(browser, "analytics.jsonl") or ""):
        log("FAIL: the data folder of the first visit was not kept (IndexedDB)")
        return False
    log(f"saves kept across visits ({len(prefs)} bytes of preferences)")
    return True


if __name__ == "__main__":
    sys.exit(main())
