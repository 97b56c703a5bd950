// The page's side of the browser build: where the game finds its files, the
// data folder kept in IndexedDB, and sound that starts with the first tap.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The assets and fonts are packed into brisquel.data and unpacked at
  // /assets and /usr/share/fonts; the data folder is /data.
  ENV.BRISQUEL_ASSETS = '/assets';
  ENV.BRISQUEL_DATA_DIR = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  // The saves of earlier visits are read before the game starts.
  addRunDependency('brisquel-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('brisquel: the saved data could not be read: ' + err);
    removeRunDependency('brisquel-data');
  });
});

// Copies the data folder to IndexedDB, one copy at a time; a save during a
// copy makes another copy follow it, so the last save is always kept.
(function () {
  var running = false, again = false;
  function copy() {
    running = true;
    again = false;
    FS.syncfs(false, function (err) {
      if (err) console.warn('brisquel: the data could not be saved: ' + err);
      running = false;
      if (again) copy();
    });
  }
  Module.brisquelSyncData = function () {
    if (running) again = true;
    else copy();
  };
})();

// Browsers keep a page silent until the player touches it. Every tap, click
// or key until sound plays asks the audio contexts to start (a phone counts
// only the end of a touch as a gesture, so touchend is among them).
(function () {
  var events = ['pointerup', 'touchend', 'mousedown', 'keydown'];
  function unlock() {
    var contexts = (typeof AL !== 'undefined' && AL.contexts) ? AL.contexts : {};
    var waiting = false;
    for (var id in contexts) {
      var ac = contexts[id] && contexts[id].audioCtx;
      if (!ac) continue;
      if (ac.state === 'suspended') { ac.resume(); waiting = true; }
    }
    if (!waiting && Object.keys(contexts).length > 0) {
      events.forEach(function (e) { window.removeEventListener(e, unlock, true); });
    }
  }
  events.forEach(function (e) { window.addEventListener(e, unlock, true); });
})();

// The browser's camera, read by platform/capture/browser_camera.cpp.
//   cameras  how many cameras the browser offers (-1 until it has counted)
//   answer   0 not asked, 1 asked, 2 granted, 3 refused, 4 no camera to be
//            had (none there, one busy in another program, or a page the
//            browser offers no camera to, such as plain http from afar)
// The stream is asked for when the player starts the camera; each new
// picture of its video is drawn into a canvas and copied out of it. A stream
// the game does not start playing soon after the answer is closed again, so
// the camera's light never stays on for nobody.
Module.brisquelCamera = (function () {
  var media = navigator.mediaDevices;
  var cam = {cameras: media && media.getUserMedia ? -1 : 0, answer: 0, error: '', failure: '',
             stream: null, playing: false, video: null, canvas: null, context: null, lastTime: -1};
  function count() {
    if (!media || !media.enumerateDevices) return;
    media.enumerateDevices().then(function (list) {
      cam.cameras = list.filter(function (d) { return d.kind === 'videoinput'; }).length;
    }, function () { cam.cameras = 0; });
  }
  if (media && media.addEventListener) media.addEventListener('devicechange', count);
  count();
  function release() {
    if (cam.stream) cam.stream.getTracks().forEach(function (t) { t.stop(); });
    if (cam.video) cam.video.srcObject = null;
    cam.stream = null;
  }
  function attach() {
    if (!cam.video) {
      cam.video = document.createElement('video');
      cam.video.muted = true;
      cam.video.playsInline = true;
      cam.video.setAttribute('playsinline', '');
    }
    cam.video.srcObject = cam.stream;
    cam.lastTime = -1;
    var playing = cam.video.play();
    if (playing) playing.catch(function (e) { cam.failure = e.name + ': ' + e.message; });
  }
  cam.ask = function () {
    if (cam.answer === 1 || cam.stream) return;
    if (!media || !media.getUserMedia) {
      cam.answer = 4;
      cam.error = cam.failure = 'this page is offered no camera';
      return;
    }
    cam.answer = 1;
    media.getUserMedia({audio: false, video: {facingMode: 'user', width: {ideal: 1280}, height: {ideal: 720}}})
      .then(function (stream) {
        cam.answer = 2;
        cam.error = '';
        cam.stream = stream;
        stream.getTracks().forEach(function (t) {
          t.addEventListener('ended', function () { cam.failure = 'the camera stopped sending'; });
        });
        count();  // the names and the true number show once allowed
        if (cam.playing) attach();
        else setTimeout(function () { if (!cam.playing && cam.stream === stream) release(); }, 5000);
      }, function (e) {
        cam.error = cam.failure = e.name + ': ' + e.message;
        cam.answer = (e.name === 'NotAllowedError' || e.name === 'SecurityError') ? 3 : 4;
      });
  };
  cam.start = function () {
    cam.playing = true;
    if (cam.stream) attach();
    else cam.ask();
  };
  cam.stop = function () {
    cam.playing = false;
    release();
  };
  cam.takeFailure = function () {
    var text = cam.failure;
    cam.failure = '';
    return text;
  };
  cam.picture = function () {
    var v = cam.video;
    if (!cam.playing || !cam.stream || !v || v.readyState < 2 || !v.videoWidth || v.currentTime === cam.lastTime)
      return 0;
    return v.videoWidth * 65536 + v.videoHeight;
  };
  cam.copy = function (out, w, h) {
    if (!cam.canvas) {
      cam.canvas = document.createElement('canvas');
      cam.context = cam.canvas.getContext('2d', {willReadFrequently: true});
    }
    if (cam.canvas.width !== w) cam.canvas.width = w;
    if (cam.canvas.height !== h) cam.canvas.height = h;
    cam.context.drawImage(cam.video, 0, 0, w, h);
    HEAPU8.set(cam.context.getImageData(0, 0, w, h).data, out);
    cam.lastTime = cam.video.currentTime;
  };
  return cam;
})();

// The canvas follows the window through the window's resize events, which a
// change of the device pixel ratio alone (the window moved to a screen of
// another density) does not send: one is sent for it, so the canvas is
// drawn at the new ratio. (Media-query events for the ratio do not come
// everywhere, so each frame looks.)
(function () {
  var ratio = window.devicePixelRatio;
  function look() {
    if (window.devicePixelRatio !== ratio) {
      ratio = window.devicePixelRatio;
      window.dispatchEvent(new Event('resize'));
    }
    window.requestAnimationFrame(look);
  }
  window.requestAnimationFrame(look);
})();
