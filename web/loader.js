// Starts the game on the page: checks for WebGL, then downloads the game's
// data and its program side by side with a progress bar, checks that each
// arrived whole and belongs to this build (their sizes and hashes are written
// into the page when it is built) while the program compiles as it arrives,
// and only then starts the game's script, handing it both. Anything that
// stops the start (no WebGL, a download that fails, stalls or is blocked, a
// cut-short or stale file, a script that does not load, a game that never
// draws) ends on a panel that says which and offers to try again, straight
// from the network. Also owns the panel the game shows at its end, and once
// the game runs, hands its checked files to the service worker for offline
// play and says when a new version is out.
(function() {
  var Module = window.Module = window.Module || {};
  var panel = document.getElementById('panel');
  var panelTitle = document.getElementById('panel-title');
  var panelText = document.getElementById('panel-text');
  var progress = document.getElementById('progress');
  var progressBar = document.getElementById('progress-bar');
  var button = document.getElementById('panel-button');
  var stamp = JSON.parse(document.getElementById('stampedo-build').textContent);

  // A download that moves no byte for this long has stalled (a test may
  // set Module.stallSeconds shorter before the page loads).
  var stallSeconds = Module['stallSeconds'] || 20;
  var startSeconds = 120;  // from the files' arrival to the game's first frame
  var started = false;     // the game has drawn its first frame
  var failed = false;
  var watchdog = 0;
  var policyBlocked = false;
  var data = null;  // the checked data, until the service worker has it

  // "Try again" reloads with this mark: the files then come from the
  // network, past every cache, in case a cache holds a bad copy.
  var RETRY = '#retry';
  var retrying = location.hash === RETRY;
  if (retrying) {
    try {
      history.replaceState(null, '', location.pathname + location.search);
    } catch (e) {}
  }
  var cacheMode = retrying ? 'reload' : 'default';

  function versioned(name) {
    return name + '?v=' + stamp.files[name].v;
  }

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

  function restartWatchdog(seconds, onTimeout) {
    clearTimeout(watchdog);
    watchdog = setTimeout(onTimeout, seconds * 1000);
  }

  button.addEventListener('click', function() {
    if (failed) {
      try {
        history.replaceState(null, '', location.pathname + location.search + RETRY);
      } catch (e) {}
    }
    location.reload();
  });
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
    // Off the start's path: the first frames come first.
    setTimeout(keepForOffline, 1000);
  };

  // Errors before the game runs are the start failing (a script that
  // cannot run, a file the game's loader rejects).
  window.addEventListener('error', function(event) {
    if (event.error && event.error.name === 'ExitStatus') return;
    if (!started) fail('The game could not start: ' + (event.message || 'an error in the page') + '.');
  });
  document.addEventListener('securitypolicyviolation', function() { policyBlocked = true; });

  // What to tell the player when a request got no answer at all: it was
  // blocked (a sandboxed frame has no origin to ask from; the site's policy
  // may forbid it), or the connection failed.
  function unanswered(what) {
    if (self.origin === 'null') {
      return 'This page is inside a frame that does not let it download ' + what +
             '. Open Stampedo in a page of its own.';
    }
    if (policyBlocked) {
      return 'The site\'s security policy blocks the download of ' + what + '.';
    }
    if (navigator.onLine === false) {
      return 'There is no connection, so ' + what + ' could not be downloaded. Connect and try again.';
    }
    return what.charAt(0).toUpperCase() + what.slice(1) + ' could not be downloaded: the connection ' +
           'failed or the browser blocked the request. Try again.';
  }

  function Problem(message) {
    this.message = message;
  }

  function answered(response, what) {
    if (!response.ok) {
      throw new Problem(what.charAt(0).toUpperCase() + what.slice(1) + ' could not be downloaded (the ' +
                        'server answered ' + response.status +
                        (response.statusText ? ' ' + response.statusText : '') + ').');
    }
    return response;
  }

  // Reads a response's body in pieces, as they come, into the file's
  // expected size, hashing on the way (no long pause at the end); resolves
  // to the bytes once they are this build's, else throws a Problem.
  function readChecked(body, name, what, onBytes) {
    var expected = stamp.files[name];
    var bytes = new Uint8Array(expected.size);
    var length = 0;
    var hash;
    var reader = body.getReader();
    function next() {
      return reader.read().then(function(chunk) {
        if (chunk.done) return finish();
        var piece = chunk.value;
        if (length + piece.length <= bytes.length) {
          bytes.set(piece, length);
          hash = stampedoFnv1a(piece, hash);
        }
        length += piece.length;
        onBytes(piece.length);
        return next();
      });
    }
    function finish() {
      if (--reading === 0) clearTimeout(watchdog);
      if (length !== expected.size) {
        throw new Problem(what.charAt(0).toUpperCase() + what.slice(1) + ' arrived incomplete or does not ' +
                          'belong to this version of the page (' + length + ' bytes of ' + expected.size +
                          '). Try again.');
      }
      if (stampedoHex(hash) !== expected.v) {
        throw new Problem(what.charAt(0).toUpperCase() + what.slice(1) + ' is damaged or does not belong ' +
                          'to this version of the page. Try again.');
      }
      return bytes;
    }
    return next();
  }

  // Watches both downloads: one that moves no byte for stallSeconds ends
  // the start.
  var downloads = [];
  var reading = 2;
  var loaded = 0;
  var total = stamp.files['index.data'].size + stamp.files['index.wasm'].size;
  function moved(count) {
    loaded += count;
    setProgress(0.85 * loaded / total, 'Loading… ' + Math.floor(loaded / 1048576) + ' of ' +
                Math.ceil(total / 1048576) + ' MB');
    if (reading === 0) return;
    restartWatchdog(stallSeconds, function() {
      downloads.forEach(function(controller) { controller.abort(); });
      fail('The download of the game\'s files has stalled. Check the connection and try again.');
    });
  }

  function download(name, what) {
    var controller = window.AbortController ? new AbortController() : null;
    if (controller) downloads.push(controller);
    return fetch(versioned(name), {cache: cacheMode, signal: controller ? controller.signal : undefined})
      .then(function(response) { return answered(response, what); }, function() {
        throw new Problem(unanswered(what));
      });
  }

  // The game's data, checked.
  function loadData() {
    var what = 'the game\'s data';
    return download('index.data', what).then(function(response) {
      return readChecked(response.body, 'index.data', what, moved);
    });
  }

  // The game's program, compiled while it downloads and checked beside.
  function loadProgram() {
    var what = 'the game\'s program (index.wasm)';
    return download('index.wasm', what).then(function(response) {
      var branches = response.body.tee();
      var streamed = new Response(branches[0], {headers: {'Content-Type': 'application/wasm'}});
      var compiling = WebAssembly.compileStreaming ? WebAssembly.compileStreaming(streamed) : null;
      return readChecked(branches[1], 'index.wasm', what, moved).then(function(bytes) {
        return compiling ? compiling.catch(function() { return WebAssembly.compile(bytes); })
                         : WebAssembly.compile(bytes);
      }, function(problem) {
        if (compiling) compiling.catch(function() {});
        throw problem;
      }).catch(function(error) {
        if (error instanceof Problem) throw error;
        throw new Problem('The game\'s program (index.wasm) is damaged and cannot run here (' +
                          (error && error.message || error) + '). Try again.');
      });
    });
  }

  // The game's script, downloading meanwhile; on a retry, past the caches.
  function scriptElement() {
    var template = document.getElementById('game-script').content.querySelector('script');
    var source = template.getAttribute('src');
    var integrity = template.getAttribute('integrity');
    if (retrying) {
      fetch(source, {cache: 'reload', integrity: integrity || ''}).catch(function() {});
    } else {
      var preload = document.createElement('link');
      preload.rel = 'preload';
      preload.as = 'script';
      preload.href = source;
      if (integrity) preload.integrity = integrity;
      document.head.appendChild(preload);
    }
    var script = document.createElement('script');
    script.src = source;
    if (integrity) script.integrity = integrity;
    script.onerror = function() {
      fail('The game\'s script (index.js) could not be downloaded, or arrived damaged. Try again.');
    };
    return script;
  }

  function startGame(bytes, program, script) {
    data = bytes.buffer;
    // The game's script has the places of the files inside the data: its
    // idea of the size must be this one too.
    Module['getPreloadedPackage'] = function(name, size) {
      if (size !== bytes.length) {
        throw new Error('the game\'s data file is from another version of the game');
      }
      return bytes.buffer;
    };
    Module['instantiateWasm'] = function(imports, receive) {
      WebAssembly.instantiate(program, imports).then(function(instance) {
        receive(instance, program);
      }, function(error) {
        fail('The game\'s program cannot run here (' + (error && error.message || error) + ').');
      });
      return {};
    };
    Module['locateFile'] = function(name) {
      return stamp.files[name] ? versioned(name) : name;
    };
    setProgress(0.9, 'Starting…');
    restartWatchdog(startSeconds, function() { fail('The game did not start in time.'); });
    document.body.appendChild(script);
  }

  // The sound output, opened while the files download rather than in the
  // game's start-up (web/audio.js takes it).
  function openAudio() {
    var AudioContextClass = window.AudioContext || window.webkitAudioContext;
    try {
      if (AudioContextClass) Module['audioContext'] = new AudioContextClass();
    } catch (e) {}
  }

  function load() {
    setProgress(0, 'Loading…');
    moved(0);
    var script = scriptElement();
    setTimeout(openAudio, 0);
    Promise.all([loadData(), loadProgram()]).then(function(results) {
      clearTimeout(watchdog);
      startGame(results[0], results[1], script);
    }, function(error) {
      downloads.forEach(function(controller) { controller.abort(); });
      if (failed) return;
      fail(error instanceof Problem ? error.message : 'The game could not start: ' + error + '.');
    });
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

  // Offline play: once the game runs, the service worker keeps this build.
  // The data goes to it straight from here (checked already), the other
  // files from the browser's cache: nothing is downloaded twice.
  function keepForOffline() {
    var workers;
    try {
      workers = window.isSecureContext && navigator.serviceWorker;
    } catch (e) {
      return;  // a page with no origin of its own
    }
    if (!workers) return;
    workers.addEventListener('message', function(event) {
      var build = event.data && event.data.stampedoBuild;
      if (build && build !== stamp.build) {
        document.getElementById('update').hidden = false;
      }
    });
    var checked = data;
    var handed = Promise.resolve();
    data = null;
    try {
      if (checked && window.caches) {
        handed = caches.open('stampedo-' + stamp.build).then(function(cache) {
          return cache.match(versioned('index.data')).then(function(held) {
            return held || cache.put(versioned('index.data'), new Response(checked, {
              headers: {'Content-Type': 'application/octet-stream'}}));
          });
        });
      }
    } catch (e) {}
    // A worker already here is asked whether the site has a new one (the
    // browser asks too, but only a while after the page has loaded).
    handed.catch(function() {}).then(function() {
      return workers.getRegistration();
    }).then(function(registration) {
      if (!registration) return workers.register('sw.js');
      if (!registration.installing && !registration.waiting) return registration.update();
    }).catch(function() {});
  }

  document.getElementById('update-button').addEventListener('click', function() { location.reload(); });

  if (!hasWebGl()) {
    fail('This browser cannot show the game: it needs WebGL, which is off or missing here.');
  } else {
    load();
  }
})();
