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
