// Starts the game on the page: checks for WebGL, downloads the game's data
// file with a progress bar, checks that it arrived whole and belongs to this
// build (its size and hash are written into the page when it is built), and
// only then starts the game's script, handing it the data. Anything that
// stops the start (no WebGL, a download that fails or stalls, a cut-short or
// stale file, a script that does not load, a game that never draws) ends on
// a panel that says so and offers to try again. Also owns the panel the game
// shows at its end, and installs the service worker for offline play.
(function() {
  var Module = window.Module = window.Module || {};
  var panel = document.getElementById('panel');
  var panelTitle = document.getElementById('panel-title');
  var panelText = document.getElementById('panel-text');
  var progress = document.getElementById('progress');
  var progressBar = document.getElementById('progress-bar');
  var button = document.getElementById('panel-button');

  // A download that moves no byte for this long has stalled (a test may
  // set Module.stallSeconds shorter before the page loads).
  var stallSeconds = Module['stallSeconds'] || 20;
  var startSeconds = 120;  // from the data's arrival to the game's first frame
  var started = false;     // the game has drawn its first frame
  var failed = false;
  var watchdog = 0;

  function showPanel(title, text, action) {
    panelTitle.textContent = title;
    panelText.textContent = text;
    progress.hidden = true;
    button.textContent = action;
    button.hidden = false;
    panel.hidden = false;
    button.focus({preventScroll: true});
  }

  function setProgress(fraction, text) {
    if (failed || started) return;
    progress.hidden = false;
    var percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    progressBar.style.width = percent + '%';
    progress.setAttribute('aria-valuenow', percent);
    if (text) panelText.textContent = text;
  }

  function fail(message) {
    if (failed || Module['ended']) return;
    failed = true;
    clearTimeout(watchdog);
    Module['failed'] = message;
    showPanel('Stampedo cannot start', message, 'Try again');
  }

  function restartWatchdog(seconds, message) {
    clearTimeout(watchdog);
    watchdog = setTimeout(function() { fail(message); }, seconds * 1000);
  }

  button.addEventListener('click', function() { location.reload(); });
  Module['showPanel'] = showPanel;
  Module['showFailure'] = fail;
  Module['onAbort'] = function(what) {
    fail('The game stopped while starting: ' + (what || 'an error in the page') + '.');
  };
  Module['frames'] = 0;

  // The game has started once it draws; page.js counts the frames.
  Module['firstFrame'] = function() {
    if (started || failed) return;
    started = true;
    clearTimeout(watchdog);
    setProgress(1);
    if (!Module['ended']) panel.hidden = true;
  };

  // Errors before the game runs are the start failing (a script that
  // cannot run, a file the game's loader rejects).
  window.addEventListener('error', function(event) {
    if (event.error && event.error.name === 'ExitStatus') return;
    if (!started) fail('The game could not start: ' + (event.message || 'an error in the page') + '.');
  });

  // FNV-1a, 32 bits: quick in plain script, and a changed or shortened file
  // changes it.
  function fnv1a(bytes) {
    var hash = 0x811c9dc5;
    for (var i = 0; i < bytes.length; ++i) {
      hash = Math.imul(hash ^ bytes[i], 0x01000193);
    }
    return ('0000000' + (hash >>> 0).toString(16)).slice(-8);
  }

  function expectedData() {
    var meta = document.querySelector('meta[name="stampedo-data"]');
    var fields = (meta ? meta.content : '').split(' ');
    return {name: fields[0], size: Number(fields[1]), hash: fields[2]};
  }

  function startGame(data) {
    // The game's script has the places of the files inside the data: its
    // idea of the size must be this one too.
    Module['getPreloadedPackage'] = function(name, size) {
      if (size !== data.byteLength) {
        throw new Error('the game\'s data file is from another version of the game');
      }
      return data;
    };
    var template = document.getElementById('game-script');
    var source = template.content.querySelector('script').getAttribute('src');
    var script = document.createElement('script');
    script.src = source;
    script.onerror = function() {
      fail('The game\'s program (' + source + ') could not be downloaded.');
    };
    setProgress(0.9, 'Starting…');
    restartWatchdog(startSeconds, 'The game did not start in time.');
    document.body.appendChild(script);
  }

  function download() {
    var expected = expectedData();
    var request = new XMLHttpRequest();
    request.open('GET', expected.name, true);
    request.responseType = 'arraybuffer';
    var stalled = function() {
      request.abort();
      fail('The download of the game\'s data has stalled. Check the connection and try again.');
    };
    var watch = function() {
      clearTimeout(watchdog);
      watchdog = setTimeout(stalled, stallSeconds * 1000);
    };
    request.onprogress = function(event) {
      watch();
      var total = event.total || expected.size;
      setProgress(0.85 * event.loaded / total, 'Loading… ' + Math.floor(event.loaded / 1048576) +
                  ' of ' + Math.ceil(total / 1048576) + ' MB');
    };
    request.onerror = function() {
      fail('The game\'s data could not be downloaded. Check the connection and try again.');
    };
    request.onload = function() {
      clearTimeout(watchdog);
      if (request.status !== 200 && request.status !== 0) {
        fail('The game\'s data could not be downloaded (the server answered ' + request.status +
             (request.statusText ? ' ' + request.statusText : '') + ').');
        return;
      }
      var data = request.response;
      var bytes = new Uint8Array(data);
      if (bytes.length !== expected.size) {
        fail('The game\'s data arrived incomplete or does not belong to this version of the page (' +
             bytes.length + ' bytes of ' + expected.size + '). Try again.');
        return;
      }
      if (fnv1a(bytes) !== expected.hash) {
        fail('The game\'s data is damaged or does not belong to this version of the page. Try again.');
        return;
      }
      startGame(data);
    };
    watch();
    setProgress(0, 'Loading…');
    request.send();
  }

  function hasWebGl() {
    try {
      var canvas = document.createElement('canvas');
      return !!(window.WebGLRenderingContext &&
                (canvas.getContext('webgl') || canvas.getContext('experimental-webgl')));
    } catch (e) {
      return false;
    }
  }

  // Offline play: the service worker keeps this build's files. Installed
  // after the game has started, so it takes no bandwidth from the start.
  function installServiceWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(function() {});
  }
  window.addEventListener('load', function() { setTimeout(installServiceWorker, 0); });

  if (!hasWebGl()) {
    fail('This browser cannot show the game: it needs WebGL, which is off or missing here.');
  } else {
    download();
  }
})();
