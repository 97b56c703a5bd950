#!/usr/bin/env python3
"""Plays the browser build in headless Chromium through the DevTools protocol.

Serves build/web and opens it in headless Chromium (SwiftShader's WebGL):
  1. level 1 from the address: Tab picks its box, Esc pauses it and Enter
     resumes it, a tap on its box wins it, the level-complete dialog comes;
  2. the window is resized and its device pixel ratio set to 2: the canvas's
     backing store and the picture drawn into it follow;
  3. the menu, in the same profile: the saves of the first visit are back,
     and the face room opened at the first launch says there is no camera;
  4. in browsers with Chromium's fake camera, each in a fresh profile: the
     face room shows the camera's picture where the camera is allowed (and
     lets the camera go after the capture), its refusal message where it is
     not, and that the camera sends no picture where it is busy.
Each screenshot is checked to be drawn (not black) and to differ from the
one before where something should have changed. The four walks do not
depend on each other: each has a browser of its own, and they run side by
side (most of a walk is waiting for the game's frames). Exit status 0 when
every step works.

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


STARTED = time.monotonic()


def log(text):
    """A line of the log, named after the walk (the thread) it comes from."""
    walk = threading.current_thread().name
    walk = "" if walk == "MainThread" else f"{walk}: "
    print(f"web test: [{time.monotonic() - STARTED:5.1f} s] {walk}{text}", flush=True)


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
    for row in rows[::2]:
        for px in row[::2]:
            total += 1
            lit += max(px) > 24
    return lit / max(total, 1)


def difference(a, b):
    """The share of sampled pixels that differ clearly between two pictures."""
    total = diff = 0
    for ra, rb in zip(a[::2], b[::2]):
        for pa, pb in zip(ra[::2], rb[::2]):
            total += 1
            diff += max(abs(x - y) for x, y in zip(pa, pb)) > 40
    return diff / max(total, 1)


# --- Chromium over the debugging pipe -----------------------------------------

class Browser:
    def __init__(self, chromium, width, height, profile, extra_flags=()):
        to_child_r, self.to_child = os.pipe()
        self.from_child, from_child_w = os.pipe()
        flags = [chromium, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--remote-debugging-pipe", f"--user-data-dir={profile}", f"--window-size={width},{height}",
                 "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--mute-audio",
                 "--autoplay-policy=user-gesture-required", *extra_flags, "about:blank"]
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
        self.target = None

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

    def new_profile(self):
        """A fresh, empty profile (a browser context) in this browser; its id."""
        return self.call("Target.createBrowserContext", {"disposeOnDetach": True}, session=False)["browserContextId"]

    def set_camera_permission(self, origin, setting, profile=None):
        params = {"permission": {"name": "camera"}, "setting": setting, "origin": origin}
        if profile:
            params["browserContextId"] = profile
        self.call("Browser.setPermission", params, session=False)

    def open_page(self, profile=None):
        """A new tab (in `profile`, else the browser's own), in place of the
        one before: a game left running in the background slows the next."""
        if self.target:
            self.call("Target.closeTarget", {"targetId": self.target}, session=False)
            self.session = None
        params = {"url": "about:blank"}
        if profile:
            params["browserContextId"] = profile
        self.target = self.call("Target.createTarget", params, session=False)["targetId"]
        attached = self.call("Target.attachToTarget", {"targetId": self.target, "flatten": True}, session=False)
        self.session = attached["sessionId"]
        self.call("Runtime.enable")
        self.call("Page.enable")

    def evaluate(self, expression, timeout=20):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True}, timeout=timeout)
        return result.get("result", {}).get("value")

    def screenshot(self, scale=None):
        """The page as a PNG file; at `scale` of its size when given."""
        params = {"format": "png"}
        if scale:
            view = self.call("Page.getLayoutMetrics")["cssLayoutViewport"]
            params["clip"] = {"x": 0, "y": 0, "width": view["clientWidth"], "height": view["clientHeight"],
                              "scale": scale}
        return base64.b64decode(self.call("Page.captureScreenshot", params)["data"])

    def tap(self, x, y):
        point = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 1}]
        self.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        self.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def key(self, key, code, key_code):
        """Presses and lets go of a key (key and code as in KeyboardEvent)."""
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent",
                      {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": key_code})

    def set_view(self, width, height, scale):
        """The window's size in CSS pixels and its device pixel ratio."""
        self.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})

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


TAB = ("Tab", "Tab", 9)
ESCAPE = ("Escape", "Escape", 27)
ENTER = ("Enter", "Enter", 13)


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
    args.origin = f"http://127.0.0.1:{server.server_address[1]}"
    args.url = args.origin + "/index.html"
    # The first visit in a browser without a camera, whatever this computer
    # has (the fake capture with no device in it); the face room's cases in
    # browsers with Chromium's fake camera (the permission is set per profile).
    no_camera = ["--use-fake-device-for-media-stream=device-count=0"]
    fake_camera = ["--use-fake-device-for-media-stream"]
    walks = [("first visit", no_camera, walk), ("camera", fake_camera, walk_camera_allowed),
             ("refused", fake_camera, walk_camera_refused), ("busy", fake_camera, walk_camera_busy)]
    results = {}
    threads = [threading.Thread(name=name, target=lambda n=name, f=flags, w=steps: results.__setitem__(
        n, run_browser(args, width, height, f, w))) for name, flags, steps in walks]
    try:
        for t in threads:
            t.start()
        for t in threads:
            t.join()
    finally:
        server.shutdown()
    failed = [name for name, _, _ in walks if not results.get(name)]
    if failed:
        log(f"FAIL: {', '.join(failed)}")
    return 1 if failed else 0


def run_browser(args, width, height, flags, steps):
    profile = tempfile.mkdtemp(prefix="brisquel-web-")
    browser = None
    ok = False
    try:
        browser = Browser(args.chromium, width, height, profile, flags)
        ok = steps(browser, args, width, height)
    except Exception as e:  # one walk's failure does not stop the others
        log(f"FAIL: {type(e).__name__}: {e}")
    finally:
        if browser:
            browser.close()
        shutil.rmtree(profile, ignore_errors=True)
        if browser and not ok:
            for line in browser.console[-40:]:
                log("  console: " + line)
    return ok


def open_page(browser, args, width, height, profile=None):
    browser.open_page(profile)
    browser.set_view(width, height, args.scale)
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})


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
    """Keeps a screenshot as `name`.png; returns its size and, for the checks,
    the pixels of a quarter-size one (decoding here is slow)."""
    data = browser.screenshot()
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
        with open(os.path.join(args.shots, name + ".png"), "wb") as f:
            f.write(data)
    width, height = struct.unpack(">II", data[16:24])
    return width, height, read_png(browser.screenshot(0.25))[2]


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


def quarters(rows):
    """The picture's four quarters, top left first, as rows of pixels."""
    h, w = len(rows), len(rows[0])
    return [[row[x0:x0 + w // 2] for row in rows[y0:y0 + h // 2]]
            for y0 in (0, h // 2) for x0 in (0, w // 2)]


def wait_for_change(browser, args, name, before, timeout=30, least=0.05):
    """Screenshots until one differs from `before` by `least`; that one, or None."""
    found = wait_for(browser, name, lambda: (lambda p: p if difference(before, p[2]) >= least else None)(
        shot(browser, args, name)), timeout)
    return found[2] if found else None


def walk(browser, args, width, height):
    open_page(browser, args, width, height)
    base = args.url
    # 1. Level 1, straight from the address, in a fresh profile.
    if not start_page(browser, base + "?args=--level+1+--verbose", "level 1"):
        return False
    transferred = browser.evaluate(
        "performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))"
        ".reduce(function (sum, e) { return sum + (e.transferSize || 0); }, 0)")
    log(f"the page transferred {transferred / 1e6:.2f} MB (as served, uncompressed)")
    settle(browser, 90)  # the level has faded in
    level = shot(browser, args, "level")[2]
    if not check_drawn("level", level):
        return False

    # The keyboard: Tab picks the box (and stays in the game: the page keeps
    # it from moving the browser's focus off the canvas), Esc pauses the
    # level, Enter presses the pause panel's Resume button (where the focus starts).
    browser.key(*TAB)
    if not wait_for_change(browser, args, "level_box_picked", level, least=0.01):
        log("FAIL: Tab did not pick the level's box")
        return False
    if browser.evaluate("document.activeElement === Module.canvas") is not True:
        log("FAIL: Tab took the browser's focus off the game")
        return False
    log("Tab picked the box")
    browser.key(*ESCAPE)
    paused = wait_for_change(browser, args, "level_paused", level)
    if not paused:
        log("FAIL: Esc did not pause the level")
        return False
    settle(browser, 60)  # the panel has slid in
    paused = shot(browser, args, "level_paused")[2]
    log("Esc paused the level")
    browser.key(*ENTER)
    if not wait_for_change(browser, args, "level_resumed", paused):
        log("FAIL: Enter did not press the pause panel's Resume button")
        return False
    settle(browser, 60)
    resumed = shot(browser, args, "level_resumed")[2]
    # Where the panel was, the level shows again.
    def middle(rows):
        return [row[len(row) // 3:2 * len(row) // 3] for row in rows[len(rows) // 3:2 * len(rows) // 3]]
    if difference(middle(paused), middle(resumed)) < 0.3:
        log("FAIL: the pause panel stayed after Resume")
        return False
    log("Enter resumed the level")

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
    dialog = shot(browser, args, "level_complete")[2]
    if not check_drawn("level-complete dialog", dialog):
        return False
    if difference(level, dialog) < 0.05:
        log("FAIL: no dialog over the level")
        return False

    # 2. The canvas follows the window: a smaller window at a pixel ratio of
    # 2, then the ratio alone back to 1 (a window moved to another screen).
    for w, h, scale, name in ((900, 700, 2, "level_complete_900x700_dpr2"), (900, 700, 1, None)):
        browser.set_view(w, h, scale)
        want = [round(w * scale), round(h * scale)]
        size = wait_for(browser, f"a canvas of {want[0]} x {want[1]}", lambda: (lambda s: s if s == want else None)(
            browser.evaluate("[Module.canvas.width, Module.canvas.height]")), 20)
        if not size:
            log(f"FAIL: the canvas did not follow a {w} x {h} window at a pixel ratio of {scale}: "
                f"{browser.evaluate('[Module.canvas.width, Module.canvas.height]')}")
            return False
        settle(browser, 30)
        picture_w, picture_h, rows = shot(browser, args, name or "resized")
        if [picture_w, picture_h] != want:
            log(f"FAIL: the page's picture is {picture_w} x {picture_h}, not {want[0]} x {want[1]}")
            return False
        # Drawn at the new size: every quarter of the picture has the game in it.
        if not all(check_drawn(f"{w}x{h} at {scale}x, quarter {i + 1}", q) for i, q in enumerate(quarters(rows))):
            return False
        log(f"canvas {size[0]} x {size[1]} for a {w} x {h} window at a pixel ratio of {scale}")
    if args.shots:
        os.remove(os.path.join(args.shots, "resized.png"))
    browser.set_view(width, height, args.scale)

    # 3. The menu, in the same profile: the saves of the first visit are back.
    if not start_page(browser, base, "the menu"):
        return False
    settle(browser, 120)
    # The menu opens the face room at the first launch (this camera-less
    # browser shows its message there); a mouse click on its tick closes it.
    # (the menu's camera slides over to it first: wait until it is there).
    wait_for(browser, "the face room", lambda: lit_share(shot(browser, args, "face_room_no_camera")[2]) >= 0.5, 60)
    settle(browser, 60)
    room = shot(browser, args, "face_room_no_camera")[2]
    if not check_drawn("face room", room):
        return False
    if browser.evaluate("Module.brisquelCamera.cameras") != 0:
        log("FAIL: the camera-less browser lists a camera")
        return False
    browser.click(0.5 * width, 0.917 * height)
    settle(browser, 120)
    menu = shot(browser, args, "menu")[2]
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


def logged(browser, text):
    """Whether the game has logged `text` since the page was opened."""
    browser.evaluate("0")  # reads the console messages that came meanwhile
    return any(text in line for line in browser.console)


def camera_state(browser):
    return browser.evaluate("JSON.stringify({answer: Module.brisquelCamera.answer, "
                            "open: !!Module.brisquelCamera.stream, error: Module.brisquelCamera.error})")


def open_face_room(browser, args, width, height, setting, name, page_script=None):
    """A fresh profile whose camera permission is `setting`: its first launch
    opens the face room; its tick (Put your face on the hero? Yes) is pressed.
    `page_script` runs in the page before the game. Returns the screenshot
    before the press, or None."""
    profile = browser.new_profile()
    browser.set_camera_permission(args.origin, setting, profile)
    open_page(browser, args, width, height, profile)
    if page_script:
        browser.call("Page.addScriptToEvaluateOnNewDocument", {"source": page_script})
    if not start_page(browser, args.url + "?args=--verbose", f"the menu ({name})"):
        return None
    if not wait_for(browser, "the face room's question",
                    lambda: logged(browser, "Cameras were found"), 60):
        log(f"FAIL: the face room did not find the browser's camera ({name})")
        return None
    settle(browser, 60)
    asked = shot(browser, args, "face_room_question" + ("" if name == "camera" else "_" + name))[2]
    browser.click(0.566 * width, 0.921 * height)  # the green tick
    return asked


def walk_camera_allowed(browser, args, width, height):
    """The camera allowed: the preview shows the fake camera's picture."""
    asked = open_face_room(browser, args, width, height, "granted", "camera")
    if not asked:
        return False
    if not wait_for(browser, "the camera's picture", lambda: logged(browser, "Webcam Capturing At"), 30):
        log(f"FAIL: no picture from the browser's camera: {camera_state(browser)}")
        return False
    settle(browser, 60)
    camera = shot(browser, args, "face_room_camera")[2]
    # Chromium's fake camera is green: the frame of the preview shows it.
    h, w = len(camera), len(camera[0])
    preview = [row[int(0.36 * w):int(0.64 * w)] for row in camera[int(0.33 * h):int(0.68 * h)]]
    green = sum(1 for row in preview for px in row if px[1] > px[0] + 60 and px[1] > px[2] + 60)
    share = green / max(1, sum(len(row) for row in preview))
    log(f"face room: {share:.0%} of the preview is the fake camera's green")
    if share < 0.3:
        log("FAIL: the preview does not show the camera's picture")
        return False
    # The capture button takes the picture and lets the camera go. It
    # unlocks after its count-down: pressed until the capture begins.
    def press_capture():
        if logged(browser, "Grab Capture"):
            return True
        browser.click(0.447 * width, 0.883 * height)
        return settle(browser, 20) and logged(browser, "Grab Capture")
    if not wait_for(browser, "the capture button to unlock", press_capture, 30):
        log("FAIL: the capture button never took a picture")
        return False
    if not wait_for(browser, "the camera to be let go",
                    lambda: logged(browser, "Re-assigning Texture") and
                    '"open":false' in camera_state(browser), 30):
        log(f"FAIL: the capture did not let the camera go: {camera_state(browser)}")
        return False
    settle(browser, 60)
    shot(browser, args, "face_room_captured")
    log("the capture took the picture and closed the camera's stream")
    return True


def walk_camera_refused(browser, args, width, height):
    """The camera refused: the face room says so instead."""
    asked = open_face_room(browser, args, width, height, "denied", "refused")
    if not asked:
        return False
    if not wait_for(browser, "the refusal", lambda: logged(browser, "permission refused"), 30):
        log(f"FAIL: the refusal did not reach the game: {camera_state(browser)}")
        return False
    settle(browser, 90)
    refused = shot(browser, args, "face_room_refused")[2]
    if difference(asked, refused) < 0.01:
        log("FAIL: no refusal message in the face room")
        return False
    log(f"the refusal shows its message ({json.loads(camera_state(browser))['error']})")
    return True


def walk_camera_busy(browser, args, width, height):
    """The camera allowed but busy in another program: the browser cannot
    start it, and the capture screen says the camera sends no picture."""
    busy = ("navigator.mediaDevices.getUserMedia = function () { return Promise.reject("
            "new DOMException('Could not start video source', 'NotReadableError')); };")
    if not open_face_room(browser, args, width, height, "granted", "busy", busy):
        return False
    if not wait_for(browser, "the busy camera's failure", lambda: logged(browser, "sends no picture"), 30):
        log(f"FAIL: the busy camera's failure did not reach the game: {camera_state(browser)}")
        return False
    settle(browser, 90)
    shot(browser, args, "face_room_busy")
    log("a busy camera: the capture screen says it sends no picture")
    return True


if __name__ == "__main__":
    sys.exit(main())
